#pragma once

#include "db/DbError.h"
#include "db/Statement.h"
#include "db/Transaction.h"

#include <QString>

struct sqlite3;

// One connection to an SQLite file. Opening applies the settings every connection of
// the program shares: rollback journal in its own file (journal_mode=DELETE, so the
// database stays one file), synchronous=FULL, foreign keys off, and no double-quoted
// string literals (a stray "text" literal is an error, not a silent string).
class Database {
public:
    Database() = default;
    // Opens (and creates, when `create`) the file; throws DbError naming the file.
    explicit Database(const QString& fileName, bool create = true);
    ~Database();
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void open(const QString& fileName, bool create = true);
    // Statements still alive keep the engine's handle until they go.
    void close();
    bool isOpen() const { return m_db != nullptr; }
    const QString& fileName() const { return m_fileName; }
    // True when the engine could open the file for reading only.
    bool isReadOnly() const;

    // Runs one or more statements without parameters (schema, pragmas).
    void exec(const QString& sql);
    Statement prepare(const QString& sql);
    qint64 lastInsertId() const;
    // Rows changed by the last INSERT, UPDATE or DELETE.
    int changes() const;

    // Begins a transaction (a savepoint when one is already open) that rolls back
    // unless committed.
    Transaction transaction();

    sqlite3* handle() const { return m_db; }

private:
    sqlite3* connection() const;

    sqlite3* m_db = nullptr;
    QString m_fileName;
    int m_savepoints = 0;  // names nested savepoints
};
