/*
 * Imports participants from a text file, or from a workbook or database table, into a named list,
 * creating the list when it does not exist. Options are validated before the task is opened. For
 * non-text sources the chosen table is read whole and its column numbers checked. A single
 * transaction then finds or creates the list and runs ListImporter. Every duplicate gets one fixed
 * answer instead of a question, and ImportError from any step becomes CtlError.
 */
#include "ctl/Ctl.h"
#include "ctl/ListNames.h"

#include "core/TaskStores.h"
#include "db/DrawDatabase.h"
#include "lists/ImportSource.h"
#include "lists/ListImport.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Maps the --duplicates word to the answer every duplicate receives. Matching is case-sensitive,
// so "Skip" is refused.
DuplicateAnswer duplicateRule(const QString& name)
{
    if (name == QLatin1String("skip"))
        return DuplicateAnswer::SkipAll;
    if (name == QLatin1String("mark"))
        return DuplicateAnswer::Mark;
    if (name == QLatin1String("stop"))
        return DuplicateAnswer::Cancel;
    throw CtlError(QStringLiteral("--duplicates takes skip, mark or stop, not %1").arg(name));
}

// Turns the user's 1-based list into 0-based indexes in the given order; for example "2, 4" gives
// [1, 3]. Each part is trimmed, but an empty part does not parse, so "1,,2" or a trailing comma is
// refused. Repeated numbers are kept.
QList<int> numberColumns(const QString& text)
{
    QList<int> columns;
    for (const QString& part : text.split(QLatin1Char(','))) {
        bool ok = false;
        const int column = part.trimmed().toInt(&ok);
        if (!ok || column < 1)
            throw CtlError(QStringLiteral("--columns takes 1-based column numbers like 1,2, not %1").arg(text));
        columns << column - 1;
    }
    return columns;
}

} // namespace

// sortivoctl import FILE [--list NAME] [--sheet NAME] [--columns 1,2,...] [--no-header]
//   [--separator TEXT] [--align] [--duplicates skip|mark|stop]
int ctlImport(CtlRun& run)
{
    const CtlArgs args(run.args,
                       {QStringLiteral("--list"), QStringLiteral("--sheet"), QStringLiteral("--columns"),
                        QStringLiteral("--separator"), QStringLiteral("--duplicates")},
                       {QStringLiteral("--no-header"), QStringLiteral("--align")});
    const QString file = args.positional(0, QStringLiteral("FILE"));
    if (args.positionals().size() > 1)
        throw CtlError(QStringLiteral("import takes one file"));
    // Defaults to stop, so without the option the first duplicate ends the import.
    const DuplicateAnswer rule = duplicateRule(args.value(QStringLiteral("--duplicates"), QStringLiteral("stop")));
    const QString listName = args.value(QStringLiteral("--list"), DrawDatabase::kDefaultListName);
    // The suffix decides, case-insensitively, between the text importer and openImportSource;
    // every other extension goes to openImportSource.
    const bool text = QFileInfo(file).suffix().toLower() == QLatin1String("txt");
    if (text) {
        // Options that only apply to tables are refused for text files rather than silently
        // ignored.
        for (const char* option : {"--sheet", "--columns", "--no-header", "--separator", "--align"})
            if (args.has(QLatin1String(option)))
                throw CtlError(QStringLiteral("%1 applies to workbooks and databases, not to text files").arg(QLatin1String(option)));
    }
    ImportColumns columns;
    if (args.has(QStringLiteral("--columns")))
        columns.numberColumns = numberColumns(args.value(QStringLiteral("--columns")));
    // Without --separator, the ImportColumns default separator is kept.
    columns.separator = args.value(QStringLiteral("--separator"), columns.separator);
    columns.align = args.has(QStringLiteral("--align"));

    const auto task = openTask(run);
    Database& db = drawDatabase().connection();
    try {
        // The source is read whole before the database is touched.
        std::unique_ptr<SourceTable> table;
        if (!text) {
            const auto source = openImportSource(file);
            const QStringList sheets = source->tableNames();
            // Without --sheet the first table is used. A source with no tables is refused by the
            // isEmpty test that follows.
            const QString sheet = args.value(QStringLiteral("--sheet"), sheets.value(0));
            if (sheets.isEmpty() || !sheets.contains(sheet))
                throw ImportError(QStringLiteral("文件“%1”没有%2“%3”")
                                      .arg(QDir::toNativeSeparators(file),
                                           source->isSpreadsheet() ? QStringLiteral("工作表") : QStringLiteral("表"), sheet));
            table = source->readTable(sheet, !args.has(QStringLiteral("--no-header")));
            // Column numbers are checked against the table just read, before any database change.
            // The message gives the user's 1-based number.
            for (int column : columns.numberColumns)
                if (column >= table->columnCount())
                    throw ImportError(QStringLiteral("文件“%1”工作表“%2”没有第%3列")
                                          .arg(QDir::toNativeSeparators(file), sheet).arg(column + 1));
        }
        // A list made for the run goes again when the run fails.
        Transaction transaction = db.transaction();
        const std::optional<int> existing = CtlListNames::find(db, listName);
        const int groupId = existing ? *existing : CtlListNames::create(db, listName);
        ListImporter importer(db, groupId);
        importer.askDuplicate = [rule](const QString&) { return rule; };
        const ImportResult result = text ? importer.importText(file) : importer.importTable(file, *table, columns);
        // The commit happens even when the importer stopped at a duplicate. Records before that
        // row, and a list created for this run, are kept, and the stop is then reported as an
        // error naming the row and number.
        transaction.commit();
        // The importer's report is printed before any cancellation error, so the user sees what
        // was imported.
        if (!result.report().isEmpty())
            run.out << result.report() << '\n';
        if (result.cancelled) {
            throw CtlError(QStringLiteral("文件“%1”第%2行：“%3”记录重复，导入已停止(之前的记录已导入)")
                               .arg(QDir::toNativeSeparators(file)).arg(result.stoppedAtRow).arg(result.stoppedAtNumber));
        }
    } catch (const ImportError& e) {
        throw CtlError(e.message());
    }
    return 0;
}
