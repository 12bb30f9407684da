#pragma once

#include "print/Report.h"
#include "print/ReportPainter.h"

#include <QList>
#include <QString>
#include <QStringList>

// One print job: where, on what paper, which pages and how many copies.
struct PrintJob {
    QString printer;          // empty: the default printer
    PageSetup page;
    QString pages;            // "1,3,5-7"; empty: every page
    int copies = 1;
};

// The printers of the machine. The program prints through the system's printers; tests
// and machines without one print to a PDF file instead.
class ReportPrinter {
public:
    virtual ~ReportPrinter() = default;
    virtual QStringList printerNames() const = 0;
    // Empty when there is no printer at all.
    virtual QString defaultPrinterName() const = 0;
    bool hasPrinter() const { return !defaultPrinterName().isEmpty() || !printerNames().isEmpty(); }
    // Prints the job; returns the sheets printed. Throws PrintError.
    virtual int print(const Report& report, const PrintJob& job) = 0;
};

// The system's printers.
class SystemReportPrinter final : public ReportPrinter {
public:
    QStringList printerNames() const override;
    QString defaultPrinterName() const override;
    int print(const Report& report, const PrintJob& job) override;
};

// One printer, "PDF", whose every job replaces one PDF file.
class PdfReportPrinter final : public ReportPrinter {
public:
    explicit PdfReportPrinter(QString fileName) : m_fileName(std::move(fileName)) {}
    QStringList printerNames() const override { return {QStringLiteral("PDF")}; }
    QString defaultPrinterName() const override { return QStringLiteral("PDF"); }
    int print(const Report& report, const PrintJob& job) override;
    int jobs() const { return m_jobs; }

private:
    QString m_fileName;
    int m_jobs = 0;
};

// The pages of a job's page list: every page when the list is empty. Throws PrintError
// when the text is not a page list.
QList<int> jobPages(const QString& pages, int pageCount);

// Writes the report as a PDF file, replacing it only once the whole document is
// written. Returns the sheets written. Throws PrintError.
int writeReportPdf(const Report& report, const QString& fileName, const PrintJob& job);
