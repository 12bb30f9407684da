// Whole draw tasks driven press by press: states, captions, tips, titles, winners
// texts, the rows in Winners, the prize file and the bytes of History.txt.

#include "DrawTestSupport.h"

#include "core/PrizeLines.h"
#include "draw/DrawTexts.h"
#include "platform/Gbk.h"

#include <QSet>

namespace {

const QString kKey = QStringLiteral("空格键");

// Expected History.txt bytes: each line is GBK-encoded and followed by CRLF. Lines ["a","b"] give
// a\r\nb\r\n, and an empty list gives an empty array. This lets a whole-file comparison catch any
// encoding or line-ending change.
QByteArray gbkLines(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += Gbk::encode(line) + "\r\n";
    return bytes;
}

// Rebuilds one round's block as the log writes it: a rule of 77 dashes, the header, a rule of 77
// equals signs, then one line per number with a leading space. The header's 中奖人数 is
// numbers.size(), so three numbers at batch 2 give 批次:2 中奖人数:3. With added set, every number line
// also ends in (补抽).
QStringList roundBlock(const QString& prize, int batch, const QStringList& numbers, const QString& time,
                       bool added = false)
{
    QStringList block{QString(77, QLatin1Char('-')),
                      QStringLiteral(" 奖项名称:%1  批次:%2  中奖人数:%3  中奖时间:%4")
                          .arg(prize, QString::number(batch), QString::number(numbers.size()), time),
                      QString(77, QLatin1Char('='))};
    for (const QString& n : numbers)
        block << QLatin1Char(' ') + n + (added ? QStringLiteral("(补抽)") : QString());
    return block;
}

} // namespace

// Adds nothing to DrawFixture. The tests drive its engine and read back its fake surface, display,
// clock, prompts, shell and database.
class SceneFormTest : public DrawFixture {};

// A quota of 10 taken 4 at a time needs three rounds of 4, 4 and 2. That is why the titles count
// (n/3) and the last round is smaller.
TEST_F(SceneFormTest, TenQuotasFourPerRoundRunThreeRoundsWithExactTextsRowsAndLog)
{
    addPrize(QStringLiteral("三等奖"), 10, 4);
    addUsers(30);
    savePrizeFile();
    auto& e = engine();
    ASSERT_TRUE(e.openTask());

    EXPECT_EQ(e.state(), DrawState::Ready);
    EXPECT_TRUE(surface.sceneActive);
    EXPECT_EQ(surface.title, QStringLiteral("正在抽取三等奖 (1/3)"));
    EXPECT_EQ(surface.caption, QStringLiteral("开始"));
    EXPECT_EQ(surface.operationTip, QStringLiteral(" 本轮将抽取4个中奖名额\n 请按空格键开始抽奖..."));
    EXPECT_EQ(surface.statusTip, QStringLiteral("三等奖中奖名额10名 已抽取0名 还剩10名"));
    EXPECT_EQ(surface.prizeName, QStringLiteral("奖品:三等奖礼品"));

    const QString music = appFolders().musicFolder();
    QStringList log;
    const QStringList titles{QStringLiteral("正在抽取三等奖 (1/3)"), QStringLiteral("正在抽取三等奖 (2/3)"),
                             QStringLiteral("正在抽取三等奖 (3/3)")};
    // Round sizes for the quota of 10 at 4 per round: the third round takes only the 2 that
    // remain.
    const int sizes[] = {4, 4, 2};
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(surface.title, titles[round - 1]);
        e.press();
        EXPECT_EQ(e.state(), DrawState::Rolling);
        EXPECT_EQ(surface.caption, QStringLiteral("停止"));
        EXPECT_EQ(surface.operationTip, QStringLiteral(" 正在抽取%1个中奖名额\n 请按空格键停止抽奖...")
                                            .arg(sizes[round - 1]));
        EXPECT_TRUE(surface.rollTimer);
        EXPECT_EQ(surface.rollInterval, 19);   // 1000 / (50 + 2)
        // The numbering offset moves on by one round's size each round, giving 0, 4 and 8.
        EXPECT_EQ(display.numberBase, (round - 1) * 4);
        EXPECT_EQ(surface.sounds.last(), QStringLiteral("play:%1Start/start.mp3:loop").arg(music));

        // Time is advanced before the first tick and again before the stop, so entries are on show
        // when the stop comes. Each round uses two fake seconds, which is why the header times
        // below step by round*2: 2, 4 and 6 seconds.
        clock.advanceSeconds(1);
        e.tick();
        EXPECT_EQ(display.Count(), sizes[round - 1]);
        clock.advanceSeconds(1);
        e.press();

        const QStringList shown = display.texts();
        EXPECT_EQ(winnerNumbers(round), shown) << "the shown entries are the recorded ones, in order";
        EXPECT_FALSE(surface.rollTimer);
        EXPECT_EQ(surface.sounds.last(), QStringLiteral("play:%1End/end.wav:once").arg(music));
        // The drawn count on disk grows by each round's size and stops at the quota: 4, 8, then
        // 10, not 12.
        EXPECT_EQ(prizesOnDisk()[0].Accumul, std::min(round * 4, 10));
        // The header ends with the fingerprint of the round's audit record.
        Statement lastRecord = db().prepare(QStringLiteral("SELECT Hash FROM AuditTrail ORDER BY Seq DESC LIMIT 1"));
        ASSERT_TRUE(lastRecord.step());
        // The header's time field carries the stop time plus the first eight characters of the
        // newest AuditTrail hash. The expected block therefore has to be built after the round has
        // been recorded.
        log += roundBlock(QStringLiteral("三等奖"), round, shown,
                          QStringLiteral("2024-01-02 10:00:0%1  指纹:%2").arg(round * 2).arg(lastRecord.columnText(0).left(8)));
        // log keeps every block so far. After round 3 the file must equal all three blocks in
        // order, which shows each round is appended and earlier rounds stay untouched.
        EXPECT_EQ(historyBytes(), gbkLines(log));

        // Only the first two rounds pause in RoundDone; the third ends the prize, and with it the
        // task.
        if (round < 3) {
            EXPECT_EQ(e.state(), DrawState::RoundDone);
            EXPECT_EQ(surface.caption, QStringLiteral("继续"));
            EXPECT_EQ(surface.operationTip, QStringLiteral(" 请按空格键继续下一轮抽奖"));
            EXPECT_EQ(surface.statusTip, QStringLiteral("三等奖中奖名额10名 已抽取%1名 还剩%2名")
                                             .arg(round * 4).arg(10 - round * 4));
            e.press();
            EXPECT_EQ(e.state(), DrawState::Ready);
        }
    }

    EXPECT_EQ(e.state(), DrawState::AllDone);
    EXPECT_EQ(surface.caption, QStringLiteral("中奖名单"));
    EXPECT_EQ(surface.operationTip, QStringLiteral(" 所有奖项已抽奖完毕\n 请按空格键显示中奖名单"));
    EXPECT_EQ(surface.statusTip, QStringLiteral("三等奖中奖名额10名 当前奖项已抽奖完毕"));

    // Ten rows with ten distinct numbers: no one won twice across the three rounds.
    const std::vector<WinnerRow> rows = winners();
    ASSERT_EQ(rows.size(), 10u);
    QSet<QString> distinct;
    for (const WinnerRow& r : rows) {
        EXPECT_EQ(r.prizeId, 0);
        EXPECT_EQ(r.prize, QStringLiteral("三等奖"));
        EXPECT_EQ(r.prizeName, QStringLiteral("三等奖礼品"));
        EXPECT_FALSE(r.added);
        EXPECT_FALSE(r.invalid);
        distinct.insert(r.number);
    }
    EXPECT_EQ(distinct.size(), 10);
    // The first row is stamped with the first stop's time, and the last row belongs to batch 3.
    EXPECT_EQ(rows.front().dateTime, QStringLiteral("2024-01-02 10:00:02"));
    EXPECT_EQ(rows.back().batchNo, 3);

    // The one-line summary is the header, the numbers joined by spaces and three trailing spaces.
    // The multi-line form puts each number on its own line and ends with a blank line.
    EXPECT_EQ(status.WinnersOneLine,
              QStringLiteral("三等奖中奖名单(10名): ") + winnerNumbers().join(QLatin1Char(' ')) + QStringLiteral("   "));
    EXPECT_EQ(status.WinnersLines,
              QStringLiteral("三等奖中奖名单(10名): \n") + winnerNumbers().join(QLatin1Char('\n')) + QStringLiteral("\n\n"));

    e.press();   // the winner list: the scene closes for it
    EXPECT_EQ(surface.winnerWindows, 1);
    EXPECT_EQ(e.state(), DrawState::Closing);
    EXPECT_FALSE(surface.sceneActive);
}

// With NotContinueState a finished round skips RoundDone and goes straight back to Ready. The
// title has already moved on to round 2.
TEST_F(SceneFormTest, NotContinueStateGoesStraightBackToStart)
{
    settings.NotContinueState = true;
    addPrize(QStringLiteral("二等奖"), 10, 4);
    addUsers(20);
    ASSERT_TRUE(engine().openTask());
    drawRound();
    EXPECT_EQ(engine().state(), DrawState::Ready);
    EXPECT_EQ(surface.caption, QStringLiteral("开始"));
    EXPECT_EQ(surface.title, QStringLiteral("正在抽取二等奖 (2/3)"));
    EXPECT_EQ(surface.operationTip, QStringLiteral(" 本轮将抽取4个中奖名额\n 请按空格键开始抽奖..."));
    drawRound();
    // The second drawRound recorded its four winners under batch 2.
    EXPECT_EQ(winnerNumbers(2).size(), 4);
}

// Each case sets a WinnerListKind and checks the state, caption and tip after the first prize of
// two and after the last. Kinds 0 and 1 differ only after a middle prize; kind 3 replaces the
// final list with closing.
TEST_F(SceneFormTest, WinnerListKindDecidesWhatFollowsAPrize)
{
    struct Case {
        int kind;
        DrawState afterFirst, afterLast;
        QString captionFirst, tipFirst, captionLast, tipLast;
    };
    const Case cases[] = {
        {0, DrawState::PrizeDone, DrawState::AllDone, QStringLiteral("下一奖项"),
         QStringLiteral(" 一等奖抽奖完毕\n 请按空格键进入下一奖项..."), QStringLiteral("中奖名单"),
         QStringLiteral(" 所有奖项已抽奖完毕\n 请按空格键显示中奖名单")},
        {1, DrawState::PrizeDoneListDue, DrawState::AllDone, QStringLiteral("中奖名单"),
         QStringLiteral(" 一等奖抽奖完毕\n 请按空格键显示中奖名单"), QStringLiteral("中奖名单"),
         QStringLiteral(" 所有奖项已抽奖完毕\n 请按空格键显示中奖名单")},
        {3, DrawState::PrizeDone, DrawState::Closing, QStringLiteral("下一奖项"),
         QStringLiteral(" 一等奖抽奖完毕\n 请按空格键进入下一奖项..."), QStringLiteral("关闭"),
         QStringLiteral(" 所有奖项已抽奖完毕\n 请按空格键退出")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Winners, users, prizes, form and surface are shared by every case of the loop. Without
        // this reset, the previous case's winners and counters would carry into the next.
        db().exec(QStringLiteral("DELETE FROM Winners; DELETE FROM Users"));
        prizes.clear();
        form.reset();
        surface = FakeSurface();
        settings.WinnerListKind = c.kind;
        settings.LotteryOrder = 1;
        addPrize(QStringLiteral("一等奖"), 1, 1);
        addPrize(QStringLiteral("二等奖"), 1, 1);
        addUsers(10);
        ASSERT_TRUE(engine().openTask());
        EXPECT_EQ(engine().prizeIndex(), 0);

        drawRound();
        EXPECT_EQ(engine().state(), c.afterFirst);
        EXPECT_EQ(surface.caption, c.captionFirst);
        EXPECT_EQ(surface.operationTip, c.tipFirst);
        // Showing the list closes the scene, so openTask has to be called again. It resumes at
        // index 1 because the first prize is finished.
        if (c.afterFirst == DrawState::PrizeDoneListDue) {
            engine().press();                   // the winner list closes the scene
            EXPECT_EQ(surface.winnerWindows, 1);
            engine().openTask();                // the operator opens the task again
        } else {
            engine().press();
        }
        EXPECT_EQ(engine().prizeIndex(), 1);
        // A prize with a quota of 1 finishes in one round, so its title carries no (n/m) counter.
        EXPECT_EQ(surface.title, QStringLiteral("正在抽取二等奖"));

        drawRound();
        EXPECT_EQ(engine().state(), c.afterLast);
        EXPECT_EQ(surface.caption, c.captionLast);
        EXPECT_EQ(surface.operationTip, c.tipLast);
        engine().press();
        EXPECT_EQ(engine().state(), DrawState::Closing);
        EXPECT_FALSE(surface.sceneActive);
    }
}

// With LotteryOrder 0 the task starts at the last prize, index 2, and works back towards index 0.
TEST_F(SceneFormTest, LotteryOrderZeroStartsAtTheLastPrizeAndEndsAfterTheFirst)
{
    settings.LotteryOrder = 0;
    addPrize(QStringLiteral("一等奖"), 1, 1);
    addPrize(QStringLiteral("二等奖"), 1, 1);
    addPrize(QStringLiteral("三等奖"), 2, 2);
    addUsers(10);
    ASSERT_TRUE(engine().openTask());
    EXPECT_EQ(engine().prizeIndex(), 2);
    EXPECT_EQ(engine().nextPrizeIndex(), 1);
    EXPECT_EQ(engine().previousPrizeIndex(), 0);

    QList<int> visited;
    // The size guard stops a loop that never reaches AllDone after a few prizes instead of hanging
    // the test.
    while (engine().state() != DrawState::AllDone) {
        visited << engine().prizeIndex();
        drawRound();
        // A press is needed only between prizes; after the last prize the state is already AllDone
        // and the loop ends.
        if (engine().state() == DrawState::PrizeDone)
            engine().press();
        ASSERT_LT(visited.size(), 5);
    }
    EXPECT_EQ(visited, (QList<int>{2, 1, 0}));
    EXPECT_EQ(winnerNumbers(0, 2).size(), 2);
    // After the draw ends, the title stays on the last prize drawn, the first in the table.
    EXPECT_EQ(surface.title, QStringLiteral("正在抽取一等奖"));
    EXPECT_TRUE(engine().allFinished());
    EXPECT_EQ(engine().firstUnfinishedPrize(), 0);
}

// startAddedDraw(0, 3, 1) draws 3 extra places for prize 0, one per round, hence (1/3). Accumul is
// set to 4 first so the regular counts that return afterwards can be told apart from the added
// ones.
TEST_F(SceneFormTest, AddedDrawOfThreeReturnsToThePrizesCountsInRoundDone)
{
    TPrize& prize = addPrize(QStringLiteral("特等奖"), 10, 4);
    prize.Accumul = 4;
    addUsers(20);
    savePrizeFile();
    ASSERT_TRUE(engine().startAddedDraw(0, 3, 1));
    EXPECT_TRUE(engine().isAdded());
    EXPECT_EQ(surface.title, QStringLiteral("正在补抽特等奖 (1/3)"));
    EXPECT_EQ(surface.statusTip, QStringLiteral("特等奖补抽3个名额 已抽取0名 还剩3名"));

    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        drawRound();
        EXPECT_EQ(engine().state(), DrawState::RoundDone);
        EXPECT_EQ(surface.statusTip, QStringLiteral("特等奖补抽3个名额 已抽取%1名 还剩%2名").arg(round).arg(3 - round));
        if (round < 3) {
            engine().press();
            EXPECT_EQ(surface.title, QStringLiteral("正在补抽特等奖 (%1/3)").arg(round + 1));
        }
    }
    // After the third added round, the status is back on the prize's regular figures: quota 10, 4
    // drawn, 4 this round.
    EXPECT_FALSE(engine().isAdded());
    EXPECT_EQ(status.Quota, 10);
    EXPECT_EQ(status.Drawn, 4);
    EXPECT_EQ(status.ThisRound, 4);
    EXPECT_EQ(prizesOnDisk()[0].Accumul, 4) << "an added draw leaves the drawn count alone";

    const std::vector<WinnerRow> rows = winners();
    ASSERT_EQ(rows.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(rows[i].added);
        EXPECT_EQ(rows[i].batchNo, i + 1);
    }
    // An added winner's History.txt line carries the (补抽) mark.
    EXPECT_TRUE(historyBytes().contains(Gbk::encode(QLatin1Char(' ') + rows[0].number + QStringLiteral("(补抽)\r\n"))));

    // The next press leaves the added draw for the regular one. With 4 of 10 drawn it stands at
    // round 2 of 3, with 6 left.
    engine().press();
    EXPECT_EQ(surface.title, QStringLiteral("正在抽取特等奖 (2/3)"));
    EXPECT_EQ(surface.statusTip, QStringLiteral("特等奖中奖名额10名 已抽取4名 还剩6名"));
}

// The stop press needs 5 s after the start and the continue press 3 s after the stop. A stop at 1
// s is ignored and one at 6 s is taken; a continue at 2 s is ignored and one at 3 s is taken.
TEST_F(SceneFormTest, MinimumIntervalsIgnorePressesThatComeTooSoon)
{
    settings.StopMinInterva = 5;
    settings.ContinueMinInterval = 3;
    addPrize(QStringLiteral("一等奖"), 4, 2);
    addUsers(10);
    ASSERT_TRUE(engine().openTask());
    engine().press();
    clock.advanceSeconds(0.5);
    engine().tick();
    clock.advanceSeconds(0.5);
    engine().press();
    EXPECT_EQ(engine().state(), DrawState::Rolling) << "one second after the start";
    EXPECT_TRUE(winners().empty());
    clock.advanceSeconds(5);
    engine().press();
    EXPECT_EQ(engine().state(), DrawState::RoundDone) << "six seconds after the start";

    clock.advanceSeconds(2);
    engine().press();
    EXPECT_EQ(engine().state(), DrawState::RoundDone) << "two seconds after the stop";
    clock.advanceSeconds(1);
    engine().press();
    EXPECT_EQ(engine().state(), DrawState::Ready);
}

// Without a tick nothing has been shown, so the stop press keeps Rolling and records nothing.
// After one tick the same press records the round of 2.
TEST_F(SceneFormTest, AStopBeforeAnythingIsShownIsIgnored)
{
    addPrize(QStringLiteral("一等奖"), 4, 2);
    addUsers(10);
    ASSERT_TRUE(engine().openTask());
    engine().press();
    engine().press();
    EXPECT_EQ(engine().state(), DrawState::Rolling);
    EXPECT_TRUE(winners().empty());
    engine().tick();
    engine().press();
    EXPECT_EQ(winnerNumbers(1).size(), 2);
}

// The deadline is the start time plus AutoStopTime. It is not due at 4.9 s and is due at exactly 5
// s, so the boundary counts as due.
TEST_F(SceneFormTest, AutoStopDeadlineFollowsTheStart)
{
    settings.AutoStopEnabled = true;
    settings.AutoStopTime = QTime(0, 0, 5);
    addPrize(QStringLiteral("一等奖"), 4, 2);
    addUsers(10);
    ASSERT_TRUE(engine().openTask());
    EXPECT_FALSE(engine().autoStopDue());
    const QDateTime start = clock.now();
    engine().press();
    EXPECT_EQ(status.AutoStopDeadline, start.addSecs(5));
    clock.advanceSeconds(4.9);
    EXPECT_FALSE(engine().autoStopDue());
    clock.advanceSeconds(0.1);
    EXPECT_TRUE(engine().autoStopDue());
}

// The trigger lets two rows of the round in and aborts the third. The checks that follow show the
// whole round is undone: no rows, no log, counters unchanged in memory and on disk, and one
// message carrying the database error.
TEST_F(SceneFormTest, AFailedInsertKeepsNothingAndTheNextPressRecordsTheSameEntriesOnce)
{
    addPrize(QStringLiteral("一等奖"), 8, 4);
    addUsers(20);
    savePrizeFile();
    ASSERT_TRUE(engine().openTask());
    // The third row of any round is refused, after two went in.
    db().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Winners "
                             "WHEN (SELECT count(*) FROM Winners) >= 2 "
                             "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    engine().press();
    engine().tick();
    const QStringList shown = display.texts();
    engine().press();

    // The failed stop leaves the state at Rolling with the timer off, and the shown entries stay
    // on screen for the retry.
    EXPECT_EQ(engine().state(), DrawState::Rolling);
    EXPECT_FALSE(surface.rollTimer);
    ASSERT_EQ(prompts.calls.size(), 1);
    EXPECT_TRUE(prompts.calls[0].startsWith(QStringLiteral("InfoBox:"))) << prompts.calls[0].toStdString();
    EXPECT_TRUE(prompts.calls[0].contains(QStringLiteral("disk full")));
    EXPECT_TRUE(winners().empty());
    EXPECT_TRUE(historyBytes().isEmpty());
    EXPECT_TRUE(shell.historyLines.isEmpty());
    EXPECT_EQ(prizes[0].Accumul, 0);
    EXPECT_EQ(prizesOnDisk()[0].Accumul, 0);
    EXPECT_EQ(display.texts(), shown);

    engine().tick();   // a stray timer event changes nothing
    EXPECT_EQ(display.texts(), shown);

    // With the trigger gone, the next press records exactly the entries that were shown, once,
    // still as batch 1. The history gets 3 header lines plus 4 numbers.
    db().exec(QStringLiteral("DROP TRIGGER refuse"));
    engine().press();
    EXPECT_EQ(engine().state(), DrawState::RoundDone);
    EXPECT_EQ(winnerNumbers(), shown);
    EXPECT_EQ(winners().back().batchNo, 1);
    EXPECT_EQ(prizesOnDisk()[0].Accumul, 4);
    EXPECT_EQ(shell.historyLines.size(), 3 + 4);
}

// Candidates exist only in list 1 while the prize draws from list 2. The first tick therefore
// shows the no-records message at font size 45 without images, stops the sound and ends the task.
TEST_F(SceneFormTest, APrizeWithoutCandidatesEndsWithTheMessage)
{
    addPrize(QStringLiteral("一等奖"), 3, 3, 2);   // list 2 is empty
    addUsers(10, 1);
    ASSERT_TRUE(engine().openTask());
    engine().press();
    engine().tick();
    EXPECT_EQ(display.texts(), QStringList{QStringLiteral("当前奖项的抽奖名单没有可抽奖记录")});
    EXPECT_EQ(display.fontSize, 45);
    EXPECT_EQ(display.imageMode, 0);
    EXPECT_EQ(engine().state(), DrawState::AllDone);
    EXPECT_FALSE(surface.rollTimer);
    EXPECT_EQ(surface.sounds.last(), QStringLiteral("stop"));
    EXPECT_EQ(surface.caption, QStringLiteral("中奖名单"));
    EXPECT_TRUE(winners().empty());
}

// A round of 5 with only 3 candidates draws all 3. ThisRound becomes 3 and Remaining 5 − 3 = 2.
TEST_F(SceneFormTest, ARoundLargerThanTheCandidateSetDrawsWhatThereIs)
{
    addPrize(QStringLiteral("一等奖"), 5, 5);
    addUsers(3);
    ASSERT_TRUE(engine().openTask());
    engine().press();
    engine().tick();
    EXPECT_EQ(display.Count(), 3);
    EXPECT_EQ(status.ThisRound, 3);
    engine().press();
    EXPECT_EQ(winners().size(), 3u);
    EXPECT_EQ(engine().state(), DrawState::RoundDone);
    EXPECT_EQ(status.Remaining, 2);

    // Continue, then start: no one is left, so the tick gives the no-records message and AllDone.
    engine().press();
    engine().press();
    engine().tick();   // everyone has won: nothing left to draw
    EXPECT_EQ(display.texts(), QStringList{QStringLiteral("当前奖项的抽奖名单没有可抽奖记录")});
    EXPECT_EQ(engine().state(), DrawState::AllDone);
}

// Nine places over three rounds of 3 from ten users. The earlier row names the first user, so
// users.mid(1), the other nine, must each win exactly once.
TEST_F(SceneFormTest, EachWinningOnceHoldsAcrossRoundsAndCountsVoidWinners)
{
    addPrize(QStringLiteral("一等奖"), 9, 3);
    const QStringList users = addUsers(10);
    db().exec(QStringLiteral("INSERT INTO Winners (PrizeID, Prize, Number, BatchNo, Invalid) "
                             "VALUES (5, 'old', 'p001', 1, 1)"));   // void, and in other case
    ASSERT_TRUE(engine().openTask());
    for (int round = 0; round < 3; ++round) {
        drawRound();
        // Only RoundDone needs a continue press; after the third round the state is AllDone.
        if (engine().state() == DrawState::RoundDone)
            engine().press();
    }
    QStringList drawn = winnerNumbers(0, 0);
    ASSERT_EQ(drawn.size(), 9);
    drawn.sort();
    EXPECT_EQ(drawn, users.mid(1)) << "everyone but the void winner, each once";
}

// With no prizes, openTask offers the sample wizard, fails and leaves the scene inactive.
// Accepting it writes three sample prizes and 30 distinct six-character numbers in group 1, then
// opens at index 2.
TEST_F(SceneFormTest, FirstRunOffersTheSampleTask)
{
    ASSERT_FALSE(engine().openTask());
    EXPECT_EQ(prompts.calls, QStringList{QStringLiteral("TipWizard")});
    EXPECT_FALSE(surface.sceneActive);
    EXPECT_TRUE(prizes.isEmpty());

    prompts.wizardAnswers = {true};
    ASSERT_TRUE(engine().openTask());
    const TPrizeTable onDisk = prizesOnDisk();
    ASSERT_EQ(onDisk.size(), 3);
    EXPECT_EQ(onDisk[0].Name, QStringLiteral("一等奖"));
    EXPECT_EQ(onDisk[0].PrizeName, QStringLiteral("苹果ipod"));
    EXPECT_EQ(onDisk[0].PictureName, QStringLiteral("苹果ipod.png"));
    EXPECT_EQ(onDisk[0].FontSize, 70);
    EXPECT_EQ(onDisk[1].Total, 4);
    EXPECT_EQ(onDisk[2].PrizeName, QStringLiteral("优盘1个"));
    EXPECT_EQ(onDisk[2].EachDraw, 10);
    EXPECT_EQ(engine().prizeIndex(), 2) << "LotteryOrder 0 starts at the last prize";

    Statement q = db().prepare(QStringLiteral("SELECT Number, Group_ID FROM Users"));
    QSet<QString> numbers;
    while (q.step()) {
        EXPECT_EQ(q.columnText(0).size(), 6);
        EXPECT_EQ(q.columnInt(1), 1);
        numbers.insert(q.columnText(0));
    }
    EXPECT_EQ(numbers.size(), 30);
}

// Restart clears the chosen prize's winners, resets its drawn count, logs a starred block and
// returns to Ready on that prize.
TEST_F(SceneFormTest, RestartClearsOnePrizeAndLogsIt)
{
    settings.LotteryOrder = 1;
    addPrize(QStringLiteral("一等奖"), 2, 2);
    addPrize(QStringLiteral("二等奖"), 2, 2);
    addUsers(10);
    savePrizeFile();
    ASSERT_TRUE(engine().openTask());
    drawRound();
    engine().press();   // next prize
    drawRound();
    ASSERT_EQ(winners().size(), 4u);
    const QStringList secondPrize = winnerNumbers(0, 1);

    // With no yes answer queued the question is declined, and all four winners stay.
    ASSERT_FALSE(engine().restartTask(0)) << "declined";
    EXPECT_EQ(winners().size(), 4u);

    prompts.yesNoAnswers = {true};
    // The added minute shows in the time of the restart line.
    clock.advanceSeconds(60);
    ASSERT_TRUE(engine().restartTask(0));
    EXPECT_EQ(prompts.calls.last(),
              QStringLiteral("AskYesNo:执行此操作将清除\" 一等奖 \" 的中奖数据！并且不能恢复！是否继续？"));
    EXPECT_EQ(winnerNumbers(), secondPrize);
    EXPECT_EQ(prizes[0].Accumul, 0);
    EXPECT_EQ(prizesOnDisk()[0].Accumul, 0);
    EXPECT_EQ(prizesOnDisk()[1].Accumul, 2);
    // The restart entry is a blank line, a rule of 77 stars, the title line with prize and time,
    // another rule of stars and a blank line.
    const QString stars(77, QLatin1Char('*'));
    EXPECT_TRUE(historyBytes().endsWith(gbkLines(
        {QString(), stars, QStringLiteral("       重新开始抽奖任务 (一等奖)  2024-01-02 10:01:04"), stars, QString()})));
    EXPECT_EQ(engine().prizeIndex(), 0);
    EXPECT_EQ(engine().state(), DrawState::Ready);
    // Only the second prize's winners remain, so the summary starts with its name.
    EXPECT_EQ(status.WinnersOneLine.startsWith(QStringLiteral("二等奖")), true);

    prompts.yesNoAnswers = {true};
    // An index of −1 names all prizes: every winner is cleared and the second prize's count on
    // disk returns to 0.
    ASSERT_TRUE(engine().restartTask(-1));
    EXPECT_EQ(prompts.calls.last(),
              QStringLiteral("AskYesNo:执行此操作将清除\" 所有奖项 \" 的中奖数据！并且不能恢复！是否继续？"));
    EXPECT_TRUE(winners().empty());
    EXPECT_EQ(prizesOnDisk()[1].Accumul, 0);
    EXPECT_TRUE(status.WinnersOneLine.isEmpty());
}

// Designated entries apply only while Caps Lock is on. With it off the stop records the last
// refresh as is; with it on, P009, marked for round 2, is placed first.
TEST_F(SceneFormTest, PreparedOutcomesFollowTheCapsLockCondition)
{
    settings.SpecificSwitchMode = 1;   // Caps Lock on
    settings.RandomDefaultList = false;
    TPrize& prize = addPrize(QStringLiteral("一等奖"), 6, 3);
    prize.DefaultList = QStringList{QStringLiteral("P005=1"), QStringLiteral("P007=1"), QStringLiteral("P009=2")};
    addUsers(20);
    shell.designationIndex = prize.DefaultList;
    ASSERT_TRUE(engine().openTask());
    // Opening the task rewrites each designation entry's value to the photo path of its number.
    EXPECT_EQ(shell.designationIndex[0], QStringLiteral("P005=") + appFolders().photoFolder() + QStringLiteral("P005.jpg"));

    // Caps Lock off: the stop records exactly the last refresh.
    engine().press();
    engine().tick();
    const QStringList lastRefresh = display.texts();
    engine().press();
    EXPECT_EQ(winnerNumbers(1), lastRefresh);

    // Caps Lock on: P009, designated for round 2, stands first.
    keyboard.set(LockKey::Caps, true);
    // The first press continues from RoundDone, and the second starts round 2.
    engine().press();
    engine().press();
    engine().tick();
    EXPECT_FALSE(display.ContainsText(QStringLiteral("P009"))) << "designated numbers do not roll";
    engine().press();
    const QStringList round2 = winnerNumbers(2);
    ASSERT_EQ(round2.size(), 3);
    EXPECT_EQ(round2[0], QStringLiteral("P009"));
    // The display is redrawn to match exactly what was recorded, designated number included.
    EXPECT_EQ(display.texts(), round2);
}

// Five places: two designated numbers in list order, one random draw, then the two picks the
// distribution rule takes from zone 3.
TEST_F(SceneFormTest, DesignatedNumbersStandFirstAndDistributionPicksLast)
{
    settings.RandomDefaultList = false;
    TPrize& prize = addPrize(QStringLiteral("一等奖"), 5, 5);
    prize.DefaultList = QStringList{QStringLiteral("X999=1"), QStringLiteral("P002=1")};
    prize.DistributeList = QStringList{QStringLiteral("0000000300020001")};   // round 1: 2 from zone 3
    addUsers(10, 1, 1);
    const QStringList zone3 = addUsers(4, 1, 3, QStringLiteral("Z"));
    shell.designationIndex = prize.DefaultList;
    ASSERT_TRUE(engine().openTask());
    ASSERT_EQ(shell.distributionPicks.size(), 2);

    engine().press();
    engine().tick();
    engine().press();
    const QStringList shown = display.texts();
    EXPECT_EQ(winnerNumbers(1), shown);
    ASSERT_EQ(shown.size(), 5);
    // X999 is not among the users, so it gets no photo; P002 is, and gets its photo path.
    EXPECT_EQ(shown[0], QStringLiteral("X999")) << "a designated number wins even when it is no candidate";
    EXPECT_EQ(display.ImageFile(0), QString());
    EXPECT_EQ(shown[1], QStringLiteral("P002"));
    EXPECT_EQ(display.ImageFile(1), appFolders().photoFolder() + QStringLiteral("P002.jpg"));
    EXPECT_TRUE(zone3.contains(shown[3]) && zone3.contains(shown[4])) << shown.join(QLatin1Char(',')).toStdString();
    // The first distribution pick lands in the last position.
    EXPECT_EQ(prizeLineKey(shell.distributionPicks[0]), shown[4]);
}

// An added draw uses neither list: no distribution picks are made and the designated X999 does not
// win.
TEST_F(SceneFormTest, AnAddedDrawIgnoresDesignatedAndDistributionLists)
{
    TPrize& prize = addPrize(QStringLiteral("一等奖"), 5, 5);
    prize.DefaultList = QStringList{QStringLiteral("X999=1")};
    prize.DistributeList = QStringList{QStringLiteral("0000000300020001")};
    addUsers(10, 1, 1);
    addUsers(4, 1, 3, QStringLiteral("Z"));
    shell.designationIndex = prize.DefaultList;
    ASSERT_TRUE(engine().startAddedDraw(0, 2, 2));
    EXPECT_TRUE(shell.distributionPicks.isEmpty());
    drawRound();
    EXPECT_EQ(winnerNumbers().size(), 2);
    EXPECT_FALSE(winnerNumbers().contains(QStringLiteral("X999")));
}

// Every user is excluded through a lower-case entry. With Caps Lock on the lists apply and nothing
// is left to draw.
TEST_F(SceneFormTest, EveryExcludedCandidateMeansNothingToDraw)
{
    settings.SpecificSwitchMode = 1;
    TPrize& prize = addPrize(QStringLiteral("一等奖"), 2, 2);
    for (const QString& n : addUsers(5))
        prize.ExcludeList << n.toLower() + QStringLiteral("=0");   // compared without case
    ASSERT_TRUE(engine().openTask());
    keyboard.set(LockKey::Caps, true);
    engine().press();
    engine().tick();
    EXPECT_EQ(display.texts(), QStringList{QStringLiteral("当前奖项的抽奖名单没有可抽奖记录")});

    keyboard.set(LockKey::Caps, false);   // the lists no longer apply
    // The draw ended with the message, so the task is opened again; with Caps Lock off the
    // exclusions are ignored and two are drawn.
    ASSERT_TRUE(engine().openTask());
    drawRound();
    EXPECT_EQ(winners().size(), 2u);
}

// With WinnerListNotFormat the final frame of the round is drawn once without name masking.
TEST_F(SceneFormTest, FinalPresentationUnmaskedWhenWinnersShowUnformatted)
{
    settings.WinnerListNotFormat = true;
    addPrize(QStringLiteral("一等奖"), 2, 2);
    addUsers(5);
    ASSERT_TRUE(engine().openTask());
    drawRound();
    EXPECT_EQ(display.finalFrames, 1);
    EXPECT_FALSE(display.maskedAtLastFinal);
    EXPECT_TRUE(display.maskNames) << "masking returns after that redraw";
}

// One prize with two single-entry rounds. Mode 0 acts after every round, while modes 1 and 2 act
// only once the last round has finished.
TEST_F(SceneFormTest, AutomaticPrintAndExportFollowTheirModes)
{
    struct Case {
        int printMode, exportMode;
        int printsAfterFirst, exportsAfterFirst, printsAfterLast, exportsAfterLast;
    };
    // Each row gives the print mode, the export mode, then prints and exports after round 1 and
    // after round 2.
    const Case cases[] = {{0, 1, 1, 0, 2, 1}, {2, 0, 0, 1, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printMode);
        db().exec(QStringLiteral("DELETE FROM Winners; DELETE FROM Users"));
        prizes.clear();
        form.reset();
        surface = FakeSurface();
        settings.AutoPrintEnabled = settings.AutoExportEnabled = true;
        settings.AutoPrintMode = c.printMode;
        settings.AutoExportMode = c.exportMode;
        addPrize(QStringLiteral("一等奖"), 2, 1);
        addUsers(5);
        ASSERT_TRUE(engine().openTask());
        drawRound();
        EXPECT_EQ(surface.autoPrints, c.printsAfterFirst);
        EXPECT_EQ(surface.autoExports, c.exportsAfterFirst);
        engine().press();
        drawRound();
        EXPECT_EQ(surface.autoPrints, c.printsAfterLast);
        EXPECT_EQ(surface.autoExports, c.exportsAfterLast);
    }
}

// Compared with the default wording, the status tip uses a generic project phrase for the prize,
// the operation tip drops 中奖 and says 抽取 for 抽奖, and the prize line loses its 奖品: prefix.
TEST_F(SceneFormTest, WordingReplacementAndTitleFormats)
{
    settings.SceneTextOption = QStringLiteral("2010");
    addPrize(QStringLiteral("抽奖奖项"), 10, 4);
    addUsers(5);
    ASSERT_TRUE(engine().openTask());
    EXPECT_EQ(surface.title, QStringLiteral("抽奖奖项 (1/3)")) << "the title keeps its words";
    EXPECT_EQ(surface.statusTip, QStringLiteral("抽取项目名额10名 已抽取0名 还剩10名"));
    EXPECT_EQ(surface.operationTip, QStringLiteral(" 本轮将抽取4个名额\n 请按空格键开始抽取..."));
    EXPECT_EQ(surface.prizeName, QStringLiteral("抽奖奖项礼品"));
}

namespace {

// A message box runs an event loop: while it is open the roll timer goes on firing.
// These prompts deliver the ticks a running roll timer would deliver meanwhile (and
// so, on a fault that repeats, open boxes inside boxes, up to a depth).
class ModalPrompts final : public Prompts {
public:
    // Holds a reference to the fixture's surface, so the surface must outlive these prompts.
    ModalPrompts(FakeSurface& surface, std::function<void()> tick) : m_surface(surface), m_tick(std::move(tick)) {}

    QStringList messages;

    void InfoBox(const QString& text, MessageIcon) override
    {
        messages << text;
        // The depth cap stops repeated faults from nesting boxes forever: each box up to the third
        // delivers at most five ticks. The loop ends as soon as a tick turns the roll timer off.
        if (++m_depth <= 3)
            for (int i = 0; i < 5 && m_surface.rollTimer; ++i)
                m_tick();
        --m_depth;
    }
    // The remaining prompts all decline or do nothing, so no question can let a flow go further.
    void ShowTip(QObject*, int, const QString&, int) override {}
    bool AskYesNo(const QString&, MessageIcon) override { return false; }
    PromptAnswer AskYesNoCancel(const QString&) override { return PromptAnswer::Cancel; }
    bool InputText(const QString&, const QString&, QString&) override { return false; }
    bool TipWizard() override { return false; }

private:
    FakeSurface& m_surface;
    std::function<void()> m_tick;
    int m_depth = 0;
};

} // namespace

// The participants cannot be read while the roll runs: one message, the roll halts
// (timer off, state kept), and the draw key carries on once the database answers.
TEST_F(SceneFormTest, ADatabaseFaultWhileRollingGivesOneMessageAndTheKeyCarriesOn)
{
    // Ticks are routed back into the engine, so a box opened during a tick re-enters tick as a
    // real event loop would.
    ModalPrompts modal(surface, [this] { engine().tick(); });
    promptsInUse = &modal;
    addPrize(QStringLiteral("一等奖"), 4, 2);
    addUsers(10);
    savePrizeFile();
    ASSERT_TRUE(engine().openTask());
    engine().press();
    engine().closeCandidates();   // a list edit: the next tick reads the participants again
    // Renaming the table makes every read of the participants fail until it is renamed back.
    db().exec(QStringLiteral("ALTER TABLE Users RENAME TO UsersAway"));
    engine().tick();

    // Only one message, although the box delivered ticks: the first failure halts the timer, which
    // ends the box's tick loop.
    ASSERT_EQ(modal.messages.size(), 1) << modal.messages.join(u'|').toStdString();
    EXPECT_TRUE(modal.messages[0].contains(QStringLiteral("users"), Qt::CaseInsensitive)) << modal.messages[0].toStdString();
    EXPECT_EQ(engine().state(), DrawState::Rolling);
    EXPECT_FALSE(surface.rollTimer);
    // With the timer halted, a further tick raises no second message.
    engine().tick();
    EXPECT_EQ(modal.messages.size(), 1);

    db().exec(QStringLiteral("ALTER TABLE UsersAway RENAME TO Users"));
    engine().press();                 // nothing shown: the roll goes on
    EXPECT_TRUE(surface.rollTimer);
    EXPECT_EQ(engine().state(), DrawState::Rolling);
    engine().tick();
    ASSERT_EQ(display.Count(), 2);
    engine().press();
    EXPECT_EQ(engine().state(), DrawState::RoundDone);
    EXPECT_EQ(winnerNumbers(1), display.texts());
    EXPECT_EQ(modal.messages.size(), 1);
}

// A stop whose recording failed, then the roll resumed (as the scene resumes it): the
// next stop is a whole stop again, with the end sound, the timer halted and the
// prepared outcomes placed into the new entries.
TEST_F(SceneFormTest, AResumedRollAfterAFailedRecordingStopsLikeAnyOther)
{
    settings.RandomDefaultList = false;
    TPrize& prize = addPrize(QStringLiteral("一等奖"), 6, 3);
    prize.DefaultList = QStringList{QStringLiteral("P005=1")};
    addUsers(20);
    shell.designationIndex = prize.DefaultList;
    savePrizeFile();
    ASSERT_TRUE(engine().openTask());
    // This trigger refuses every insert, so the first stop fails and leaves the round at Rolling.
    db().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Winners "
                             "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    engine().press();
    engine().tick();
    engine().press();
    ASSERT_EQ(prompts.calls.size(), 1);
    ASSERT_EQ(engine().state(), DrawState::Rolling);

    // Closing the candidate set and turning the timer back on are the steps the scene takes to
    // resume a roll.
    engine().closeCandidates();
    engine().enableRollTimer(true);
    engine().tick();
    EXPECT_FALSE(display.ContainsText(QStringLiteral("P005"))) << "designated numbers do not roll";
    db().exec(QStringLiteral("DROP TRIGGER refuse"));
    // The sounds are cleared so that only the stop's own sound is compared.
    surface.sounds.clear();
    engine().press();

    EXPECT_EQ(engine().state(), DrawState::RoundDone);
    EXPECT_EQ(surface.sounds, QStringList{QStringLiteral("play:") + appFolders().endMusicFolder()
                                          + QStringLiteral("end.wav:once")});
    EXPECT_FALSE(surface.rollTimer);
    ASSERT_EQ(display.Count(), 3);
    // The designated P005 did not roll, yet after the stop it stands first among the three
    // recorded entries.
    EXPECT_EQ(display.Text(0), QStringLiteral("P005"));
    EXPECT_EQ(winnerNumbers(1), display.texts());
}

// A quota rule that holds no rule would be dropped without a word: the operator hears
// of it when the prize is selected, once per prize and rule; good rules still apply.
TEST_F(SceneFormTest, UnreadableQuotaRulesAreToldOnceWhenThePrizeIsSelected)
{
    // The first prize has one readable rule and two unreadable ones; the second prize has one
    // unreadable rule.
    TPrize& first = addPrize(QStringLiteral("一等奖"), 4, 4);
    first.DistributeList = QStringList{QStringLiteral("0000000300020001"), QStringLiteral("00000003XX020001"),
                                       QStringLiteral("12")};
    TPrize& second = addPrize(QStringLiteral("二等奖"), 4, 4);
    second.DistributeList = QStringList{QStringLiteral("12")};
    addUsers(10, 1, 1);
    addUsers(4, 1, 3, QStringLiteral("Z"));
    settings.LotteryOrder = 1;
    ASSERT_TRUE(engine().openTask());
    ASSERT_EQ(prompts.calls, QStringList{QStringLiteral("InfoBox:")
                                         + DrawTexts::unreadableRulesMessage(QStringLiteral("一等奖"),
                                                                             {QStringLiteral("00000003XX020001"),
                                                                              QStringLiteral("12")})});
    // The unreadable rules are listed in order, joined by 、.
    EXPECT_EQ(prompts.calls[0], QStringLiteral("InfoBox:奖项\"一等奖\"的名额分配规则无法识别，抽奖时将不起作用："
                                               "00000003XX020001、12"));
    EXPECT_EQ(shell.distributionPicks.size(), 2) << "the readable rule still applies";

    // Selecting the same prize again raises no new message; selecting the second prize raises its
    // own message once.
    engine().resetToReady();
    engine().selectPrize(0);
    EXPECT_EQ(prompts.calls.size(), 1) << "told once";
    engine().resetToReady();
    engine().selectPrize(1);
    ASSERT_EQ(prompts.calls.size(), 2);
    EXPECT_EQ(prompts.calls[1], QStringLiteral("InfoBox:奖项\"二等奖\"的名额分配规则无法识别，抽奖时将不起作用：12"));
}
