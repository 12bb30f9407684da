/*
 * Tests the query layer behind the winner list without a window: loading rows through a
 * WinnerFilter, storing the void and collected marks, building group headings, the export query,
 * and the model of users who never won. The fixture writes two prizes, one named with quotes and a
 * colon. It also writes five winners covering plain, void, collected, added, and void-and-added,
 * plus one user row carrying a memo.
 */
#include "WinnersTestSupport.h"

#include "winners/NonWinnerModel.h"
#include "winners/WinnerList.h"

#include <QVariant>

namespace {

class WinnerListTest : public WinnersFixture {
protected:
    // Quotes and a colon in the name check that a prize filter still matches such a name exactly.
    const QString quoted = QStringLiteral("特\"别\"奖: 一");

    void SetUp() override
    {
        WinnersFixture::SetUp();
        addPrize(QStringLiteral("一等奖"), 2);
        addPrize(quoted, 5);
        addWinner({0, QStringLiteral("A1"), 1});
        addWinner({0, QStringLiteral("A2"), 2, false, true});           // void
        addWinner({1, QStringLiteral("B1"), 1, false, false, true});    // collected
        addWinner({1, QStringLiteral("B2"), 1, true, true});            // void and added
        addWinner({1, QStringLiteral("B3"), 2, true});                  // added
        addUser(QStringLiteral("B1"), QStringLiteral("财务部"));
    }

    QStringList numbers(const WinnerFilter& filter)
    {
        QStringList shown;
        for (const WinnerEntry& e : WinnerList::load(db(), filter))
            shown << e.number;
        return shown;
    }
};

TEST_F(WinnerListTest, FiltersOverPrizeRoundVoidAndCollected)
{
    struct Case {
        const char* what;
        WinnerFilter filter;
        QStringList expected;
    };
    // WinnerFilter is filled positionally: prize name, batch (0 for any), whether void winners
    // show, and whether collected ones are hidden, so {} shows everything. The void mark wins over
    // the added one, so B2 reads B2(作废). A prize string shaped like SQL matches no row.
    const Case cases[] = {
        {"all", {}, {"A1", "A2(作废)", "B1", "B2(作废)", "B3(补抽)"}},
        {"void hidden", {QString(), 0, false}, {"A1", "B1", "B3(补抽)"}},
        {"collected hidden", {QString(), 0, true, true}, {"A1", "A2(作废)", "B2(作废)", "B3(补抽)"}},
        {"round 2", {QString(), 2}, {"A2(作废)", "B3(补抽)"}},
        {"prize with quotes and colon", {quoted}, {"B1", "B2(作废)", "B3(补抽)"}},
        {"that prize, round 1, no void", {quoted, 1, false}, {"B1"}},
        {"prize of another case", {QStringLiteral("一等奖")}, {"A1", "A2(作废)"}},
        {"unknown prize", {QStringLiteral("\" OR 1=1 --")}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numbers(c.filter), c.expected) << c.what;
}

TEST_F(WinnerListTest, RowsCarryMemoAndMarks)
{
    // Prize 1, round 1 gives B1 and B2 in insertion order; B1's memo comes from its Users row.
    const auto rows = WinnerList::load(db(), {quoted, 1});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].memo, QStringLiteral("财务部"));
    EXPECT_TRUE(rows[0].receive);
    EXPECT_FALSE(rows[0].invalid);
    EXPECT_TRUE(rows[1].invalid);
    EXPECT_EQ(rows[1].prizeId, 1);
    EXPECT_EQ(WinnerList::maxBatchNo(db()), 2);
}

TEST_F(WinnerListTest, MarksAreStoredAndShown)
{
    // A1 is the only prize-0, round-1 row.
    const qint64 id = WinnerList::load(db(), {QStringLiteral("一等奖"), 1})[0].id;
    WinnerList::setInvalid(db(), id, true);
    WinnerList::setReceive(db(), id, true);
    EXPECT_EQ(numbers({QStringLiteral("一等奖"), 1}), QStringList{QStringLiteral("A1(作废)")});
    // With collected winners hidden, A1, now both void and collected, drops out and only A2
    // remains.
    EXPECT_EQ(numbers({QStringLiteral("一等奖"), 0, true, true}), QStringList{QStringLiteral("A2(作废)")});
    WinnerList::setInvalid(db(), id, false);
    EXPECT_EQ(numbers({QStringLiteral("一等奖"), 1}), QStringList{QStringLiteral("A1")});
}

TEST_F(WinnerListTest, GroupHeadingNamesThePrizeOnlyWhileItStillHoldsItsPlace)
{
    struct Case {
        const char* what;
        int prizeId;
        QString stored;
        QString expected;
    };
    // A stored name equal to the prize at that index gives the numbered heading with its place
    // count. Any other name, or an index past the table, shows the stored name, and with no name
    // either the index itself, e.g. 7.
    const Case cases[] = {
        {"in place", 1, quoted, QStringLiteral("02) 特\"别\"奖: 一 (中奖名额：5名)")},
        {"name differs only in case", 0, QStringLiteral("一等奖"), QStringLiteral("01) 一等奖 (中奖名额：2名)")},
        {"renamed or moved", 0, QStringLiteral("旧奖项"), QStringLiteral("旧奖项")},
        {"beyond the table", 7, QStringLiteral("删除的奖"), QStringLiteral("删除的奖")},
        {"beyond, no name", 7, QString(), QStringLiteral("7")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WinnerList::groupHeader(prizes, c.prizeId, c.stored), c.expected) << c.what;
}

TEST_F(WinnerListTest, ExportLeavesVoidWinnersOutAndNamesItsColumns)
{
    WinnerFilter all;   // void winners shown in the window; the export still drops them
    Statement q = db().prepare(WinnerList::exportSql(all));
    WinnerList::bindFilter(q, all);
    QStringList columns;
    for (int c = 0; c < q.columnCount(); ++c)
        columns << q.columnName(c);
    EXPECT_EQ(columns, (QStringList{"奖项名称", "奖品", "中奖者", "备注", "批次", "中奖时间"}));
    QStringList rows;
    while (q.step())
        rows << q.columnText(0) + QLatin1Char('|') + q.columnText(2) + QLatin1Char('|') + q.columnText(3);
    // The void A2 and B2 are missing, the added B3 carries (补抽) on its prize name, and winners
    // without a Users row get an empty memo.
    EXPECT_EQ(rows, (QStringList{"一等奖|A1|", quoted + "|B1|财务部", quoted + "(补抽)|B3|"}));
}

TEST_F(WinnerListTest, NonWinnersLeaveOutEveryoneWithAWinnerRowEvenVoid)
{
    addUser(QStringLiteral("A2"));      // won, then voided
    addUser(QStringLiteral("C1"), QStringLiteral("未中"));
    addUser(QStringLiteral("c2"));
    NonWinnerModel model(db());
    model.reload();
    QStringList shown;
    for (int r = 0; r < model.rowCount(); ++r)
        shown << model.data(model.index(r, NonWinnerModel::NumberColumn), Qt::DisplayRole).toString();
    // B1 is left out too, C1 comes before c2, and a user in group 1 shows the default list name in
    // its group column.
    EXPECT_EQ(shown, (QStringList{"C1", "c2"}));
    EXPECT_EQ(model.data(model.index(0, NonWinnerModel::MemoColumn), Qt::DisplayRole).toString(),
              QStringLiteral("未中"));
    EXPECT_EQ(model.data(model.index(0, NonWinnerModel::GroupColumn), Qt::DisplayRole).toString(),
              DrawDatabase::kDefaultListName);
}

TEST_F(WinnerListTest, NonWinnerPagesHoldTheRightRowsAcrossPageEdges)
{
    // One transaction around all the inserts, with the statement reset and rebound for each user.
    Transaction t = db().transaction();
    Statement insert = db().prepare(QStringLiteral("INSERT INTO Users (Number, Group_ID) VALUES (:n, 1)"));
    for (int i = 0; i < 3 * NonWinnerModel::kPageSize + 7; ++i) {
        insert.bind(":n", QStringLiteral("U%1").arg(i, 5, 10, QLatin1Char('0')));
        insert.run();
        insert.reset();
    }
    t.commit();
    addWinner({0, QStringLiteral("U00300")});   // one page down, not a non-winner
    NonWinnerModel model(db());
    model.reload();
    // B1 of the fixture has won: the first non-winner is U00000.
    ASSERT_EQ(model.rowCount(), 3 * NonWinnerModel::kPageSize + 6);
    // 3 * kPageSize + 7 users, U00000 to U00774, less the winner U00300 leaves 774 rows. With
    // kPageSize 256, as U00255 closing the first page shows, rows 0 to 299 map straight to their
    // numbers and every later row is shifted by one: row 300 is U00301 and the last row is U00774.
    const auto at = [&](int row) { return model.data(model.index(row, 0), Qt::DisplayRole).toString(); };
    EXPECT_EQ(at(0), QStringLiteral("U00000"));
    EXPECT_EQ(at(NonWinnerModel::kPageSize - 1), QStringLiteral("U00255"));
    EXPECT_EQ(at(NonWinnerModel::kPageSize), QStringLiteral("U00256"));
    EXPECT_EQ(at(299), QStringLiteral("U00299"));
    EXPECT_EQ(at(300), QStringLiteral("U00301"));
    EXPECT_EQ(at(model.rowCount() - 1), QStringLiteral("U00774"));
    // One past the end yields an invalid variant rather than a row from a following page.
    EXPECT_FALSE(model.data(model.index(model.rowCount(), 0), Qt::DisplayRole).isValid());
}

} // namespace
