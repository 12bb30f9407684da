#include "db/DrawDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QStringList columns(Database& db, const QString& table)
{
    Statement s = db.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?1)"));
    s.bind(1, table);
    QStringList names;
    while (s.step())
        names.append(s.columnText(0));
    return names;
}

// Runs sql and turns each result row into one string, with fields joined by '|'. For example, the
// row (7, 'x', NULL) becomes "7|x|null".
QStringList rows(Database& db, const QString& sql)
{
    Statement s = db.prepare(sql);
    QStringList out;
    while (s.step()) {
        QStringList fields;
        for (int i = 0; i < s.columnCount(); ++i)
            fields.append(s.isNull(i) ? QStringLiteral("null") : s.columnText(i));
        out.append(fields.join('|'));
    }
    return out;
}

// Gives an empty array when the file cannot be opened, so an unreadable file never equals
// non-empty expected content.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A file of an earlier program version: no PrizeName, BatchNo, Receive or ZoneNo.
void makeOlderFile(const QString& path, const QString& extraWinnerColumn = {})
{
    // Writes the old layout straight through Database, so no DrawDatabase upgrade runs on it.
    // extraWinnerColumn is spliced before the closing parenthesis of winners and must begin with a
    // comma. The tables are named in lower case, which later lookups reach as Users and Winners
    // because SQLite table names ignore case.
    Database old(path);
    old.exec(QStringLiteral(
        "CREATE TABLE users (ID INTEGER PRIMARY KEY AUTOINCREMENT, Number TEXT, Memo TEXT, "
        "ImageFile TEXT, Group_ID INTEGER);"
        "CREATE TABLE [Group] (Group_ID INTEGER PRIMARY KEY AUTOINCREMENT, GroupName TEXT);"
        "CREATE TABLE winners (ID INTEGER PRIMARY KEY AUTOINCREMENT, PrizeID INTEGER, Prize TEXT, "
        "Added INTEGER NOT NULL DEFAULT 0, DateTime DATETIME, Number TEXT, "
        "Invalid INTEGER NOT NULL DEFAULT 0") + extraWinnerColumn + QStringLiteral(");"
        "INSERT INTO users (Number, Group_ID) VALUES ('A001', 7), ('A002', 7);"
        "INSERT INTO [Group] VALUES (7, '员工');"
        "INSERT INTO winners (PrizeID, Prize, Added, DateTime, Number, Invalid) "
        "VALUES (0, '一等奖', 0, '2020-01-01 10:00:00', 'A001', 1);"));
}

// Expected columns of a freshly created file, in creation order; an upgraded file differs in order
// (see the older-file test).
const QStringList kUserColumns = {"ID", "Number", "Memo", "ImageFile", "Group_ID", "ZoneNo"};
const QStringList kGroupColumns = {"Group_ID", "GroupName"};
const QStringList kWinnerColumns = {"ID",       "PrizeID", "Prize",   "PrizeName", "Added",
                                    "DateTime", "Number",  "BatchNo", "Invalid",   "Receive"};

class DrawDatabaseTest : public ::testing::Test {
protected:
    // Only a path: the Data folder is not made here. The fresh-file tests rely on open creating
    // it, while the upgrade tests call mkpath first because makeOlderFile does not.
    QString file() const { return m_dir.filePath(QStringLiteral("Data/Sortidata.db")); }

    // Declared before m_draw, so m_draw is destroyed first and its file is released before the
    // temporary directory is removed.
    QTemporaryDir m_dir;
    DrawDatabase m_draw;
};

} // namespace

TEST_F(DrawDatabaseTest, AFreshFileGetsTheSchemaAndTheDefaultList)
{
    m_draw.open(file());  // the data folder does not exist yet either
    ASSERT_TRUE(m_draw.isOpen());
    Database& db = m_draw.connection();

    EXPECT_EQ(columns(db, "Users"), kUserColumns);
    EXPECT_EQ(columns(db, "Group"), kGroupColumns);
    EXPECT_EQ(columns(db, "Winners"), kWinnerColumns);
    EXPECT_EQ(rows(db, "SELECT Group_ID, GroupName FROM [Group]"), QStringList({"1|默认名单"}));
    // sql IS NOT NULL drops the automatic indexes SQLite makes for UNIQUE and PRIMARY KEY
    // constraints, leaving only the four explicitly created ones.
    EXPECT_EQ(rows(db, "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                       "ORDER BY name"),
              QStringList({"Users_Group_ID", "Users_Number", "Winners_Number",
                           "Winners_PrizeID_BatchNo"}));
    // In delete journal mode no -wal or -shm files are kept beside the data file between
    // transactions.
    EXPECT_EQ(rows(db, "PRAGMA journal_mode"), QStringList({"delete"}));
}

TEST_F(DrawDatabaseTest, ANewWinnerTakesTheDefaultsOfItsYesNoColumns)
{
    m_draw.open(file());
    Database& db = m_draw.connection();
    // Added, Invalid and Receive are not named in the insert. The expected "0|0|0|19" therefore
    // shows that each defaults to 0 and that DateTime holds a 19-character "YYYY-MM-DD HH:MM:SS"
    // text.
    Statement insert = db.prepare(QStringLiteral(
        "INSERT INTO Winners (PrizeID, Prize, PrizeName, DateTime, Number, BatchNo) "
        "VALUES (:PrizeID, :Prize, :PrizeName, datetime('now','localtime'), :Number, :BatchNo)"));
    insert.bind(":PrizeID", 0);
    insert.bind(":Prize", QStringLiteral("一等奖"));
    insert.bind(":PrizeName", QStringLiteral("电视机"));
    insert.bind(":Number", QStringLiteral("A001"));
    insert.bind(":BatchNo", 1);
    insert.run();
    EXPECT_EQ(rows(db, "SELECT Added, Invalid, Receive, length(DateTime) FROM Winners"),
              QStringList({"0|0|0|19"}));
    // Winner numbers and prize names compare without case.
    EXPECT_EQ(rows(db, "SELECT count(*) FROM Winners WHERE Number = 'a001' AND Prize = '一等奖'"),
              QStringList({"1"}));
}

TEST_F(DrawDatabaseTest, NumbersAreUniqueWithoutCase)
{
    m_draw.open(file());
    Statement insert = m_draw.connection().prepare(
        QStringLiteral("INSERT INTO Users (Number, Group_ID) VALUES (?1, 1)"));
    insert.bind(1, QStringLiteral("abc"));
    insert.run();
    // reset is needed before the same statement is bound and run a second time.
    insert.reset();
    insert.bind(1, QStringLiteral("ABC"));
    // "ABC" differs from "abc" only in case, so the uniqueness on Number has to ignore case for
    // run to throw. Afterwards only the first row remains.
    EXPECT_THROW(insert.run(), DbError);
    EXPECT_EQ(rows(m_draw.connection(), "SELECT Number FROM Users"), QStringList({"abc"}));
}

TEST_F(DrawDatabaseTest, AnOlderFileGainsExactlyTheMissingColumnsAndKeepsItsRows)
{
    QDir().mkpath(m_dir.filePath("Data"));
    makeOlderFile(file());
    m_draw.open(file());
    Database& db = m_draw.connection();

    EXPECT_EQ(columns(db, "users"), kUserColumns);
    // The upgrade appends PrizeName, BatchNo and Receive after the old columns. This order differs
    // from kWinnerColumns, where they sit among the others.
    EXPECT_EQ(columns(db, "winners"),
              QStringList({"ID", "PrizeID", "Prize", "Added", "DateTime", "Number", "Invalid",
                           "PrizeName", "BatchNo", "Receive"}));
    // ZoneNo, PrizeName and BatchNo read NULL in rows that existed before the upgrade, while
    // Receive reads 0.
    EXPECT_EQ(rows(db, "SELECT Number, Group_ID, ZoneNo FROM users ORDER BY ID"),
              QStringList({"A001|7|null", "A002|7|null"}));
    EXPECT_EQ(rows(db, "SELECT Prize, Number, Invalid, PrizeName, BatchNo, Receive FROM winners"),
              QStringList({"一等奖|A001|1|null|null|0"}));
    // A list table with rows is left alone, even without a list 1.
    EXPECT_EQ(rows(db, "SELECT Group_ID, GroupName FROM [Group]"), QStringList({"7|员工"}));
}

TEST_F(DrawDatabaseTest, AColumnPresentInAnyCaseIsNotAddedAgain)
{
    QDir().mkpath(m_dir.filePath("Data"));
    // The old table already has batchno in lower case. Column names are compared without case, so
    // BatchNo is not added again and only PrizeName and Receive follow it.
    makeOlderFile(file(), QStringLiteral(", batchno INTEGER"));
    m_draw.open(file());
    EXPECT_EQ(columns(m_draw.connection(), "winners"),
              QStringList({"ID", "PrizeID", "Prize", "Added", "DateTime", "Number", "Invalid",
                           "batchno", "PrizeName", "Receive"}));
}

TEST_F(DrawDatabaseTest, AnOlderFileGainsTheAuditTablesEmpty)
{
    QDir().mkpath(m_dir.filePath("Data"));
    makeOlderFile(file(), QString());
    m_draw.open(file());
    EXPECT_EQ(columns(m_draw.connection(), "AuditLoads"),
              QStringList({"ID", "PrizeID", "Commitment", "Seed", "RowCount", "Snapshot"}));
    EXPECT_EQ(columns(m_draw.connection(), "AuditTrail"), QStringList({"Seq", "Record", "Hash"}));
    // The sum of both counts is 0, so both audit tables were created empty.
    EXPECT_EQ(rows(m_draw.connection(), "SELECT (SELECT count(*) FROM AuditLoads) + (SELECT count(*) FROM AuditTrail)"),
              QStringList({"0"}));
}

TEST_F(DrawDatabaseTest, OpeningAgainChangesNothing)
{
    m_draw.open(file());
    m_draw.connection().exec(QStringLiteral("INSERT INTO Users (Number, Group_ID) VALUES ('x', 1)"));
    m_draw.close();
    EXPECT_FALSE(m_draw.isOpen());
    // reopen uses the path given to the earlier open and must not add a second default list or
    // touch the existing rows and columns.
    m_draw.reopen();
    EXPECT_EQ(rows(m_draw.connection(), "SELECT count(*) FROM [Group]"), QStringList({"1"}));
    EXPECT_EQ(rows(m_draw.connection(), "SELECT Number FROM Users"), QStringList({"x"}));
    EXPECT_EQ(columns(m_draw.connection(), "Winners"), kWinnerColumns);

    // An emptied list table gets its default list back at the next start.
    m_draw.connection().exec(QStringLiteral("DELETE FROM [Group]"));
    // A Group table with no rows gets list 1 back on the next open. An older file whose only list
    // is 7 keeps just that list.
    m_draw.reopen();
    EXPECT_EQ(rows(m_draw.connection(), "SELECT Group_ID, GroupName FROM [Group]"),
              QStringList({"1|默认名单"}));
}

TEST_F(DrawDatabaseTest, AFileThatIsNoDatabaseIsReportedAndLeftUntouched)
{
    QDir().mkpath(m_dir.filePath("Data"));
    // About 1700 bytes of CSV-like text, large enough that a failed open which wrote any header
    // into the file would show up.
    const QByteArray text = QByteArray("Number,Memo\r\nA001,not a database\r\n").repeated(50);
    {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    try {
        m_draw.open(file());
        FAIL() << "a text file was opened as a database";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(file())) << e.what();
    }
    EXPECT_FALSE(m_draw.isOpen());
    // The file must be byte-for-byte unchanged, and no journal or other file may be left beside
    // it.
    EXPECT_EQ(readBytes(file()), text);
    EXPECT_EQ(QDir(m_dir.filePath("Data")).entryList(QDir::Files), QStringList({"Sortidata.db"}));
}

TEST_F(DrawDatabaseTest, AFolderThatCannotBeWrittenIsReported)
{
    // Not even root may create a file here.
    const QString path = QStringLiteral("/proc/self/Sortidata.db");
    // /proc/self is a kernel-provided directory on Linux in which new files cannot be created,
    // whatever the user.
    try {
        m_draw.open(path);
        FAIL() << "opened " << path.toStdString();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(path)) << e.what();
    }
    EXPECT_FALSE(m_draw.isOpen());
    // A DrawDatabase that was never opened has no path, so reopen throws as well.
    EXPECT_THROW(DrawDatabase().reopen(), DbError);
}

TEST_F(DrawDatabaseTest, CompactionShrinksTheFileAndKeepsTheRows)
{
    m_draw.open(file());
    Database& db = m_draw.connection();
    {
        // The 5000 inserts run in one transaction that must be committed before t leaves scope.
        Transaction t = db.transaction();
        Statement insert = db.prepare(
            QStringLiteral("INSERT INTO Users (Number, Memo, Group_ID) VALUES (?1, ?2, 1)"));
        for (int i = 0; i < 5000; ++i) {
            insert.reset();
            insert.bind(1, QStringLiteral("N%1").arg(i));
            insert.bind(2, QString(100, QChar(u'备')));
            insert.run();
        }
        t.commit();
    }
    // Deleting all but the first ten rows leaves mostly free pages; the file keeps its size until
    // compact.
    db.exec(QStringLiteral("DELETE FROM Users WHERE ID > 10"));
    const qint64 before = QFileInfo(file()).size();
    m_draw.compact();
    // After compaction the file must be under a quarter of its earlier size. The 10 surviving
    // rows, with N0 as the smallest Number, must still be there.
    EXPECT_LT(QFileInfo(file()).size(), before / 4);
    EXPECT_EQ(rows(db, "SELECT count(*), min(Number) FROM Users"), QStringList({"10|N0"}));
}
