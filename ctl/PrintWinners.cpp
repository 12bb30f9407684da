/*
 * Renders the winner report to a PDF file. The arguments and the page and copy options are checked
 * first. The task is then opened and winner rows are loaded, optionally for one prize. They are
 * built into a report stamped with the current time and written by writeReportPdf, whose returned
 * page count is shown to the user. Database and print errors become CtlError.
 */
#include "ctl/Ctl.h"

#include "core/TaskStores.h"
#include "db/DbError.h"
#include "db/DrawDatabase.h"
#include "print/PrintError.h"
#include "print/ReportPrinter.h"
#include "print/WinnerReport.h"

#include <QDateTime>
#include <QDir>

// sortivoctl print-winners FILE.pdf [--prize NAME] [--pages LIST] [--copies N]: the
// winner report that the program prints after a draw, as a PDF file. Void winners are
// included, as on paper.
int ctlPrintWinners(CtlRun& run)
{
    const CtlArgs args(run.args, {QStringLiteral("--prize"), QStringLiteral("--pages"), QStringLiteral("--copies")}, {});
    const QString file = args.positional(0, QStringLiteral("FILE"));
    if (args.positionals().size() > 1)
        throw CtlError(QStringLiteral("print-winners takes one file"));
    // Only the .pdf extension is accepted, in any letter case.
    if (!file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        throw CtlError(QStringLiteral("文件“%1”：只能打印为 .pdf 文件").arg(QDir::toNativeSeparators(file)));
    PrintJob job;
    // An absent --pages leaves an empty string in the job.
    job.pages = args.value(QStringLiteral("--pages"));
    bool copiesOk = true;
    // Without --copies the count is 1. A non-number such as "abc" clears copiesOk, and it is
    // refused with the same range message as "0" or "10001".
    job.copies = args.has(QStringLiteral("--copies")) ? args.value(QStringLiteral("--copies")).toInt(&copiesOk) : 1;
    if (!copiesOk || job.copies < 1 || job.copies > 10000)
        throw CtlError(QStringLiteral("打印份数须在 1 到 10000 之间"));

    const auto task = openTask(run);
    WinnerReportSelection selection;
    selection.prize = args.value(QStringLiteral("--prize"));
    try {
        QList<WinnerReportRow> rows = loadWinnerReportRows(drawDatabase().connection(), selection);
        // Only a named prize with no rows is an error. With no --prize, an empty result still
        // writes a report.
        if (!selection.prize.isEmpty() && rows.isEmpty())
            throw CtlError(QStringLiteral("奖项“%1”没有中奖记录").arg(selection.prize));
        const int sheets = writeReportPdf(buildWinnerReport(std::move(rows), QDateTime::currentDateTime()), file, job);
        run.out << QStringLiteral("已打印 %1 页到 %2").arg(sheets).arg(QDir::toNativeSeparators(file)) << '\n';
    } catch (const DbError& e) {
        throw CtlError(e.message());
    } catch (const PrintError& e) {
        throw CtlError(e.message());
    }
    return 0;
}
