// The winner credits at 1920 × 1080.
//   BM_ScrollStep: one tick of the scroll timer over 1,000 winners in 10 prizes.
//   BM_Open: from the show to a measured list of one prize; counters give the longest
//     time the events were held up on the way (the show itself, then each turn of the
//     loop), by the wall clock and in this thread's CPU time (the wall clock counts what
//     other processes took on a busy machine).
//   BM_OpenScrollClose: the credits of 10 prizes shown, scrolled from the first row to
//     the last and closed; counters give the resident memory of the process before, its
//     largest growth on the way and the growth left after the close, in MB, the largest
//     memory the painted strips held, and the longest pause while the credits started.
// For comparison, one bitmap of the whole list (as the credits once painted it) would
// take 1920 × content_height × 4 bytes.
#include "core/FontSubstitution.h"
#include "core/Settings.h"
#include "db/DrawDatabase.h"
#include "marquee/MarqueeWinner.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <ctime>
#include <unistd.h>

namespace {

constexpr int kPhotos = 40;

double residentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// A task of `winners` winners spread over `prizes` prizes, each winner with one of a few
// 480 × 360 photos.
struct BenchTask {
    BenchTask(int winners, int prizeCount) : folders(dir.path() + QLatin1Char('/'))
    {
        folders.createFolders();
        db.open(folders.databaseFile());
        QRandomGenerator noise(7);
        for (int k = 0; k < kPhotos; ++k) {
            QImage photo(480, 360, QImage::Format_RGB32);
            for (int y = 0; y < photo.height(); ++y)
                for (int x = 0; x < photo.width(); ++x)
                    photo.setPixel(x, y, qRgb((x + k * 9) & 255, (y * 2) & 255, int(noise.bounded(256))));
            photo.save(folders.photoFolder() + QStringLiteral("p%1.jpg").arg(k), "JPG", 85);
        }
        Statement user = db.connection().prepare(
            QStringLiteral("INSERT INTO Users (Number, ImageFile, Group_ID) VALUES (?, ?, 1)"));
        Statement winner = db.connection().prepare(QStringLiteral(
            "INSERT INTO Winners (PrizeID, Prize, PrizeName, Number, BatchNo) VALUES (?, ?, ?, ?, 1)"));
        auto tx = db.connection().transaction();
        const int perPrize = (winners + prizeCount - 1) / prizeCount;
        for (int p = 0, n = 0; p < prizeCount; ++p) {
            TPrize prize;
            prize.Name = QStringLiteral("第%1等奖").arg(p + 1);
            prize.PrizeName = QStringLiteral("奖品%1").arg(p + 1);
            prize.Total = prize.Accumul = perPrize;
            prizes.append(prize);
            for (int i = 0; i < perPrize && n < winners; ++i, ++n) {
                const QString number = QStringLiteral("%1").arg(n + 1, 6, 10, QLatin1Char('0'));
                user.reset();
                user.bind(1, number);
                user.bind(2, QStringLiteral("p%1.jpg").arg(n % kPhotos));
                user.run();
                winner.reset();
                winner.bind(1, p);
                winner.bind(2, prize.Name);
                winner.bind(3, prize.PrizeName);
                winner.bind(4, number);
                winner.run();
            }
        }
        tx.commit();
        settings.WinnerMusic.clear();
        settings.WinnerListMode = 1;   // closes after the last row
    }

    MarqueeContext context() { return MarqueeContext{settings, prizes, db.connection(), folders}; }

    QTemporaryDir dir;
    AppFolders folders;
    DrawDatabase db;
    TSettings settings;
    TPrizeTable prizes;
};

// CPU time of this thread, in ms: unlike the clock on the wall it does not count the
// time other processes of a busy machine took.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The longest the events were held up: by the wall clock and in this thread's CPU time.
struct Pauses {
    double wallMs = 0;
    double cpuMs = 0;
    double showWallMs = 0;   // the show itself
};

// Shows the window and lets the events run until the list is measured.
Pauses openAndWait(TfrmMarqueeWinner& window)
{
    Pauses pauses;
    QElapsedTimer held;
    held.start();
    double cpu = threadCpuMs();
    window.show();
    pauses.showWallMs = pauses.wallMs = held.nsecsElapsed() / 1e6;
    pauses.cpuMs = threadCpuMs() - cpu;
    while (!window.IsLaidOut() && window.isVisible()) {
        held.restart();
        cpu = threadCpuMs();
        QCoreApplication::processEvents();
        pauses.wallMs = std::max(pauses.wallMs, held.nsecsElapsed() / 1e6);
        pauses.cpuMs = std::max(pauses.cpuMs, threadCpuMs() - cpu);
    }
    return pauses;
}

void BM_ScrollStep(benchmark::State& state)
{
    BenchTask task(1000, 10);
    task.settings.WinnerListMode = 0;
    TfrmMarqueeWinner window(task.context());
    window.resize(1920, 1080);
    window.show();
    window.FinishLayout();
    state.counters["content_height"] = window.ContentHeight();
    for (auto _ : state) {
        window.ScrollStep();
        benchmark::DoNotOptimize(window.ScrollPos());
    }
}

void BM_Open(benchmark::State& state)
{
    BenchTask task(int(state.range(0)), 1);
    TfrmMarqueeWinner window(task.context());
    window.resize(1920, 1080);
    Pauses longest;
    for (auto _ : state) {
        const Pauses pauses = openAndWait(window);
        longest.wallMs = std::max(longest.wallMs, pauses.wallMs);
        longest.cpuMs = std::max(longest.cpuMs, pauses.cpuMs);
        longest.showWallMs = std::max(longest.showWallMs, pauses.showWallMs);
        state.PauseTiming();
        window.close();
        state.ResumeTiming();
    }
    state.counters["longest_pause_ms"] = longest.wallMs;
    state.counters["longest_pause_cpu_ms"] = longest.cpuMs;
    state.counters["show_ms"] = longest.showWallMs;
}

void BM_OpenScrollClose(benchmark::State& state)
{
    const bool pictures = state.range(0) == 1;
    const int winners = int(state.range(1));
    BenchTask task(winners, 10);
    task.settings.LotteryDispMode = pictures ? 1 : 0;
    task.settings.WinnerListRollStep = 255;
    const double before = residentMb();
    double most = before;
    Pauses start;
    int contentHeight = 0;
    qint64 stripBytes = 0;
    {
        TfrmMarqueeWinner window(task.context());
        window.resize(1920, 1080);
        for (auto _ : state) {
            start = openAndWait(window);
            contentHeight = window.ContentHeight();
            while (window.isVisible()) {
                window.ScrollStep();
                stripBytes = std::max(stripBytes, window.ContentBytes());
                most = std::max(most, residentMb());
            }
        }
    }
    state.SetLabel(pictures ? "pictures" : "text");
    state.counters["winners"] = winners;
    state.counters["content_height"] = contentHeight;
    state.counters["strips_peak_mb"] = double(stripBytes) / (1024.0 * 1024.0);
    state.counters["rss_before_mb"] = before;
    state.counters["rss_growth_peak_mb"] = most - before;
    state.counters["rss_growth_after_close_mb"] = residentMb() - before;
    state.counters["longest_start_pause_ms"] = start.wallMs;
    state.counters["longest_start_pause_cpu_ms"] = start.cpuMs;
}

} // namespace

BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenScrollClose)
    ->Args({0, 20000})
    ->Args({1, 2000})
    ->ArgNames({"pictures", "winners"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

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
