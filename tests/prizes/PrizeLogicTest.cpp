/*
 * Drives the prize-setup helpers through table-driven gtest cases: round plans, row moves, name
 * clashes, repeated designated entries, the prize edit checks, the zone filter checks, and the
 * advanced-list rules with their hex lines. Each table pairs inputs with the exact text, enum or
 * list a helper must return. The loops stream the inputs so a failing row can be told apart. The
 * only shared state is the PrizeChecksTest fixture's temporary folder, and the picture checks look
 * for the picture file it holds.
 */
#include "prizes/PrizeChecks.h"
#include "prizes/PrizeRows.h"
#include "prizes/PrizeRules.h"
#include "prizes/RoundPlan.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Converts to std::string so EXPECT_EQ can compare against the UTF-8 literals and print both sides
// on failure.
std::string s(const QString& text) { return text.toStdString(); }

// roundCount is the number of draws: 10 with 3 each gives 4 (three draws of 3, then 10 - 9 = 1). A
// zero total, a zero each and an each above the total still give 1, while the text becomes empty,
// a prompt or an error.
TEST(RoundPlan, TextAndRoundCountForEveryKindOfPlan)
{
    const struct {
        int total, each, rounds;
        const char* text;
    } cases[] = {
        {0, 3, 1, ""},
        {8, 0, 1, "请填写每次抽取名额(1-8)"},
        {5, 6, 1, "输入错误，每次抽取名额不能大于中奖名额"},
        {5, 5, 1, "该奖项一次全部抽完"},
        {7, 1, 7, "该奖项分成 7 次抽取，每次抽取一个名额"},
        {6, 3, 2, "该奖项分成 2 次抽取，每次抽取3个名额"},
        {5, 3, 2, "该奖项分成 2 次抽取，第一次抽取3个名额 ，第二次抽取2个名额"},
        {10, 3, 4, "该奖项分成 4 次抽取，前 3 次每次抽取3个名额 ，最后一次抽取1个名额"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(s(roundPlanText(c.total, c.each)), c.text) << c.total << "/" << c.each;
        EXPECT_EQ(roundCount(c.total, c.each), c.rounds) << c.total << "/" << c.each;
    }
}

// moveRow takes the source row out and inserts it at the target index: for 1 to 3, removing B
// leaves ACDE and inserting at 3 gives ACDBE. A target past the end, such as 9, changes nothing.
TEST(PrizeRows, DropMovesTheSourceOntoTheTargetBothWays)
{
    const struct {
        int source, target;
        const char* order;
    } cases[] = {
        {4, 0, "EABCD"},   // the last row onto the first: the others shift down by one
        {0, 4, "BCDEA"},
        {1, 3, "ACDBE"},
        {3, 1, "ADBCE"},
        {2, 2, "ABCDE"},
        {0, 9, "ABCDE"},
    };
    for (const auto& c : cases) {
        // Rebuilt for every case because moveRow changes the list in place.
        QList<QChar> rows{'A', 'B', 'C', 'D', 'E'};
        moveRow(rows, c.source, c.target);
        EXPECT_EQ(s(QString(rows.constData(), rows.size())), c.order) << c.source << "->" << c.target;
    }
}

// Names are trimmed and compared without case, but only as whole names: "Golden" does not clash
// with "Gold". The third argument is the index of a name to skip.
TEST(PrizeRows, NamesDifferingOnlyInCaseOrEndBlanksAreTaken)
{
    const QStringList names{QStringLiteral("一等奖"), QStringLiteral("Gold")};
    EXPECT_TRUE(prizeNameTaken(QStringLiteral("gold"), names));
    EXPECT_TRUE(prizeNameTaken(QStringLiteral(" 一等奖 "), names));
    EXPECT_FALSE(prizeNameTaken(QStringLiteral("Golden"), names));
    // In edit mode the row's own name is left out.
    EXPECT_FALSE(prizeNameTaken(QStringLiteral("GOLD"), names, 1));
}

// The part before '=' is compared without case across all prizes and the part after it is ignored,
// so "A1=2" repeats "A1=1". Each occurrence after the first is reported in table order with its
// own spelling. B2, seen once, is not reported.
TEST(PrizeRows, EachRepeatedDesignationIsReportedOncePerOccurrence)
{
    TPrizeTable prizes(3);
    prizes[0].DefaultList = {QStringLiteral("A1=1"), QStringLiteral("B2=1")};
    prizes[1].DefaultList = {QStringLiteral("a1=1"), QStringLiteral("C3=1")};
    prizes[2].DefaultList = {QStringLiteral("A1=2"), QStringLiteral("c3=1")};
    EXPECT_EQ(repeatedDesignations(prizes),
              (QStringList{QStringLiteral("a1"), QStringLiteral("A1"), QStringLiteral("c3")}));
    prizes[2].DefaultList.clear();
    prizes[1].DefaultList = {QStringLiteral("D4=1")};
    EXPECT_TRUE(repeatedDesignations(prizes).isEmpty());
}

// Each test gets a fresh QTemporaryDir, removed with the fixture. folder keeps a trailing slash so
// bare file names can be appended to it.
class PrizeChecksTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString folder;

    void SetUp() override
    {
        folder = dir.path() + QLatin1Char('/');
        QFile picture(folder + QStringLiteral("car.png"));
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
        picture.write("png");
    }

    // Passes every check: the name differs from the one other name, 3 per draw fits the total of
    // 6, car.png exists in the folder, and there are two designated entries.
    PrizeEditValues valid() const
    {
        PrizeEditValues v;
        v.name = QStringLiteral("二等奖");
        v.otherNames = {QStringLiteral("一等奖")};
        v.total = 6;
        v.eachDraw = 3;
        v.picture = QStringLiteral("car.png");
        v.prizeFolder = folder;
        v.designated = {QStringLiteral("N1=1"), QStringLiteral("N2=2")};
        return v;
    }
};

// A copy of valid() gets one change and must produce the expected field, kind and text. The
// unchosen-list case also zeroes the total, so its expected GroupName field shows that the list
// check runs before the total check.
TEST_F(PrizeChecksTest, EachCheckFailsOnItsOwnCaseInOrder)
{
    EXPECT_EQ(checkPrizeEdit(valid()), std::nullopt);
    // The two designated cases are refused alike: five entries against 3 per draw, and three
    // entries against a total of 2 drawn 1 at a time.
    const struct {
        std::function<void(PrizeEditValues&)> change;
        PrizeField field;
        int kind;
        const char* text;
    } cases[] = {
        {[](auto& v) { v.name = QStringLiteral("  "); }, PrizeField::Name, 0, "请填写奖项名称！"},
        {[](auto& v) { v.name = QStringLiteral("一等奖 "); }, PrizeField::Name, 0, "奖项名称已存在，请改用其它名称！"},
        {[](auto& v) { v.listChosen = false; v.total = 0; }, PrizeField::GroupName, 0, "请选择抽奖名单！"},
        {[](auto& v) { v.total = 0; }, PrizeField::Total, 0, "请填写中奖名额！"},
        {[](auto& v) { v.eachDraw = 0; }, PrizeField::EachDraw, 0, "请填写每次抽取名额！"},
        {[](auto& v) { v.eachDraw = 7; }, PrizeField::EachDraw, 2, "每次抽取名额不能大于中奖名额！"},
        {[](auto& v) { v.picture = QStringLiteral("bus.png"); }, PrizeField::Picture, 2, "图片文件\"bus.png\"不存在！"},
        // A name that leads out of the prize folder counts as missing even when the file exists.
        {[&](auto& v) { v.picture = QStringLiteral("../") + QFileInfo(dir.path()).fileName() + QStringLiteral("/car.png"); },
         PrizeField::Picture, 2, nullptr},
        {[](auto& v) { v.designated << QStringLiteral("N3=1") << QStringLiteral("N4=1") << QStringLiteral("N5=1"); },
         PrizeField::DesignatedList, 0, "当前设置的内定名单人数超过中奖名额或每次抽取名额，请核对！"},
        {[](auto& v) { v.total = 2; v.eachDraw = 1; v.designated << QStringLiteral("N3=2"); },
         PrizeField::DesignatedList, 0, "当前设置的内定名单人数超过中奖名额或每次抽取名额，请核对！"},
    };
    for (const auto& c : cases) {
        PrizeEditValues v = valid();
        c.change(v);
        const auto failure = checkPrizeEdit(v);
        // ASSERT stops here before failure-> would read an empty optional. With a null text only
        // field and kind are compared.
        ASSERT_TRUE(failure.has_value()) << (c.text ? c.text : "outside path");
        EXPECT_EQ(failure->field, c.field);
        EXPECT_EQ(failure->kind, c.kind);
        if (c.text)
            EXPECT_EQ(s(failure->text), c.text);
    }
}

TEST(PrizeChecks, BareFileNames)
{
    for (const char* name : {"a.png", "[默认图片].png", "x y.jpg"})
        EXPECT_TRUE(isBareFileName(QString::fromUtf8(name))) << name;
    for (const char* name : {"", ".", "..", "../a.png", "sub/a.png", "C:a.png", "..\\a.png", "/etc/passwd"})
        EXPECT_FALSE(isBareFileName(QString::fromUtf8(name))) << name;
}

// Comparison 0 accepts an empty value, 1 and 2 take a comma list with blanks allowed after a
// comma, and 3 and 5 take one number. A blank value is Incomplete. Stray or other separators, a
// second number, a negative and a 20-digit value are Invalid.
TEST(ZoneFilterDialog, CloseCheckRefusesWhatWouldNotParse)
{
    const struct {
        int comparison;
        const char* value;
        FilterCloseCheck result;
    } cases[] = {
        {0, "", FilterCloseCheck::Accepted},
        {1, "1,2,5", FilterCloseCheck::Accepted},
        {2, "1, 3", FilterCloseCheck::Accepted},
        {3, "4", FilterCloseCheck::Accepted},
        {1, "", FilterCloseCheck::Incomplete},
        {4, "  ", FilterCloseCheck::Incomplete},
        {1, ",1", FilterCloseCheck::Invalid},
        {1, "1,", FilterCloseCheck::Invalid},
        {1, "1;2", FilterCloseCheck::Invalid},
        {3, "1,2", FilterCloseCheck::Invalid},
        {5, "1 2", FilterCloseCheck::Invalid},     // two numbers where one is asked
        {6, "-1", FilterCloseCheck::Invalid},
        {1, "99999999999999999999", FilterCloseCheck::Invalid},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkFilterOnClose(c.comparison, QString::fromUtf8(c.value)), c.result)
            << c.comparison << " '" << c.value << "'";
}

// valueForComparison keeps a value only if it still fits the new comparison: "1,2" is dropped for
// comparison 3 while "12" stays, and comparison 0 clears any value.
TEST(ZoneFilterDialog, WordsAndValueKeptOnAnotherComparison)
{
    EXPECT_EQ(s(filterWords(2, QStringLiteral("1,3"))), "区号≠1,3");
    EXPECT_EQ(s(filterWords(6, QStringLiteral("9"))), "区号≤9");
    EXPECT_EQ(s(filterWords(0, QStringLiteral("9"))), "");
    EXPECT_EQ(s(valueForComparison(3, QStringLiteral("1,2"))), "");
    EXPECT_EQ(s(valueForComparison(3, QStringLiteral("12"))), "12");
    EXPECT_EQ(s(valueForComparison(2, QStringLiteral("1,2"))), "1,2");
    EXPECT_EQ(s(valueForComparison(0, QStringLiteral("1"))), "");
}

// Refused are an empty number, one holding '=', one not among the candidates, one already
// designated (matched without case, so "n001" hits "N001"), and one already excluded.
TEST(AdvancedLists, EntryChecksInOrder)
{
    const QList<DesignatedEntry> designated{{QStringLiteral("N001"), 1}};
    const QStringList excluded{QStringLiteral("N002")};
    const QString w = QStringLiteral("内定中奖者");
    const struct {
        const char* number;
        bool candidate;
        const char* refusal;
    } cases[] = {
        {"", true, "请填写内定中奖者或选择导入文件！"},
        {"A=1", true, "\"A=1\"含有\"=\"，不能加入名单！"},
        {"X9", false, "\"X9\"不在抽奖名单中！"},
        {"n001", true, "内定名单中已存在“n001”，不能重复设置！"},
        {"N002", true, "排除名单中已存在“N002”，不能重复设置！"},
        {"N003", true, nullptr},
    };
    for (const auto& c : cases) {
        const auto r = entryRefusal(QString::fromUtf8(c.number), w, c.candidate, designated, excluded);
        if (c.refusal)
            EXPECT_EQ(s(r.value_or(QStringLiteral("<accepted>"))), c.refusal);
        else
            EXPECT_FALSE(r.has_value()) << s(*r);
    }
    EXPECT_EQ(s(listCaption(w, 0)), "内定中奖者");
    EXPECT_EQ(s(listCaption(w, 3)), "内定中奖者 （共3条记录）");
}

// The one rule gives zone 2 a quota of 2 in round 1, with 3 allowed per draw. With one round a
// repeated zone is refused outright; with more, only in the same round. Quotas add up per round:
// zone 3 asking 2 in round 1 gives 2 + 2 = 4 > 3 and is refused, while asking 1 gives 3 and
// passes.
TEST(AdvancedLists, QuotaRuleChecksInOrder)
{
    const QList<TDistributeRule> rules{{2, 2, 1}};
    const struct {
        const char* zone;
        int quota, round, rounds;
        std::optional<RuleRefusal> refusal;
    } cases[] = {
        {"", 1, 1, 2, RuleRefusal{RuleField::Zone, 0, QStringLiteral("请填写抽奖名单\"区号\"！")}},
        {"2", 1, 1, 1, RuleRefusal{RuleField::Zone, 0, QStringLiteral("当前已存在( 区号=2 )的记录，不能重复设置！")}},
        {"2", 1, 1, 2,
         RuleRefusal{RuleField::Zone, 0, QStringLiteral("当前已存在( 区号=2 ) 并且 ( 抽奖批次=1 ) 的记录，不能重复设置！")}},
        {"3", 0, 1, 2, RuleRefusal{RuleField::Quota, 0, QStringLiteral("中奖名额必须大于 \"0\"")}},
        {"3", 2, 1, 2,
         RuleRefusal{RuleField::Quota, 2,
                     QStringLiteral("每批次分配的\"中奖名额\"总数不能超过\"每次抽取名额\"！\r(当前奖项已设置每次抽3个名额)")}},
        {"3", 2, 1, 1,
         RuleRefusal{RuleField::Quota, 2,
                     QStringLiteral("当前奖项分配的\"中奖名额\"总数不能超过\"每次抽取名额\"！\r(当前奖项已设置每次抽3个名额)")}},
        {"3", 1, 1, 2, std::nullopt},
        {"2", 3, 2, 2, std::nullopt},
        // A round beyond four hex digits cannot be stored exactly.
        {"2", 1, 70000, 100000, RuleRefusal{RuleField::Round, 2, QStringLiteral("抽奖批次只能填写(1-65535)")}},
    };
    for (const auto& c : cases) {
        const auto r = ruleRefusal(rules, QString::fromUtf8(c.zone), c.quota, c.round, c.rounds, 3);
        // Presence is compared first; field, kind and text only when both sides refused.
        EXPECT_EQ(r.has_value(), c.refusal.has_value()) << c.zone << "/" << c.quota << "/" << c.round;
        if (r && c.refusal) {
            EXPECT_EQ(r->field, c.refusal->field);
            EXPECT_EQ(r->kind, c.refusal->kind);
            EXPECT_EQ(s(r->text), s(c.refusal->text));
        }
    }
    EXPECT_EQ(s(ruleRoundHint(100000)), "指定“区号”在第几轮抽奖时中奖，可填写(1-65535)");
}

// Each line is sixteen hex digits, eight then four then four in TDistributeRule's field order,
// zero-padded upper case. A short line or a non-hex line is returned in unreadable, and the empty
// line is skipped without being reported.
TEST(AdvancedLists, LinesRoundTripAndUnreadableRulesAreNamed)
{
    QStringList unreadable;
    const auto rules = rulesOfLines({QStringLiteral("0000000200030001"), QStringLiteral("00000002"),
                                     QStringLiteral("ZZZZZZZZ00030001"), QString()},
                                    &unreadable);
    EXPECT_EQ(rules, (QList<TDistributeRule>{{2, 3, 1}}));
    EXPECT_EQ(unreadable, (QStringList{QStringLiteral("00000002"), QStringLiteral("ZZZZZZZZ00030001")}));
    EXPECT_EQ(linesOfRules({{2, 3, 1}, {0xA, 1, 0xFFFF}}),
              (QStringList{QStringLiteral("0000000200030001"), QStringLiteral("0000000A0001FFFF")}));
    // designatedEntries drops "=1", whose number is empty, so the lines come back without it.
    EXPECT_EQ(designatedLines(designatedEntries({QStringLiteral("N1=2"), QStringLiteral("=1"), QStringLiteral("N2=1")})),
              (QStringList{QStringLiteral("N1=2"), QStringLiteral("N2=1")}));
    EXPECT_EQ(advancedCloseRefusal(true, true).value_or(QString()),
              QStringLiteral("如果设置了\"内定名单\"，不能同时设置\"分配中奖名额\"！"));
    EXPECT_FALSE(advancedCloseRefusal(true, false).has_value());
}

} // namespace
