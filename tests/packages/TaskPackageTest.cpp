/*
 * Tests TaskPackage, which picks a task's files from an AppFolders layout, packs them with
 * PackFile, and imports a package into a task held by TaskStores. settings() and drawDatabase()
 * are shared accessors, so tests reset settings() before opening a target task and query the
 * database through drawDatabase() after an import. buildTask fills the prize file, settings and
 * database through one TaskStores, then adds media files, only some of which a task carries. The
 * round-trip test keeps a reference into the target's prize table to show that the import reloads
 * that same table.
 */
#include "packages/TaskPackage.h"

#include "core/PrizeFile.h"
#include "core/Settings.h"
#include "core/TaskStores.h"
#include "db/DrawDatabase.h"
#include "db/Statement.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void writeFile(const QString& path, const QByteArray& content)
{
    // Parent folders are created first because the carried names sit in nested folders; the ASSERT
    // leaves only this helper on failure.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // The marker makes a missing file compare unequal to an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QString base(const QTemporaryDir& dir)
{
    return dir.path() + QLatin1Char('/');
}

// The files beside the program that a task carries, and some it does not.
const QStringList kCarried = {"Media/背景.jpg", "Media/Custom/c.png", "Prize/一等奖.jpg", "Music/win.mp3",
                              "Music/Start/s.wav", "Music/End/e.mid", "Templates/我的模板"};

void addMediaFiles(const QString& app)
{
    for (const QString& name : kCarried)
        writeFile(app + name, name.toUtf8() + " content");
    for (const char* other : {"Media/notes.txt", "Media/Systems/sys.png", "Photo/p.jpg", "Skins/Blue/x.png",
                              "Templates/t.tmz", "Music/readme.txt", "History.txt", "Data/Templated.mdb"})
        writeFile(app + other, "not carried");
}

qint64 count(const QString& sql)
{
    Statement query = drawDatabase().connection().prepare(sql);
    // Returns -1 when the query yields no row, so a missing table or row fails the comparison.
    return query.step() ? query.columnInt64(0) : -1;
}

// A task with one list of three participants, a prize with two of them drawn, a
// changed title and the media files.
void buildTask(const QString& app)
{
    TaskStores task{AppFolders(app)};
    TPrize prize;
    prize.Name = QStringLiteral("一等奖");
    prize.PrizeName = QStringLiteral("汽车");
    prize.Total = 5;
    prize.EachDraw = 1;
    // Accumul 2 matches the two winners (001 and 003) inserted below; Group_ID 2 ties the prize to
    // the group and the users.
    prize.Accumul = 2;
    prize.Group_ID = 2;
    task.prizes() = {prize};
    savePrizes(task.prizeStore(), task.prizes());
    settings().MainTitle = QStringLiteral("年会抽奖");
    task.saveSettings();
    Database& db = drawDatabase().connection();
    db.exec(QStringLiteral("INSERT INTO [Group] (Group_ID, GroupName) VALUES (2, '员工')"));
    for (const char* number : {"001", "002", "003"}) {
        Statement insert = db.prepare(QStringLiteral("INSERT INTO Users (Number, Group_ID) VALUES (?, 2)"));
        insert.bind(1, QString::fromLatin1(number));
        insert.step();
    }
    db.exec(QStringLiteral("INSERT INTO Winners (PrizeID, Prize, PrizeName, Number) VALUES "
                           "(0, '一等奖', '汽车', '001'), (0, '一等奖', '汽车', '003')"));
    addMediaFiles(app);
}

TEST(TaskPackage, ExportCarriesTheTaskFilesInOrderAndNothingElse)
{
    QTemporaryDir app;
    addMediaFiles(base(app));
    // The three task files come first, even though this folder holds no database file. After them
    // come only the carried media, with backslashes. The .txt files, Media/Systems, Photo, Skins,
    // .tmz templates, History.txt and Templated.mdb are left out.
    EXPECT_EQ(TaskPackage::exportNames(AppFolders(base(app))),
              QStringList({"config.ini", "prizes.cfg", "Data\\Sortidata.db", "Media\\背景.jpg", "Media\\Custom\\c.png",
                           "Prize\\一等奖.jpg", "Music\\win.mp3", "Music\\Start\\s.wav", "Music\\End\\e.mid",
                           "Templates\\我的模板"}));
}

TEST(TaskPackage, ExportThenImportReproducesTheTaskInAnOpenCleanFolder)
{
    QTemporaryDir from, to;
    buildTask(base(from));
    const QString cfz = base(from) + "task.cfz";
    {
        TaskStores task{AppFolders(base(from))};
        QString error;
        ASSERT_TRUE(TaskPackage::exportTask(AppFolders(base(from)), cfz, &error)) << error.toStdString();
        // Exporting while a task holds the database leaves it open.
        EXPECT_TRUE(drawDatabase().isOpen());
    }

    // The target runs a fresh task of its own; the import replaces it in place.
    settings() = TSettings();
    TaskStores target{AppFolders(base(to))};
    const TPrizeTable& prizes = target.prizes();   // held across the import, as the draw does
    ASSERT_TRUE(prizes.empty());
    // Passing the running target makes the import reload its stores instead of only writing files.
    const PackFile::UnpackResult result = TaskPackage::importTask(AppFolders(base(to)), cfz, &target);
    ASSERT_TRUE(result.ok) << result.error.toStdString() << result.failed.join('|').toStdString();

    // The reference taken before the import now sees the imported prize, so the table was refilled
    // in place.
    ASSERT_EQ(prizes.size(), 1u);
    EXPECT_EQ(prizes[0].Name, QStringLiteral("一等奖"));
    EXPECT_EQ(prizes[0].Accumul, 2);
    EXPECT_EQ(target.prizeStore().readInteger(QStringLiteral("一等奖"), QStringLiteral("Total"), 0), 5);
    EXPECT_EQ(settings().MainTitle, QStringLiteral("年会抽奖"));
    ASSERT_TRUE(drawDatabase().isOpen());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Users WHERE Group_ID = 2"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM [Group] WHERE GroupName = '员工'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Winners WHERE Prize = '一等奖'"), 2);
    for (const QString& name : kCarried)
        EXPECT_EQ(readFile(base(to) + name), readFile(base(from) + name)) << name.toStdString();
    // Files buildTask wrote but a task does not carry must not reach the target.
    for (const char* other : {"Photo/p.jpg", "Templates/t.tmz", "History.txt", "Data/Templated.mdb"})
        EXPECT_FALSE(QFile::exists(base(to) + other)) << other;
}

TEST(TaskPackage, ImportReconcilesDrawnCountsWithTheRestoredWinners)
{
    QTemporaryDir from, to;
    buildTask(base(from));
    {
        // The prize file claims four drawn; the database holds two winners.
        TIniFileEx store(base(from) + "prizes.cfg");
        // Accumul is raised to 4 in the source's prize file only; the database still holds two
        // winners.
        store.writeInteger(QStringLiteral("一等奖"), QStringLiteral("Accumul"), 4);
        store.updateFile();
    }
    const QString cfz = base(from) + "task.cfz";
    ASSERT_TRUE(TaskPackage::exportTask(AppFolders(base(from)), cfz));
    EXPECT_FALSE(drawDatabase().isOpen());   // was closed, stays closed

    TaskStores target{AppFolders(base(to))};
    ASSERT_TRUE(TaskPackage::importTask(AppFolders(base(to)), cfz, &target).ok);
    ASSERT_EQ(target.prizes().size(), 1u);
    // The drawn count is taken from the restored winners (2), both in memory and written back to
    // the target's prizes.cfg.
    EXPECT_EQ(target.prizes()[0].Accumul, 2);
    EXPECT_EQ(TIniFileEx(base(to) + "prizes.cfg").readInteger(QStringLiteral("一等奖"), QStringLiteral("Accumul"), 0), 2);
}

TEST(TaskPackage, AFailedImportLeavesTheOpenTaskAsItWas)
{
    QTemporaryDir app;
    settings() = TSettings();
    TaskStores task{AppFolders(base(app))};
    settings().MainTitle = QStringLiteral("原标题");
    task.saveSettings();
    const QByteArray config = readFile(base(app) + "config.ini");
    // The length field says 16, exactly the header text, but the entry claims 9 body bytes that
    // are absent; the header line also lacks "\r\n".
    writeFile(base(app) + "bad.cfz", QByteArray("\x10\x00\x00\x00", 4) + "config.ini| 0| 9");

    const PackFile::UnpackResult result = TaskPackage::importTask(AppFolders(base(app)), base(app) + "bad.cfz", &task);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    // After the rejected package, the database stays open, the title keeps its value and
    // config.ini keeps its bytes.
    EXPECT_TRUE(drawDatabase().isOpen());
    EXPECT_EQ(settings().MainTitle, QStringLiteral("原标题"));
    EXPECT_EQ(readFile(base(app) + "config.ini"), config);
}

} // namespace
