#include "db/Database.h"

#include <QDir>

#include <sqlite3.h>

static_assert(SQLITE_CONSTRAINT == 19, "DbError::isConstraintViolation relies on it");

namespace {

QString openError(const QString& fileName, const QString& reason)
{
    return QStringLiteral("无法打开数据库文件“%1”：%2")
        .arg(QDir::toNativeSeparators(fileName), reason);
}

} // namespace

Database::Database(const QString& fileName, bool create)
{
    open(fileName, create);
}

Database::~Database()
{
    close();
}

// The source is left with no connection, so its destructor closes nothing.
Database::Database(Database&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)),
      m_fileName(std::move(other.m_fileName)),
      m_savepoints(other.m_savepoints)
{
}

Database& Database::operator=(Database&& other) noexcept
{
    if (this != &other) {
        close();
        m_db = std::exchange(other.m_db, nullptr);
        m_fileName = std::move(other.m_fileName);
        m_savepoints = other.m_savepoints;
    }
    return *this;
}

void Database::open(const QString& fileName, bool create)
{
    close();
    sqlite3* db = nullptr;
    // Without create, a missing file is an error rather than a new empty database.
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(QDir::toNativeSeparators(fileName).toUtf8().constData(), &db,
                                   flags, nullptr);
    if (rc != SQLITE_OK) {
        // sqlite3_open_v2 can hand back a connection even when it fails. Its message is more
        // specific than the code's, and the connection must still be closed.
        const QString reason = db ? QString::fromUtf8(sqlite3_errmsg(db))
                                  : QString::fromUtf8(sqlite3_errstr(rc));
        const int code = db ? sqlite3_extended_errcode(db) : rc;
        sqlite3_close_v2(db);
        throw DbError(openError(fileName, reason), {}, code);
    }
    m_db = db;
    m_fileName = fileName;
    m_savepoints = 0;
    sqlite3_extended_result_codes(m_db, 1);
    // With DQS off, a double-quoted word is only ever an identifier, so a misspelt column fails
    // instead of becoming a string.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    try {
        // journal_mode is the first statement that reads the file, so a file that is
        // not a database fails here, before anything is written to it.
        exec(QStringLiteral("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; "
                            "PRAGMA foreign_keys=OFF;"));
    } catch (const DbError& e) {
        // The half-opened connection is closed, and the error is rethrown with the file name in
        // its message.
        close();
        throw DbError(openError(fileName, e.message()), e.sql(), e.code());
    }
}

void Database::close()
{
    if (m_db)
        sqlite3_close_v2(std::exchange(m_db, nullptr));
}

bool Database::isReadOnly() const
{
    return sqlite3_db_readonly(connection(), "main") == 1;
}

sqlite3* Database::connection() const
{
    if (!m_db)
        throw DbError(QStringLiteral("数据库没有打开"));
    return m_db;
}

void Database::exec(const QString& sql)
{
    char* error = nullptr;
    const int rc = sqlite3_exec(connection(), sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const QString message = error ? QString::fromUtf8(error)
                                      : QString::fromUtf8(sqlite3_errstr(rc));
        // The message is copied into a QString before the engine's buffer is freed.
        sqlite3_free(error);
        throw DbError(message, sql, sqlite3_extended_errcode(m_db));
    }
}

Statement Database::prepare(const QString& sql)
{
    return Statement(connection(), sql);
}

qint64 Database::lastInsertId() const
{
    return sqlite3_last_insert_rowid(connection());
}

int Database::changes() const
{
    return sqlite3_changes(connection());
}

Transaction Database::transaction()
{
    // Autocommit means no transaction is open, so this one is the outermost.
    if (sqlite3_get_autocommit(connection())) {
        // IMMEDIATE takes the write lock now, so a busy file fails here and not
        // halfway through the changes.
        exec(QStringLiteral("BEGIN IMMEDIATE"));
        return Transaction(*this, {});
    }
    // Each nested savepoint gets a new name: the first is nested_1 and the next nested_2. The
    // counter resets only on open.
    const QString savepoint = QStringLiteral("nested_%1").arg(++m_savepoints);
    exec(QStringLiteral("SAVEPOINT ") + savepoint);
    return Transaction(*this, savepoint);
}

// ---- Transaction ----------------------------------------------------------------

Transaction::Transaction(Database& db, const QString& savepoint)
    : m_db(&db), m_savepoint(savepoint)
{
}

Transaction::~Transaction()
{
    // After a commit or a move, m_db is null and this does nothing.
    rollback();
}

Transaction::Transaction(Transaction&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_savepoint(std::move(other.m_savepoint))
{
}

void Transaction::commit()
{
    if (!m_db)
        throw DbError(QStringLiteral("事务已经结束"));
    try {
        // The outermost transaction commits. A nested one releases its savepoint, which merges its
        // changes into the enclosing transaction.
        m_db->exec(m_savepoint.isEmpty() ? QStringLiteral("COMMIT")
                                         : QStringLiteral("RELEASE ") + m_savepoint);
    } catch (const DbError&) {
        // A failed commit is rolled back before the error is rethrown, so the transaction does not
        // stay open.
        rollback();
        throw;
    }
    m_db = nullptr;
}

void Transaction::rollback()
{
    // m_db is cleared first, so the rollback is attempted at most once per object.
    Database* db = std::exchange(m_db, nullptr);
    if (!db || !db->isOpen())
        return;
    // The engine may have rolled back already (a full disk, an interrupt); what is
    // left to undo is undone, and a second rollback's complaint is no news.
    try {
        if (m_savepoint.isEmpty())
            db->exec(QStringLiteral("ROLLBACK"));
        else
            db->exec(QStringLiteral("ROLLBACK TO %1; RELEASE %1").arg(m_savepoint));
    } catch (const DbError&) {
    }
}
