/*
 * Tests the corrections to a draw: undoing the last round, voiding chosen winners of a round, and
 * the choices and texts for added draws and restarts. WinnersFixture supplies the database, the
 * prize table and its store; addPrize takes name, total and optionally the count already drawn,
 * and addWinner takes prize index, number, batch and the added and void flags. UndoRound::load
 * reads the last round and apply removes it, lowering the prize count in memory and on disk;
 * RoundInvalidation lists rounds and their winners and voids the ticked ones.
 */
#include "WinnersTestSupport.h"

#include "winners/CorrectionChoices.h"
#include "winners/RoundInvalidation.h"
#include "winners/UndoRound.h"

#include "db/DbError.h"

namespace {

using CorrectionsTest = WinnersFixture;

// The last round is batch 2 with three rows. Its void row is listed with a marker and still counts
// as a normal place, while the added row does not, so undo lowers the count from 3 by 2 to 1 and
// leaves one row.
TEST_F(CorrectionsTest, UndoGivesBackOnlyTheNormalPlacesOfTheLastRoundVoidOnesIncluded)
{
    addPrize(QStringLiteral("一等奖"), 10, 3);
    addWinner({0, QStringLiteral("N1"), 1});
    addWinner({0, QStringLiteral("N2"), 2});
    addWinner({0, QStringLiteral("N3"), 2, false, true});   // voided, still one of the places
    addWinner({0, QStringLiteral("N4"), 2, true});          // added: never counted in Accumul

    const LastRound round = UndoRound::load(db());
    EXPECT_EQ(round.prizeId, 0);
    EXPECT_EQ(round.batchNo, 2);
    EXPECT_EQ(round.numbers, (QStringList{"N2", "N3(已作废)", "N4"}));
    EXPECT_EQ(round.columnCaption(), QStringLiteral("一等奖(第2批) 中奖者"));
    EXPECT_EQ(round.countLabel(), QStringLiteral("共3条记录"));

    UndoRound::apply(db(), prizes, *prizeStore, round);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Winners")), 1);
    EXPECT_EQ(prizes[0].Accumul, 1);
    EXPECT_EQ(prizesOnDisk()[0].Accumul, 1);

    // The second undo takes the round that is now last.
    UndoRound::apply(db(), prizes, *prizeStore, UndoRound::load(db()));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Winners")), 0);
    EXPECT_EQ(prizesOnDisk()[0].Accumul, 0);
    const LastRound none = UndoRound::load(db());
    // With no rows left, load returns an empty round whose caption drops the prize and batch.
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(none.columnCaption(), QStringLiteral("中奖者"));
    EXPECT_EQ(none.countLabel(), QStringLiteral("共0条记录"));
}

// Each case starts from a cleared table and database. With a count of 1 and a round of two places
// the count stops at 0 rather than -1. When the prize in memory no longer carries the name stored
// on the rows, its count stays at 5 though the rows are still deleted.
TEST_F(CorrectionsTest, UndoNeverTakesTheCountBelowZeroNorTouchesAPrizeThatMoved)
{
    struct Case {
        const char* what;
        int accumul;
        bool renamed;
        int expected;
    };
    const Case cases[] = {
        {"count lower than the round", 1, false, 0},
        {"prize renamed since", 5, true, 5},
    };
    for (const Case& c : cases) {
        prizes.clear();
        db().exec(QStringLiteral("DELETE FROM Winners"));
        addPrize(QStringLiteral("二等奖"), 10, c.accumul);
        addWinner({0, QStringLiteral("A"), 1});
        addWinner({0, QStringLiteral("B"), 1});
        if (c.renamed)
            prizes[0].Name = QStringLiteral("新二等奖");
        UndoRound::apply(db(), prizes, *prizeStore, UndoRound::load(db()));
        EXPECT_EQ(prizes[0].Accumul, c.expected) << c.what;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Winners")), 0) << c.what;
    }
}

// The trigger makes every delete on Winners fail inside the database, so apply throws DbError; the
// rows, the count in memory and the count on disk must all still be 2 afterwards.
TEST_F(CorrectionsTest, AFailingDeleteLeavesRowsAndCountsAsTheyWere)
{
    addPrize(QStringLiteral("一等奖"), 10, 2);
    addWinner({0, QStringLiteral("N1"), 1});
    addWinner({0, QStringLiteral("N2"), 2});
    db().exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE DELETE ON Winners BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    const LastRound round = UndoRound::load(db());
    EXPECT_THROW(UndoRound::apply(db(), prizes, *prizeStore, round), DbError);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Winners")), 2);
    EXPECT_EQ(prizes[0].Accumul, 2);
    EXPECT_EQ(prizesOnDisk()[0].Accumul, 2);
}

// A round is offered only while it has a valid winner, so batch 3 of the second prize, whose only
// winner is void, is absent. Order 1 lists the newest draws first across prizes; order 0 groups by
// prize in table order, newest batch first.
TEST_F(CorrectionsTest, InvalidationListsRoundsWithValidWinnersInDrawOrder)
{
    addPrize(QStringLiteral("一等奖"), 1);
    addPrize(QStringLiteral("二等奖"), 4);
    addWinner({0, QStringLiteral("A"), 1});
    addWinner({1, QStringLiteral("B"), 1});
    addWinner({1, QStringLiteral("C"), 2});
    addWinner({1, QStringLiteral("D"), 3, false, true});   // round 3 has no valid winner left

    const auto captions = [&](int order) {
        QStringList list;
        for (const TPrizeItem& item : RoundInvalidation::rounds(db(), order))
            list << item.caption();
        return list;
    };
    EXPECT_EQ(captions(1), (QStringList{"二等奖(第2批)", "二等奖(第1批)", "一等奖(第1批)"}));
    EXPECT_EQ(captions(0), (QStringList{"一等奖(第1批)", "二等奖(第2批)", "二等奖(第1批)"}));
}

// A round of one winner comes ticked, larger rounds unticked. markTicked voids only ticked entries
// and returns how many it changed, and voided winners drop out of later winnersOf results, leaving
// C.
TEST_F(CorrectionsTest, ALoneWinnerComesTickedAndOnlyTickedOnesAreVoided)
{
    addPrize(QStringLiteral("一等奖"), 5);
    addWinner({0, QStringLiteral("A"), 1});
    addWinner({0, QStringLiteral("B"), 2});
    addWinner({0, QStringLiteral("C"), 2});
    addWinner({0, QStringLiteral("D"), 2});

    const QList<RoundWinner> lone = RoundInvalidation::winnersOf(db(), 0, 1);
    ASSERT_EQ(lone.size(), 1);
    EXPECT_TRUE(lone[0].ticked);

    QList<RoundWinner> three = RoundInvalidation::winnersOf(db(), 0, 2);
    ASSERT_EQ(three.size(), 3);
    EXPECT_FALSE(three[0].ticked);
    EXPECT_EQ(RoundInvalidation::columnCaption({QStringLiteral("一等奖"), 0, 2}, 3),
              QStringLiteral("一等奖(第2批) 中奖者(共3名)"));
    three[0].ticked = three[2].ticked = true;
    EXPECT_EQ(RoundInvalidation::markTicked(db(), three), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Winners WHERE Invalid AND Number IN ('B', 'D')")), 2);
    EXPECT_EQ(RoundInvalidation::winnersOf(db(), 0, 2).size(), 1);
}

// Choice 0 of perDrawCount means all ticked places at once; any other choice is a count per draw
// capped at the ticked number, so choice 3 with 2 ticked gives 2. The explanation quotes the given
// caption and separates its lines with a bare CR.
TEST_F(CorrectionsTest, InvalidationChoicesAndTexts)
{
    EXPECT_EQ(RoundInvalidation::perDrawChoices(3),
              (QStringList{"一次性全部抽完", "每次抽1个名额", "每次抽2个名额", "每次抽3个名额"}));
    struct Case {
        int choice, ticked, expected;
    };
    for (const Case& c : {Case{0, 2, 2}, Case{3, 2, 2}, Case{1, 2, 1}, Case{2, 5, 2}})
        EXPECT_EQ(RoundInvalidation::perDrawCount(c.choice, c.ticked), c.expected) << c.choice << "/" << c.ticked;
    EXPECT_EQ(RoundInvalidation::resultMessage(2, false), QStringLiteral("成功作废2个中奖名额！"));
    EXPECT_EQ(RoundInvalidation::resultMessage(2, true), QStringLiteral("成功作废2个中奖名额！准备补抽2个名额。"));
    EXPECT_EQ(RoundInvalidation::explanation(QStringLiteral("作废后立即进行补抽")),
              QStringLiteral("1、作废后的名额可以在 \"中奖名单管理\" 中查看和取消作废。\r2、已作废的名额不再参与其它奖项的抽奖。"
                             "\r3、如果需要补抽名额，请选中 \"作废后立即进行补抽\"，也可以在 \"任务菜单\" 选择 \"补抽中奖名额\"。"));
}

// A prize whose count has reached its total is marked in both lists, and the restart list opens
// with an entry for all prizes. The hint divides places by the per-draw count rounding up, 5 / 2
// giving 3 draws, and asks for the count when it is 0.
TEST_F(CorrectionsTest, AddedDrawAndRestartChoices)
{
    addPrize(QStringLiteral("一等奖"), 1, 1);
    addPrize(QStringLiteral("二等奖"), 4, 2);
    EXPECT_EQ(CorrectionChoices::addedDrawPrizes(prizes), (QStringList{"一等奖 (已抽完)", "二等奖"}));
    EXPECT_EQ(CorrectionChoices::restartPrizes(prizes), (QStringList{"[全部奖项]", "一等奖 (已完成)", "二等奖"}));

    EXPECT_EQ(CorrectionChoices::addedDrawHint(5, 2), QStringLiteral("(分成3次抽取)"));
    EXPECT_EQ(CorrectionChoices::addedDrawHint(4, 2), QStringLiteral("(分成2次抽取)"));
    EXPECT_EQ(CorrectionChoices::addedDrawHint(5, 0), QStringLiteral("(请填写每次抽取个数)"));

    struct Case {
        int added;
        const char* each;
        int eachDraw;
        const char* error;
    };
    // A single place needs no per-draw count and draws 1; otherwise the count must be filled in,
    // above 0 and at most the number of places.
    const Case cases[] = {
        {1, "", 1, ""},
        {2, "", 0, "请填写每次抽取个数！"},
        {3, "0", 0, "请填写每次抽取个数！"},
        {3, "4", 4, "\"每次抽取个数\" 不能大于 \"补抽名额\"！"},
        {3, "3", 3, ""},
    };
    for (const Case& c : cases) {
        const auto check = CorrectionChoices::checkAddedDraw({c.added, QString::fromUtf8(c.each)});
        EXPECT_EQ(check.error, QString::fromUtf8(c.error)) << c.added << "/" << c.each;
        if (check.error.isEmpty())
            EXPECT_EQ(check.eachDraw, c.eachDraw) << c.added << "/" << c.each;
    }
    // A missing count also asks for focus on the per-draw field.
    EXPECT_TRUE(CorrectionChoices::checkAddedDraw({2, QString()}).focusEachDraw);
}

} // namespace
