/*
 * Sends a report either to one of the system's printers or to a PDF file. Both paths apply the
 * job's page setup to the device, build a ReportPainter on it and have it paint the pages that
 * jobPages reads from the job's page list, as many copies as the job asks.
 */
#include "print/ReportPrinter.h"

#include "print/PageRange.h"
#include "print/PrintError.h"

#include <QDir>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

QList<int> jobPages(const QString& pages, int pageCount)
{
    // A blank or all-space list means every page: for 3 pages it gives 1, 2, 3. Parsed pages are
    // not checked against the count here; paint drops any that fall outside it.
    if (pages.trimmed().isEmpty()) {
        QList<int> all;
        for (int page = 1; page <= pageCount; ++page)
            all << page;
        return all;
    }
    const std::optional<QList<int>> parsed = parsePageRange(pages);
    if (!parsed)
        throw PrintError(QStringLiteral("页范围“%1”无效，请输入页号或页范围,逗号分隔. 例如：1,3,5-7").arg(pages));
    return *parsed;
}

QStringList SystemReportPrinter::printerNames() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString SystemReportPrinter::defaultPrinterName() const
{
    return QPrinterInfo::defaultPrinterName();
}

int SystemReportPrinter::print(const Report& report, const PrintJob& job)
{
    // An empty printer name falls back to the default printer. A name that matches no printer
    // throws.
    const QString name = job.printer.isEmpty() ? defaultPrinterName() : job.printer;
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull())
        throw PrintError(QStringLiteral("找不到打印机“%1”。").arg(name));
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(report.title);
    applyPageSetup(printer, job.page);
    const ReportPainter painter(report, printer);
    return painter.paint(printer, jobPages(job.pages, painter.pageCount()), job.copies);
}

int PdfReportPrinter::print(const Report& report, const PrintJob& job)
{
    // The job count rises only after a file is written, since a failure throws past this line.
    const int sheets = writeReportPdf(report, m_fileName, job);
    ++m_jobs;
    return sheets;
}

int writeReportPdf(const Report& report, const QString& fileName, const PrintJob& job)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw PrintError(QStringLiteral("无法写入文件“%1”：%2").arg(QDir::toNativeSeparators(fileName), file.errorString()));
    int sheets = 0;
    {
        // The writer lives in its own scope, so it finishes the PDF into the save file before the
        // commit below.
        QPdfWriter pdf(&file);
        pdf.setResolution(600);
        pdf.setTitle(report.title);
        pdf.setCreator(QStringLiteral("sortivo"));
        applyPageSetup(pdf, job.page);
        const ReportPainter painter(report, pdf);
        sheets = painter.paint(pdf, jobPages(job.pages, painter.pageCount()), job.copies);
    }
    if (sheets == 0) {
        // Cancelling leaves any earlier file at that path untouched.
        file.cancelWriting();
        throw PrintError(QStringLiteral("所选的页不在报表中，没有打印任何页。"));
    }
    if (!file.commit())
        throw PrintError(QStringLiteral("无法写入文件“%1”：%2").arg(QDir::toNativeSeparators(fileName), file.errorString()));
    return sheets;
}
