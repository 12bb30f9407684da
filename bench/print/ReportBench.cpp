// The grid report over a list of a million participants: laying it out (page count)
// and writing pages of it to a PDF file. The model makes its cells on demand, as a
// database-backed grid does, so nothing is copied up front.

#include "print/GridReport.h"
#include "print/ReportPainter.h"
#include "print/ReportPrinter.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Creates one offscreen QApplication on first call and keeps it for the whole process. argc and
// argv are static because QApplication needs them to stay valid while it exists, and the platform
// variable must be set before it is constructed.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "print_bench";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> app;
    if (!app) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
    }
}

// Cells are computed from the row index in data(), with nothing stored, so a million-row grid
// costs nothing to construct.
class ParticipantGrid final : public QAbstractTableModel {
public:
    explicit ParticipantGrid(int rows) : m_rows(rows) {}
    int rowCount(const QModelIndex& = {}) const override { return m_rows; }
    int columnCount(const QModelIndex& = {}) const override { return 3; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        switch (index.column()) {
        // Row number plus one, padded to seven digits: row 0 gives "N0000001", row 41 gives
        // "N0000042".
        case 0: return QStringLiteral("N%1").arg(index.row() + 1, 7, 10, QLatin1Char('0'));
        // row % 37 repeats 37 values: row 40 gives 3.
        case 1: return QStringLiteral("部门%1 员工").arg(index.row() % 37);
        default: return QStringLiteral("默认名单");
        }
    }
    QVariant headerData(int section, Qt::Orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        // value() returns an empty string for any section outside 0..2; orientation is ignored, so
        // vertical headers get the same captions.
        static const QStringList captions = {QStringLiteral("抽奖号码(姓名)"), QStringLiteral("备注"),
                                             QStringLiteral("所属名单")};
        return captions.value(section);
    }

private:
    int m_rows;
};

Report millionReport(const ParticipantGrid& grid)
{
    GridReportOptions options;
    options.title = QStringLiteral("未中奖名单");
    options.font = QFont(QStringLiteral("宋体"), 9);
    // A fixed date keeps every run's report the same.
    options.date = QDate(2026, 12, 16);
    return buildGridReport(grid, gridColumnsOf(grid), options);
}

void BM_LayoutOfAMillionRows(benchmark::State& state)
{
    ensureApplication();
    const ParticipantGrid grid(1000000);
    // The report is built once, outside the timed loop, so only the layout is measured.
    const Report report = millionReport(grid);
    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath(QStringLiteral("layout.pdf")));
    pdf.setResolution(600);
    applyPageSetup(pdf, {});
    int pages = 0;
    // A fresh ReportPainter each iteration means pagination is redone every time; the counter
    // after the loop shows the last iteration's page count.
    for (auto _ : state) {
        const ReportPainter painter(report, pdf);
        pages = painter.pageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_LayoutOfAMillionRows)->Unit(benchmark::kMicrosecond);

void BM_TenPagesOfAMillionRowsToPdf(benchmark::State& state)
{
    ensureApplication();
    const ParticipantGrid grid(1000000);
    const Report report = millionReport(grid);
    QTemporaryDir dir;
    PrintJob job;
    // Two ranges of five pages, 1 to 5 and 10000 to 10004, give the ten pages used in the rate
    // below.
    job.pages = QStringLiteral("1-5,10000-10004");
    for (auto _ : state)
        benchmark::DoNotOptimize(writeReportPdf(report, dir.filePath(QStringLiteral("ten.pdf")), job));
    // kIsRate divides by elapsed time, so this reports 10 × iterations pages per second.
    state.counters["pages/s"] = benchmark::Counter(10.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TenPagesOfAMillionRowsToPdf)->Unit(benchmark::kMillisecond);

} // namespace
