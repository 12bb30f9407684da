// Figures of the list operations on lists of organiser size: a text import of a million
// lines, an .xlsx import of 100,000 rows, generating a million numbers, exporting a
// million rows to text. Each iteration starts from a fresh database file.
#include "db/DrawDatabase.h"
#include "lists/ExportTable.h"
#include "lists/ImportSource.h"
#include "lists/ListExport.h"
#include "lists/ListImport.h"
#include "lists/NumberGenerator.h"
#include "platform/Gbk.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Serves a three-column table of `rows` rows, made on demand without holding them in memory;
// `next` yields one row per call and then false once m_next reaches m_rows, and nothing resets
// m_next, so one instance gives a single pass.
class CountingSource : public TableSource {
public:
    explicit CountingSource(qint64 rows) : m_rows(rows) {}
    QStringList headers() const override { return {QStringLiteral("工号"), QStringLiteral("姓名"), QStringLiteral("部门")}; }
    bool next(QVariantList& row) override
    {
        if (m_next >= m_rows)
            return false;
        // Example: for m_next 42 the row is "E0000042", "员工42", "部门42"; the department cycles over
        // 50 values, so m_next 73 gives "部门23".
        row = {QStringLiteral("E%1").arg(m_next, 7, 10, QLatin1Char('0')), QStringLiteral("员工%1").arg(m_next),
               QStringLiteral("部门%1").arg(m_next % 50)};
        ++m_next;
        return true;
    }

private:
    qint64 m_rows;
    qint64 m_next = 0;
};

void BM_TextImport(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("list.txt"));
    CountingSource rows(state.range(0));
    // The source file is written once, before the loop, so its writing is never in the timed
    // figure.
    ExportTable(file, rows);
    for (auto _ : state) {
        // Removing and reopening the database is setup and stays outside the timing; each import
        // starts from an empty database, so the count check below compares against this pass
        // alone.
        state.PauseTiming();
        QFile::remove(dir.filePath(QStringLiteral("db.db")));
        DrawDatabase db;
        db.open(dir.filePath(QStringLiteral("db.db")));
        state.ResumeTiming();
        const ImportResult r = ListImporter(db.connection(), 1).importText(file);
        // A short import fails the run instead of reporting a faster figure for partial work.
        if (r.counts.imported != state.range(0))
            state.SkipWithError("not every line was imported");
    }
    // Items are the rows per pass times the passes, so the reported rate reads as rows per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// A fixed iteration count keeps a run of these long passes bounded.
BENCHMARK(BM_TextImport)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_XlsxImport(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("list.xlsx"));
    CountingSource rows(state.range(0));
    ExportTable(file, rows);
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(dir.filePath(QStringLiteral("db.db")));
        DrawDatabase db;
        db.open(dir.filePath(QStringLiteral("db.db")));
        state.ResumeTiming();
        // Opening and reading the workbook are inside the timing here, unlike the text case, which
        // reads its file inside the import call.
        const auto table = openImportSource(file)->readTable(QStringLiteral("Sheet1"), true);
        const ImportResult r = ListImporter(db.connection(), 1).importTable(file, *table, {});
        if (r.counts.imported != state.range(0))
            state.SkipWithError("not every row was imported");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_XlsxImport)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The largest sheet a workbook holds: read only (the import itself is the text figure).
void BM_XlsxReadFullSheet(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("full.xlsx"));
    CountingSource rows(state.range(0));
    ExportTable(file, rows);
    for (auto _ : state) {
        const auto table = openImportSource(file)->readTable(QStringLiteral("Sheet1"), true);
        // The row count is kept alive so the read cannot be dropped as unused.
        benchmark::DoNotOptimize(table->rowCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// 1,048,575 data rows plus the header row make 1,048,576, the most rows an .xlsx sheet can hold.
BENCHMARK(BM_XlsxReadFullSheet)->Arg(1048575)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_GenerateNumbers(benchmark::State& state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(dir.filePath(QStringLiteral("db.db")));
        DrawDatabase db;
        db.open(dir.filePath(QStringLiteral("db.db")));
        NumberGeneration g;
        g.start = 1;
        g.end = state.range(0);
        g.width = g.widenedWidth();
        state.ResumeTiming();
        const GenerationResult r = generateNumbers(db.connection(), 1, g);
        // With start 1 and end N the range holds exactly N numbers, so anything less than N
        // appended is a failure.
        if (r.appended != state.range(0))
            state.SkipWithError("not every number was generated");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GenerateNumbers)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ExportText(benchmark::State& state)
{
    QTemporaryDir dir;
    DrawDatabase db;
    db.open(dir.filePath(QStringLiteral("db.db")));
    NumberGeneration g;
    g.start = 1;
    g.end = state.range(0);
    g.prefix = QStringLiteral("员工");
    // The list is generated once, untimed; each pass then exports the same list, writing out.txt
    // again.
    generateNumbers(db.connection(), 1, g);
    for (auto _ : state)
        ListExport::exportList(db.connection(), 1, dir.filePath(QStringLiteral("out.txt")));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ExportText)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
