#include "ctl/Ctl.h"

// Each command is one file of this folder; this table is the only place that lists them.
int ctlLists(CtlRun& run);
int ctlImport(CtlRun& run);
int ctlExportList(CtlRun& run);
#ifdef SORTIVO_HAVE_WINNERS
int ctlExportWinners(CtlRun& run);
#endif
int ctlPrizes(CtlRun& run);

const std::vector<CtlCommand>& ctlCommands()
{
    static const std::vector<CtlCommand> commands = {
        {"lists", "", "prints each participant list with its record count", ctlLists},
        {"import", "FILE [--list NAME] [--sheet NAME] [--columns 1,2,...] [--no-header] [--separator TEXT] [--align] [--duplicates skip|mark|stop]",
         "imports participants from .txt, .xls, .xlsx or .mdb into a list (created when missing, default 默认名单)", ctlImport},
        {"export-list", "FILE [--list NAME]", "exports a participant list to .xls, .xlsx or .txt", ctlExportList},
#ifdef SORTIVO_HAVE_WINNERS
        {"export-winners", "FILE [--prize NAME]", "writes the valid winners (of one prize) to .xls, .xlsx or .txt",
         ctlExportWinners},
#endif
        {"prizes", "", "prints each prize in draw order: name, prize name, total, drawn, per round, list", ctlPrizes},
    };
    return commands;
}
