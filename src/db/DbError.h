#pragma once

#include <QString>

#include <stdexcept>

// A database failure: what() is the message for the operator (UTF-8); the engine's
// result code and the statement that failed are kept for callers and logs.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message, const QString& sql = {}, int code = 0)
        : std::runtime_error(message.toStdString()), m_sql(sql), m_code(code)
    {
    }

    QString message() const { return QString::fromStdString(what()); }
    const QString& sql() const { return m_sql; }
    // The engine's extended result code (0 when the failure is not the engine's).
    int code() const { return m_code; }
    // A UNIQUE, NOT NULL or CHECK rule refused the change (primary code
    // SQLITE_CONSTRAINT, 19; spelled out so that callers need not include the engine).
    bool isConstraintViolation() const { return (m_code & 0xff) == 19; }

private:
    QString m_sql;
    int m_code;
};
