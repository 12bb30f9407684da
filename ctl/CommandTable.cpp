#include "ctl/Ctl.h"

// Each command is one file of this folder; this table is the only place that lists them.
int ctlLists(CtlRun& run);
int ctlPrizes(CtlRun& run);

const std::vector<CtlCommand>& ctlCommands()
{
    static const std::vector<CtlCommand> commands = {
        {"lists", "", "prints each participant list with its record count", ctlLists},
        {"prizes", "", "prints each prize in draw order: name, prize name, total, drawn, per round, list", ctlPrizes},
    };
    return commands;
}
