#include "db/DrawDatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kUsers = 100000;

void insertUsers(Database& db, int count)
{
    Transaction t = db.transaction();
    Statement insert = db.prepare(QStringLiteral(
        "INSERT INTO Users (Number, Memo, ImageFile, Group_ID, ZoneNo) VALUES (?1, ?2, ?3, 1, ?4)"));
    for (int i = 0; i < count; ++i) {
        insert.reset();
        insert.bind(1, QStringLiteral("A%1").arg(i, 6, 10, QLatin1Char('0')));
        insert.bind(2, QStringLiteral("员工 %1").arg(i));
        insert.bind(3, QStringLiteral("A%1.jpg").arg(i));
        insert.bind(4, i % 10);
        insert.run();
    }
    t.commit();
}

// Start-up on a file that already holds a large list: settings, schema check, upgrade
// check and default-list check.
void BM_OpenExisting100kUsers(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Sortidata.db"));
    {
        DrawDatabase draw;
        draw.open(file);
        insertUsers(draw.connection(), kUsers);
    }
    for (auto _ : state) {
        DrawDatabase draw;
        draw.open(file);
        benchmark::DoNotOptimize(draw.isOpen());
    }
    state.counters["users"] = kUsers;
    state.counters["file_MB"] = double(QFile(file).size()) / (1024 * 1024);
}
BENCHMARK(BM_OpenExisting100kUsers)->Unit(benchmark::kMillisecond);

// First start: the file is created with the schema and the default list.
void BM_CreateFresh(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Sortidata.db"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(file);
        state.ResumeTiming();
        DrawDatabase draw;
        draw.open(file);
        benchmark::DoNotOptimize(draw.isOpen());
    }
}
BENCHMARK(BM_CreateFresh)->Unit(benchmark::kMillisecond);

// A list import's cost per row: one prepared statement in one transaction.
void BM_Insert100kUsers(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Sortidata.db"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(file);
        DrawDatabase draw;
        draw.open(file);
        state.ResumeTiming();
        insertUsers(draw.connection(), kUsers);
    }
    state.SetItemsProcessed(state.iterations() * kUsers);
}
BENCHMARK(BM_Insert100kUsers)->Unit(benchmark::kMillisecond);

} // namespace
