#include "db/Database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_db.open(m_dir.filePath(QStringLiteral("t.db")));
        m_db.exec(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, N INTEGER, R REAL, "
                                 "S TEXT, U TEXT UNIQUE COLLATE NOCASE)"));
    }

    qint64 count(const QString& table = QStringLiteral("T"))
    {
        Statement s = m_db.prepare(QStringLiteral("SELECT count(*) FROM ") + table);
        // Returns -1 if the query gives no row.
        return s.step() ? s.columnInt64(0) : -1;
    }

    void insertS(const QString& text)
    {
        // A new statement is prepared on each call, so inserting between other steps never
        // disturbs a statement under test.
        Statement s = m_db.prepare(QStringLiteral("INSERT INTO T (S) VALUES (?1)"));
        s.bind(1, text);
        s.run();
    }

    QTemporaryDir m_dir;
    Database m_db;
};

} // namespace

TEST_F(DatabaseTest, OpensWithTheSharedSettings)
{
    // synchronous 2 is FULL, and foreign key enforcement is off.
    const std::pair<const char*, qint64> intPragmas[] = {{"synchronous", 2}, {"foreign_keys", 0}};
    for (const auto& [pragma, value] : intPragmas) {
        Statement s = m_db.prepare(QStringLiteral("PRAGMA ") + QString::fromLatin1(pragma));
        ASSERT_TRUE(s.step());
        EXPECT_EQ(s.columnInt64(0), value) << pragma;
    }
    Statement journal = m_db.prepare(QStringLiteral("PRAGMA journal_mode"));
    ASSERT_TRUE(journal.step());
    EXPECT_EQ(journal.columnText(0), QStringLiteral("delete"));

    // A double-quoted word is a name, never a string literal.
    EXPECT_THROW(m_db.prepare(QStringLiteral("SELECT \"abc\"")), DbError);
    // The failed insert must store nothing, which the count below checks.
    EXPECT_THROW(m_db.exec(QStringLiteral("INSERT INTO T (S) VALUES (\"abc\")")), DbError);
    EXPECT_EQ(count(), 0);
}

TEST_F(DatabaseTest, BindsAndReadsEveryType)
{
    Statement insert = m_db.prepare(
        QStringLiteral("INSERT INTO T (N, R, S, U) VALUES (:N, :R, :S, :U)"));
    // 1 << 40 does not fit in 32 bits, so reading it back proves 64-bit binding.
    insert.bind(":N", qint64(1) << 40);
    insert.bind(":R", 2.5);
    // Quotes and a statement end inside a bound value stay plain text, because the value is never
    // written into the SQL.
    insert.bind(":S", QStringLiteral("默认名单 'quoted' \"x\"; DROP TABLE T"));
    insert.bindNull(":U");
    insert.run();
    EXPECT_EQ(m_db.changes(), 1);
    const qint64 first = m_db.lastInsertId();

    insert.reset();  // the bound values stay
    // Index 1 is :N, the first parameter, and true is read back as 1.
    insert.bind(1, true);
    insert.bind(":U", QStringLiteral("u"));
    insert.run();
    EXPECT_EQ(m_db.lastInsertId(), first + 1);

    insert.reset();
    insert.clearBindings();
    insert.bindValue(":N", QVariant(7));
    insert.bindValue(":R", QVariant());
    // A QDateTime is stored as yyyy-MM-dd HH:mm:ss text, as the read-back below shows.
    insert.bindValue(":S", QVariant(QDateTime(QDate(2024, 2, 3), QTime(4, 5, 6))));
    // nullptr binds NULL, the same as bindNull.
    insert.bind(":U", nullptr);
    insert.run();

    Statement read = m_db.prepare(QStringLiteral("SELECT N, R, S, U FROM T ORDER BY ID"));
    // The column count and names are available before the first step.
    ASSERT_EQ(read.columnCount(), 4);
    EXPECT_EQ(read.columnName(2), QStringLiteral("S"));
    ASSERT_TRUE(read.step());
    EXPECT_EQ(read.columnInt64(0), qint64(1) << 40);
    EXPECT_DOUBLE_EQ(read.columnDouble(1), 2.5);
    EXPECT_EQ(read.columnText(2), QStringLiteral("默认名单 'quoted' \"x\"; DROP TABLE T"));
    EXPECT_TRUE(read.isNull(3));
    EXPECT_EQ(read.columnValue(3), QVariant());
    ASSERT_TRUE(read.step());
    EXPECT_TRUE(read.columnBool(0));
    EXPECT_EQ(read.columnValue(3), QVariant(QStringLiteral("u")));
    ASSERT_TRUE(read.step());
    EXPECT_EQ(read.columnInt(0), 7);
    EXPECT_TRUE(read.isNull(1));
    EXPECT_EQ(read.columnText(2), QStringLiteral("2024-02-03 04:05:06"));
    EXPECT_FALSE(read.step());
    EXPECT_EQ(count(), 3);
}

TEST_F(DatabaseTest, ErrorsCarryTheEnginesMessageAndTheSql)
{
    const QString bad = QStringLiteral("SELEC 1");
    try {
        m_db.prepare(bad);
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("syntax error"))) << e.what();
        EXPECT_EQ(e.sql(), bad);
    }

    Statement s = m_db.prepare(QStringLiteral("SELECT :a"));
    EXPECT_THROW(s.bind(":missing", 1), DbError);
    // Text after the first statement is an error unless it is only a comment.
    EXPECT_THROW(m_db.prepare(QStringLiteral("SELECT 1; SELECT 2")), DbError);
    EXPECT_NO_THROW(m_db.prepare(QStringLiteral("SELECT 1; -- a remark")));

    Database closed;
    // A Database that was never opened throws.
    EXPECT_THROW(closed.exec(QStringLiteral("SELECT 1")), DbError);
}

TEST_F(DatabaseTest, AConstraintFailureLeavesTheStatementReusable)
{
    Statement insert = m_db.prepare(QStringLiteral("INSERT INTO T (U) VALUES (?1)"));
    insert.bind(1, QStringLiteral("abc"));
    insert.run();
    insert.reset();
    // ABC clashes with abc under NOCASE.
    insert.bind(1, QStringLiteral("ABC"));
    try {
        insert.run();
        FAIL() << "a duplicate without case was stored";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isConstraintViolation()) << e.what();
    }
    // There is no reset before this bind and run: the statement must already be usable after the
    // failure.
    insert.bind(1, QStringLiteral("abd"));
    insert.run();
    EXPECT_EQ(count(), 2);
}

TEST_F(DatabaseTest, TransactionsRollBackUnlessCommitted)
{
    {
        // Leaving the scope without commit rolls the insert back.
        Transaction t = m_db.transaction();
        insertS(QStringLiteral("lost"));
        EXPECT_EQ(count(), 1);
    }
    EXPECT_EQ(count(), 0);

    try {
        Transaction t = m_db.transaction();
        insertS(QStringLiteral("lost too"));
        // The missing table makes exec throw, so commit is never reached and unwinding rolls back
        // the first insert too.
        m_db.exec(QStringLiteral("INSERT INTO Missing VALUES (1)"));
        t.commit();
    } catch (const DbError&) {
    }
    EXPECT_EQ(count(), 0);

    {
        Transaction t = m_db.transaction();
        insertS(QStringLiteral("kept"));
        t.commit();
        // After commit the transaction is no longer active, and the row remains once it goes out
        // of scope.
        EXPECT_FALSE(t.isActive());
    }
    EXPECT_EQ(count(), 1);
}

TEST_F(DatabaseTest, ANestedTransactionRollsBackAlone)
{
    Transaction outer = m_db.transaction();
    insertS(QStringLiteral("outer"));
    {
        // An inner transaction left without commit undoes only its own insert, and the outer one
        // stays open.
        Transaction inner = m_db.transaction();
        insertS(QStringLiteral("inner, undone"));
    }
    {
        Transaction inner = m_db.transaction();
        insertS(QStringLiteral("inner, kept"));
        inner.commit();
    }
    outer.commit();

    Statement s = m_db.prepare(QStringLiteral("SELECT group_concat(S, '|') FROM T"));
    ASSERT_TRUE(s.step());
    // Only the outer row and the committed inner row remain.
    EXPECT_EQ(s.columnText(0), QStringLiteral("outer|inner, kept"));
}

TEST_F(DatabaseTest, ClosesAndOpensAgain)
{
    insertS(QStringLiteral("x"));
    const QString file = m_db.fileName();
    m_db.close();
    EXPECT_FALSE(m_db.isOpen());
    // false asks open not to create the file. Reopening the existing file works and the row is
    // still there.
    m_db.open(file, false);
    EXPECT_EQ(count(), 1);
    // With false, a file that does not exist is an error.
    EXPECT_THROW(Database(m_dir.filePath(QStringLiteral("absent.db")), false), DbError);
}
