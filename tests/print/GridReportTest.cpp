/*
 * Tests how a table model becomes a printable grid report, and how that report is laid out and
 * written to PDF. It covers column widths and captions, the text rules for cells, row height at
 * several printer resolutions, page selection, copies, and errors. winnerGrid builds the model and
 * gridColumnsOf describes its columns, from the model alone or from a view. printable filters
 * those columns, and buildGridReport turns them plus GridReportOptions into a Report.
 * ReportPainter and writeReportPdf lay out and write that Report. The PDF output is read back
 * through PdfProbe.
 */
#include "PdfProbe.h"

#include "print/GridReport.h"
#include "print/PrintError.h"
#include "print/ReportPainter.h"
#include "print/ReportPrinter.h"

#include <QFile>
#include <QPdfWriter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A winner grid: number, round, collected mark, a count that keeps its zeros, a picture.
std::unique_ptr<QStandardItemModel> winnerGrid(int rows)
{
    auto model = std::make_unique<QStandardItemModel>(rows, 5);
    const QStringList captions = {QStringLiteral("中奖者"), QStringLiteral("批次"), QStringLiteral("领奖"),
                                  QStringLiteral("次数"), QStringLiteral("图片")};
    for (int c = 0; c < captions.size(); ++c)
        model->setHeaderData(c, Qt::Horizontal, captions[c]);
    // A field name starting with NONE_ marks the count column as one that prints its zeros.
    model->setHeaderData(3, Qt::Horizontal, QStringLiteral("NONE_Count"), kFieldNameRole);
    // The picture flag makes this column unprintable.
    model->setHeaderData(4, Qt::Horizontal, true, kPictureColumnRole);
    for (int r = 0; r < rows; ++r) {
        // Numbers are zero-padded to three digits: row 0 gives "N001".
        model->setData(model->index(r, 0), QStringLiteral("N%1").arg(r + 1, 3, 10, QLatin1Char('0')));
        // Rounds cycle 0, 1, 2; collected alternates, starting true on row 0; the count alternates
        // 0, 1.
        model->setData(model->index(r, 1), r % 3);
        model->setData(model->index(r, 2), r % 2 == 0);
        model->setData(model->index(r, 3), r % 2);
        model->setData(model->index(r, 4), QStringLiteral("photo.jpg"));
    }
    return model;
}

GridReportOptions options()
{
    GridReportOptions o;
    o.title = QStringLiteral("中奖名单");
    o.font = QFont(QStringLiteral("宋体"), 9);
    // A fixed date keeps the footer text predictable for the PDF checks.
    o.date = QDate(2026, 12, 16);
    return o;
}

// Keeps only the printable columns, in their original order.
QList<GridColumn> printable(const QList<GridColumn>& columns)
{
    QList<GridColumn> out;
    for (const GridColumn& c : columns)
        if (c.printable)
            out << c;
    return out;
}

TEST(GridReport, ColumnsShareTheTableWidthByTheirGridWidths)
{
    const auto model = winnerGrid(1);
    QList<GridColumn> columns = gridColumnsOf(*model);
    // Grid widths 100 and 300 must print in the ratio 1 to 3.
    columns[0].width = 100;
    columns[1].width = 300;
    for (bool lineNumbers : {false, true}) {
        GridReportOptions o = options();
        o.lineNumbers = lineNumbers;
        const Report report = buildGridReport(*model, {columns[0], columns[1]}, o);
        // Line numbers add a first column 30 units wide, which moves the others right and shrinks
        // their share.
        const int shift = lineNumbers ? 1 : 0;
        ASSERT_EQ(report.columns.size(), 2 + shift);
        const ReportColumn& a = report.columns[shift];
        const ReportColumn& b = report.columns[shift + 1];
        // A4 portrait is 794 units wide; the table spans 40 units in from each side.
        EXPECT_DOUBLE_EQ(a.x, 40 + 30 * shift);
        // With line numbers, 794 - 80 - 30 = 684 is split 171 and 513. Without them, 714 is split
        // 178.5 and 535.5.
        EXPECT_DOUBLE_EQ(a.width + b.width, 794 - 80 - 30 * shift);
        EXPECT_NEAR(b.width / a.width, 3.0, 0.02);
        EXPECT_DOUBLE_EQ(b.x, a.x + a.width);
    }
}

TEST(GridReport, PageWidthCountsNinetySixUnitsToTheInch)
{
    // At 96 units per inch, 210 mm is 210 / 25.4 × 96 ≈ 793.7, which rounds to 794.
    EXPECT_EQ(pageWidthUnits({9, false}), 794);    // A4 210 mm
    EXPECT_EQ(pageWidthUnits({9, true}), 1123);    // A4 297 mm
    EXPECT_EQ(pageWidthUnits({66, false}), 1587);  // A2 420 mm
    EXPECT_EQ(pageWidthUnits({12345, false}), 794); // unknown code: A4
}

TEST(GridReport, CellsShowTicksAndLeaveZerosEmptyUnlessTheFieldKeepsThem)
{
    const auto model = winnerGrid(2);
    const Report report = buildGridReport(*model, printable(gridColumnsOf(*model)), options());
    ASSERT_EQ(report.columns.size(), 5);  // 序号 and four columns: the picture is not printable
    const QStringList captions = {report.columns[0].caption, report.columns[1].caption, report.columns[2].caption,
                                  report.columns[3].caption, report.columns[4].caption};
    EXPECT_EQ(captions, QStringList({QStringLiteral("序号"), QStringLiteral("中奖者"), QStringLiteral("批次"),
                                     QStringLiteral("领奖"), QStringLiteral("次数")}));
    const struct {
        int row, column;
        const char* text;
    } cells[] = {
        {0, 0, "1"}, {1, 0, "2"},
        {0, 1, "N001"},
        {0, 2, ""}, {1, 2, "1"},        // round 0 prints nothing
        {0, 3, "√"}, {1, 3, ""},        // collected or not
        {0, 4, "0"}, {1, 4, "1"},       // NONE_ keeps its zero
    };
    // Report columns are shifted by one by the 序号 column, so model column 1, the round, is report
    // column 2.
    for (const auto& c : cells)
        EXPECT_EQ(report.rows->cell(c.row, c.column), QString::fromUtf8(c.text)) << c.row << "," << c.column;
    // The name is left-aligned, the round (a number) right-aligned, and the tick column centred.
    EXPECT_EQ(report.columns[1].cellAlignment, Qt::AlignLeft);
    EXPECT_EQ(report.columns[2].cellAlignment, Qt::AlignRight);
    EXPECT_EQ(report.columns[3].cellAlignment, Qt::AlignHCenter);

    // A database grid gives its yes/no column as 0/1; the header says what it is.
    model->setData(model->index(0, 1), 1);
    model->setHeaderData(1, Qt::Horizontal, true, kYesNoColumnRole);
    const Report marked = buildGridReport(*model, printable(gridColumnsOf(*model)), options());
    EXPECT_EQ(marked.rows->cell(0, 2), QStringLiteral("√"));
    EXPECT_EQ(marked.rows->cell(1, 2), QStringLiteral("√"));
    // The row is set to 0 after the report is built, and the cell reads empty. The report's rows
    // therefore read the model live rather than a copy.
    model->setData(model->index(1, 1), 0);
    EXPECT_EQ(marked.rows->cell(1, 2), QString());
    EXPECT_EQ(marked.columns[2].cellAlignment, Qt::AlignHCenter);
}

TEST(GridReport, ViewHidesColumnsAndGivesItsWidths)
{
    const auto model = winnerGrid(1);
    QTableView view;
    view.setModel(model.get());
    view.setColumnWidth(0, 120);
    // A hidden view column becomes unprintable. The picture column stays unprintable though
    // visible.
    view.setColumnHidden(1, true);
    const QList<GridColumn> columns = gridColumnsOf(view);
    ASSERT_EQ(columns.size(), 5);
    EXPECT_EQ(columns[0].width, 120);
    EXPECT_TRUE(columns[0].printable);
    EXPECT_FALSE(columns[1].printable);
    EXPECT_TRUE(columns[2].printable);
    EXPECT_FALSE(columns[4].printable);
}

TEST(GridReport, RowsAdvanceByTheFontAtThePrintersResolution)
{
    const auto model = winnerGrid(10);
    GridReportOptions o = options();
    o.font = QFont(QStringLiteral("宋体"), 14);
    const Report report = buildGridReport(*model, printable(gridColumnsOf(*model)), o);
    QTemporaryDir dir;
    QList<int> rowsPerPage;
    for (int dpi : {96, 300, 1200}) {
        QPdfWriter pdf(dir.filePath(QStringLiteral("r%1.pdf").arg(dpi)));
        pdf.setResolution(dpi);
        applyPageSetup(pdf, {});
        const ReportPainter painter(report, pdf);
        // A 14-point line is taller than the 10-unit row at any resolution.
        EXPECT_GT(painter.rowHeight(), 10.0 * dpi / 96 * 1.5) << dpi;
        rowsPerPage << painter.rowsPerPage();
    }
    // Rows per page differ by at most one across 96, 300 and 1200 dpi, so row height scales with
    // the device resolution.
    EXPECT_LE(std::abs(rowsPerPage[0] - rowsPerPage[2]), 1);
    EXPECT_LE(std::abs(rowsPerPage[1] - rowsPerPage[2]), 1);
}

TEST(GridReport, PdfHoldsTheChosenPagesWithTitleFooterAndTicks)
{
    const auto model = winnerGrid(500);
    const Report report = buildGridReport(*model, printable(gridColumnsOf(*model)), options());
    QTemporaryDir dir;
    const QString all = dir.filePath(QStringLiteral("all.pdf"));
    // An empty job prints every page and returns the page count.
    const int total = writeReportPdf(report, all, {});
    ASSERT_GE(total, 8);
    EXPECT_EQ(PdfProbe::pageCount(all), total);

    const QString some = dir.filePath(QStringLiteral("some.pdf"));
    PrintJob job;
    // "1,3,5-7" selects five pages. The footer of each page still shows the full total.
    job.pages = QStringLiteral("1,3,5-7");
    EXPECT_EQ(writeReportPdf(report, some, job), 5);
    EXPECT_EQ(PdfProbe::pageCount(some), 5);
    const QString text = PdfProbe::text(some);
    EXPECT_TRUE(text.contains(QStringLiteral("中奖名单")));
    EXPECT_TRUE(text.contains(QStringLiteral("打印日期：2026-12-16")));
    for (int page : {1, 3, 5, 6, 7})
        EXPECT_TRUE(text.contains(QStringLiteral("第%1页 共%2页").arg(page).arg(total))) << page;
    for (int page : {2, 4, 8})
        EXPECT_FALSE(text.contains(QStringLiteral("第%1页 共%2页").arg(page).arg(total))) << page;
    EXPECT_TRUE(text.contains(QStringLiteral("√")));
    // The second sheet of the partial file holds page 3.
    EXPECT_TRUE(PdfProbe::text(some, 2).contains(QStringLiteral("第3页")));  // the second sheet
}

TEST(GridReport, CopiesRepeatTheChosenPagesAndPagesPastTheEndAreLeftOut)
{
    const auto model = winnerGrid(5);
    const Report report = buildGridReport(*model, printable(gridColumnsOf(*model)), options());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("copies.pdf"));
    PrintJob job;
    job.pages = QStringLiteral("1-3");
    job.copies = 3;
    // Five rows fit on one page, so "1-3" keeps only page 1. Three copies of it give three sheets.
    EXPECT_EQ(writeReportPdf(report, file, job), 3);
    EXPECT_EQ(PdfProbe::pageCount(file), 3);
}

TEST(GridReport, BadPageListsLeaveTheOldFileAlone)
{
    const auto model = winnerGrid(5);
    const Report report = buildGridReport(*model, printable(gridColumnsOf(*model)), options());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("old.pdf"));
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // A malformed list, a list naming no page of the report, and page 0 all throw, and each leaves
    // the existing file's bytes untouched.
    for (const char* pages : {"1-", "2", "0"}) {
        PrintJob job;
        job.pages = QString::fromLatin1(pages);
        EXPECT_THROW(writeReportPdf(report, file, job), PrintError) << pages;
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("old")) << pages;
    }
    // A target in a folder that does not exist throws the same error.
    EXPECT_THROW(writeReportPdf(report, dir.filePath(QStringLiteral("missing/x.pdf")), {}), PrintError);
}

} // namespace
