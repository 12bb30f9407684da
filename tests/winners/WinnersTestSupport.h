/*
 * Gives each Google Test case a temporary task folder with a prize file and an opened draw
 * database, plus helpers that insert prizes, winners and users and read the results back. SetUp
 * points the process-wide appFolders() at that folder, so code under test resolves the same paths
 * as the fixture. addPrize keeps the in-memory table and the prize file in step. addWinner uses
 * that table by position to fill in prize names. count, prizesOnDisk and fileBytes let a test
 * check what reached the database and the disk.
 */
#pragma once

// A task folder with a real database file and prize file, and helpers that put
// winners and participants in as the draw would have recorded them.

#include "core/AppFolders.h"
#include "core/IniFilesEx.h"
#include "core/PrizeFile.h"
#include "db/DrawDatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// These PrintTo overloads let gtest show QString and QStringList values readably in failure
// messages; a list prints as its items joined by "|" inside brackets.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '[' << list.join(QStringLiteral("|")).toStdString() << ']';
}

class WinnersFixture : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Built with an empty path only so the member exists; SetUp replaces it once the temporary
    // directory's path is known.
    AppFolders folders{QString()};
    TPrizeTable prizes;
    std::unique_ptr<TIniFileEx> prizeStore;
    DrawDatabase database;

    void SetUp() override
    {
        // A fatal assertion ends SetUp early, and gtest then skips the test body, so later steps
        // never run on a missing folder.
        ASSERT_TRUE(dir.isValid());
        folders = AppFolders(dir.path());
        // Code under test reads the global appFolders(), so it must see the temporary folder
        // before any prize or database file is touched.
        appFolders() = folders;
        ASSERT_TRUE(folders.createFolders());
        prizeStore = std::make_unique<TIniFileEx>(folders.prizesFile());
        database.open(folders.databaseFile());
    }

    Database& db() { return database.connection(); }

    TPrize& addPrize(const QString& name, int total, int accumul = 0)
    {
        TPrize prize;
        prize.Name = name;
        prize.PrizeName = name + QStringLiteral("礼品");
        prize.Total = total;
        prize.Accumul = accumul;
        prizes.append(prize);
        // The whole table is rewritten on every call, so the file always matches `prizes` after
        // each addPrize.
        savePrizes(*prizeStore, prizes);
        // The reference points into `prizes`, so treat it as valid only until the next addPrize
        // appends.
        return prizes.last();
    }

    struct Winner {
        int prizeId = 0;
        QString number;
        int batchNo = 1;
        bool added = false;
        bool invalid = false;
        bool receive = false;
    };
    // Stored under the prize's name at that position (or "奖项N" beyond the table).
    qint64 addWinner(const Winner& w)
    {
        // Every row gets the same fixed timestamp, so tests cannot tell winners apart by time.
        Statement q = db().prepare(QStringLiteral(
            "INSERT INTO Winners (PrizeID, Prize, PrizeName, Added, DateTime, Number, BatchNo, Invalid, Receive) "
            "VALUES (:id, :prize, :item, :added, '2026-01-02 10:00:00', :number, :batch, :invalid, :receive)"));
        // prizeId is a position in `prizes`; an id past the end, e.g. 5 with two prizes, stores
        // "奖项5" and an empty item name.
        const bool known = w.prizeId < prizes.size();
        q.bind(":id", w.prizeId);
        q.bind(":prize", known ? prizes[w.prizeId].Name : QStringLiteral("奖项%1").arg(w.prizeId));
        q.bind(":item", known ? prizes[w.prizeId].PrizeName : QString());
        q.bind(":added", w.added);
        q.bind(":number", w.number);
        q.bind(":batch", w.batchNo);
        q.bind(":invalid", w.invalid);
        q.bind(":receive", w.receive);
        q.run();
        // The new row id lets a test refer back to this exact winner.
        return db().lastInsertId();
    }

    void addUser(const QString& number, const QString& memo = QString(), int group = 1)
    {
        Statement q = db().prepare(QStringLiteral("INSERT INTO Users (Number, Memo, Group_ID) VALUES (:n, :m, :g)"));
        q.bind(":n", number);
        q.bind(":m", memo);
        q.bind(":g", group);
        q.run();
    }

    int count(const QString& sql)
    {
        Statement q = db().prepare(sql);
        // Gives the first column of the first row, or -1 when the query returns no row; a COUNT(*)
        // query always returns one.
        return q.step() ? q.columnInt(0) : -1;
    }

    // A fresh TIniFileEx rereads the file, so this shows what was saved rather than the in-memory
    // table; the index list is thrown away.
    TPrizeTable prizesOnDisk()
    {
        TIniFileEx store(folders.prizesFile());
        TPrizeTable table;
        QStringList index;
        loadPrizes(store, table, index);
        return table;
    }

    static QByteArray fileBytes(const QString& path)
    {
        QFile file(path);
        // An unreadable file yields an empty array, just as an empty file does.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};
