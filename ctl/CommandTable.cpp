#include "ctl/Ctl.h"

// Each command is one file of this folder; this table is the only place that lists them.
int ctlLists(CtlRun& run);
#ifdef SORTIVO_HAVE_WINNERS
int ctlExportWinners(CtlRun& run);
#endif

const std::vector<CtlCommand>& ctlCommands()
{
    static const std::vector<CtlCommand> commands = {
        {"lists", "", "prints each participant list with its record count", ctlLists},
#ifdef SORTIVO_HAVE_WINNERS
        {"export-winners", "FILE [--prize NAME]", "writes the valid winners (of one prize) to .xls, .xlsx or .txt",
         ctlExportWinners},
#endif
    };
    return commands;
}
