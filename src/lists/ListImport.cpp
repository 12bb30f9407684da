/*
 * Imports a text file or an already-read sheet into one list. Each entry point opens a
 * transaction, creates a Run that holds the prepared insert, then walks the lines or rows and
 * turns each into number, memo and zone. Text lines go through TextTokenizer and sheet rows
 * through rowTexts. Run::add inserts each record and settles duplicates through askDuplicate.
 * Database errors come back as ImportError naming the file and place, and report() builds its text
 * from the result's counters.
 */
#include "lists/ListImport.h"

#include "db/Database.h"
#include "db/Statement.h"
#include "lists/GbkWidth.h"
#include "lists/ImportSource.h"
#include "lists/TextTokenizer.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Trims characters up to code 32 at both ends, as the list's own rule does (a full-width
// space is a character of the name, not padding).
QString trimControls(const QString& text)
{
    qsizetype begin = 0, end = text.size();
    // Both ends stop at the first character above 32, so " a b\t" becomes "a b"; a text of only
    // control characters becomes empty.
    while (begin < end && text[begin].unicode() <= 32)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 32)
        --end;
    return begin == 0 && end == text.size() ? text : text.mid(begin, end - begin);
}

QString nativeName(const QString& fileName)
{
    return QDir::toNativeSeparators(fileName);
}

// A whole number that fits ZoneNo; "3.0" is 3, "3.5" and "x" are none.
std::optional<int> parseZone(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    const int value = t.toInt(&ok);
    if (ok)
        return value;
    const double d = t.toDouble(&ok);
    if (ok && std::isfinite(d) && d == std::floor(d) && d >= -2147483648.0 && d <= 2147483647.0)
        return int(d);
    return std::nullopt;
}

} // namespace

QString ImportResult::report() const
{
    // A run that added and skipped nothing, such as an empty file, gets no report.
    if (counts.imported == 0 && counts.importedDuplicates == 0 && counts.removedDuplicates == 0)
        return {};
    // With imported 5, importedDuplicates 2 and removedDuplicates 1 this reads
    // "本次导入5条记录(其中重复记录2条)，去除1条重复记录。"; the marked records are part of the 5.
    QString text = QStringLiteral("数据导入完成！本次导入%1条记录").arg(counts.imported);
    if (counts.importedDuplicates > 0)
        text += QStringLiteral("(其中重复记录%1条)").arg(counts.importedDuplicates);
    if (counts.removedDuplicates > 0)
        text += QStringLiteral("，去除%1条重复记录").arg(counts.removedDuplicates);
    return text + QStringLiteral("。");
}

RowTexts rowTexts(const SourceTable& table, qint64 row, const ImportColumns& columns)
{
    RowTexts texts;
    const QStringList& names = table.columnNames();
    // Widths are taken only when aligning. A column with no width, or an empty one, is left
    // unpadded.
    const QStringList* widths = columns.align ? &table.widths() : nullptr;
    auto append = [&](QString& to, int column, QStringView value) {
        if (!to.isEmpty())
            to += columns.separator;
        to += value;
        if (widths && column < widths->size() && !(*widths)[column].isEmpty()) {
            // The padding is the column width minus the value's GBK length: width 10 and a 3-byte
            // value get 7 spaces. A longer value gets none and is never cut.
            const int pad = (*widths)[column].toInt() - GbkWidth::of(value);
            if (pad > 0)
                to += QString(pad, QLatin1Char(' '));
        }
    };
    for (int c = 0; c < names.size(); ++c) {
        const QStringView value = table.cellView(row, c);
        // The zone column is matched by its exact title and takes priority over the number-column
        // choice, so it never enters the number or the memo.
        if (names[c] == kZoneColumnName)
            texts.zone = value.toString();
        else if (columns.numberColumns.contains(c))
            append(texts.number, c, value);
        else
            append(texts.memo, c, value);
    }
    // Trimming after the join also strips the padding at the ends. A row of empty cells then gives
    // an empty number, which importTable skips.
    texts.number = trimControls(texts.number);
    texts.memo = trimControls(texts.memo);
    return texts;
}

QString ListImporter::duplicateQuestion(const QString& number)
{
    return QStringLiteral("“%1”记录重复，是否去掉所有重复记录？").arg(number);
}

// One import run: the counters, the duplicate rule and the statements, inside one
// transaction.
class ListImporter::Run {
public:
    // The insert is prepared once per run. insert() rebinds only number, memo and zone, so the
    // group bound here serves every row.
    Run(ListImporter& importer)
        : m_importer(importer),
          m_insert(importer.m_db.prepare(QStringLiteral(
              "INSERT OR IGNORE INTO Users (Number, Memo, Group_ID, ZoneNo) VALUES (?1, ?2, ?3, ?4)")))
    {
        m_insert.bind(3, importer.m_groupId);
    }

    ImportResult result;

    // False when the operator cancels at a duplicate.
    bool add(const QString& number, const QString& memo, std::optional<int> zone)
    {
        // insert() is false when INSERT OR IGNORE dropped the row, and add treats that as a
        // duplicate number.
        if (insert(number, memo, zone)) {
            ++result.counts.imported;
            return true;
        }
        // After a SkipAll answer, each later duplicate of the run is counted as removed without
        // asking.
        if (m_skipAll) {
            ++result.counts.removedDuplicates;
            return true;
        }
        // With no askDuplicate set, the first duplicate cancels the run.
        const DuplicateAnswer answer = m_importer.askDuplicate ? m_importer.askDuplicate(number)
                                                               : DuplicateAnswer::Cancel;
        if (answer == DuplicateAnswer::Cancel)
            return false;
        if (answer == DuplicateAnswer::SkipAll) {
            m_skipAll = true;
            ++result.counts.removedDuplicates;
            return true;
        }
        // Marked with the running count, moved on to the next mark no record has yet
        // (a file imported again meets its own earlier marks).
        ++result.counts.importedDuplicates;
        qint64 n = result.counts.importedDuplicates;
        // The second marked duplicate of "A" first tries "A(重复2)". If an earlier import left that
        // number, it moves on to "A(重复3)" and so on until an insert succeeds.
        while (!insert(QStringLiteral("%1(重复%2)").arg(number).arg(n), memo, zone))
            ++n;
        // A marked record also counts as imported, so imported includes importedDuplicates.
        ++result.counts.imported;
        return true;
    }

private:
    bool insert(const QString& number, const QString& memo, std::optional<int> zone)
    {
        Database& db = m_importer.m_db;
        m_insert.bind(1, number);
        // No memo is stored as none: merging memos later then leaves such numbers alone.
        if (memo.isEmpty())
            m_insert.bindNull(2);
        else
            m_insert.bind(2, memo);
        // Text imports pass no zone, so their records get a NULL ZoneNo.
        if (zone)
            m_insert.bind(4, *zone);
        else
            m_insert.bindNull(4);
        m_insert.run();
        m_insert.reset();
        // The statement is reset for the next row. changes() reads the insert just run, which is 0
        // when the row was ignored.
        return db.changes() > 0;
    }

    ListImporter& m_importer;
    Statement m_insert;
    bool m_skipAll = false;
};

ListImporter::ListImporter(Database& db, int groupId) : m_db(db), m_groupId(groupId) {}

ImportResult ListImporter::importText(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ImportError(QStringLiteral("无法读取文件“%1”：%2").arg(nativeName(fileName), file.errorString()));
    QString text, error;
    // A text that decodeText refuses stops the import before any transaction starts.
    if (!TextTokenizer::decodeText(file.readAll(), text, error))
        throw ImportError(QStringLiteral("文件“%1”：%2").arg(nativeName(fileName), error));
    const QStringList lines = TextTokenizer::splitLines(text);
    // The decoded text is dropped once it is split, so only the lines stay in memory.
    text.clear();
    // The delimiter is chosen once, from the first line, and used for every line. An empty file
    // passes an empty string.
    const QChar delimiter = TextTokenizer::chooseDelimiter(lines.isEmpty() ? QString() : lines.front());
    const qint64 total = lines.size();

    Transaction transaction = m_db.transaction();
    Run run(*this);
    // line is declared outside the try so the catch can name the failing line, 1-based.
    qint64 line = 0;
    try {
        for (; line < total; ++line) {
            const QString& raw = lines[line];
            // An empty line skips both the insert and the progress call, though it still counts in
            // the line numbers.
            if (raw.isEmpty())
                continue;
            const TextTokenizer::LineTexts texts = TextTokenizer::parseLine(raw, delimiter);
            if (!texts.number.isEmpty() && !run.add(texts.number, texts.memo, std::nullopt)) {
                run.result.cancelled = true;
                run.result.stoppedAtNumber = texts.number;
                run.result.stoppedAtRow = line + 1;
                break;
            }
            if (progress && !progress(line + 1, total)) {
                run.result.cancelled = true;
                break;
            }
        }
        // The commit also runs after a cancel, so the records added before the cancel stay.
        transaction.commit();
    } catch (const DbError& e) {
        // No commit happens on this path, so the whole run rolls back, as the class promises.
        throw ImportError(QStringLiteral("文件“%1”第%2行：%3").arg(nativeName(fileName)).arg(line + 1).arg(e.message()));
    }
    return run.result;
}

ImportResult ListImporter::importTable(const QString& fileName, const SourceTable& table,
                                       const ImportColumns& columns)
{
    // A table without columns counts as having no rows, so nothing is read from it.
    const qint64 total = table.columnCount() > 0 ? table.rowCount() : 0;
    Transaction transaction = m_db.transaction();
    Run run(*this);
    qint64 row = 0;
    // where() reads row when it is called, so it names the current row; sourceRowNumber turns the
    // 0-based index into the row a person sees.
    auto where = [&] {
        QString place = QStringLiteral("文件“%1”").arg(nativeName(fileName));
        if (!table.name().isEmpty())
            place += QStringLiteral("工作表“%1”").arg(table.name());
        return place + QStringLiteral("第%1行：").arg(table.sourceRowNumber(row));
    };
    try {
        for (; row < total; ++row) {
            const RowTexts texts = rowTexts(table, row, columns);
            if (!texts.number.isEmpty()) {
                std::optional<int> zone;
                // A blank zone cell leaves ZoneNo NULL. A non-blank zone that parseZone refuses
                // throws ImportError before commit, which rolls the run back.
                if (!texts.zone.trimmed().isEmpty()) {
                    zone = parseZone(texts.zone);
                    if (!zone)
                        throw ImportError(where() + QStringLiteral("区号“%1”不是整数").arg(texts.zone));
                }
                if (!run.add(texts.number, texts.memo, zone)) {
                    run.result.cancelled = true;
                    run.result.stoppedAtNumber = texts.number;
                    run.result.stoppedAtRow = table.sourceRowNumber(row);
                    break;
                }
            }
            // Progress is reported for every row, whether or not it had a number.
            if (progress && !progress(row + 1, total)) {
                run.result.cancelled = true;
                break;
            }
        }
        transaction.commit();
    } catch (const DbError& e) {
        throw ImportError(where() + e.message());
    }
    return run.result;
}
