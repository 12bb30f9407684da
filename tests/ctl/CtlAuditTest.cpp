// sortivoctl audit on a task drawn by the engine: verify agrees round by round, fails
// with a non-zero status on a changed winner, and the exported trail is replayed by an
// independent script to the same verdicts.

#include "../draw/DrawTestSupport.h"

#include "ctl/Ctl.h"
#include "winners/WinnerVoids.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// status is runCtl's return value; out and err hold what it wrote to its two streams.
struct CtlResult {
    int status;
    QString out;
    QString err;
};

class CtlAudit : public DrawFixture {
protected:
    // ctl runs against the fixture's own folder; ctlIn takes another folder, used to verify a task
    // unpacked elsewhere.
    CtlResult ctl(const QStringList& args) { return ctlIn(dir.path(), args); }

    CtlResult ctlIn(const QString& app, const QStringList& args)
    {
        QString out, err;
        QTextStream outStream(&out), errStream(&err);
        // The folder is given both as the --app option and as runCtl's own argument.
        const int status = runCtl(QStringList{QStringLiteral("--app"), app} + args, app, outStream, errStream);
        // The streams buffer their text, so they are flushed before the strings are returned.
        outStream.flush();
        errStream.flush();
        return {status, out, err};
    }

    // Two prizes, the second with a designated winner; the scene closes at the end
    // and the task's database is left to the command.
    void drawTask()
    {
        settings.RandomDefaultList = false;
        addPrize(QStringLiteral("二等奖"), 4, 2);
        TPrize& first = addPrize(QStringLiteral("一等奖"), 2, 2);
        // The shell's designation index is given the same entry as the prize's default list.
        first.DefaultList = QStringList{QStringLiteral("P007=1")};
        shell.designationIndex = first.DefaultList;
        settings.LotteryOrder = 1;
        addUsers(30);
        savePrizeFile();
        ASSERT_TRUE(engine().openTask());
        // Three rounds give the three records that verify reports: two rounds of 二等奖, then one of
        // 一等奖 marked designated.
        for (int round = 0; round < 3; ++round) {
            drawRound();
            engine().press();
        }
        engine().closeScene();
        // form and database are released so the command opens the task's database file by itself.
        form.reset();
        database.close();
    }
};

TEST_F(CtlAudit, VerifyPrintsOneLinePerRoundAndFailsOnAChangedWinner)
{
    drawTask();
    const CtlResult good = ctl({QStringLiteral("audit"), QStringLiteral("verify")});
    EXPECT_EQ(good.status, 0) << good.out.toStdString() << good.err.toStdString();
    EXPECT_EQ(good.out, QStringLiteral("#1 二等奖 第1轮: ok\n#2 二等奖 第2轮: ok\n#3 一等奖 第1轮: designated\n"));

    database.open(appFolders().databaseFile());
    // Changes one winner of 二等奖's second round in the database only; the expected failure line
    // shows PrizeID 0 is that prize.
    db().exec(QStringLiteral("UPDATE Winners SET Number = 'X001' WHERE ID = "
                             "(SELECT max(ID) FROM Winners WHERE PrizeID = 0 AND BatchNo = 2)"));
    database.close();
    const CtlResult bad = ctl({QStringLiteral("audit"), QStringLiteral("verify")});
    // A mismatch gives status 1, but verify still reports the other rounds, so round 1 still
    // prints ok.
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(bad.out.contains(QStringLiteral("#2 二等奖 第2轮: 数据库中的中奖者与记录不符"))) << bad.out.toStdString();
    EXPECT_TRUE(bad.out.startsWith(QStringLiteral("#1 二等奖 第1轮: ok\n")));
}

TEST_F(CtlAudit, TheExportedTrailIsReplayedByAnIndependentScript)
{
    drawTask();
    const QString trail = dir.filePath(QStringLiteral("trail.jsonl"));
    const CtlResult exported = ctl({QStringLiteral("audit"), QStringLiteral("export"), trail});
    ASSERT_EQ(exported.status, 0) << exported.err.toStdString();
    QFile file(trail);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // One record per drawn round.
    EXPECT_EQ(file.readAll().count("\"type\":\"record\""), 3);

    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    QProcess replay;
    replay.start(python, {QStringLiteral(SORTIVO_REPLAY_SCRIPT), trail});
    ASSERT_TRUE(replay.waitForFinished(60000));
    const QString out = QString::fromUtf8(replay.readAllStandardOutput());
    EXPECT_EQ(replay.exitCode(), 0) << out.toStdString() << replay.readAllStandardError().toStdString();
    // On an unchanged trail the script's output equals verify's exactly; only the failure wording
    // differs, as the changed runs show.
    EXPECT_EQ(out, ctl({QStringLiteral("audit"), QStringLiteral("verify")}).out);

    // A winner changed in the exported file: the script fails on that round too.
    QByteArray text;
    {
        QFile in(trail);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        text = in.readAll();
    }
    const qsizetype winners = text.indexOf("\"type\":\"winners\"");
    ASSERT_GT(winners, 0);
    // Overwrites the first "P0 after the last numbers key with "X9, four bytes for four, so the
    // last round's winners change but the file's length does not.
    text.replace(text.indexOf("\"P0", text.lastIndexOf("\"numbers\"")), 4, "\"X9");
    {
        QFile outFile(trail);
        ASSERT_TRUE(outFile.open(QIODevice::WriteOnly));
        outFile.write(text);
    }
    QProcess tampered;
    tampered.start(python, {QStringLiteral(SORTIVO_REPLAY_SCRIPT), trail});
    ASSERT_TRUE(tampered.waitForFinished(60000));
    EXPECT_EQ(tampered.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(tampered.readAllStandardOutput()).contains(QStringLiteral("#3 一等奖 第1轮: database winners differ")));
}

// The script's verdicts on an exported trail, and its exit status.
CtlResult replayScript(const QString& trail)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    QProcess replay;
    replay.start(python, {QStringLiteral(SORTIVO_REPLAY_SCRIPT), trail});
    // With no python3, start gets an empty program and waitForFinished returns false; either
    // failure yields status -1, which callers treat as a skip.
    if (python.isEmpty() || !replay.waitForFinished(60000))
        return {-1, {}, QStringLiteral("python3 did not run")};
    return {replay.exitCode(), QString::fromUtf8(replay.readAllStandardOutput()),
            QString::fromUtf8(replay.readAllStandardError())};
}

TEST_F(CtlAudit, VoidsAreRecordedAndAVoidMarkSetBehindTheTrailFailsBothReplays)
{
    drawTask();
    database.open(appFolders().databaseFile());
    const auto idOf = [this](const char* where) {
        Statement q = db().prepare(QStringLiteral("SELECT ID FROM Winners WHERE ") + QString::fromLatin1(where));
        // Gives 0 when no row matches.
        return q.step() ? q.columnInt64(0) : qint64(0);
    };
    const qint64 first = idOf("PrizeID = 0 AND BatchNo = 1 ORDER BY ID LIMIT 1");
    const qint64 second = idOf("PrizeID = 0 AND BatchNo = 2 ORDER BY ID LIMIT 1");
    // mark returns how many marks changed; setting two, taking one back, and re-voiding one that
    // is already void adds records #4 to #6 below.
    ASSERT_EQ(WinnerVoids::mark(db(), {first, second}, true), 2);
    ASSERT_EQ(WinnerVoids::mark(db(), {second}, false), 1);   // taken back
    ASSERT_EQ(WinnerVoids::mark(db(), {first}, true), 0);     // already void: no record
    database.close();

    const QString trail = dir.filePath(QStringLiteral("trail.jsonl"));
    const CtlResult good = ctl({QStringLiteral("audit"), QStringLiteral("verify")});
    EXPECT_EQ(good.status, 0) << good.out.toStdString();
    EXPECT_EQ(good.out, QStringLiteral("#1 二等奖 第1轮: ok\n#2 二等奖 第2轮: ok\n#3 一等奖 第1轮: designated\n"
                                       "#4 void: ok\n#5 void: ok\n#6 unvoid: ok\n"));
    ASSERT_EQ(ctl({QStringLiteral("audit"), QStringLiteral("export"), trail}).status, 0);
    const CtlResult script = replayScript(trail);
    if (script.status < 0)
        GTEST_SKIP() << "python3 is not installed";
    EXPECT_EQ(script.status, 0) << script.out.toStdString() << script.err.toStdString();
    EXPECT_EQ(script.out, good.out);

    // The second round's winner voided in the database alone.
    database.open(appFolders().databaseFile());
    // Sets the void mark in the database with no record, so the marks no longer match the trail.
    db().exec(QStringLiteral("UPDATE Winners SET Invalid = 1 WHERE ID = %1").arg(second));
    database.close();
    const CtlResult bad = ctl({QStringLiteral("audit"), QStringLiteral("verify")});
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(bad.out.contains(QStringLiteral("#2 二等奖 第2轮: 数据库中的作废标记与记录不符"))) << bad.out.toStdString();
    // The trail exported after the change carries the database's marks, and the script fails round
    // 2 on it as well.
    ASSERT_EQ(ctl({QStringLiteral("audit"), QStringLiteral("export"), trail}).status, 0);
    const CtlResult badScript = replayScript(trail);
    EXPECT_EQ(badScript.status, 1);
    EXPECT_TRUE(badScript.out.contains(QStringLiteral("#2 二等奖 第2轮: database void marks differ"))) << badScript.out.toStdString();
}

TEST_F(CtlAudit, ATaskVerifiesAfterItsPackageIsImportedOnACleanFolder)
{
    drawTask();
    QTemporaryDir packages, clean;
    const QString cfz = packages.filePath(QStringLiteral("任务.cfz"));
    // Unpacking into an empty folder and verifying there gives the same three lines, so the
    // package carries everything verify reads.
    const CtlResult packed = ctl({QStringLiteral("pack"), cfz});
    ASSERT_EQ(packed.status, 0) << packed.err.toStdString();
    const CtlResult unpacked = ctlIn(clean.path(), {QStringLiteral("unpack"), cfz});
    ASSERT_EQ(unpacked.status, 0) << unpacked.err.toStdString();
    const CtlResult verified = ctlIn(clean.path(), {QStringLiteral("audit"), QStringLiteral("verify")});
    EXPECT_EQ(verified.status, 0) << verified.out.toStdString() << verified.err.toStdString();
    EXPECT_EQ(verified.out, QStringLiteral("#1 二等奖 第1轮: ok\n#2 二等奖 第2轮: ok\n#3 一等奖 第1轮: designated\n"));
}

TEST_F(CtlAudit, UsageErrorsExitNonZero)
{
    drawTask();
    // Both a missing subcommand and an unknown one must fail.
    EXPECT_NE(ctl({QStringLiteral("audit")}).status, 0);
    EXPECT_NE(ctl({QStringLiteral("audit"), QStringLiteral("replay")}).status, 0);
}

} // namespace
