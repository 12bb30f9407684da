#pragma once

#include "db/DrawDatabase.h"
#include "db/Statement.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

// Lets gtest print the texts of a failed comparison.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// A draw database on a real file in a fresh folder, with a helper for the rows of a list.
struct ListsFixture {
    QTemporaryDir dir;
    DrawDatabase database;

    ListsFixture() { database.open(dir.filePath(QStringLiteral("Data/Sortidata.db"))); }

    Database& db() { return database.connection(); }
    QString path(const QString& name) const { return dir.filePath(name); }

    int addList(const QString& name)
    {
        Statement s = db().prepare(QStringLiteral("INSERT INTO [Group] (GroupName) VALUES (?1)"));
        s.bind(1, name);
        s.run();
        return int(db().lastInsertId());
    }
    qint64 addRecord(int group, const QString& number, const QString& memo = {},
                     const QString& image = {}, std::optional<int> zone = std::nullopt)
    {
        Statement s = db().prepare(QStringLiteral(
            "INSERT INTO Users (Number, Memo, ImageFile, Group_ID, ZoneNo) VALUES (?1, ?2, ?3, ?4, ?5)"));
        s.bind(1, number);
        s.bindValue(2, memo.isNull() ? QVariant() : QVariant(memo));
        s.bindValue(3, image.isNull() ? QVariant() : QVariant(image));
        s.bind(4, group);
        s.bindValue(5, zone ? QVariant(*zone) : QVariant());
        s.run();
        return db().lastInsertId();
    }
    // "number|memo|zone" of each record of the list in ID order (null shown as "-").
    QStringList rows(int group)
    {
        Statement s = db().prepare(QStringLiteral(
            "SELECT Number, ifnull(Memo, '-'), ifnull(ZoneNo, '-') FROM Users WHERE Group_ID = ?1 ORDER BY ID"));
        s.bind(1, group);
        QStringList out;
        while (s.step())
            out << s.columnText(0) + QLatin1Char('|') + s.columnText(1) + QLatin1Char('|') + s.columnText(2);
        return out;
    }
    QStringList numbers(int group)
    {
        QStringList out;
        for (const QString& r : rows(group))
            out << r.section(QLatin1Char('|'), 0, 0);
        return out;
    }
    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

// A workbook written by libxlsxwriter: each sheet a name and rows of cells; a cell is
// written as a number when it parses as one and `numbers` is on, else as a string.
inline void writeWorkbook(const QString& fileName,
                          const std::vector<std::pair<QString, std::vector<QStringList>>>& sheets,
                          bool constantMemory = false)
{
    lxw_workbook_options options{};
    options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* book = workbook_new_opt(QFile::encodeName(fileName).constData(), &options);
    ASSERT_NE(book, nullptr);
    for (const auto& [name, rows] : sheets) {
        lxw_worksheet* sheet = workbook_add_worksheet(book, name.toUtf8().constData());
        for (size_t r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                if (!rows[r][c].isEmpty())
                    worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), rows[r][c].toUtf8().constData(), nullptr);
    }
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
}
