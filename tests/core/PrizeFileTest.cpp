/*
 * Tests how a prize table maps onto a TIniFileEx store: savePrizes writes one section per prize,
 * named by Name, with thirteen keys in fixed order and lists as CRLF-ended text, and writes the
 * file; loadPrizes replaces both the table and an index of every prize's DefaultList lines. Names
 * the store cannot tell apart are refused with an IniError at load and at save, leaving table and
 * file as they were. storeDrawnCount writes Accumul to store and file, resetDrawnCount zeroes it
 * in memory and store only, and the last two tests cover the line helpers.
 */
#include "core/IniFilesEx.h"
#include "core/PrizeFile.h"
#include "core/PrizeLines.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TPrize samplePrize(const QString& name)
{
    TPrize p;
    p.Name = name;
    p.PrizeName = name + QStringLiteral("的奖品");
    p.PictureName = QStringLiteral("ipod.png");
    p.Total = 10;
    p.Accumul = 4;
    p.EachDraw = 4;
    p.FontSize = 60;
    p.Group_ID = 2;
    p.FilterComp = 1;
    p.FilterValue = QStringLiteral("1,3");
    p.ColsNumber = 5;
    return p;
}

class PrizeFileTest : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("prizes.cfg")); }

    // Reads back through a fresh store built from the file, so only what reached the disk counts;
    // a null index is routed into a discarded list.
    TPrizeTable reload(QStringList* index = nullptr) const
    {
        const TIniFileEx store(path());
        TPrizeTable prizes;
        QStringList ignored;
        loadPrizes(store, prizes, index ? *index : ignored);
        return prizes;
    }

    QTemporaryDir dir;
};

TEST_F(PrizeFileTest, SaveWritesThirteenKeysInOrderWithListsAsLines)
{
    TPrize p = samplePrize(QStringLiteral("一等奖"));
    p.DefaultList = {QStringLiteral("A002=2"), QStringLiteral("A001=1")};
    p.DistributeList = {QStringLiteral("0000000300020001")};
    TIniFileEx store(path());
    savePrizes(store, {p});
    // Empty lists are written as an empty value; each list line ends in CRLF, the last one
    // included.
    EXPECT_EQ(store.toLines(), QStringList({
                                   QStringLiteral("[一等奖]"),
                                   QStringLiteral("PrizeName=一等奖的奖品"),
                                   QStringLiteral("PictureName=ipod.png"),
                                   QStringLiteral("Total=10"),
                                   QStringLiteral("Accumul=4"),
                                   QStringLiteral("EachDraw=4"),
                                   QStringLiteral("FontSize=60"),
                                   QStringLiteral("Group_ID=2"),
                                   QStringLiteral("DefaultList=A002=2\r\nA001=1\r\n"),
                                   QStringLiteral("ExcludeList="),
                                   QStringLiteral("DistributeList=0000000300020001\r\n"),
                                   QStringLiteral("FilterComp=1"),
                                   QStringLiteral("FilterValue=1,3"),
                                   QStringLiteral("ColsNumber=5"),
                               }));
    // savePrizes also wrote the file.
    EXPECT_FALSE(readBytes(path()).isEmpty());
}

TEST_F(PrizeFileTest, RoundTripKeepsEveryFieldListOrderAndBuildsTheIndex)
{
    TPrize first = samplePrize(QStringLiteral("一等奖"));
    first.DefaultList = {QStringLiteral("A002=2"), QStringLiteral("A001=1")};
    first.ExcludeList = {QStringLiteral("B001=0")};
    first.DistributeList = {QStringLiteral("0000000300020001"), QStringLiteral("0000000400010002")};
    TPrize second = samplePrize(QStringLiteral("二等奖"));
    second.DefaultList = {QStringLiteral("C001=1")};
    {
        TIniFileEx store(path());
        savePrizes(store, {first, second});
    }
    // The stale entry must be replaced, not appended to.
    QStringList index = {QStringLiteral("stale=1")};
    const TPrizeTable loaded = reload(&index);
    ASSERT_EQ(loaded.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const TPrize& want = i == 0 ? first : second;
        const TPrize& got = loaded[i];
        SCOPED_TRACE(want.Name.toStdString());
        EXPECT_EQ(got.Name, want.Name);
        EXPECT_EQ(got.PrizeName, want.PrizeName);
        EXPECT_EQ(got.PictureName, want.PictureName);
        EXPECT_EQ(got.Total, want.Total);
        EXPECT_EQ(got.Accumul, want.Accumul);
        EXPECT_EQ(got.EachDraw, want.EachDraw);
        EXPECT_EQ(got.FontSize, want.FontSize);
        EXPECT_EQ(got.Group_ID, want.Group_ID);
        EXPECT_EQ(got.DefaultList, want.DefaultList);
        EXPECT_EQ(got.ExcludeList, want.ExcludeList);
        EXPECT_EQ(got.DistributeList, want.DistributeList);
        EXPECT_EQ(got.FilterComp, want.FilterComp);
        EXPECT_EQ(got.FilterValue, want.FilterValue);
        EXPECT_EQ(got.ColsNumber, want.ColsNumber);
    }
    // DefaultList lines of the first prize, then the second, in order; ExcludeList lines are not
    // indexed.
    EXPECT_EQ(index, QStringList({QStringLiteral("A002=2"), QStringLiteral("A001=1"),
                                  QStringLiteral("C001=1")}));
}

TEST_F(PrizeFileTest, MissingOrBadKeysReadAsDefaults)
{
    TIniFileEx store(path());
    // ColsNumber=257 is 0x101, so its low 8 bits give 1.
    store.fromLines({QStringLiteral("[特等奖]"), QStringLiteral("Accumul=abc"),
                     QStringLiteral("EachDraw=0x10"), QStringLiteral("DefaultList="),
                     QStringLiteral("ColsNumber=257")});
    // The old two-prize table is replaced by the one section.
    TPrizeTable prizes = {samplePrize(QStringLiteral("old")), samplePrize(QStringLiteral("older"))};
    QStringList index = {QStringLiteral("stale=1")};
    loadPrizes(store, prizes, index);
    ASSERT_EQ(prizes.size(), 1);
    const TPrize& p = prizes[0];
    EXPECT_EQ(p.Name, QStringLiteral("特等奖"));
    // Total missing reads as 1 while other missing numbers read as 0; the unparsable Accumul also
    // falls back to 0, and 0x10 reads as 16.
    EXPECT_EQ(p.Total, 1);
    EXPECT_EQ(p.Accumul, 0);
    EXPECT_EQ(p.EachDraw, 16);
    EXPECT_EQ(p.FontSize, 0);
    EXPECT_EQ(p.Group_ID, 0);
    EXPECT_TRUE(p.PrizeName.isEmpty());
    EXPECT_TRUE(p.DefaultList.isEmpty());
    EXPECT_TRUE(p.ExcludeList.isEmpty());
    EXPECT_EQ(p.FilterComp, 0);
    EXPECT_EQ(p.ColsNumber, 1); // a byte keeps the low 8 bits
    // An empty DefaultList leaves the index empty, the stale entry gone.
    EXPECT_TRUE(index.isEmpty());
}

TEST_F(PrizeFileTest, MissingFileGivesAnEmptyTable)
{
    QStringList index = {QStringLiteral("stale=1")};
    // A missing file empties the index too.
    EXPECT_TRUE(reload(&index).isEmpty());
    EXPECT_TRUE(index.isEmpty());
}

TEST_F(PrizeFileTest, ListTextToleratesAnyLineBreaksAndBlankLines)
{
    TIniFileEx store(path());
    // CRLF, LF and CR each break a line and empty lines are dropped, so the two CRs between B=2
    // and C=1 add nothing.
    store.writeString(QStringLiteral("P"), QStringLiteral("DefaultList"),
                      QStringLiteral("\r\n\r\nA=1\nB=2\r\rC=1\r\n"));
    TPrizeTable prizes;
    QStringList index;
    loadPrizes(store, prizes, index);
    ASSERT_EQ(prizes.size(), 1);
    EXPECT_EQ(prizes[0].DefaultList,
              QStringList({QStringLiteral("A=1"), QStringLiteral("B=2"), QStringLiteral("C=1")}));
}

// Sections the store cannot keep apart would merge on the next save (one prize gone,
// later PrizeIDs shifted): such a file is reported, naming both prizes, and not read.
TEST_F(PrizeFileTest, NamesTheStoreCannotTellApartAreReportedNotMerged)
{
    struct Case {
        QString first, second;
    };
    // Case folding covers full-width letters, and a trailing blank is trimmed before comparing.
    const Case cases[] = {
        {QStringLiteral("P"), QStringLiteral("P")},                 // a repeated section
        {QStringLiteral("Gift"), QStringLiteral("GIFT")},           // letter case
        {QStringLiteral("一等奖"), QStringLiteral("一等奖 ")},       // a blank at the end
        {QStringLiteral("Ａ等奖"), QStringLiteral("ａ等奖")},         // full-width letters too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second.toStdString());
        TIniFileEx store(path());
        store.fromLines({u'[' + c.first + u']', QStringLiteral("Total=3"), QStringLiteral("[其他]"),
                         QStringLiteral("Total=5"), u'[' + c.second + u']', QStringLiteral("Total=9")});
        TPrizeTable prizes = {samplePrize(QStringLiteral("旧"))};
        QStringList index;
        try {
            loadPrizes(store, prizes, index);
            ADD_FAILURE() << "the load merged the two prizes";
        } catch (const IniError& e) {
            // The message quotes both names, the second trimmed, and names the file.
            EXPECT_TRUE(e.message().contains(u'"' + c.first + u'"')) << e.what();
            EXPECT_TRUE(e.message().contains(u'"' + c.second.trimmed() + u'"')) << e.what();
            EXPECT_TRUE(e.message().contains(QStringLiteral("prizes.cfg"))) << e.what();
        }
        // On failure the previous table is kept whole.
        ASSERT_EQ(prizes.size(), 1);
        EXPECT_EQ(prizes[0].Name, QStringLiteral("旧"));

        // Saving such a table is refused before the file changes.
        TPrize a = samplePrize(c.first);
        TPrize b = samplePrize(c.second);
        b.Total = 99;
        TIniFileEx target(path());
        // The file first holds a single other prize, so any partial write of the clashing pair
        // would show in its bytes or sections.
        savePrizes(target, {samplePrize(QStringLiteral("其他"))});
        const QByteArray before = readBytes(path());
        EXPECT_THROW(savePrizes(target, {a, b}), IniError);
        EXPECT_EQ(readBytes(path()), before);
        // The store in memory was not touched either.
        EXPECT_EQ(target.sections(), QStringList{QStringLiteral("其他")});
    }
    // Names that only look alike stay two prizes.
    TIniFileEx store(path());
    savePrizes(store, {samplePrize(QStringLiteral("一等奖")), samplePrize(QStringLiteral("一等奖A"))});
    // 一等奖 and 一等奖A differ in more than case or blanks, so both load.
    EXPECT_EQ(reload().size(), 2);
}

TEST_F(PrizeFileTest, RemovedPrizeLeavesNoSection)
{
    TIniFileEx store(path());
    TPrizeTable prizes = {samplePrize(QStringLiteral("一等奖")), samplePrize(QStringLiteral("二等奖")),
                          samplePrize(QStringLiteral("三等奖"))};
    savePrizes(store, prizes);
    prizes.removeAt(1);
    // Saving a shorter table drops the removed prize's section rather than leaving it behind.
    savePrizes(store, prizes);
    EXPECT_EQ(TIniFileEx(path()).sections(),
              QStringList({QStringLiteral("一等奖"), QStringLiteral("三等奖")}));
}

TEST_F(PrizeFileTest, StoreDrawnCountRewritesOnlyThatKeyAndTheFile)
{
    TIniFileEx store(path());
    TPrizeTable prizes = {samplePrize(QStringLiteral("一等奖")), samplePrize(QStringLiteral("二等奖"))};
    savePrizes(store, prizes);
    // Expected lines are read from the file, so the comparison below checks the file, not the
    // store.
    QStringList expected = TIniFileEx(path()).toLines();

    prizes[1].Accumul = 8;
    prizes[1].Total = 99; // not stored by this operation
    storeDrawnCount(store, prizes[1]);

    // Accumul sits four lines below the header, after PrizeName, PictureName and Total; only that
    // line changes, and Total=99 stays unwritten.
    expected[expected.indexOf(QStringLiteral("[二等奖]")) + 4] = QStringLiteral("Accumul=8");
    EXPECT_EQ(TIniFileEx(path()).toLines(), expected);
}

TEST_F(PrizeFileTest, ResetDrawnCountChangesMemoryAndStoreNotTheFile)
{
    TIniFileEx store(path());
    TPrizeTable prizes = {samplePrize(QStringLiteral("一等奖"))};
    savePrizes(store, prizes);
    const QByteArray before = readBytes(path());

    resetDrawnCount(store, prizes[0]);
    EXPECT_EQ(prizes[0].Accumul, 0);
    EXPECT_EQ(store.readInteger(QStringLiteral("一等奖"), QStringLiteral("Accumul"), -1), 0);
    // The store holds the reset but the file bytes are as saved.
    EXPECT_EQ(readBytes(path()), before);
}

TEST(PrizeLinesTest, DistributionLines)
{
    const struct {
        const char* line;
        std::optional<TDistributeRule> rule;
    } cases[] = {
        {"0000000300020001", TDistributeRule{3, 2, 1}},
        {"0000000a000B000c", TDistributeRule{10, 11, 12}},
        {"000000030002001", TDistributeRule{3, 2, 1}}, // 15 characters: a short round
        {"0000000300020001trailing", TDistributeRule{3, 2, 1}},
        {"00000003000200", std::nullopt}, // 14 characters
        {"", std::nullopt},
        {"000000030002000G", std::nullopt},
        {"+00000030002 001", std::nullopt},
    };
    // Sixteen hex digits split 8, 4 and 4, in either letter case, and text after them is ignored;
    // fifteen characters still parse with a three-digit last field, fourteen do not, and non-hex
    // digits, a sign or a blank fail.
    for (const auto& c : cases)
        EXPECT_EQ(parseDistributeLine(QString::fromLatin1(c.line)), c.rule) << c.line;

    EXPECT_EQ(distributeLine({3, 2, 1}), QStringLiteral("0000000300020001"));
    // Writing pads each field with zeros in upper-case hex: 255 is 000000FF, 10 is 000A.
    EXPECT_EQ(distributeLine({255, 10, 2}), QStringLiteral("000000FF000A0002"));
}

TEST(PrizeLinesTest, DesignatedAndExcludedLines)
{
    EXPECT_EQ(designatedLine(QStringLiteral("A001"), 2), QStringLiteral("A001=2"));
    EXPECT_EQ(excludedLine(QStringLiteral("张三")), QStringLiteral("张三=0"));
    EXPECT_EQ(prizeLineKey(QStringLiteral("A001=2")), QStringLiteral("A001"));
    EXPECT_EQ(prizeLineValue(QStringLiteral("A001=2")), QStringLiteral("2"));
    // The key ends at the first equals sign, and the value keeps any later ones.
    EXPECT_EQ(prizeLineKey(QStringLiteral("A001=/photo/a=b.jpg")), QStringLiteral("A001"));
    EXPECT_EQ(prizeLineValue(QStringLiteral("A001=/photo/a=b.jpg")), QStringLiteral("/photo/a=b.jpg"));
    // Without an equals sign the whole text is the key and the value is empty.
    EXPECT_EQ(prizeLineKey(QStringLiteral("A001")), QStringLiteral("A001"));
    EXPECT_EQ(prizeLineValue(QStringLiteral("A001")), QString());
}

} // namespace
