#include "lists/ListClear.h"
#include "lists/ListLocate.h"
#include "lists/ListRows.h"
#include "lists/PhotoFiles.h"
#include "lists/ZoneNumbers.h"

#include "ListsTestSupport.h"

namespace {

// A list whose IDs have gaps: rows 1..6 are the records b, d, f, h, j, l of IDs 2, 4, ...
struct GappedList : ListsFixture {
    int other = 0;
    GappedList()
    {
        other = addList(QStringLiteral("其他"));
        for (char c = 'a'; c <= 'l'; ++c)
            addRecord((c - 'a') % 2 ? 1 : other, QString(QLatin1Char(c)), QStringLiteral("memo ") + QLatin1Char(c));
    }
};

TEST(ListTools, ZoneRangesFollowRowsNotIds)
{
    const struct {
        qint64 start, end;
        std::optional<int> zone;
        qint64 changed;
        QStringList zones;  // of rows 1..6
    } cases[] = {
        {3, 5, 7, 3, {"-", "-", "7", "7", "7", "-"}},
        {1, 6, 0, 6, {"0", "0", "0", "0", "0", "0"}},
        {5, 99, 2, 2, {"-", "-", "-", "-", "2", "2"}},   // the end clamps to the list
        {4, 4, std::nullopt, 1, {"9", "9", "9", "-", "9", "9"}},
    };
    for (const auto& c : cases) {
        GappedList f;
        if (!c.zone)
            ZoneNumbers::setZones(f.db(), 1, 1, 6, 9);
        EXPECT_EQ(ZoneNumbers::setZones(f.db(), 1, c.start, c.end, c.zone), c.changed);
        QStringList zones;
        for (const QString& r : f.rows(1))
            zones << r.section(QLatin1Char('|'), 2);
        EXPECT_EQ(zones, c.zones) << c.start << '-' << c.end;
        for (const QString& r : f.rows(f.other))
            EXPECT_TRUE(r.endsWith(QStringLiteral("|-"))) << "another list was touched";
    }
    EXPECT_EQ(ZoneNumbers::check(5, 4), QStringLiteral("起始行不能大于结束行！"));
    EXPECT_EQ(ZoneNumbers::check(4, 4), QString());
}

TEST(ListTools, LocateFindsNumberFirstThenMemo)
{
    GappedList f;
    f.addRecord(1, QStringLiteral("Zed"), QStringLiteral("has h in memo"));
    const struct {
        const char* text;
        qint64 row;  // 0: not found
    } cases[] = {
        {"h", 4},        // the number "h"; the memo "memo h" is its own
        {"memo d", 2},   // only in a memo
        {"Zed", 7}, {"zed", 0},  // case-sensitive
        {"b", 1}, {"nothing", 0}, {"", 0},
        {"memo a", 0},   // lives in the other list only
    };
    for (const auto& c : cases) {
        const auto found = ListLocate::locate(f.db(), 1, QString::fromUtf8(c.text));
        EXPECT_EQ(found ? found->row : 0, c.row) << c.text;
        if (found)
            EXPECT_EQ(ListRows::idOfRow(f.db(), 1, found->row), found->id);
    }
}

// Photo files in a photo folder, named by records of two lists.
struct PhotoList : ListsFixture {
    QString photos;
    int other = 0;
    PhotoList()
    {
        photos = path(QStringLiteral("Photo/"));
        QDir().mkpath(photos);
        other = addList(QStringLiteral("其他"));
        for (const char* name : {"1.jpg", "2.jpg", "3.jpg", "shared.jpg"})
            writeFile(QStringLiteral("Photo/") + QLatin1String(name), "img");
        writeFile(QStringLiteral("outside.txt"), "not a photo");
        addRecord(1, QStringLiteral("r1"), {}, QStringLiteral("1.jpg"));
        addRecord(1, QStringLiteral("r2"));                                    // no photo
        addRecord(1, QStringLiteral("r3"), {}, QStringLiteral("C:\\old\\3.jpg"));  // a path: its name counts
        addRecord(1, QStringLiteral("r4"), {}, QStringLiteral("shared.jpg"));
        addRecord(other, QStringLiteral("o1"), {}, QStringLiteral("SHARED.jpg"));
        addRecord(1, QStringLiteral("r5"), {}, QStringLiteral("../outside.txt"));  // never outside the folder
    }
    QStringList files() const { return QDir(photos).entryList(QDir::Files, QDir::Name); }
};

TEST(ListTools, ClearDeletesRowsAndTheirUnsharedPhotos)
{
    const struct {
        const char* what;
        ListClear::Request request;
        QStringList numbers;
        QStringList files;
    } cases[] = {
        // 2.jpg belongs to no record and stays; shared.jpg is still named by another list.
        {"all", {1, true, 0, 0}, {}, {"2.jpg", "shared.jpg"}},
        // The range starts at a row without a photo: the photos of the range go all the same.
        {"rows 2 to 4", {1, false, 2, 4}, {"r1", "r5"}, {"1.jpg", "2.jpg", "shared.jpg"}},
        {"row 1", {1, false, 1, 1}, {"r2", "r3", "r4", "r5"}, {"2.jpg", "3.jpg", "shared.jpg"}},
    };
    for (const auto& c : cases) {
        PhotoList f;
        const ListClear::Outcome outcome = ListClear::clearRecords(f.database, c.request, f.photos);
        EXPECT_EQ(f.numbers(1), c.numbers) << c.what;
        EXPECT_EQ(f.numbers(f.other), QStringList{QStringLiteral("o1")}) << c.what;
        EXPECT_EQ(f.files(), c.files) << c.what;
        EXPECT_EQ(outcome.deleted, 5 - c.numbers.size()) << c.what;
        EXPECT_TRUE(outcome.compactError.isEmpty()) << c.what;
        EXPECT_TRUE(QFile::exists(f.path(QStringLiteral("outside.txt")))) << c.what;
    }
    EXPECT_EQ(ListClear::check({1, false, 5, 4}), QStringLiteral("起始行不能大于结束行！"));
}

TEST(ListTools, ClearingTheOnlyListEmptiesTheTable)
{
    ListsFixture f;
    f.addRecord(1, QStringLiteral("a"));
    f.addRecord(7, QStringLiteral("orphan"));  // a record of a list that is gone
    ListClear::clearRecords(f.database, {1, true, 0, 0}, f.path(QStringLiteral("Photo/")));
    Statement count = f.db().prepare(QStringLiteral("SELECT count(*) FROM Users"));
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.columnInt64(0), 0);
}

TEST(ListTools, DroppingDesignationsEmptiesEveryPrizeAndTheIndex)
{
    TPrizeTable prizes(2);
    QStringList index{QStringLiteral("001=1")};
    EXPECT_FALSE(ListClear::dropDesignations(prizes, index));
    EXPECT_EQ(index.size(), 1);  // nothing designated: nothing touched
    prizes[0].ExcludeList = {QStringLiteral("009=0")};
    prizes[1].DefaultList = {QStringLiteral("001=1")};
    EXPECT_TRUE(ListClear::dropDesignations(prizes, index));
    EXPECT_TRUE(prizes[0].ExcludeList.isEmpty());
    EXPECT_TRUE(prizes[1].DefaultList.isEmpty());
    EXPECT_TRUE(index.isEmpty());
}

TEST(ListTools, PhotoNamesStayInsideTheirFolder)
{
    const struct {
        const char* stored;
        const char* path;
    } cases[] = {
        {"a.jpg", "/p/a.jpg"}, {"C:\\x\\b.png", "/p/b.png"}, {"../../etc/passwd", "/p/passwd"},
        {"..", ""}, {".", ""}, {"", ""}, {"dir/", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PhotoFiles::pathIn(QStringLiteral("/p"), QString::fromUtf8(c.stored)), QString::fromUtf8(c.path)) << c.stored;
}

} // namespace
