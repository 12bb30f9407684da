// sortivoctl audit on a task drawn by the engine: verify agrees round by round, fails
// with a non-zero status on a changed winner, and the exported trail is replayed by an
// independent script to the same verdicts.

#include "../draw/DrawTestSupport.h"

#include "ctl/Ctl.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {

struct CtlResult {
    int status;
    QString out;
    QString err;
};

class CtlAudit : public DrawFixture {
protected:
    CtlResult ctl(const QStringList& args)
    {
        QString out, err;
        QTextStream outStream(&out), errStream(&err);
        const int status = runCtl(QStringList{QStringLiteral("--app"), dir.path()} + args, dir.path(),
                                  outStream, errStream);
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
        first.DefaultList = QStringList{QStringLiteral("P007=1")};
        shell.designationIndex = first.DefaultList;
        settings.LotteryOrder = 1;
        addUsers(30);
        savePrizeFile();
        ASSERT_TRUE(engine().openTask());
        for (int round = 0; round < 3; ++round) {
            drawRound();
            engine().press();
        }
        engine().closeScene();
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
    db().exec(QStringLiteral("UPDATE Winners SET Number = 'X001' WHERE ID = "
                             "(SELECT max(ID) FROM Winners WHERE PrizeID = 0 AND BatchNo = 2)"));
    database.close();
    const CtlResult bad = ctl({QStringLiteral("audit"), QStringLiteral("verify")});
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
    EXPECT_EQ(file.readAll().count("\"type\":\"record\""), 3);

    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    QProcess replay;
    replay.start(python, {QStringLiteral(SORTIVO_REPLAY_SCRIPT), trail});
    ASSERT_TRUE(replay.waitForFinished(60000));
    const QString out = QString::fromUtf8(replay.readAllStandardOutput());
    EXPECT_EQ(replay.exitCode(), 0) << out.toStdString() << replay.readAllStandardError().toStdString();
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

TEST_F(CtlAudit, UsageErrorsExitNonZero)
{
    drawTask();
    EXPECT_NE(ctl({QStringLiteral("audit")}).status, 0);
    EXPECT_NE(ctl({QStringLiteral("audit"), QStringLiteral("replay")}).status, 0);
}

} // namespace
