#pragma once

#include <QString>

namespace openlet {

class OpenAction;

// Reads the target from the settings file beside `programPath`, makes the target's
// folder the current directory and asks `opener` to open it.
void launch(const QString &programPath, OpenAction &opener);

} // namespace openlet
