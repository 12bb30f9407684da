// The winner credits at 1920 × 1080 over a task of 1,000 winners in 10 prizes: one
// scroll tick (slice copy onto the background, the frame a 10 ms timer shows) and one
// rebuild (query, measure, paint of the whole list).
#include "core/FontSubstitution.h"
#include "core/Settings.h"
#include "db/DrawDatabase.h"
#include "marquee/MarqueeWinner.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

struct BenchTask {
    BenchTask() : folders(dir.path() + QLatin1Char('/'))
    {
        folders.createFolders();
        db.open(folders.databaseFile());
        Statement insert = db.connection().prepare(QStringLiteral(
            "INSERT INTO Winners (PrizeID, Prize, PrizeName, Number, BatchNo) VALUES (?, ?, ?, ?, 1)"));
        auto tx = db.connection().transaction();
        for (int p = 0; p < 10; ++p) {
            TPrize prize;
            prize.Name = QStringLiteral("第%1等奖").arg(p + 1);
            prize.PrizeName = QStringLiteral("奖品%1").arg(p + 1);
            prize.Total = prize.Accumul = 100;
            prizes.append(prize);
            for (int i = 0; i < 100; ++i) {
                insert.reset();
                insert.bind(1, p);
                insert.bind(2, prize.Name);
                insert.bind(3, prize.PrizeName);
                insert.bind(4, QStringLiteral("%1").arg(p * 100 + i + 1, 6, 10, QLatin1Char('0')));
                insert.run();
            }
        }
        tx.commit();
    }

    QTemporaryDir dir;
    AppFolders folders;
    DrawDatabase db;
    TSettings settings;
    TPrizeTable prizes;
};

void BM_ScrollStep(benchmark::State& state)
{
    BenchTask task;
    TfrmMarqueeWinner window(MarqueeContext{task.settings, task.prizes, task.db.connection(), task.folders});
    window.resize(1920, 1080);
    window.LoadOptions();
    window.Rebuild();
    state.counters["content_height"] = window.ContentBitmap().height();
    for (auto _ : state) {
        window.ScrollStep();
        benchmark::DoNotOptimize(window.ScrollPos());
    }
}

void BM_Rebuild(benchmark::State& state)
{
    BenchTask task;
    TfrmMarqueeWinner window(MarqueeContext{task.settings, task.prizes, task.db.connection(), task.folders});
    window.resize(1920, 1080);
    window.LoadOptions();
    for (auto _ : state) {
        window.Rebuild();
        benchmark::DoNotOptimize(window.ContentBitmap().constBits());
    }
}

} // namespace

BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rebuild)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
