/*
 * Declares each command's entry point and gathers them into one static table. runCtl searches the
 * table by name, and printHelp lists it in this order.
 */
#include "ctl/Ctl.h"

// Each command is one file of this folder; this table is the only place that lists them.
int ctlLists(CtlRun& run);
int ctlImport(CtlRun& run);
int ctlExportList(CtlRun& run);
int ctlPrizes(CtlRun& run);
int ctlExportWinners(CtlRun& run);
int ctlPrintWinners(CtlRun& run);
int ctlPack(CtlRun& run);
int ctlUnpack(CtlRun& run);

const std::vector<CtlCommand>& ctlCommands()
{
    // The function-local static is built once on the first call and returned by reference. Names
    // must differ, because runCtl runs the first entry whose name matches and never reaches a
    // later duplicate. The usage and summary strings are printed verbatim by --help.
    static const std::vector<CtlCommand> commands = {
        {"lists", "", "prints each participant list with its record count", ctlLists},
        {"import", "FILE [--list NAME] [--sheet NAME] [--columns 1,2,...] [--no-header] [--separator TEXT] [--align] [--duplicates skip|mark|stop]",
         "imports participants from .txt, .xls, .xlsx or .mdb into a list (created when missing, default 默认名单)", ctlImport},
        {"export-list", "FILE [--list NAME]", "exports a participant list to .xls, .xlsx or .txt", ctlExportList},
        {"prizes", "", "prints each prize in draw order: name, prize name, total, drawn, per round, list", ctlPrizes},
        {"export-winners", "FILE [--prize NAME]", "writes the valid winners (of one prize) to .xls, .xlsx or .txt",
         ctlExportWinners},
        {"print-winners", "FILE.pdf [--prize NAME] [--pages 1,3,5-7] [--copies N]",
         "prints the winner report (void winners included) to a PDF file", ctlPrintWinners},
        {"pack", "FILE", "writes the task (settings, prizes, database, pictures, music, templates) to a .cfz package", ctlPack},
        {"unpack", "FILE", "restores a .cfz package into the application folder and opens its task", ctlUnpack},
    };
    return commands;
}
