// Opening a list of a million participants in the record grid and scrolling to its end.

#include "db/DrawDatabase.h"
#include "listwin/ListRecords.h"
#include "listwin/PhotoFolder.h"
#include "listwin/UserRecordsModel.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// Builds the one QApplication on first call and returns it on every later one; argc and argv are
// static because QApplication keeps references to them for its whole life.
QApplication& application()
{
    static int argc = 1;
    static char name[] = "listwin_bench";
    static char* argv[] = {name, nullptr};
    // The platform variable has to be set before the first call constructs the application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// One task folder with a list of `rows` participants, made once per size.
struct BigList {
    QTemporaryDir dir;
    DrawDatabase database;
    explicit BigList(int rows)
    {
        // The database is placed under Data/ in the temporary folder, the same folder whose Photo
        // subfolder the benchmarks hand to PhotoFolder.
        database.open(dir.filePath(QStringLiteral("Data/Sortidata.db")));
        Database& db = database.connection();
        // One transaction and one prepared statement for all rows; reset lets the statement run
        // again with new bindings.
        Transaction t = db.transaction();
        Statement insert = db.prepare(QStringLiteral(
            "INSERT INTO Users (Number, Memo, Group_ID) VALUES (:n, :m, 1)"));
        for (int i = 1; i <= rows; ++i) {
            // The number is zero-padded to seven digits: row 42 becomes "0000042".
            insert.bind(":n", QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0')));
            insert.bind(":m", QStringLiteral("部门%1").arg(i % 50));
            insert.run();
            insert.reset();
        }
        t.commit();
    }
};

void BM_OpenAndScrollToEnd(benchmark::State& state)
{
    application();
    // Lists live in a static map keyed by row count, so each size is built only once per process
    // however often the benchmark runs.
    static std::map<int, std::unique_ptr<BigList>> lists;
    auto& slot = lists[int(state.range(0))];
    if (!slot)
        slot = std::make_unique<BigList>(int(state.range(0)));
    BigList& list = *slot;
    ScriptedPrompts prompts;
    Database& db = list.database.connection();
    PhotoFolder photos(db, list.dir.filePath(QStringLiteral("Photo")));
    ListRecords records(db, prompts, photos);
    for (auto _ : state) {
        // Model and view are made anew in each pass, so the figure includes opening the list, not
        // only scrolling it.
        UserRecordsModel model(db, records, photos, QString());
        QTableView view;
        view.resize(1000, 700);
        view.verticalHeader()->setDefaultSectionSize(22);
        view.setModel(&model);
        // The group is set after the model is attached to the view, so the view sees the load.
        model.setGroup(1);
        view.show();
        view.scrollToBottom();
        // Scrolling alone does not paint; grabbing the view renders it, which makes the model
        // fetch the last rows.
        view.grab();   // paints the last rows: their page is read
        benchmark::DoNotOptimize(model.data(model.index(model.rowCount() - 1, 0), Qt::DisplayRole));
    }
    state.counters["rows"] = double(state.range(0));
}
BENCHMARK(BM_OpenAndScrollToEnd)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

namespace {

void BM_ReadListIds(benchmark::State& state)
{
    application();
    // A separate static list of a million rows, built once, independent of the map above.
    static BigList list(1000000);
    ScriptedPrompts prompts;
    Database& db = list.database.connection();
    PhotoFolder photos(db, list.dir.filePath(QStringLiteral("Photo")));
    ListRecords records(db, prompts, photos);
    UserRecordsModel model(db, records, photos, QString());
    for (auto _ : state) {
        // Each pass sets the same group again, timing only the model's reload of the list.
        model.setGroup(1);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_ReadListIds)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
