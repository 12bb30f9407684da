#pragma once

#include <QString>

class Database;

// A transaction (or, nested inside one, a savepoint) for the length of a scope: what
// is not committed when it ends is rolled back.
class Transaction {
public:
    ~Transaction();
    Transaction(Transaction&& other) noexcept;
    Transaction& operator=(Transaction&&) = delete;
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Throws DbError when the engine refuses; the changes are then rolled back.
    void commit();
    void rollback();
    bool isActive() const { return m_db != nullptr; }

private:
    friend class Database;
    Transaction(Database& db, const QString& savepoint);

    Database* m_db;
    QString m_savepoint;  // empty for the outermost transaction
};
