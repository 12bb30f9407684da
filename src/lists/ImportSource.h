#pragma once

#include "lists/SourceTable.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>

// An import that cannot go on: what() is one line for the operator (UTF-8) naming the
// file and, where known, the sheet, the row and the cause.
class ImportError : public std::runtime_error {
public:
    explicit ImportError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// A workbook or database to import from: its sheets or tables, each read whole.
class ImportSource {
public:
    virtual ~ImportSource() = default;

    const QString& fileName() const { return m_fileName; }
    // Workbooks have a title-row choice; databases name their columns themselves.
    virtual bool isSpreadsheet() const = 0;
    // Worksheets of a workbook (no print areas, filter ranges or named ranges), user
    // tables of a database, in the source's order.
    virtual QStringList tableNames() const = 0;
    // Reads one sheet or table. `firstRowTitles` applies to workbooks only. `progress`
    // gets the rows read so far; returning false stops the reading (ImportError).
    // Throws ImportError naming file, sheet and cause.
    virtual std::unique_ptr<SourceTable> readTable(
        const QString& name, bool firstRowTitles,
        const std::function<bool(qint64)>& progress = {}) const = 0;

protected:
    explicit ImportSource(const QString& fileName) : m_fileName(fileName) {}

private:
    QString m_fileName;
};

// Opens a source by its lower-case extension: ".xls", ".xlsx" or ".mdb". Throws
// ImportError for a file that cannot be opened (damaged, truncated, password-protected,
// another format, an unknown extension).
std::unique_ptr<ImportSource> openImportSource(const QString& fileName);

// The most an .xlsx may unpack to in all; more is refused as a zip bomb.
inline constexpr qint64 kMaxXlsxUnpackedBytes = qint64(1) << 30;
std::unique_ptr<ImportSource> openXlsxSource(const QString& fileName,
                                             qint64 maxUnpackedBytes = kMaxXlsxUnpackedBytes);

// The first sheet, from the start, whose first cell of its first data row is not empty,
// as the setup dialog opens on it; the last sheet when none is, -1 for no sheet.
int firstSheetWithData(const ImportSource& source, bool firstRowTitles);

// Messages.
namespace ImportTexts {
inline const QString kUnknownExtension =
    QStringLiteral("文件“%1”不是可以导入的文件类型(只能导入 .txt、.xls、.xlsx、.mdb 文件)");
}
