/*
 * Exports the valid winners, optionally of one prize, through WinnerExport. It then counts rows
 * with the same filter to report how many were written and where.
 */
#include "ctl/Ctl.h"

#include "core/TaskStores.h"
#include "db/DrawDatabase.h"
#include "lists/ExportTable.h"
#include "winners/WinnerExport.h"
#include "winners/WinnerList.h"

#include <QFileInfo>

// sortivoctl export-winners FILE [--prize NAME]: the winner list manager's export (void
// winners left out), as .xls, .xlsx or .txt by the file's extension.
int ctlExportWinners(CtlRun& run)
{
    const CtlArgs args(run.args, {QStringLiteral("--prize")}, {});
    const QString file = args.positional(0, QStringLiteral("FILE"));
    if (args.positionals().size() > 1)
        throw CtlError(QStringLiteral("export-winners takes one FILE"));
    if (!isExportExtension(file))
        throw CtlError(QStringLiteral("%1: the file must end in .xls, .xlsx or .txt").arg(file));
    const auto task = openTask(run);

    WinnerFilter filter;
    filter.includeInvalid = false;
    if (args.has(QStringLiteral("--prize"))) {
        filter.prize = args.value(QStringLiteral("--prize"));
        bool known = false;
        for (const TPrize& prize : task->prizes())
            known = known || prize.Name.compare(filter.prize, Qt::CaseInsensitive) == 0;
        if (!known)
            throw CtlError(QStringLiteral("no prize named \"%1\"").arg(filter.prize));
    }
    Database& db = drawDatabase().connection();
    WinnerExport::exportWinners(db, filter, file);

    // The count reuses WinnerList's source clause and bindings with the same filter, so it counts
    // the rows the export selected. A query returning no row reports 0.
    Statement count = db.prepare(QStringLiteral("SELECT COUNT(*) ") + WinnerList::sourceSql(filter));
    WinnerList::bindFilter(count, filter);
    run.out << (count.step() ? count.columnInt(0) : 0) << " winners written to "
            << QFileInfo(file).absoluteFilePath() << '\n';
    return 0;
}
