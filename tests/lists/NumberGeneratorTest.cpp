/*
 * Checks NumberGeneration, the settings for a run of sequential numbers (range, prefix, suffix,
 * zero-padded width and an exclusion rule), and generateNumbers, which appends the formatted
 * numbers to a list. check() validates the range, format() and preview() render numbers,
 * excludes() applies the exclusion rule, and exclusionKeyAccepted vets keystrokes typed into the
 * exclusion field. Generation reports progress through an optional callback and either appends
 * every number or none.
 */
#include "lists/NumberGenerator.h"

#include "ListsTestSupport.h"

namespace {

// Only the range is set; every other setting keeps its default.
NumberGeneration range(qint64 start, qint64 end)
{
    NumberGeneration g;
    g.start = start;
    g.end = end;
    return g;
}

TEST(NumberGenerator, FormatPreviewAndWidth)
{
    NumberGeneration g = range(1, 100);
    // For an end of 100, the widened width is its digit count, 3.
    g.width = g.widenedWidth();
    EXPECT_EQ(g.width, 3);
    g.prefix = QStringLiteral("A-");
    g.suffix = QStringLiteral("号");
    // The preview shows the first and last numbers as formatted, with prefix and suffix.
    EXPECT_EQ(g.preview(), QStringLiteral("A-001号 - A-100号"));
    g.fixedWidth = false;
    EXPECT_EQ(g.preview(), QStringLiteral("A-1号 - A-100号"));
    EXPECT_EQ(g.widenedWidth(), 3);  // unchanged while the box is off
    g.fixedWidth = true;
    g.width = 0;
    // With fixedWidth on, width 0 still pads nothing.
    EXPECT_EQ(g.format(8), QStringLiteral("A-8号"));  // width 0 adds no zeros
    g.width = 6;
    EXPECT_EQ(g.widenedWidth(), 6);  // never narrowed
}

// Width 6 is set in every case to show that padding plays no part: exclusions test the plain
// number, so 8 is kept under digit 0.
TEST(NumberGenerator, Exclusions)
{
    const struct {
        int mode;
        const char* value;
        QList<qint64> excluded;
        QList<qint64> kept;
    } cases[] = {
        {NumberGeneration::ExcludeLastDigits, "4", {4, 14, 24, 104}, {40, 41, 5}},
        {NumberGeneration::ExcludeLastDigits, "4,7", {4, 7, 17, 44}, {40, 70, 1}},
        {NumberGeneration::ExcludeContainedDigits, "4", {4, 14, 40, 49, 141}, {5, 100}},
        {NumberGeneration::ExcludeContainedDigits, "0", {10, 100}, {8}},  // 8 is tested, not 000008
        {NumberGeneration::ExcludeContainedDigits, "4,7", {}, {4, 7, 47}}, // "4,7" never occurs
        {NumberGeneration::ExcludeLastDigits, "", {}, {4, 14}},
    };
    for (const auto& c : cases) {
        NumberGeneration g = range(1, 200);
        g.width = 6;
        g.exclusionMode = c.mode;
        g.exclusion = QString::fromLatin1(c.value);
        for (qint64 n : c.excluded)
            EXPECT_TRUE(g.excludes(n)) << c.mode << ' ' << c.value << ' ' << n;
        for (qint64 n : c.kept)
            EXPECT_FALSE(g.excludes(n)) << c.mode << ' ' << c.value << ' ' << n;
    }
}

// Single digits separated by commas are allowed. A digit right after a digit, or a comma after a
// comma or at the start, is refused. With all text selected the key replaces it, so a digit passes
// but a comma does not. Backspace, space and CR always pass.
TEST(NumberGenerator, ExclusionFieldKeys)
{
    const struct {
        const char* text;
        bool allSelected;
        char key;
        bool accepted;
    } cases[] = {
        {"", false, '4', true}, {"4", false, '5', false}, {"4", false, ',', true},
        {"4,", false, ',', false}, {"4,", false, '7', true}, {"", false, ',', false},
        {"4", true, '5', true},  {"4", true, ',', false}, {"4", false, 'a', false},
        {"4", false, '\b', true}, {"4", false, ' ', true}, {"4", false, '\r', true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exclusionKeyAccepted(QString::fromLatin1(c.text), c.allSelected, QLatin1Char(c.key)), c.accepted)
            << '"' << c.text << "\" + '" << c.key << '\'';
}

TEST(NumberGenerator, RangeChecks)
{
    // Equal start and end are refused, while a start of 0 is allowed.
    EXPECT_EQ(range(5, 5).check(), QStringLiteral("起始数和结束数不能相同！"));
    EXPECT_EQ(range(6, 5).check(), QStringLiteral("起始数不能大于结束数！"));
    EXPECT_EQ(range(0, 5).check(), QString());
}

TEST(NumberGenerator, AppendsTheFormattedNumbersToTheList)
{
    ListsFixture f;
    const int other = f.addList(QStringLiteral("其他"));
    f.addRecord(other, QStringLiteral("X"));
    NumberGeneration g = range(8, 15);
    g.width = 2;
    g.exclusion = QStringLiteral("4");
    qint64 lastDone = 0;
    // Total is the whole range 8..15, which is 8 numbers, and done reaches 8 even though 14 is
    // excluded.
    const GenerationResult result = generateNumbers(f.db(), 1, g, [&](qint64 done, qint64 total) {
        EXPECT_EQ(total, 8);
        lastDone = done;
        return true;
    });
    EXPECT_TRUE(result.error.isEmpty());
    // 8 numbers minus the excluded 14 gives 7 appended, each padded to width 2.
    EXPECT_EQ(result.appended, 7);
    EXPECT_EQ(lastDone, 8);
    EXPECT_EQ(f.numbers(1), (QStringList{QStringLiteral("08"), QStringLiteral("09"), QStringLiteral("10"), QStringLiteral("11"),
                                         QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("15")}));
    EXPECT_EQ(f.numbers(other), QStringList{QStringLiteral("X")});
}

TEST(NumberGenerator, ADuplicateOrACancelLeavesTheListAsItWas)
{
    ListsFixture f;
    const int other = f.addList(QStringLiteral("其他"));
    f.addRecord(other, QStringLiteral("N05"));
    NumberGeneration g = range(1, 9);
    g.prefix = QStringLiteral("n");  // numbers compare without case
    g.width = 2;
    const GenerationResult duplicate = generateNumbers(f.db(), 1, g);
    // "n05" clashes with "N05" in another list, so the check spans lists and ignores case. Nothing
    // at all is appended.
    EXPECT_EQ(duplicate.error, QStringLiteral("抽奖名单已存在记录\"n05\"，不能重复！"));
    EXPECT_EQ(duplicate.appended, 0);
    EXPECT_EQ(f.numbers(1), QStringList());

    g.prefix = QStringLiteral("m");
    // The callback returns false once done reaches 3, which cancels the run and leaves none of the
    // earlier numbers in the list.
    const GenerationResult cancelled = generateNumbers(f.db(), 1, g, [](qint64 done, qint64) { return done < 3; });
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(f.numbers(1), QStringList());
}

} // namespace
