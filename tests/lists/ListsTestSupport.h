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

#include <minizip/zip.h>

// A zip file of the given parts, for workbooks written by hand (what no writer makes:
// huge cells, bombs, odd layouts).
inline void writeZip(const QString& fileName, const std::vector<std::pair<QString, QByteArray>>& parts)
{
    zipFile zip = zipOpen64(QFile::encodeName(fileName).constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, data] : parts) {
        zip_fileinfo info{};
        ASSERT_EQ(zipOpenNewFileInZip64(zip, name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0,
                                        nullptr, Z_DEFLATED, 9, 1), ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, data.constData(), unsigned(data.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

// The parts of a one-sheet workbook whose sheet XML is `sheetData` (rows of <row>).
inline std::vector<std::pair<QString, QByteArray>> handmadeWorkbook(const QByteArray& sheetData)
{
    return {
        {QStringLiteral("_rels/.rels"),
         R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
        {QStringLiteral("xl/workbook.xml"),
         R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)"},
        {QStringLiteral("xl/worksheets/sheet1.xml"),
         R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
             + sheetData + "</sheetData></worksheet>"},
    };
}
