/*
 * Writes a TableSource to a .txt, .xls or .xlsx file chosen by extension. ExportTable dispatches
 * on formatOf, and each writer pulls rows with next until it returns false, reporting progress
 * through a ProgressGate. The target is replaced only at the end, through QSaveFile or a renamed
 * temporary file. Failures are thrown as FileError by fail, while a cancellation just returns
 * false. QueryTableSource adapts a prepared Statement to TableSource.
 */
#include "lists/ExportTable.h"

#include "core/FileError.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "lists/BiffWriter.h"
#include "lists/CellText.h"
#include "platform/Gbk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <filesystem>

// ---- QueryTableSource ---------------------------------------------------------------

QueryTableSource::QueryTableSource(Database& db, const QString& sql, const QVariantList& parameters)
    : m_statement(std::make_unique<Statement>(db.prepare(sql)))
{
    // Statement parameters are numbered from 1, so parameters[0] binds to the first placeholder.
    for (int i = 0; i < parameters.size(); ++i)
        m_statement->bindValue(i + 1, parameters[i]);
}

QueryTableSource::~QueryTableSource() = default;

QStringList QueryTableSource::headers() const
{
    QStringList names;
    for (int c = 0; c < m_statement->columnCount(); ++c)
        names << m_statement->columnName(c);
    return names;
}

bool QueryTableSource::next(QVariantList& row)
{
    // A false step ends the table; `row` is resized to the column count each time, so a caller may
    // reuse one list.
    if (!m_statement->step())
        return false;
    const int columns = m_statement->columnCount();
    row.resize(columns);
    for (int c = 0; c < columns; ++c)
        row[c] = m_statement->columnValue(c);
    return true;
}

// ---- ExportTable --------------------------------------------------------------------

namespace {

enum class Format { Xls, Xlsx, Txt, Unknown };

// Only the suffix after the last dot counts, in any case: "List.XLSX" is Xlsx, "list.csv" Unknown.
Format formatOf(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("xls"))
        return Format::Xls;
    if (suffix == QLatin1String("xlsx"))
        return Format::Xlsx;
    if (suffix == QLatin1String("txt"))
        return Format::Txt;
    return Format::Unknown;
}

[[noreturn]] void fail(const QString& fileName, const QString& cause)
{
    throw FileError(QStringLiteral("无法导出到文件“%1”：%2").arg(QDir::toNativeSeparators(fileName), cause));
}

// Calls the progress every so many rows and at the end; false when cancelled.
class ProgressGate {
public:
    explicit ProgressGate(const std::function<bool(qint64)>& progress) : m_progress(progress) {}
    // Without a callback nothing is reported; otherwise the callback runs only on every 256th row
    // (256, 512, …), and the rows in between pass.
    bool row(qint64 done) { return !m_progress || (done % 256 != 0) || m_progress(done); }
    // The end always reports, so the callback also sees a final count that is not a multiple of
    // 256.
    bool end(qint64 done) { return !m_progress || m_progress(done); }

private:
    // Holds a reference, so the std::function passed in must live as long as the gate;
    // ExportTable's parameter does.
    const std::function<bool(qint64)>& m_progress;
};

QString plainCell(const QVariant& v)
{
    // A tab or line break inside a cell would break the row apart.
    QString text = CellText::ofValue(v);
    for (QChar& c : text)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return text;
}

// QSaveFile writes a temporary file and commit moves it over the target; cancelWriting discards
// it, so a cancelled export leaves the target untouched. The headers are not written.
bool exportTxt(const QString& fileName, TableSource& source, ProgressGate& gate)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        fail(fileName, file.errorString());
    QString chunk;
    QVariantList row;
    qint64 done = 0;
    // Encodes the pending text to GBK and writes it, so a long table is never held whole in
    // memory.
    auto flush = [&] {
        const QByteArray bytes = Gbk::encode(chunk);
        if (file.write(bytes) != bytes.size())
            fail(fileName, file.errorString());
        chunk.clear();
    };
    while (source.next(row)) {
        for (int c = 0; c < row.size(); ++c) {
            if (c)
                chunk += QLatin1Char('\t');
            chunk += plainCell(row[c]);
        }
        chunk += QLatin1String("\r\n");
        ++done;
        // Flushes once more than 1<<20 UTF-16 units are pending.
        if (chunk.size() > (1 << 20))
            flush();
        if (!gate.row(done)) {
            file.cancelWriting();
            return false;
        }
    }
    flush();
    if (!gate.end(done)) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        fail(fileName, file.errorString());
    return true;
}

bool exportXls(const QString& fileName, TableSource& source, ProgressGate& gate)
{
    // A list known to be too long is refused before any row is read.
    if (source.rowCountHint() >= BiffWriter::kMaxRows)
        fail(fileName, QStringLiteral(".xls 文件最多只能保存 %1 行(含标题行)，请导出为 .xlsx 或 .txt 文件")
                           .arg(BiffWriter::kMaxRows));
    // BiffWriter keeps the whole workbook in memory, so nothing reaches the disk until every row
    // has been added.
    BiffWriter writer(QStringLiteral("Sheet1"));
    QString error;
    QVariantList titles;
    for (const QString& h : source.headers())
        titles << h;
    if (!writer.addRow(titles, &error))
        fail(fileName, error);
    QVariantList row;
    qint64 done = 0;
    while (source.next(row)) {
        if (!writer.addRow(row, &error))
            fail(fileName, error);
        // A cancellation returns before any file is opened.
        if (!gate.row(++done))
            return false;
    }
    if (!gate.end(done))
        return false;
    QSaveFile file(fileName);
    const QByteArray bytes = writer.finish();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        fail(fileName, file.errorString());
    return true;
}

QString xlsxError(lxw_error e)
{
    return QString::fromUtf8(lxw_strerror(e));
}

bool exportXlsx(const QString& fileName, TableSource& source, ProgressGate& gate)
{
    // The library writes by name: a fresh file beside the target, renamed over it at the end.
    const QFileInfo target(fileName);
    // Created in the target's own directory so the final rename stays on one file system; the file
    // is closed and only its name is handed to the library.
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.export-XXXXXX.xlsx"));
    if (!temp.open())
        fail(fileName, temp.errorString());
    const QByteArray tempName = QFile::encodeName(temp.fileName());
    temp.close();

    lxw_workbook_options options{};
    // constant_memory writes each row out as it goes, which requires rows in increasing order, as
    // here: titles at row 0, data from row 1.
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(tempName.constData(), &options);
    if (!book)
        fail(fileName, QStringLiteral("无法创建工作簿"));
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Sheet1");
    bool ok = true;
    QString cause;
    // Null cells and empty texts are skipped as in the .xls writer; only the first error is kept
    // in `cause`, later ones are ignored.
    auto put = [&](lxw_row_t r, lxw_col_t c, const QVariant& v) {
        if (v.isNull())
            return;
        lxw_error e = LXW_NO_ERROR;
        switch (v.typeId()) {
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
        case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Float:
        case QMetaType::Bool:
            e = worksheet_write_number(sheet, r, c, v.toDouble(), nullptr);
            break;
        default: {
            const QByteArray text = CellText::ofValue(v).toUtf8();
            if (!text.isEmpty())
                e = worksheet_write_string(sheet, r, c, text.constData(), nullptr);
        }
        }
        if (e != LXW_NO_ERROR && ok) {
            ok = false;
            cause = QStringLiteral("第%1行第%2列：%3").arg(r + 1).arg(c + 1).arg(xlsxError(e));
        }
    };
    const QStringList titles = source.headers();
    for (int c = 0; c < titles.size(); ++c)
        put(0, lxw_col_t(c), titles[c]);
    QVariantList row;
    qint64 done = 0;
    bool cancelled = false;
    while (ok && source.next(row)) {
        // Data row `done` goes to worksheet row done + 1, which must stay below LXW_ROW_MAX.
        if (done + 1 >= LXW_ROW_MAX) {
            ok = false;
            cause = QStringLiteral(".xlsx 文件最多只能保存 %1 行").arg(LXW_ROW_MAX);
            break;
        }
        for (int c = 0; c < row.size(); ++c)
            put(lxw_row_t(done + 1), lxw_col_t(c), row[c]);
        if (!gate.row(++done)) {
            cancelled = true;
            break;
        }
    }
    if (ok && !cancelled && !gate.end(done))
        cancelled = true;
    // workbook_close runs on every path to free the workbook; its error only counts when the
    // export was otherwise complete.
    const lxw_error closed = workbook_close(book);
    if (ok && !cancelled && closed != LXW_NO_ERROR) {
        ok = false;
        cause = xlsxError(closed);
    }
    if (!ok || cancelled) {
        // The partial file is removed; a real error then throws, while a cancellation returns
        // false.
        QFile::remove(temp.fileName());
        if (!ok)
            fail(fileName, cause);
        return false;
    }
    std::error_code ec;
    // Paths go through UTF-16 so non-ASCII names survive; rename replaces an existing target.
    std::filesystem::rename(std::filesystem::path(temp.fileName().toStdU16String()),
                            std::filesystem::path(target.absoluteFilePath().toStdU16String()), ec);
    if (ec) {
        QFile::remove(temp.fileName());
        fail(fileName, QString::fromStdString(ec.message()));
    }
    return true;
}

} // namespace

bool isExportExtension(const QString& fileName)
{
    return formatOf(fileName) != Format::Unknown;
}

// The writers' false (cancelled) result is not passed on; only thrown FileErrors reach the caller.
void ExportTable(const QString& fileName, TableSource& source, const std::function<bool(qint64)>& progress)
{
    ProgressGate gate(progress);
    switch (formatOf(fileName)) {
    case Format::Txt:
        exportTxt(fileName, source, gate);
        return;
    case Format::Xls:
        exportXls(fileName, source, gate);
        return;
    case Format::Xlsx:
        exportXlsx(fileName, source, gate);
        return;
    case Format::Unknown:
        break;
    }
    // Reached only for Format::Unknown.
    fail(fileName, QStringLiteral("只能导出为 .xls、.xlsx 或 .txt 文件"));
}
