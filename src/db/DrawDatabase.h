#pragma once

#include "db/Database.h"

#include <QString>

// The draw database: participants (Users), their lists ([Group]) and the winners
// (Winners) in one SQLite file. Opening creates the schema when the file is new,
// brings an older file's columns up to date and makes sure one list exists; every
// feature then sends its own SQL through connection().
class DrawDatabase {
public:
    // The list every fresh database starts with, identifier 1.
    static inline const QString kDefaultListName = QStringLiteral("默认名单");

    // Opens the file, creating it (and its folder) when missing. Throws DbError naming
    // the file when it is not a database, cannot be written or cannot be brought up to
    // date; the file is then left as it was and the connection stays closed.
    void open(const QString& fileName);
    void close();
    // Opens the last opened file again (after a task package replaced it, say).
    void reopen();
    bool isOpen() const { return m_db.isOpen(); }
    const QString& fileName() const { return m_fileName; }

    // Rebuilds the file without its free pages (after bulk deletions). A failure leaves
    // the file as it was and throws DbError.
    void compact();

    Database& connection() { return m_db; }

private:
    Database m_db;
    QString m_fileName;
};

// The connection of this run, opened at start from the data folder.
DrawDatabase& drawDatabase();
