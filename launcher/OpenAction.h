#pragma once

#include <QString>

namespace openlet {

// The desktop's "open" for a document or program; the child inherits the current
// directory. Tests substitute a recording action.
class OpenAction
{
public:
    virtual ~OpenAction() = default;
    // Returns whether the open was handed over; the launcher ignores a failure.
    virtual bool open(const QString &target) = 0;
};

} // namespace openlet
