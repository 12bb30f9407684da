// The draw engine's hot paths on real files: loading a prize's candidates, one refresh
// of the roll (engine work against a display that only stores entries), and recording
// a round.

#include "core/AppFolders.h"
#include "core/IniFilesEx.h"
#include "core/PrizeFile.h"
#include "core/Settings.h"
#include "core/SysPublic.h"
#include "db/DrawDatabase.h"
#include "draw/CandidateQuery.h"
#include "draw/AuditTrail.h"
#include "draw/CandidateSet.h"
#include "draw/SceneForm.h"
#include "draw/SceneSurface.h"
#include "draw/WinnerRecorder.h"
#include "graphics/RollingDisplay.h"
#include "platform/Clock.h"
#include "platform/KeyboardState.h"
#include "platform/Prompts.h"
#include "platform/RandomSource.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <future>
#include <map>
#include <memory>

namespace {

// Builds a single QGuiApplication for the whole process on the first call and does nothing on
// later calls. The platform variable is set before construction so the offscreen backend is
// chosen. argc and argv are static because Qt keeps referring to them after the application is
// constructed.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "draw_bench";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QGuiApplication> app;
    if (!app) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
}

// A draw folder with `participants` users in list 1 (photo names included) and a
// thousand earlier winners among them.
struct BenchTask {
    // Declared before the database, so the database member is destroyed first and the folder it
    // lives in is removed afterwards.
    QTemporaryDir dir;
    DrawDatabase database;
    TPrize prize;

    // All participants are inserted in one transaction through a single reused statement. Numbers
    // are zero-padded to seven digits; for example i = 42 gives "0000042", photo "0000042.jpg",
    // and zone 42 % 20 = 2.
    explicit BenchTask(int participants)
    {
        ensureApplication();
        // The global folders must point at this task's directory before databaseFile() is asked
        // for a path.
        appFolders() = AppFolders(dir.path());
        appFolders().createFolders();
        database.open(appFolders().databaseFile());
        Database& db = database.connection();
        Transaction t = db.transaction();
        Statement insert = db.prepare(QStringLiteral(
            "INSERT INTO Users (Number, ImageFile, Group_ID, ZoneNo) VALUES (:n, :img, 1, :z)"));
        for (int i = 0; i < participants; ++i) {
            const QString number = QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0'));
            insert.bind(":n", number);
            insert.bind(":img", number + QStringLiteral(".jpg"));
            insert.bind(":z", i % 20);
            insert.run();
            insert.reset();
        }
        // Every user whose ID is divisible by 100 becomes an earlier winner, up to 1000 rows,
        // inside the same transaction as the inserts.
        db.exec(QStringLiteral("INSERT INTO Winners (PrizeID, Prize, Number, BatchNo) "
                               "SELECT 0, 'earlier', Number, 1 FROM Users WHERE ID % 100 = 0 LIMIT 1000"));
        t.commit();
        prize.Name = QStringLiteral("一等奖");
        // Group 1 is the list every participant above was inserted into.
        prize.Group_ID = 1;
        prize.Total = 1000000;
    }

    // Tasks are cached per participant count and kept until the process exits, so benchmarks with
    // the same argument share one filled database. The global folders are reassigned on every call
    // because building another task overwrote them; for example of(10000), then of(1000000), then
    // of(10000) again must point back at the first task's directory.
    static BenchTask& of(int participants)
    {
        static std::map<int, std::unique_ptr<BenchTask>> tasks;
        auto& task = tasks[participants];
        if (!task)
            task = std::make_unique<BenchTask>(participants);
        appFolders() = AppFolders(task->dir.path());
        return *task;
    }
};

// Keeps entries in a plain vector so the roll's display side costs almost nothing; the one linear
// operation is IndexOfText, which scans every entry in order.
class StoringDisplay final : public RollingDisplay {
public:
    using RollingDisplay::SetTextFont;
    struct Entry {
        QString text, image;
    };
    std::vector<Entry> entries;

    int Count() const override { return static_cast<int>(entries.size()); }
    void Clear() override { entries.clear(); }
    void Add(const QString& text, const QString& image) override { entries.push_back({text, image}); }
    void Exchange(int i, int j) override { std::swap(entries[i], entries[j]); }
    int IndexOfText(const QString& text) const override
    {
        for (int i = 0; i < Count(); ++i)
            if (entries[i].text == text)
                return i;
        return -1;
    }
    bool ContainsText(const QString& text) const override { return IndexOfText(text) >= 0; }
    void Overwrite(int i, const QString& text, const QString& image) override { entries[i] = {text, image}; }
    QString Text(int i) const override { return entries[i].text; }
    QString ImageFile(int i) const override { return entries[i].image; }
    void ShowContent(bool) override {}
    void SetImageMode(int) override {}
    int ImageMode() const override { return 0; }
    void SetTextFont(const QFont&) override {}
    void SetFontSize(int) override {}
    void SetFixedCols(int) override {}
    void SetNumberBase(int) override {}
    void SetMaskNames(bool) override {}
    bool MaskNames() const override { return true; }
};

// Every method is empty, so the engine benchmarks time the draw logic without any drawing, music
// or window work.
class SilentSurface final : public SceneSurface {
public:
    void setTitle(const QString&) override {}
    void setPrizeName(const QString&) override {}
    void setPrizePicture(const QString&) override {}
    void setStatusTip(const QString&) override {}
    void setDrawButtonCaption(const QString&) override {}
    void setOperationTip(const QString&) override {}
    void refreshTextControls() override {}
    void setSceneActive(bool) override {}
    void layoutDisplay() override {}
    void setDrawButtonHover(bool) override {}
    void applyVisibility() override {}
    void setPrizeNavigationVisible(bool) override {}
    void setRollTimer(bool, int) override {}
    void setBusy(bool) override {}
    void playMusic(const QString&, bool) override {}
    void stopMusic() override {}
    void showWinnerWindow() override {}
    void closeWinnerWindow() override {}
    void autoPrintWinners() override {}
    void autoExportWinners() override {}
};

void BM_LoadCandidates(benchmark::State& state)
{
    BenchTask& task = BenchTask::of(static_cast<int>(state.range(0)));
    SystemRandomSource random;
    CandidateSet set;
    for (auto _ : state) {
        // The set is reopened from a fresh query on every iteration, so both the database read and
        // the set's own setup are timed.
        set.open(CandidateQuery::loadCandidates(task.database.connection(), task.prize, true), 0, random);
        benchmark::DoNotOptimize(set.size());
    }
    // Taken from the last open; every iteration loads the same rows.
    state.counters["candidates"] = set.size();
}
BENCHMARK(BM_LoadCandidates)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// What the trail adds to a load: the snapshot and commitment written (rolled back, so
// the file does not grow with the iterations).
void BM_LoadTrail(benchmark::State& state)
{
    BenchTask& task = BenchTask::of(static_cast<int>(state.range(0)));
    SystemRandomSource random;
    CandidateSet set;
    set.open(CandidateQuery::loadCandidates(task.database.connection(), task.prize, true), 0, random);
    qint64 bytes = 0;
    for (auto _ : state) {
        // The transaction is never committed; it ends with each iteration's scope.
        Transaction transaction = task.database.connection().transaction();
        QByteArray hash;
        benchmark::DoNotOptimize(AuditTrail::beginLoad(task.database.connection(), 0, set, &hash));
        // The size lookup is untimed. It reads the newest AuditLoads row, and the counter is 0
        // when step() finds no row.
        state.PauseTiming();
        Statement size = task.database.connection().prepare(QStringLiteral(
            "SELECT length(Snapshot) FROM AuditLoads ORDER BY ID DESC LIMIT 1"));
        bytes = size.step() ? size.columnInt64(0) : 0;
        state.ResumeTiming();
    }
    state.counters["snapshot_bytes"] = double(bytes);
}
BENCHMARK(BM_LoadTrail)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// What the engine's load waits for: the commitment row; the snapshot is encoded on
// another thread meanwhile (joined here, outside the timing, each iteration).
void BM_LoadTrailCommitment(benchmark::State& state)
{
    BenchTask& task = BenchTask::of(static_cast<int>(state.range(0)));
    SystemRandomSource random;
    CandidateSet set;
    set.open(CandidateQuery::loadCandidates(task.database.connection(), task.prize, true), 0, random);
    for (auto _ : state) {
        Transaction transaction = task.database.connection().transaction();
        // Only the commitment row is timed. The snapshot for the returned id is stored after the
        // pause below.
        const qint64 id = AuditTrail::recordLoad(task.database.connection(), 0, set.commitment(), set.size());
        const CandidateRows& rows = set.rows();
        // The lambda captures the rows by reference; this is sound because get() below waits for
        // the thread within the same iteration, while the set is still alive.
        auto snapshot = std::async(std::launch::async, [&rows] { return AuditTrail::encodeSnapshot(rows); });
        state.PauseTiming();
        AuditTrail::storeSnapshot(task.database.connection(), id, snapshot.get());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadTrailCommitment)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The engine's own load of a million candidates with the trail off (0) and on (1): what
// the operator waits for. With the trail the load stores the commitment and leaves the
// snapshot to another thread; that encoding is joined outside the timing.
void BM_EngineLoad(benchmark::State& state)
{
    // Every argument uses the million-participant task; range(0) chooses only whether the trail is
    // on.
    BenchTask& task = BenchTask::of(1000000);
    TSettings settings;
    settings.AuditTrail = state.range(0) != 0;
    TPrizeTable prizes{task.prize};
    TIniFileEx store(appFolders().prizesFile());
    ShellState shell;
    TDrawStatus status;
    SystemRandomSource random;
    SystemClock clock;
    FakeKeyboardState keyboard;
    ScriptedPrompts prompts;
    StoringDisplay display;
    SilentSurface surface;
    // The collaborators are declared before the engine, so they are destroyed after it.
    TSceneForm engine({settings, prizes, store, task.database.connection(), shell, status, appFolders(),
                       random, clock, keyboard, prompts},
                      display, surface);
    for (auto _ : state) {
        // Only the prize selection is timed; closing the candidates happens in the untimed pause.
        engine.selectPrize(0);
        state.PauseTiming();
        engine.closeCandidates();   // waits for the snapshot, stores it, publishes the seed
        state.ResumeTiming();
    }
}
// UseRealTime reports wall-clock time, which includes the work done on the snapshot thread rather
// than only the main thread's CPU time.
BENCHMARK(BM_EngineLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RollRefresh(benchmark::State& state)
{
    BenchTask& task = BenchTask::of(10000);
    const int shown = static_cast<int>(state.range(0));
    TSettings settings;
    TPrizeTable prizes{task.prize};
    // Each draw shows `shown` entries, so the check after the loop expects that exact count on the
    // display.
    prizes[0].EachDraw = shown;
    TIniFileEx store(appFolders().prizesFile());
    ShellState shell;
    TDrawStatus status;
    SystemRandomSource random;
    SystemClock clock;
    FakeKeyboardState keyboard;
    ScriptedPrompts prompts;
    StoringDisplay display;
    SilentSurface surface;
    TSceneForm engine({settings, prizes, store, task.database.connection(), shell, status, appFolders(),
                       random, clock, keyboard, prompts},
                      display, surface);
    // Open, press, then one tick outside the loop, so the loop times steady-state refreshes rather
    // than the first one.
    engine.openTask();
    engine.press();   // rolling
    engine.tick();    // the first refresh
    for (auto _ : state) {
        engine.tick();
        benchmark::DoNotOptimize(display.Count());
    }
    // Checked after the loop so the comparison itself adds nothing to the timing.
    if (display.Count() != shown)
        state.SkipWithError("the refresh showed the wrong number of entries");
}
BENCHMARK(BM_RollRefresh)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_RecordRound(benchmark::State& state)
{
    // A fresh task each run and a fixed number of rounds: both benchmarks record into
    // tables that grow alike, so their times compare.
    BenchTask task(10000);
    const int winners = static_cast<int>(state.range(0));
    QStringList history;
    SystemClock clock;
    WinnerRecorder recorder(task.database.connection(), history, appFolders().historyFile(), clock);
    RoundRecord round{0, QStringLiteral("一等奖"), QStringLiteral("奖品"), false, {}};
    // The winners use the same seven-digit padding as BenchTask, so "0000000" up to the winner
    // count minus 1 are all existing participants when the count is at most 10000.
    for (int i = 0; i < winners; ++i)
        round.numbers << QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0'));
    for (auto _ : state)
        benchmark::DoNotOptimize(recorder.record(round).batchNo);
    state.SetItemsProcessed(state.iterations() * winners);
}
// A fixed 20 iterations keeps the number of recorded rounds, and so the table growth, the same
// from run to run.
BENCHMARK(BM_RecordRound)->Arg(10)->Arg(100)->Arg(10000)->Iterations(20)->Unit(benchmark::kMillisecond);

// The same round with its audit record (each winner with its step).
void BM_RecordRoundWithTrail(benchmark::State& state)
{
    // A fresh task each run and a fixed number of rounds: both benchmarks record into
    // tables that grow alike, so their times compare.
    BenchTask task(10000);
    const int winners = static_cast<int>(state.range(0));
    QStringList history;
    SystemClock clock;
    WinnerRecorder recorder(task.database.connection(), history, appFolders().historyFile(), clock);
    RoundRecord round{0, QStringLiteral("一等奖"), QStringLiteral("奖品"), false, {}};
    AuditTrail::RoundAudit audit;
    audit.loadId = 1;
    audit.commitment = QByteArray(64, 'a');
    audit.snapshotHash = QByteArray(64, 'b');
    audit.rowCount = 1000000;
    // The window starts at 123456 and spans `winners` steps; winner i below gets step 123456 + i,
    // so the steps fill the window exactly, e.g. 10 winners take 123456 to 123465.
    audit.window = {123456, winners};
    for (int i = 0; i < winners; ++i) {
        round.numbers << QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0'));
        audit.winners.push_back({round.numbers.last(), 123456 + i, {}});
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(recorder.record(round, &audit).batchNo);
    state.SetItemsProcessed(state.iterations() * winners);
}
BENCHMARK(BM_RecordRoundWithTrail)->Arg(10)->Arg(100)->Arg(10000)->Iterations(20)->Unit(benchmark::kMillisecond);

// The audit record of a round alone (rolled back, so the trail does not grow).
void BM_AppendRoundRecord(benchmark::State& state)
{
    BenchTask& task = BenchTask::of(10000);
    const int winners = static_cast<int>(state.range(0));
    AuditTrail::RoundAudit audit;
    audit.loadId = 1;
    audit.commitment = QByteArray(64, 'a');
    audit.snapshotHash = QByteArray(64, 'b');
    audit.window = {123456, winners};
    for (int i = 0; i < winners; ++i)
        audit.winners.push_back({QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0')), 123456 + i, {}});
    // The time is read once, outside the loop, so clock calls are not part of the measurement.
    const QDateTime now = QDateTime::currentDateTime();
    for (auto _ : state) {
        // Left uncommitted, so each iteration's appended record ends with the transaction's scope.
        Transaction transaction = task.database.connection().transaction();
        benchmark::DoNotOptimize(AuditTrail::appendRound(task.database.connection(), 0, QStringLiteral("一等奖"), 1,
                                                         false, audit, now));
    }
}
BENCHMARK(BM_AppendRoundRecord)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
