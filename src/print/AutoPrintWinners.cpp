/*
 * Prints the winner report straight to a ReportPrinter, with no dialog, and reports problems as
 * balloon tips at the print button. PrintWinnersCommand shows its own no-printer wording, then
 * hands the work to AutoPrintWinners.
 */
#include "print/AutoPrintWinners.h"

#include "core/Settings.h"
#include "platform/Prompts.h"
#include "print/PrintError.h"
#include "print/ReportPrinter.h"
#include "print/WinnerReport.h"

bool AutoPrintWinners(Database& db, const TSettings& settings, ReportPrinter& printer, Prompts& prompts,
                      QObject* printButton, const QDateTime& now)
{
    if (!printer.hasPrinter()) {
        prompts.ShowTip(printButton, 1, QStringLiteral("系统未安装打印机！自动打印中奖名单失败。"), 2000);
        return false;
    }
    WinnerReportSelection selection;
    selection.mode = settings.AutoPrintMode;
    const Report report = buildWinnerReport(loadWinnerReportRows(db, selection), now);
    PrintJob job;
    // A copies setting of zero or less still prints one copy.
    job.copies = std::max(1, settings.AutoPrintCopies);
    try {
        printer.print(report, job);
    } catch (const PrintError& e) {
        prompts.ShowTip(printButton, 2, e.message(), 2000);
        return false;
    }
    return true;
}

bool PrintWinnersCommand(Database& db, const TSettings& settings, ReportPrinter& printer, Prompts& prompts,
                         QObject* printButton, const QDateTime& now)
{
    if (!printer.hasPrinter()) {
        prompts.ShowTip(printButton, 1, QStringLiteral("系统没有默认打印机，请先安装打印机！"));
        return false;
    }
    return AutoPrintWinners(db, settings, printer, prompts, printButton, now);
}
