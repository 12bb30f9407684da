/*
 * Checks how winner groups for the credits window are built from the prize table and the Winners
 * and Users tables. The pure helpers MarqueeTitle and MarqueeEntry are tried first against tables
 * of expected strings. After that, a fixture fills a temporary database through MarqueeTask and
 * builds a fresh TfrmMarqueeWinner for each call to read its groups and last error.
 */
#include "MarqueeTestSupport.h"

#include "marquee/MarqueeGroups.h"

#include <gtest/gtest.h>

namespace {

struct TitleCase {
    int format;
    QString sceneTextOption;
    QString goods;
    QString expected;
};

// Formats 0 to 4 choose which parts make up the title: the count with the goods on the same line
// or a new line, the count alone, the goods alone, or the prize name alone. A '1' at the second or
// third place of the option drops the goods label.
TEST(MarqueeTitle, FollowsTheTitleFormat)
{
    const QList<TitleCase> cases = {
        {0, "", "电视机", "一等奖5名(奖品:电视机)"},
        {1, "", "电视机", "一等奖5名\n(奖品:电视机)"},
        {2, "", "电视机", "一等奖5名"},
        {3, "", "电视机", "一等奖(奖品:电视机)"},
        {4, "", "电视机", "一等奖"},
        {0, "01", "电视机", "一等奖5名(电视机)"},    // position 2: goods without the label
        {3, "001", "电视机", "一等奖(电视机)"},      // position 3 likewise
        {0, "1", "电视机", "一等奖5名(奖品:电视机)"}, // position 1 plays no part
        {1, "", "", "一等奖5名"},                     // no goods: no line feed either
        {3, "", "", "一等奖"},
    };
    for (const TitleCase& c : cases) {
        MarqueeGroupRules rules;
        rules.titleFormat = c.format;
        rules.sceneTextOption = c.sceneTextOption;
        // The count shown, 5, is the argument passed to MarqueeTitle, not any field of the prize.
        TPrize prize;
        prize.Name = QStringLiteral("一等奖");
        prize.PrizeName = c.goods;
        EXPECT_EQ(MarqueeTitle(prize, 5, rules), c.expected)
            << "format " << c.format << " option " << c.sceneTextOption.toStdString();
    }
}

// The mask replaces places 2 to 3 of "1234" counted from one, giving "1**4". Setting notFormat
// skips the mask, and recNo puts "(7)" in front.
TEST(MarqueeEntry, MasksAndNumbers)
{
    NumberMask mask;
    mask.replaceEnabled = true;
    mask.replaceStart = 2;
    mask.replaceEnd = 3;
    mask.replaceChar = QStringLiteral("*");
    struct Case {
        bool notFormat, recNo;
        QString expected;
    };
    const QList<Case> cases = {
        {false, false, "1**4"},
        {true, false, "1234"},
        {false, true, "(7)1**4"},
        {true, true, "(7)1234"},
    };
    for (const Case& c : cases) {
        MarqueeGroupRules rules;
        rules.mask = mask;
        rules.notFormat = c.notFormat;
        rules.recNo = c.recNo;
        EXPECT_EQ(MarqueeEntry(QStringLiteral("1234"), 7, rules), c.expected);
    }
    // A "%1" in the number stays as it is, so the number is not used as a format string.
    MarqueeGroupRules rules;
    rules.recNo = true;
    EXPECT_EQ(MarqueeEntry(QStringLiteral("%1"), 2, rules), QStringLiteral("(2)%1"));
}

class MarqueeGroupsTest : public ::testing::Test {
protected:
    MarqueeGroupsTest()
    {
        // The third argument is Total and the fourth is Accumul, the count already drawn.
        task.addPrize(QStringLiteral("一等奖"), QStringLiteral("电视机"), 3, 3);
        task.addPrize(QStringLiteral("二等奖"), QString(), 5, 2);
        task.addPrize(QStringLiteral("三等奖"), QStringLiteral("水杯"), 5, 0);
    }

    // A new window is made on each call, so changes to settings or prizes between calls take
    // effect in the next build.
    QList<TMarqueeItem> build()
    {
        TfrmMarqueeWinner window(task.context());
        window.BuildGroups();
        lastError = window.LastError();
        return window.Groups();
    }

    MarqueeTask task;
    QString lastError;
};

// The winners are inserted as prize 1, 0, 0, 0, 1, but the groups follow the prize table's order.
// Each title counts only the valid winners, so the first prize shows 2 even though its Total is 3.
// The third prize has no winners and gets no group. B2 has no Users row, so its photo path is
// empty.
TEST_F(MarqueeGroupsTest, OneGroupPerPrizeInTableOrderWithValidWinnersOnly)
{
    task.addUser(QStringLiteral("B1"), QStringLiteral("C:\\photos\\b1.jpg"));
    task.addWinner(1, QStringLiteral("B1"));
    task.addWinner(0, QStringLiteral("A1"));
    task.addWinner(0, QStringLiteral("A2"), true);   // invalidated
    task.addWinner(0, QStringLiteral("a3"));
    task.addWinner(1, QStringLiteral("B2"));

    const QList<TMarqueeItem> groups = build();
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].title, QStringLiteral("一等奖2名(奖品:电视机)"));
    EXPECT_EQ(groups[0].names, QStringList({"A1", "a3"}));
    EXPECT_EQ(groups[1].title, QStringLiteral("二等奖2名"));
    EXPECT_EQ(groups[1].names, QStringList({"B1", "B2"}));
    // The stored photo name is taken without its folder, inside the photos folder.
    EXPECT_EQ(groups[1].images, QStringList({task.folders.photoFolder() + "b1.jpg", QString()}));
    EXPECT_TRUE(lastError.isEmpty());
}

TEST_F(MarqueeGroupsTest, ListKindRestrictsToTheLatestPrize)
{
    task.addWinner(0, QStringLiteral("A1"));
    task.addWinner(2, QStringLiteral("C1"));
    task.addWinner(1, QStringLiteral("B1"));   // the latest record
    task.addWinner(0, QStringLiteral("A2"));
    task.addWinner(1, QStringLiteral("B2"), true);

    struct Case {
        int kind;
        bool allFinished;
        QStringList titles;
    };
    const QList<Case> cases = {
        {0, false, {"一等奖2名(奖品:电视机)", "二等奖1名", "三等奖1名(奖品:水杯)"}},
        {1, true, {"二等奖1名"}},
        {2, false, {"二等奖1名"}},
        {2, true, {"一等奖2名(奖品:电视机)", "二等奖1名", "三等奖1名(奖品:水杯)"}},
    };
    for (const Case& c : cases) {
        // Setting Accumul to Total marks every prize as finished; 0 leaves all of them open.
        for (TPrize& prize : task.prizes)
            prize.Accumul = c.allFinished ? prize.Total : 0;
        task.settings.WinnerListKind = quint8(c.kind);
        QStringList titles;
        for (const TMarqueeItem& group : build())
            titles << group.title;
        EXPECT_EQ(titles, c.titles) << "kind " << c.kind;
    }
}

// When every winner is invalid, the result is the single no-record group, and no error is set.
TEST_F(MarqueeGroupsTest, NoWinnersGivesTheNoRecordGroup)
{
    task.addWinner(0, QStringLiteral("A1"), true);
    const QList<TMarqueeItem> groups = build();
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups[0].title, QStringLiteral("当前中奖名单无记录"));
    EXPECT_TRUE(groups[0].names.isEmpty());
    EXPECT_TRUE(lastError.isEmpty());
}

TEST_F(MarqueeGroupsTest, AFailedQueryGivesTheNoRecordGroupAndItsMessage)
{
    task.addWinner(0, QStringLiteral("A1"));
    // Renaming Users makes the build's query fail, since the photos are read from that table.
    task.db.connection().exec(QStringLiteral("ALTER TABLE Users RENAME TO Users_Old"));
    const QList<TMarqueeItem> groups = build();
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups[0].title, kNoWinnersTitle);
    EXPECT_FALSE(lastError.isEmpty());

    // Nothing was changed on the way: with the table back the winner is listed again.
    task.db.connection().exec(QStringLiteral("ALTER TABLE Users_Old RENAME TO Users"));
    EXPECT_EQ(build().value(0).names, QStringList({"A1"}));
}

// The winner rows store the same odd prize name, so both prizes still find their winners.
TEST_F(MarqueeGroupsTest, ValuesStayParameters)
{
    // A prize name that would end the SQL text as a literal is only a value.
    task.prizes[0].Name = QStringLiteral("x' OR '1'='1");
    task.addWinner(0, QStringLiteral("A1"));
    task.addWinner(1, QStringLiteral("B1"));
    const QList<TMarqueeItem> groups = build();
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].names, QStringList({"A1"}));
    EXPECT_EQ(groups[1].names, QStringList({"B1"}));
}

} // namespace
