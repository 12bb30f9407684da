#include "ctl/Ctl.h"

// Each command is one file of this folder; this table is the only place that lists them.
int ctlLists(CtlRun& run);

const std::vector<CtlCommand>& ctlCommands()
{
    static const std::vector<CtlCommand> commands = {
        {"lists", "", "prints each participant list with its record count", ctlLists},
    };
    return commands;
}
