// The draw's texts: captions, tips, titles and headers, with the option positions
// that change them.

#include "draw/DrawTexts.h"
#include "draw/HistoryBlocks.h"

#include <gtest/gtest.h>

using namespace DrawTexts;

namespace {

// Remaining is derived as quota minus drawn, so (10, 4) gives 6; every other field keeps its
// default.
TDrawStatus statusOf(const QString& title, int quota, int drawn, int perRound)
{
    TDrawStatus s;
    s.PrizeTitle = title;
    s.Quota = quota;
    s.Drawn = drawn;
    s.PerRound = perRound;
    s.Remaining = quota - drawn;
    return s;
}

} // namespace

// Positions count from 1: in "0312" position 2 reads 3 and position 4 reads 2. A position past the
// end, an empty text or a non-hex character reads 0, and "A" reads 10.
TEST(DrawTexts, FlagPositionsReadAsHexDigits)
{
    EXPECT_EQ(flagAt(QStringLiteral("0312"), 2), 3);
    EXPECT_EQ(flagAt(QStringLiteral("0312"), 4), 2);
    EXPECT_EQ(flagAt(QStringLiteral("0312"), 5), 0) << "missing";
    EXPECT_EQ(flagAt(QStringLiteral("A"), 1), 10);
    EXPECT_EQ(flagAt(QStringLiteral("x"), 1), 0);
    EXPECT_EQ(flagAt(QString(), 1), 0);
}

// The round counter is the round being drawn out of the rounds needed. With quota 10 and 4 per
// round, 3 rounds are needed; 0 drawn gives 1/3 and 8 drawn gives 3/3. With quota 4 and 4 per
// round there is one round, and no counter is shown. The first option digit picks the format: 1
// drops the counter, 2 drops the leading words and 3 drops both. For the added case, AddedTotal 5
// with 2 per round gives 3 rounds, and 2 drawn gives 2/3.
TEST(DrawTexts, TitleByFormatAddedAndFinished)
{
    struct Case {
        QString option;
        bool added;
        TDrawStatus status;
        QString expected;
    };
    TDrawStatus added = statusOf(QStringLiteral("一等奖"), 5, 2, 2);
    added.AddedTotal = 5;
    added.AddedPerRound = 2;
    const Case cases[] = {
        {QString(), false, statusOf(QStringLiteral("一等奖"), 10, 0, 4), QStringLiteral("正在抽取一等奖 (1/3)")},
        {QStringLiteral("0"), false, statusOf(QStringLiteral("一等奖"), 10, 8, 4), QStringLiteral("正在抽取一等奖 (3/3)")},
        {QStringLiteral("1"), false, statusOf(QStringLiteral("一等奖"), 10, 4, 4), QStringLiteral("正在抽取一等奖")},
        {QStringLiteral("2"), false, statusOf(QStringLiteral("一等奖"), 10, 4, 4), QStringLiteral("一等奖 (2/3)")},
        {QStringLiteral("3"), false, statusOf(QStringLiteral("一等奖"), 10, 4, 4), QStringLiteral("一等奖")},
        {QString(), false, statusOf(QStringLiteral("一等奖"), 4, 0, 4), QStringLiteral("正在抽取一等奖")},
        {QString(), false, statusOf(QStringLiteral("一等奖"), 4, 4, 4), QStringLiteral("一等奖(已抽完)")},
        {QString(), true, added, QStringLiteral("正在补抽一等奖 (2/3)")},
        {QStringLiteral("0010"), false, statusOf(QStringLiteral("抽奖%1"), 2, 0, 1), QStringLiteral("正在抽取抽奖%1 (1/2)")},
    };
    // The expected text is streamed as the failure message so a failing case can be identified.
    for (const Case& c : cases)
        EXPECT_EQ(title(c.status, c.added, c.option), c.expected) << c.expected.toStdString();
}

// Option "001" switches the wording, so "中奖名额" becomes "名额" and "奖项" becomes "项目"; passing true
// for added uses the "补抽" wording.
TEST(DrawTexts, StatusTips)
{
    EXPECT_EQ(statusTip(statusOf(QStringLiteral("二等奖"), 10, 4, 4), false, {}),
              QStringLiteral("二等奖中奖名额10名 已抽取4名 还剩6名"));
    EXPECT_EQ(statusTip(statusOf(QStringLiteral("二等奖"), 10, 10, 4), false, {}),
              QStringLiteral("二等奖中奖名额10名 当前奖项已抽奖完毕"));
    EXPECT_EQ(statusTip(statusOf(QStringLiteral("二等奖"), 3, 1, 1), true, {}),
              QStringLiteral("二等奖补抽3个名额 已抽取1名 还剩2名"));
    EXPECT_EQ(statusTip(statusOf(QStringLiteral("二等奖"), 10, 10, 4), false, QStringLiteral("001")),
              QStringLiteral("二等奖名额10名 当前项目已抽取完毕"));
}

// Each state is checked against its caption and its tip, built with count 3, prize "一等奖" and key
// "F5".
TEST(DrawTexts, CaptionsAndOperationTipsOfEveryState)
{
    struct Case {
        DrawState state;
        QString caption, tip;
    };
    const Case cases[] = {
        {DrawState::Ready, QStringLiteral("开始"), QStringLiteral(" 本轮将抽取3个中奖名额\n 请按F5开始抽奖...")},
        {DrawState::Rolling, QStringLiteral("停止"), QStringLiteral(" 正在抽取3个中奖名额\n 请按F5停止抽奖...")},
        {DrawState::RoundDone, QStringLiteral("继续"), QStringLiteral(" 请按F5继续下一轮抽奖")},
        {DrawState::PrizeDone, QStringLiteral("下一奖项"), QStringLiteral(" 一等奖抽奖完毕\n 请按F5进入下一奖项...")},
        {DrawState::PrizeDoneListDue, QStringLiteral("中奖名单"), QStringLiteral(" 一等奖抽奖完毕\n 请按F5显示中奖名单")},
        {DrawState::AllDone, QStringLiteral("中奖名单"), QStringLiteral(" 所有奖项已抽奖完毕\n 请按F5显示中奖名单")},
        {DrawState::Closing, QStringLiteral("关闭"), QStringLiteral(" 所有奖项已抽奖完毕\n 请按F5退出")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(buttonCaption(c.state, {}), c.caption);
        EXPECT_EQ(operationTip(c.state, 3, QStringLiteral("一等奖"), QStringLiteral("F5"), {}), c.tip);
    }
    // Option "001" also changes a caption, turning "中奖名单" into "抽中名单".
    EXPECT_EQ(buttonCaption(DrawState::AllDone, QStringLiteral("001")), QStringLiteral("抽中名单"));
    EXPECT_EQ(operationTip(DrawState::PrizeDone, 3, QStringLiteral("一等奖"), QStringLiteral("F5"), QStringLiteral("001")),
              QStringLiteral(" 一等奖抽取完毕\n 请按F5进入下一项目..."));
}

TEST(DrawTexts, WordingReplacementRunsInOrder)
{
    // Option "001" maps 抽奖→抽取, 中奖名额→名额, 中奖名单→抽中名单 and 奖项→项目; with "002" the text is unchanged.
    EXPECT_EQ(applyWording(QStringLiteral("抽奖 中奖名额 中奖名单 奖项"), QStringLiteral("001")),
              QStringLiteral("抽取 名额 抽中名单 项目"));
    EXPECT_EQ(applyWording(QStringLiteral("抽奖"), QStringLiteral("002")), QStringLiteral("抽奖"));
}

TEST(DrawTexts, PrizeNameLabelAndWinnersHeader)
{
    // With no option the label gets the "奖品:" prefix; "01" and "001" drop it, and an empty name
    // gives an empty label.
    EXPECT_EQ(prizeNameLabel(QStringLiteral("手机"), {}), QStringLiteral("奖品:手机"));
    EXPECT_EQ(prizeNameLabel(QStringLiteral("手机"), QStringLiteral("01")), QStringLiteral("手机"));
    EXPECT_EQ(prizeNameLabel(QStringLiteral("手机"), QStringLiteral("001")), QStringLiteral("手机"));
    EXPECT_EQ(prizeNameLabel(QString(), {}), QString());

    // "0011" drops the "中奖名单" wording, "0002" drops the prize title, and "0010" switches to
    // "抽中名单".
    EXPECT_EQ(winnersHeader(QStringLiteral("一等奖"), 3, {}), QStringLiteral("一等奖中奖名单(3名): "));
    EXPECT_EQ(winnersHeader(QStringLiteral("一等奖"), 3, QStringLiteral("0011")), QStringLiteral("一等奖(3名): "));
    EXPECT_EQ(winnersHeader(QStringLiteral("一等奖"), 3, QStringLiteral("0002")), QStringLiteral("中奖名单(3名): "));
    EXPECT_EQ(winnersHeader(QStringLiteral("一等奖"), 3, QStringLiteral("0010")), QStringLiteral("一等奖抽中名单(3名): "));
}

TEST(HistoryBlocks, RoundAndRestartBlocks)
{
    const QDateTime time(QDate(2024, 3, 5), QTime(14, 7, 9));
    // The quote and colon in the name are kept as they are, and because added is true each number
    // line gets "(补抽)".
    const QStringList block = HistoryBlocks::roundBlock(QStringLiteral("一\"等:奖"), 2,
                                                        {QStringLiteral("A1"), QStringLiteral("B 2")}, true, time);
    EXPECT_EQ(block, (QStringList{QString(77, QLatin1Char('-')),
                                  QStringLiteral(" 奖项名称:一\"等:奖  批次:2  中奖人数:2  中奖时间:2024-03-05 14:07:09"),
                                  QString(77, QLatin1Char('=')), QStringLiteral(" A1(补抽)"), QStringLiteral(" B 2(补抽)")}));
    const QStringList restart = HistoryBlocks::restartBlock(QStringLiteral("所有奖项"), time);
    ASSERT_EQ(restart.size(), 5);
    EXPECT_EQ(restart[2], QStringLiteral("       重新开始抽奖任务 (所有奖项)  2024-03-05 14:07:09"));
    EXPECT_EQ(restart[1], QString(77, QLatin1Char('*')));
}

// A log of up to 2000 lines is left alone; at 2001 lines it is cut to the newest 1999, dropping
// "0" and "1".
TEST(HistoryBlocks, TrimKeepsTheNewest1999LinesOfALogOver2000)
{
    QStringList lines;
    for (int i = 0; i < 2000; ++i)
        lines << QString::number(i);
    HistoryBlocks::trim(lines);
    EXPECT_EQ(lines.size(), 2000) << "2000 lines are allowed";
    lines << QStringLiteral("2000");
    HistoryBlocks::trim(lines);
    ASSERT_EQ(lines.size(), 1999);
    EXPECT_EQ(lines.first(), QStringLiteral("2"));
    EXPECT_EQ(lines.last(), QStringLiteral("2000"));
}
