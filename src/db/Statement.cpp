/*
 * Wraps one compiled SQLite statement together with its connection and its SQL text, turning every
 * engine error code into a DbError that carries the message, the extended code and the SQL. The
 * constructor compiles the text and refuses an empty text or a text holding more than one
 * statement. Bound values go in through the bind and bindValue overloads. A caller then loops on
 * step() and reads the current row with the column getters, or uses run() when it wants no rows.
 * reset() and clearBindings() make the statement ready to run again.
 */
#include "db/Statement.h"

#include "db/DbError.h"

#include <QDateTime>

#include <sqlite3.h>

#include <utility>

Statement::Statement(sqlite3* db, const QString& sql)
    : m_db(db), m_sql(sql)
{
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &m_stmt, &tail);
    if (rc != SQLITE_OK)
        fail(rc);
    if (!m_stmt)
        throw DbError(QStringLiteral("空的 SQL 语句"), sql);
    // A second statement after the first would be dropped without a word.
    sqlite3_stmt* next = nullptr;
    // Only whitespace or comments after the first statement compile to no statement, with `next`
    // left null, so they pass. Any further statement, or text that fails to compile, is refused.
    if (tail && *tail
        && (sqlite3_prepare_v2(m_db, tail, -1, &next, nullptr) != SQLITE_OK || next)) {
        sqlite3_finalize(next);
        // The first statement is finalized here because the destructor does not run when a
        // constructor throws.
        sqlite3_finalize(std::exchange(m_stmt, nullptr));
        throw DbError(QStringLiteral("一次只能准备一条 SQL 语句"), sql);
    }
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

Statement::Statement(Statement&& other) noexcept
    : m_db(other.m_db), m_stmt(std::exchange(other.m_stmt, nullptr)), m_sql(std::move(other.m_sql))
{
}

Statement& Statement::operator=(Statement&& other) noexcept
{
    // Without this check, assigning an object to itself would finalize its own statement and then
    // take that dead handle back.
    if (this != &other) {
        sqlite3_finalize(m_stmt);
        m_db = other.m_db;
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_sql = std::move(other.m_sql);
    }
    return *this;
}

void Statement::fail(int rc) const
{
    // When there is no connection, the message comes from the result code alone, and that code is
    // also the one stored in the DbError.
    const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db))
                                 : QString::fromUtf8(sqlite3_errstr(rc));
    throw DbError(message, m_sql, m_db ? sqlite3_extended_errcode(m_db) : rc);
}

void Statement::check(int rc) const
{
    if (rc != SQLITE_OK)
        fail(rc);
}

void Statement::bindInt64(int index, qint64 value)
{
    check(sqlite3_bind_int64(m_stmt, index, value));
}

void Statement::bind(int index, double value)
{
    check(sqlite3_bind_double(m_stmt, index, value));
}

void Statement::bind(int index, const QString& value)
{
    const QByteArray text = value.toUtf8();
    // SQLITE_TRANSIENT makes the engine copy the bytes, which it has to do because `text` is
    // destroyed when this function returns.
    check(sqlite3_bind_text64(m_stmt, index, text.constData(), sqlite3_uint64(text.size()),
                              SQLITE_TRANSIENT, SQLITE_UTF8));
}

void Statement::bindUtf8(int index, QByteArrayView utf8)
{
    check(sqlite3_bind_text64(m_stmt, index, utf8.data(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT,
                              SQLITE_UTF8));
}

void Statement::bindNull(int index)
{
    check(sqlite3_bind_null(m_stmt, index));
}

void Statement::bindValue(int index, const QVariant& value)
{
    // This test comes before the type switch, so a null QVariant of any type, such as a null
    // QString, binds SQL NULL.
    if (value.isNull()) {
        bindNull(index);
        return;
    }
    switch (value.typeId()) {
    // A bool arrives here as 0 or 1, which matches the yes/no columns.
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        bindInt64(index, value.toLongLong());
        break;
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        bindInt64(index, qint64(value.toULongLong()));
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        bind(index, value.toDouble());
        break;
    case QMetaType::QDateTime:
        // The date-time is stored as text with no milliseconds and no time zone.
        bind(index, value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        break;
    default:
        bind(index, value.toString());
        break;
    }
}

int Statement::parameterIndex(const char* name) const
{
    // The engine returns 0 when nothing matches. The name must include its prefix character, so
    // ":Name" matches and "Name" does not.
    const int index = sqlite3_bind_parameter_index(m_stmt, name);
    if (index == 0)
        throw DbError(QStringLiteral("SQL 语句没有参数 %1").arg(QString::fromUtf8(name)), m_sql);
    return index;
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The error belongs to this run: reset so the statement can run again.
    const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
    const int code = sqlite3_extended_errcode(m_db);
    sqlite3_reset(m_stmt);
    throw DbError(message, m_sql, code);
}

void Statement::run()
{
    // Each row is stepped over and thrown away. A failing step throws out of this loop after
    // step() has reset the statement.
    while (step()) {
    }
}

void Statement::reset()
{
    sqlite3_reset(m_stmt);
}

void Statement::clearBindings()
{
    sqlite3_clear_bindings(m_stmt);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

qint64 Statement::columnInt64(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

double Statement::columnDouble(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

QString Statement::columnText(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    // The byte count is read after the text, so it measures the UTF-8 form that was just fetched.
    // A NULL column gives an empty string.
    return QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column));
}

QVariant Statement::columnValue(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return columnInt64(column);
    case SQLITE_FLOAT:
        return columnDouble(column);
    case SQLITE_TEXT:
        return columnText(column);
    case SQLITE_BLOB: {
        const void* data = sqlite3_column_blob(m_stmt, column);
        // The blob bytes are copied, because the engine's pointer stays valid only until the next
        // step or reset.
        return QByteArray(static_cast<const char*>(data), sqlite3_column_bytes(m_stmt, column));
    }
    default:
        return QVariant();
    }
}
