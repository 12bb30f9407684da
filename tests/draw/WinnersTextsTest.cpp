// The winners texts of the scene variables: prizes in draw order, valid winners only,
// masked, numbered, and only the latest prize when the lists say so.

#include "DrawTestSupport.h"

#include "draw/WinnersTexts.h"

// Inserts winner rows straight into Winners, all in round 1, so the texts are tested apart from
// the recorder.
class WinnersTextsTest : public DrawFixture {
protected:
    void addWinner(int prizeId, const QString& prize, const QString& number, bool invalid = false)
    {
        Statement insert = db().prepare(QStringLiteral(
            "INSERT INTO Winners (PrizeID, Prize, Number, BatchNo, Invalid) VALUES (:id, :prize, :n, 1, :inv)"));
        insert.bind(":id", prizeId);
        insert.bind(":prize", prize);
        insert.bind(":n", number);
        insert.bind(":inv", invalid);
        insert.run();
    }
};

TEST_F(WinnersTextsTest, MaskedNumberedAndInDrawOrder)
{
    // LotteryOrder 1 lists A before B. Masking replaces the second character, so a1 shows as a*,
    // and "a   2", whose spaces collapse to one, shows as a*2.
    settings.LotteryOrder = 1;
    settings.ReplaceEnabled = true;
    settings.ReplaceStart = settings.ReplaceEnd = 2;
    settings.WinnerListRecNo = true;
    addPrize(QStringLiteral("A"), 2, 2);
    addPrize(QStringLiteral("B"), 2, 2);
    // B's first winner is void, so B lists a single winner. That void row is inserted first, but
    // the newest row is B's b2.
    addWinner(1, QStringLiteral("B"), QStringLiteral("b1"), true);
    addWinner(0, QStringLiteral("A"), QStringLiteral("a1"));
    addWinner(0, QStringLiteral("A"), QStringLiteral("a   2"));
    addWinner(1, QStringLiteral("B"), QStringLiteral("b2"));

    WinnersTexts texts = WinnersTexts::build(db(), prizes, settings, false, false);
    EXPECT_EQ(texts.oneLine, QStringLiteral("A中奖名单(2名): (1)a* (2)a*2   B中奖名单(1名): (1)b*   "));
    EXPECT_EQ(texts.lines, QStringLiteral("A中奖名单(2名): \n(1)a*\n(2)a*2\n\nB中奖名单(1名): \n(1)b*\n\n"));

    // With the latest-only flag set, only the prize of the newest row appears.
    texts = WinnersTexts::build(db(), prizes, settings, true, false);
    EXPECT_EQ(texts.oneLine, QStringLiteral("B中奖名单(1名): (1)b*   ")) << "the latest row is B's";

    // LotteryOrder 0 puts B before A. WinnerListNotFormat drops the masking, so a1 shows in full,
    // and without numbering the entries are separated by single spaces.
    settings.LotteryOrder = 0;
    settings.WinnerListNotFormat = true;
    settings.WinnerListRecNo = false;
    texts = WinnersTexts::build(db(), prizes, settings, false, false);
    EXPECT_EQ(texts.oneLine, QStringLiteral("B中奖名单(1名): b2   A中奖名单(2名): a1 a 2   "));
}

TEST_F(WinnersTextsTest, PreviewListsTenPerPrize)
{
    addPrize(QStringLiteral("A"), 20, 20);
    for (int i = 0; i < 12; ++i)
        addWinner(0, QStringLiteral("A"), QString::number(i));
    // In preview only ten of A's twelve winners are listed, and the header count reads 10.
    EXPECT_TRUE(WinnersTexts::build(db(), prizes, settings, false, true).lines.startsWith(QStringLiteral("A中奖名单(10名): \n")));
    EXPECT_TRUE(WinnersTexts::build(db(), prizes, settings, false, false).lines.startsWith(QStringLiteral("A中奖名单(12名): \n")));
}
