#pragma once

#include <QString>
#include <QVariant>

#include <concepts>
#include <cstddef>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement. Parameters are bound by 1-based index or by name (":Name",
// "?1", "@x"); columns are read by 0-based index. Every failure throws DbError.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Integers and bool (yes/no columns hold 0/1).
    template <std::integral T>
    void bind(int index, T value) { bindInt64(index, qint64(value)); }
    void bind(int index, double value);
    void bind(int index, const QString& value);
    // Text that is UTF-8 already (large texts: no conversion on the way).
    void bindUtf8(int index, QByteArrayView utf8);
    void bind(int index, std::nullptr_t) { bindNull(index); }
    void bind(int index, const char*) = delete;  // say QStringLiteral: no silent bool
    void bindNull(int index);
    // Null, bool, integers, floating point, text; a date-time as "yyyy-MM-dd hh:mm:ss".
    void bindValue(int index, const QVariant& value);

    template <typename T>
    void bind(const char* name, const T& value) { bind(parameterIndex(name), value); }
    void bindNull(const char* name) { bindNull(parameterIndex(name)); }
    void bindValue(const char* name, const QVariant& value) { bindValue(parameterIndex(name), value); }
    // Throws DbError when the statement has no parameter of that name.
    int parameterIndex(const char* name) const;

    // Runs to the next row: true while a row is there, false when done.
    bool step();
    // Runs to the end, ignoring any rows.
    void run();
    // Back to the start, keeping the bound values.
    void reset();
    void clearBindings();

    int columnCount() const;
    QString columnName(int column) const;
    bool isNull(int column) const;
    qint64 columnInt64(int column) const;
    int columnInt(int column) const { return int(columnInt64(column)); }
    bool columnBool(int column) const { return columnInt64(column) != 0; }
    double columnDouble(int column) const;
    QString columnText(int column) const;
    // The column in its stored type (null, integer, real, text, blob).
    QVariant columnValue(int column) const;

    const QString& sql() const { return m_sql; }

private:
    void bindInt64(int index, qint64 value);
    [[noreturn]] void fail(int rc) const;
    void check(int rc) const;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_sql;
};
