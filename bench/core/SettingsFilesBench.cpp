// Start-up and shut-down cost of the three enciphered files: "config.ini" and
// "sortivo.ini" with every key set, and "prizes.cfg" with 20 prizes.
#include "core/IniFilesEx.h"
#include "core/PrizeFile.h"
#include "core/Settings.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kPrizeCount = 20;

TSettings busyRecord()
{
    TSettings record;
    record.MainTitle = QStringLiteral("二〇二五年度 员工答谢晚会");
    record.HideSceneObjects = QStringLiteral("010010");
    record.UserPassword = QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$c2FsdHNhbHQ$aGFzaGhhc2g");
    for (int i = 1; i <= 12; ++i)
        record.ShortCutApplic << QStringLiteral("播放音乐:音乐%1.mp3=Ctrl+F%1").arg(i);
    return record;
}

TPrizeTable prizeTable()
{
    TPrizeTable prizes;
    for (int i = 0; i < kPrizeCount; ++i) {
        TPrize p;
        p.Name = QStringLiteral("第%1奖").arg(i + 1);
        p.PrizeName = QStringLiteral("奖品%1").arg(i + 1);
        p.PictureName = QStringLiteral("奖品%1.png").arg(i + 1);
        p.Total = 5 + i;
        p.EachDraw = 5;
        for (int k = 0; k < 5; ++k) {
            p.DefaultList << QStringLiteral("%1=1").arg(1000 + 10 * i + k);
            p.ExcludeList << QStringLiteral("%1=0").arg(5000 + 10 * i + k);
        }
        prizes.append(p);
    }
    return prizes;
}

// The three files written once into a temporary folder.
struct Folder {
    // Declared first so that the three path members below, which are initialised in declaration
    // order, can call dir.filePath on an already-built folder.
    QTemporaryDir dir;
    QString config = dir.filePath(QStringLiteral("config.ini"));
    QString sortivo = dir.filePath(QStringLiteral("sortivo.ini"));
    QString prizes = dir.filePath(QStringLiteral("prizes.cfg"));

    // The files are written while the Folder is built, so each benchmark's setup happens before
    // its timed loop and never counts toward the measurement.
    Folder()
    {
        TIniFileEx configStore(config);
        TIniFileEx sortivoStore(sortivo);
        saveSettings(busyRecord(), configStore, sortivoStore);
        TIniFileEx prizeStore(prizes);
        savePrizes(prizeStore, prizeTable());
    }
};

void BM_LoadSettings(benchmark::State& state)
{
    Folder folder;
    for (auto _ : state) {
        // The stores are built inside the loop, so the cost of constructing one per file is
        // measured on every iteration, as it would be on a cold start-up.
        const TIniFileEx config(folder.config);
        const TIniFileEx sortivo(folder.sortivo);
        TSettings record;
        loadSettings(record, config, sortivo);
        // Keeps a loaded field observable so the compiler cannot drop the load as dead work.
        benchmark::DoNotOptimize(record.RefreshSpeed);
    }
}
BENCHMARK(BM_LoadSettings)->Unit(benchmark::kMicrosecond);

void BM_SaveSettings(benchmark::State& state)
{
    Folder folder;
    const TSettings record = busyRecord();
    // Unlike the load benchmark, the stores are built once here, so the loop times only
    // saveSettings rewriting the same busy record each iteration.
    TIniFileEx config(folder.config);
    TIniFileEx sortivo(folder.sortivo);
    for (auto _ : state)
        saveSettings(record, config, sortivo);
}
BENCHMARK(BM_SaveSettings)->Unit(benchmark::kMicrosecond);

void BM_LoadPrizes(benchmark::State& state)
{
    Folder folder;
    for (auto _ : state) {
        const TIniFileEx store(folder.prizes);
        TPrizeTable prizes;
        QStringList designations;
        // The designations list is filled by the load and then discarded; only the prize count is
        // kept observable.
        loadPrizes(store, prizes, designations);
        benchmark::DoNotOptimize(prizes.size());
    }
}
BENCHMARK(BM_LoadPrizes)->Unit(benchmark::kMicrosecond);

void BM_SavePrizes(benchmark::State& state)
{
    Folder folder;
    const TPrizeTable prizes = prizeTable();
    TIniFileEx store(folder.prizes);
    for (auto _ : state)
        savePrizes(store, prizes);
}
BENCHMARK(BM_SavePrizes)->Unit(benchmark::kMicrosecond);

// What start-up reads and shut-down writes: all three files.
void BM_LoadAllThree(benchmark::State& state)
{
    Folder folder;
    for (auto _ : state) {
        const TIniFileEx config(folder.config);
        const TIniFileEx sortivo(folder.sortivo);
        const TIniFileEx prizeStore(folder.prizes);
        TSettings record;
        loadSettings(record, config, sortivo);
        TPrizeTable prizes;
        QStringList designations;
        loadPrizes(prizeStore, prizes, designations);
        benchmark::DoNotOptimize(prizes.size());
    }
}
BENCHMARK(BM_LoadAllThree)->Unit(benchmark::kMicrosecond);

void BM_SaveAllThree(benchmark::State& state)
{
    Folder folder;
    const TSettings record = busyRecord();
    const TPrizeTable prizes = prizeTable();
    // The three stores are reused across iterations, so a round's time is the two saves alone.
    TIniFileEx config(folder.config);
    TIniFileEx sortivo(folder.sortivo);
    TIniFileEx prizeStore(folder.prizes);
    for (auto _ : state) {
        saveSettings(record, config, sortivo);
        savePrizes(prizeStore, prizes);
    }
}
BENCHMARK(BM_SaveAllThree)->Unit(benchmark::kMicrosecond);

} // namespace
