/*
 * ListTask builds a temporary folder with a draw database under Data and a photo folder under
 * Photo. It then wires PhotoFolder, ListRecords and PhotoCommands over that one connection,
 * together with a ScriptedPrompts that records every prompt. The helpers insert groups and users
 * with plain SQL, read a list back as text rows and write solid-colour pictures. Tests can
 * therefore arrange state and check results without going through the classes under test.
 */
#pragma once

// A task folder with a real draw database for the list manager's tests.

#include "db/DrawDatabase.h"
#include "listwin/ListRecords.h"
#include "listwin/PhotoCommands.h"
#include "listwin/PhotoFolder.h"
#include "platform/Prompts.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Members are built in declaration order, so dir exists before the constructor body opens the
// database inside it. They are destroyed in reverse, so pictures and records go before the objects
// they were given references to.
struct ListTask {
    QTemporaryDir dir;
    DrawDatabase database;
    ScriptedPrompts prompts;
    std::unique_ptr<PhotoFolder> photos;
    std::unique_ptr<ListRecords> records;
    std::unique_ptr<PhotoCommands> pictures;

    ListTask()
    {
        // The database must be open before the three objects below are built, because each of them
        // takes db().
        database.open(dir.filePath(QStringLiteral("Data/Sortidata.db")));
        photos = std::make_unique<PhotoFolder>(db(), dir.filePath(QStringLiteral("Photo")));
        // Construction order follows the references: records needs *photos, and pictures needs
        // both *photos and *records.
        records = std::make_unique<ListRecords>(db(), prompts, *photos);
        pictures = std::make_unique<PhotoCommands>(db(), prompts, *photos, *records);
    }

    Database& db() { return database.connection(); }

    int addGroup(const QString& name)
    {
        Statement q = db().prepare(QStringLiteral("INSERT INTO [Group] (GroupName) VALUES (:n)"));
        q.bind(":n", name);
        q.run();
        // The new row's ID is narrowed to int, the type the tests use for list IDs.
        return int(db().lastInsertId());
    }
    qint64 addUser(int group, const QString& number, const QVariant& memo = {},
                   const QVariant& image = {})
    {
        Statement q = db().prepare(QStringLiteral(
            "INSERT INTO Users (Number, Memo, ImageFile, Group_ID) VALUES (:n, :m, :i, :g)"));
        q.bind(":n", number);
        // bindValue takes the QVariant as given; the tests read a default {} memo or image back as
        // "<null>" through rows().
        q.bindValue(":m", memo);
        q.bindValue(":i", image);
        q.bind(":g", group);
        q.run();
        return db().lastInsertId();
    }
    // "number|memo|image" of every record of the list in ID order ("<null>" for NULL).
    QStringList rows(int group)
    {
        QStringList out;
        Statement q = db().prepare(QStringLiteral(
            "SELECT Number, Memo, ImageFile FROM Users WHERE Group_ID = :g ORDER BY ID"));
        q.bind(":g", group);
        // The lambda captures q by reference, so each call reads the row that the latest step()
        // moved to.
        auto cell = [&](int c) { return q.isNull(c) ? QStringLiteral("<null>") : q.columnText(c); };
        while (q.step())
            out << cell(0) + QLatin1Char('|') + cell(1) + QLatin1Char('|') + cell(2);
        return out;
    }
    // A picture file of the given size and colour.
    QString picture(const QString& path, int w, int h, QColor colour = Qt::red)
    {
        // Parent folders are created first, so a picture can go into Photo or in/ before anything
        // else has made them.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        // EXPECT rather than ASSERT: a failed save fails the test but still returns the path to
        // the caller.
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // The name is appended with no separator added, as the expected paths in the tests also are
    // (folder + "a.jpg").
    QString photoPath(const QString& name) const { return photos->folder() + name; }
};
