// A crash between a round's database commit and the write of its drawn count: the next
// start takes the count from the winners, and the draw goes on with what remains.

#include "DrawTestSupport.h"

#include "core/TaskStores.h"
#include "platform/Gbk.h"

class CrashRecoveryTest : public DrawFixture {};

TEST_F(CrashRecoveryTest, ACountLeftBehindIsCorrectedAtStartAndTheNextPressDrawsOnlyWhatRemains)
{
    addPrize(QStringLiteral("一等奖"), 6, 4);
    addUsers(20);
    savePrizeFile();
    QFile prizeFile(appFolders().prizesFile());
    ASSERT_TRUE(prizeFile.open(QIODevice::ReadOnly));
    const QByteArray beforeRound = prizeFile.readAll();
    prizeFile.close();

    ASSERT_TRUE(engine().openTask());
    drawRound();
    ASSERT_EQ(winnerNumbers(1).size(), 4);
    ASSERT_EQ(prizesOnDisk()[0].Accumul, 4);

    // The power went off after the commit, before the count reached the prize file.
    form.reset();
    ASSERT_TRUE(prizeFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    prizeFile.write(beforeRound);
    prizeFile.close();
    ASSERT_EQ(prizesOnDisk()[0].Accumul, 0);

    // The next start.
    ::settings() = TSettings();
    shellState() = ShellState();
    shellState().loadHistory();
    TaskStores stores(appFolders());
    EXPECT_EQ(stores.prizes()[0].Accumul, 4);
    EXPECT_EQ(prizesOnDisk()[0].Accumul, 4);
    const QString log = Gbk::decode(historyBytes());
    EXPECT_TRUE(log.contains(QStringLiteral("\r\n 已抽名额校正: 奖项名称:一等奖  奖项文件:0  中奖记录:4  校正时间:")))
        << log.toStdString();

    TDrawStatus nextStatus;
    FakeDisplay nextDisplay;
    FakeSurface nextSurface;
    DrawContext context{settings, stores.prizes(), stores.prizeStore(), drawDatabase().connection(),
                        shellState(), nextStatus, appFolders(), random, clock, keyboard, prompts};
    TSceneForm next(context, nextDisplay, nextSurface);
    ASSERT_TRUE(next.openTask());
    EXPECT_EQ(nextStatus.ThisRound, 2);
    next.press();
    clock.advanceSeconds(1);
    next.tick();
    next.press();
    EXPECT_EQ(nextDisplay.Count(), 2);
    EXPECT_EQ(winnerNumbers(2), nextDisplay.texts());
    EXPECT_EQ(winners().size(), 6u);
    EXPECT_EQ(next.state(), DrawState::AllDone);
    EXPECT_EQ(prizesOnDisk()[0].Accumul, 6);
}
