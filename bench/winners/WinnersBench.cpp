/*
 * Benchmarks queries on a draw database of participants and winners. Task fills a database in a
 * temporary folder inside one transaction, and task() keeps a single Task, rebuilding it only when
 * the user count changes, so benchmarks with the same argument share one database. Reloading the
 * non-winner model, reading a fresh page from it, and loading the full winner list are timed
 * against that data.
 */
#include "core/AppFolders.h"
#include "db/DrawDatabase.h"
#include "winners/NonWinnerModel.h"
#include "winners/WinnerList.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// One database of `users` participants of whom every hundredth has won, built once.
struct Task {
    QTemporaryDir dir;
    DrawDatabase database;

    explicit Task(int users)
    {
        database.open(dir.path() + QStringLiteral("/Sortidata.db"));
        Database& db = database.connection();
        // All inserts commit together at the end rather than one by one.
        Transaction t = db.transaction();
        Statement user = db.prepare(QStringLiteral("INSERT INTO Users (Number, Group_ID) VALUES (:n, 1)"));
        Statement winner = db.prepare(QStringLiteral(
            "INSERT INTO Winners (PrizeID, Prize, Number, BatchNo) VALUES (:p, '奖项', :n, 1)"));
        for (int i = 0; i < users; ++i) {
            // Zero-padded to seven digits: i = 42 gives "0000042".
            const QString number = QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0'));
            user.bind(":n", number);
            user.run();
            // Reset after each run so the statement can run again with the next bindings.
            user.reset();
            // Every hundredth user wins: 100000 users give 1000 winners, with prize ids cycling 0
            // to 6.
            if (i % 100 == 0) {
                winner.bind(":p", i % 7);
                winner.bind(":n", number);
                winner.run();
                winner.reset();
            }
        }
        t.commit();
    }
};

Task& task(int users)
{
    static std::unique_ptr<Task> cached;
    static int cachedUsers = 0;
    if (!cached || cachedUsers != users) {
        // The old Task, with its folder and database, is freed before the new one is built, so two
        // large databases never exist at once.
        cached.reset();
        cached = std::make_unique<Task>(users);
        cachedUsers = users;
    }
    return *cached;
}

void NonWinnersReload(benchmark::State& state)
{
    Task& t = task(int(state.range(0)));
    NonWinnerModel model(t.database.connection());
    for (auto _ : state) {
        model.reload();
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(NonWinnersReload)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// A view scrolled somewhere new reads one page: each iteration a page not read yet,
// from the far end backwards.
void NonWinnersNewPage(benchmark::State& state)
{
    Task& t = task(int(state.range(0)));
    NonWinnerModel model(t.database.connection());
    model.reload();
    // Starts at the last row and steps back one page per iteration; once fewer than kPageSize rows
    // remain below, it wraps to the last row again.
    int row = model.rowCount() - 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(model.data(model.index(row, 0), Qt::DisplayRole));
        row = row >= NonWinnerModel::kPageSize ? row - NonWinnerModel::kPageSize : model.rowCount() - 1;
    }
}
BENCHMARK(NonWinnersNewPage)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void WinnerListLoad(benchmark::State& state)
{
    Task& t = task(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(WinnerList::load(t.database.connection(), WinnerFilter{}).size());
}
BENCHMARK(WinnerListLoad)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
