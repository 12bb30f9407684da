#pragma once

#include "launcher/OpenAction.h"

namespace openlet {

// Starts a program file directly and hands anything else, documents with an execute bit
// included, to the desktop's opener (xdg-open on Linux). The target always travels as one argument, never
// through a shell, so no character in its name can run anything.
class DesktopOpenAction : public OpenAction
{
public:
    bool open(const QString &target) override;
};

} // namespace openlet
