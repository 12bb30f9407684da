#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>

class Database;
class Statement;

// One table for a file: column titles and rows of cells (QString, or integer/double for
// numbers, null QVariant for an empty cell).
class TableSource {
public:
    virtual ~TableSource() = default;
    virtual QStringList headers() const = 0;
    virtual bool next(QVariantList& row) = 0;     // false after the last row
    virtual qint64 rowCountHint() const { return -1; }
};

// A TableSource over one SQL statement of the draw database. The titles are the
// statement's column names (its aliases); values go in as bound parameters only.
// Throws DbError when the statement cannot be prepared.
class QueryTableSource : public TableSource {
public:
    QueryTableSource(Database& db, const QString& sql, const QVariantList& parameters = {});
    ~QueryTableSource() override;

    QStringList headers() const override;
    bool next(QVariantList& row) override;
    qint64 rowCountHint() const override { return m_rowCountHint; }
    // What the progress is measured against (a COUNT the caller ran, say).
    void setRowCountHint(qint64 rows) { m_rowCountHint = rows; }

private:
    std::unique_ptr<Statement> m_statement;
    qint64 m_rowCountHint = -1;
};

// Writes the table by the file's extension (any case): ".xls" (BIFF8, one sheet "Sheet1",
// first row the titles; at most 65,535 rows of data), ".xlsx" (same layout), ".txt"
// (tab-delimited, GBK, CR LF, no title row). The file is replaced only when complete.
// `progress` is called with the rows done; returning false cancels and nothing is written.
// Throws FileError naming the file and the cause; an unknown extension is an error.
void ExportTable(const QString& fileName, TableSource& source,
                 const std::function<bool(qint64)>& progress = {});

// The extensions ExportTable writes, lower case with the dot.
bool isExportExtension(const QString& fileName);
