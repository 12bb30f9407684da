/*
 * Exercises the pack and unpack commands end to end. buildTask fills an application folder with
 * prizes, list rows, one winner and media files. The staged executable, run as a separate process,
 * packs that folder into one package and unpacks it into an empty folder. The unpacked folder must
 * give the same prizes and lists output, the same winner and identical file contents. Damaged or
 * absent packages must fail with the import-failure line and leave the folder exactly as it was.
 * Pack must refuse a target folder that does not exist without creating it, and unpack must refuse
 * extra arguments.
 */
#include "CtlTestSupport.h"

#include "core/PrizeFile.h"
#include "core/Settings.h"
#include "core/TaskStores.h"
#include "db/DrawDatabase.h"
#include "db/Statement.h"

#include "../support/FolderFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

using testfiles::readFile;
using testfiles::snapshot;
using testfiles::writeFile;

// The staged executable, as a set-up script would call it.
CtlResult runExe(const QStringList& args, const QString& app)
{
    QProcess process;
    process.start(QStringLiteral(SORTIVOCTL_EXE), QStringList{QStringLiteral("--app"), app} + args);
    // --app and the folder go before the command's own arguments. A run longer than sixty seconds
    // comes back as status -1 with "did not finish" in err, so the test fails instead of hanging.
    if (!process.waitForFinished(60000))
        return {-1, {}, QStringLiteral("did not finish")};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Paths relative to the application folder, with non-ASCII names and nested folders. Each file is
// written with its own path as its content, so a round trip can be checked file by file.
const QStringList kMedia = {"Media/背景.jpg", "Media/Custom/c.png", "Prize/一等奖.jpg",
                            "Music/win.mp3", "Music/Start/s.wav", "Music/End/e.mid", "Templates/我的模板"};

// Two prizes, a list of three with one winner, and the media files.
void buildTask(const QString& app)
{
    // The database rows below go through drawDatabase() while task is in scope, the same pattern
    // the unpack check uses to read a folder's database.
    TaskStores task{AppFolders(app)};
    TPrize first, second;
    first.Name = QStringLiteral("一等奖");
    first.PrizeName = QStringLiteral("汽车");
    first.Total = 1;
    first.EachDraw = 1;
    first.Accumul = 1;
    // Group_ID 2 matches the 员工 group inserted below, which is why the expected prizes output
    // shows that list name for the first prize.
    first.Group_ID = 2;
    // The second prize leaves PrizeName, Accumul and Group_ID unset. In the expected output these
    // appear as an empty item, 0 drawn and the all-lists label.
    second.Name = QStringLiteral("二等奖");
    second.Total = 10;
    second.EachDraw = 5;
    task.prizes() = {first, second};
    savePrizes(task.prizeStore(), task.prizes());
    Database& db = drawDatabase().connection();
    db.exec(QStringLiteral("INSERT INTO [Group] (Group_ID, GroupName) VALUES (2, '员工')"));
    db.exec(QStringLiteral("INSERT INTO Users (Number, Group_ID) VALUES ('001', 2), ('002', 2), ('003', 2)"));
    // PrizeID 0 is the first prize's place in the table, and 002 is one of the three users
    // inserted above.
    db.exec(QStringLiteral("INSERT INTO Winners (PrizeID, Prize, PrizeName, Number) VALUES (0, '一等奖', '汽车', '002')"));
    for (const QString& name : kMedia)
        writeFile(app + name, name.toUtf8());
}

TEST(CtlPack, PackThenUnpackOnACleanFolderReproducesTheTask)
{
    QTemporaryDir from, to, packages;
    // The trailing slash is needed because buildTask appends names straight onto the folder path.
    const QString source = from.path() + '/';
    buildTask(source);
    const QString cfz = packages.path() + QStringLiteral("/任务.cfz");

    const CtlResult packed = runExe({QStringLiteral("pack"), cfz}, from.path());
    ASSERT_EQ(packed.status, 0) << packed.err.toStdString();
    EXPECT_EQ(packed.out, QStringLiteral("配置文件导出成功！\n"));
    const CtlResult unpacked = runExe({QStringLiteral("unpack"), cfz}, to.path());
    ASSERT_EQ(unpacked.status, 0) << unpacked.err.toStdString();
    EXPECT_EQ(unpacked.out, QStringLiteral("配置文件导入成功！\n"));

    // The two folders' command outputs are compared with each other. The literal check below also
    // guards against both being wrong in the same way.
    const CtlResult prizesFrom = ctl({QStringLiteral("prizes")}, from.path());
    const CtlResult prizesTo = ctl({QStringLiteral("prizes")}, to.path());
    EXPECT_EQ(prizesTo.out, QStringLiteral("一等奖\t汽车\t1\t1\t1\t员工\n二等奖\t\t10\t0\t5\t[全部抽奖名单]\n"));
    EXPECT_EQ(prizesTo.out, prizesFrom.out);
    EXPECT_EQ(ctl({QStringLiteral("lists")}, to.path()).out, ctl({QStringLiteral("lists")}, from.path()).out);
    {
        // Opening the target folder's stores makes drawDatabase() read that folder's database
        // inside this block.
        TaskStores task{AppFolders(to.path() + '/')};
        Statement winners = drawDatabase().connection().prepare(QStringLiteral("SELECT Number FROM Winners"));
        ASSERT_TRUE(winners.step());
        EXPECT_EQ(winners.columnText(0), QStringLiteral("002"));
        EXPECT_FALSE(winners.step());
    }
    for (const QString& name : kMedia)
        EXPECT_EQ(readFile(to.path() + '/' + name), name.toUtf8()) << name.toStdString();
}

TEST(CtlPack, BadPackagesFailAndWriteNothing)
{
    QTemporaryDir app;
    writeFile(app.path() + "/config.ini", "original");
    // Two entries in a name| offset| size form: config.ini takes three bytes, and the second entry
    // names a path one level above the folder.
    const QByteArray hostileHeader = "config.ini| 0| 3\r\n..\\evil.jpg| 3| 4\r\n";
    // The header's length goes in the first byte, then three zero bytes, then the header, then the
    // data.
    writeFile(app.path() + "/hostile.cfz", QByteArray(1, char(hostileHeader.size())) + QByteArray(3, '\0')
                                               + hostileHeader + "newevil");
    // A prefix and one entry line, with none of the data that entry claims.
    writeFile(app.path() + "/short.cfz", QByteArray("\x20\x00\x00\x00", 4) + "config.ini| 0| 3\r\n");
    const auto before = snapshot(app.path());
    // missing.cfz is never written, so the three cases are a bad entry path, a cut-off file and an
    // absent file.
    for (const char* package : {"hostile.cfz", "short.cfz", "missing.cfz"}) {
        const CtlResult result = ctl({QStringLiteral("unpack"), app.path() + '/' + package}, app.path());
        EXPECT_NE(result.status, 0) << package;
        EXPECT_TRUE(result.err.endsWith(QStringLiteral("配置文件导入失败！\n"))) << result.err.toStdString();
        // Checking the snapshot after each case proves that config.ini, named in both packages,
        // kept its original content.
        EXPECT_EQ(snapshot(app.path()), before) << package;
    }
    // evil.jpg would appear in the temporary folder's parent if the entry's path had been
    // followed.
    EXPECT_FALSE(QFile::exists(QFileInfo(app.path()).absolutePath() + "/evil.jpg"));
}

TEST(CtlPack, PackRefusesAMissingFolderAndExtraArguments)
{
    QTemporaryDir app;
    const CtlResult missing = ctl({QStringLiteral("pack"), app.path() + "/nofolder/t.cfz"}, app.path());
    EXPECT_NE(missing.status, 0);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("不存在"))) << missing.err.toStdString();
    EXPECT_FALSE(QFile::exists(app.path() + "/nofolder"));
    // Argument counting is checked on unpack: a second path must be refused.
    const CtlResult extra = ctl({QStringLiteral("unpack"), QStringLiteral("a.cfz"), QStringLiteral("b")}, app.path());
    EXPECT_NE(extra.status, 0);
    EXPECT_TRUE(extra.err.contains(QStringLiteral("unpack takes one file"))) << extra.err.toStdString();
}

} // namespace
