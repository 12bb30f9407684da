// Where the shown entries come from: the candidate query, the walk over the set, the
// lock-key condition and the prepared outcomes placed at the stop.

#include "DrawTestSupport.h"

#include "core/PrizeLines.h"
#include "draw/CandidateQuery.h"
#include "draw/CandidateWalk.h"
#include "draw/DesignationCondition.h"
#include "draw/NumberLookup.h"
#include "draw/PreparedOutcomes.h"
#include "draw/ZoneFilter.h"

#include <algorithm>

namespace {

QStringList numbersOf(const CandidateRows& rows)
{
    // Numbers in row order, so query results compare as plain lists.
    QStringList numbers;
    for (int i = 0; i < rows.size(); ++i)
        numbers << rows.number(i);
    return numbers;
}

// The set's numbers in its random order.
QStringList orderOf(const CandidateSet& set)
{
    // at(i) follows the shuffled order that open drew, not the order the rows were given.
    QStringList numbers;
    for (int i = 0; i < set.size(); ++i)
        numbers << set.at(i).number;
    return numbers;
}

CandidateRows rowsNamed(const QStringList& numbers)
{
    // Ids run from 1 in list order. Each photo name is the number plus ".png", which the walk test
    // checks against the photo folder.
    CandidateRows rows;
    qint64 id = 1;
    for (const QString& n : numbers)
        rows.append({id++, n, n + QStringLiteral(".png")});
    return rows;
}

QStringList shown(const FakeDisplay& display)
{
    return display.texts();
}

} // namespace

TEST(ZoneFilter, ValuesParseIntoWholeNumbersOrLeaveTheFilterOut)
{
    struct Case {
        int op;
        QString value, sql;
    };
    // Op 0 adds no filter, 1 is IN, 2 is NOT IN that also keeps rows with no zone, and 3 to 6 are
    // comparisons. Spaces and a trailing comma are accepted. A list given to a single comparison,
    // extra SQL text, hex, an empty value or op 7 all give an empty condition, which leaves the
    // filter out.
    const Case cases[] = {
        {0, QStringLiteral("3"), QString()},
        {1, QStringLiteral("1, 2,3"), QStringLiteral("AND ZoneNo IN (1,2,3)")},
        {1, QStringLiteral("4,"), QStringLiteral("AND ZoneNo IN (4)")},
        {2, QStringLiteral("-5"), QStringLiteral("AND (ZoneNo NOT IN (-5) OR ZoneNo IS NULL)")},
        {3, QStringLiteral(" 7 "), QStringLiteral("AND ZoneNo > 7")},
        {4, QStringLiteral("7"), QStringLiteral("AND ZoneNo >= 7")},
        {5, QStringLiteral("7"), QStringLiteral("AND ZoneNo < 7")},
        {6, QStringLiteral("7"), QStringLiteral("AND ZoneNo <= 7")},
        {3, QStringLiteral("1,2"), QString()},
        {1, QStringLiteral("1) OR (1=1"), QString()},
        {1, QStringLiteral("0x10"), QString()},
        {4, QString(), QString()},
        {7, QStringLiteral("1"), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZoneFilter::sqlCondition(c.op, c.value), c.sql) << c.op << " " << c.value.toStdString();
}

class CandidateQueryTest : public DrawFixture {};

TEST_F(CandidateQueryTest, ListZoneFilterAndEachWinningOnce)
{
    addUsers(3, 1, 1, QStringLiteral("A"));   // A001..A003, zone 1
    addUsers(2, 1, 2, QStringLiteral("B"));   // zone 2
    addUsers(2, 1, std::nullopt, QStringLiteral("N"));   // no zone
    addUsers(2, 2, 1, QStringLiteral("G"));   // list 2
    // An invalid winner row with lower-case a002 still removes A002 when each may win once: the
    // first case lacks A002, the second includes it.
    db().exec(QStringLiteral("INSERT INTO Winners (PrizeID, Prize, Number, BatchNo, Invalid) VALUES (0, 'x', 'a002', 1, 1)"));

    struct Case {
        int group, op;
        QString value;
        bool eachOnce;
        QStringList expected;
    };
    // Group 0 takes every list. Op 2 with zone 1 keeps the rows with no zone. Op 3 with 1 drops
    // the no-zone rows and zone 1, leaving B001 and B002. A value with trailing text is not
    // parsed, so list 1 returns unfiltered. List 3 has no users.
    const Case cases[] = {
        {0, 0, {}, true, {"A001", "A003", "B001", "B002", "N001", "N002", "G001", "G002"}},
        {0, 0, {}, false, {"A001", "A002", "A003", "B001", "B002", "N001", "N002", "G001", "G002"}},
        {1, 1, QStringLiteral("1"), true, {"A001", "A003"}},
        {1, 2, QStringLiteral("1"), true, {"B001", "B002", "N001", "N002"}},
        {0, 3, QStringLiteral("1"), true, {"B001", "B002"}},
        {1, 1, QStringLiteral("2;DROP TABLE Users"), true, {"A001", "A003", "B001", "B002", "N001", "N002"}},
        {3, 0, {}, true, {}},
    };
    for (const Case& c : cases) {
        TPrize prize;
        prize.Group_ID = c.group;
        prize.FilterComp = static_cast<quint8>(c.op);
        prize.FilterValue = c.value;
        EXPECT_EQ(numbersOf(CandidateQuery::loadCandidates(db(), prize, c.eachOnce)), c.expected)
            << c.group << "/" << c.op << "/" << c.value.toStdString();
    }

    TPrize prize;
    prize.Group_ID = 1;
    prize.FilterComp = 3;   // the zone filter does not apply to a rule's zone
    prize.FilterValue = QStringLiteral("5");
    // loadZone takes zone 1 of list 1 directly. A zone filter of "> 5" would otherwise have
    // removed every zone-1 row.
    EXPECT_EQ(numbersOf(CandidateQuery::loadZone(db(), prize, true, 1)), (QStringList{"A001", "A003"}));
}

TEST(CandidateWalk, CursorMovesOnBetweenRefreshesAndWraps)
{
    SeededRandomSource random(7);
    CandidateSet set;
    set.open(rowsNamed({"a", "b", "c", "d", "e"}), 0, random);
    const QStringList order = orderOf(set);
    FakeDisplay display;

    // fill returns how many entries it put on the display.
    ASSERT_EQ(CandidateWalk::fill(set, 2, display, nullptr), 2);
    EXPECT_EQ(shown(display), order.mid(0, 2));
    display.Clear();
    CandidateWalk::fill(set, 2, display, nullptr);
    EXPECT_EQ(shown(display), order.mid(2, 2));
    display.Clear();
    CandidateWalk::fill(set, 2, display, nullptr);
    // The cursor carries over between fills: with five rows and two per fill, the third fill shows
    // position 4 and then wraps to 0.
    EXPECT_EQ(shown(display), (QStringList{order[4], order[0]}));
    // The image path is the photo folder followed by the row's photo name.
    EXPECT_EQ(display.ImageFile(0), appFolders().photoFolder() + order[4] + QStringLiteral(".png"));
}

TEST(CandidateWalk, ExcludedAndDesignatedNumbersAreLeftOut)
{
    SeededRandomSource random(11);
    CandidateSet set;
    set.open(rowsNamed({"a", "b", "c", "d"}), 0, random);
    FakeDisplay display;
    // Exclusion ignores case: "B=0" keeps "b" off. "zz" is not in the set and has no effect.
    const NumberLookup excluded(QStringList{QStringLiteral("B=0")});
    const NumberLookup designated(QStringList{QStringLiteral("c=1"), QStringLiteral("zz=2")});
    const WalkExclusions lists{excluded, designated};

    CandidateWalk::fill(set, 2, display, &lists);
    EXPECT_EQ(display.Count(), 2);
    EXPECT_FALSE(display.ContainsText(QStringLiteral("b")));
    EXPECT_FALSE(display.ContainsText(QStringLiteral("c")));

    // A set no larger than the round shows its designated numbers too.
    display.Clear();
    // Asking for four from a set of four, with b excluded, gives three entries, and the designated
    // c is now among them.
    CandidateWalk::fill(set, 4, display, &lists);
    EXPECT_EQ(display.Count(), 3);
    EXPECT_TRUE(display.ContainsText(QStringLiteral("c")));

    // Every row excluded: one pass, nothing shown.
    const NumberLookup all(QStringList{"a", "b", "c", "d"});
    const NumberLookup none;
    const WalkExclusions everyone{all, none};
    display.Clear();
    // With every row excluded, fill stops after one pass over the set and returns 0 instead of
    // looping.
    EXPECT_EQ(CandidateWalk::fill(set, 2, display, &everyone), 0);
}

TEST(CandidateSet, ReopeningDrawsANewOrder)
{
    SeededRandomSource random(3);
    QStringList numbers;
    for (int i = 0; i < 30; ++i)
        numbers << QString::number(i);
    CandidateSet set;
    set.open(rowsNamed(numbers), 4, random);
    const QStringList first = orderOf(set);
    EXPECT_EQ(set.prizeIndex(), 4);
    set.open(rowsNamed(numbers), 4, random);
    // Reopening with the same source draws a new order. The sort then checks that the first order
    // holds each row exactly once.
    EXPECT_NE(orderOf(set), first);
    QStringList sorted = first;
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    EXPECT_EQ(sorted, numbers) << "a permutation of the rows";
    set.close();
    EXPECT_FALSE(set.isOpen());
    // close also resets the prize index to -1.
    EXPECT_EQ(set.prizeIndex(), -1);
}

TEST(DesignationCondition, LockKeysBySwitchMode)
{
    FakeKeyboardState keys;
    // Expected answer per mode 0..7 with every lock key off, then with every one on.
    const bool allOff[] = {true, false, true, false, true, false, true, true};
    const bool allOn[] = {true, true, false, true, false, true, false, true};
    for (int mode = 0; mode < 8; ++mode)
        EXPECT_EQ(designationConditionHolds(mode, keys), allOff[mode]) << mode;
    keys.set(LockKey::Caps, true);
    keys.set(LockKey::Num, true);
    keys.set(LockKey::Scroll, true);
    for (int mode = 0; mode < 8; ++mode)
        EXPECT_EQ(designationConditionHolds(mode, keys), allOn[mode]) << mode;
    // With only Num switched off, mode 3 stops holding while mode 5 still holds.
    keys.set(LockKey::Num, false);
    EXPECT_FALSE(designationConditionHolds(3, keys));
    EXPECT_TRUE(designationConditionHolds(5, keys));
}

TEST(PreparedOutcomes, DesignationIndexTakesPhotosOfCandidatesOnly)
{
    SeededRandomSource random(1);
    CandidateSet set;
    set.open(rowsNamed({"a", "b"}), 0, random);
    // Every line whose key is in the set has its value replaced by the photo path, including the
    // repeated "a=2". "x" is not in the set, and upper-case "A" is not matched here, so both lines
    // are left as they were.
    QStringList index{QStringLiteral("a=1"), QStringLiteral("x=2"), QStringLiteral("A=3"), QStringLiteral("a=2")};
    const auto photos = PreparedOutcomes::refreshDesignationIndex(index, set);
    const QString photo = appFolders().photoFolder() + QStringLiteral("a.png");
    EXPECT_EQ(index, (QStringList{QStringLiteral("a=") + photo, QStringLiteral("x=2"), QStringLiteral("A=3"),
                                  QStringLiteral("a=") + photo}));
    // The returned map gives number to photo, and only for numbers found in the set.
    EXPECT_EQ(photos.value(QStringLiteral("a")), photo);
    EXPECT_FALSE(photos.contains(QStringLiteral("x")));
}

TEST(PreparedOutcomes, PlacementPutsPicksLastAndDesignatedFirst)
{
    FakeDisplay display;
    for (const char* n : {"a", "b", "c", "d", "e"})
        display.Add(QString::fromLatin1(n), QString());
    // Pick lines are number=photo, designated lines are number=round.
    const QStringList picks{QStringLiteral("b=pb"), QStringLiteral("z=pz")};
    const QStringList designated{QStringLiteral("d1=2"), QStringLiteral("c=1"), QStringLiteral("d2=1"),
                                 QStringLiteral("bad=x"), QStringLiteral("d3=1")};
    const QHash<QString, QString> photos{{QStringLiteral("d2"), QStringLiteral("p2")}};
    // Fields in order: picks, designated, photos, round 1, not an added draw.
    const PreparedOutcomes::Placement placement{picks, designated, photos, 1, false};

    EXPECT_TRUE(PreparedOutcomes::place(display, placement, [] { return true; }));
    // b moved to the last position, z overwrote the one before; d1 is for round 2, c
    // is already shown, the bad line is never due.
    EXPECT_EQ(shown(display), (QStringList{"d2", "d3", "c", "z", "b"}));
    EXPECT_EQ(display.ImageFile(0), QStringLiteral("p2"));
    EXPECT_EQ(display.ImageFile(1), QString());
    EXPECT_EQ(display.ImageFile(3), QStringLiteral("pz"));
}

// Participant numbers are one person whatever their letter case (the database and the
// walk compare without case): a prepared number shown in another case is not placed a
// second time, so no one is recorded twice in a round.
TEST(PreparedOutcomes, ANumberShownInAnotherCaseIsNotPlacedAgain)
{
    struct Case {
        const char* what;
        QStringList before, picks, designated, after;
    };
    const Case cases[] = {
        {"designated, shown elsewhere", {"B02", "A01", "C03"}, {}, {"a01=1"}, {"B02", "A01", "C03"}},
        {"designated twice in two cases", {"B02", "C03", "D04"}, {}, {"a01=1", "A01=1"}, {"a01", "C03", "D04"}},
        {"pick, shown elsewhere", {"B02", "A01", "C03"}, {"b02=pb"}, {}, {"C03", "A01", "B02"}},
        {"pick then designated", {"B02", "C03", "D04"}, {"a01=pa"}, {"A01=1"}, {"B02", "C03", "a01"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeDisplay display;
        for (const QString& n : c.before)
            display.Add(n, QString());
        const QHash<QString, QString> photos;
        EXPECT_TRUE(PreparedOutcomes::place(display, {c.picks, c.designated, photos, 1, false}, [] { return true; }));
        EXPECT_EQ(shown(display), c.after);
    }
}

TEST(PreparedOutcomes, NothingIsPlacedWithoutTheConditionForAddedDrawsOrOnAnEmptyDisplay)
{
    const QStringList picks{QStringLiteral("z=pz")};
    const QStringList designated{QStringLiteral("y=1")};
    const QHash<QString, QString> photos;
    FakeDisplay display;
    display.Add(QStringLiteral("a"), QString());

    // Placement returns false and changes nothing when the condition fails or when the draw is an
    // added one.
    EXPECT_FALSE(PreparedOutcomes::place(display, {picks, designated, photos, 1, false}, [] { return false; }));
    EXPECT_FALSE(PreparedOutcomes::place(display, {picks, designated, photos, 1, true}, [] { return true; }));
    EXPECT_EQ(shown(display), QStringList{"a"});

    // The condition is asked again before the designated numbers.
    int asked = 0;
    // The condition is asked once before the picks (true) and again before the designated numbers
    // (false), so only z is placed, over the single slot.
    EXPECT_TRUE(PreparedOutcomes::place(display, {picks, designated, photos, 1, false}, [&] { return ++asked == 1; }));
    EXPECT_EQ(shown(display), QStringList{"z"});

    FakeDisplay empty;
    // An empty display has no slot to place into, so place returns false.
    EXPECT_FALSE(PreparedOutcomes::place(empty, {picks, designated, photos, 1, false}, [] { return true; }));
    EXPECT_EQ(empty.Count(), 0);
}

TEST(PreparedOutcomes, DistributionPicksFollowRoundCountExclusionAndUnion)
{
    SeededRandomSource random(5);
    // Each zone has four rows with ids zone × 100 + i and numbers such as Z3-2.
    const auto zoneRows = [](qint64 zone) {
        CandidateRows rows;
        for (int i = 1; i <= 4; ++i)
            rows.append({zone * 100 + i, QStringLiteral("Z%1-%2").arg(zone).arg(i), QString()});
        return rows;
    };
    // Read as zone, count, round, matching the comments here: zone 3 takes 9 in round 1, zone 5
    // takes 1 in round 1, zone 3 takes 4 in round 1, and zone 3 takes 2 only in round 2.
    const std::vector<TDistributeRule> rules{{3, 2, 2}, {3, 9, 1}, {5, 1, 1}, {3, 4, 1}};
    // The exclusion ignores case, so "z3-1" removes Z3-1 and leaves three zone-3 rows.
    const QStringList excluded{QStringLiteral("z3-1=0")};

    EXPECT_EQ(PreparedOutcomes::drawDistributionPicks({{3, 2, 2}}, 1, zoneRows, {}, random), QStringList())
        << "a rule for round 2 does nothing in round 1";

    const QStringList picks = PreparedOutcomes::drawDistributionPicks(rules, 1, zoneRows, excluded, random);
    QStringList numbers;
    for (const QString& p : picks)
        numbers << prizeLineKey(p);
    // Zone 3 has three rows left after the exclusion, all taken by the first rule of
    // round 1; the second zone-3 rule adds nothing new; zone 5 gives one.
    ASSERT_EQ(numbers.size(), 4);
    // The zone-3 picks come first, then the zone-5 one.
    EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.begin() + 3),
              (QSet<QString>{"Z3-2", "Z3-3", "Z3-4"}));
    EXPECT_TRUE(numbers[3].startsWith(QStringLiteral("Z5-")));
}
