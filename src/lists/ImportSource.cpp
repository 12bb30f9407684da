/*
 * Opens a file with the reader for its format, picks the sheet the setup dialog opens on, and
 * builds the "file, sheet: cause" text that the format readers put in their errors.
 */
#include "lists/ImportSource.h"

#include "lists/ImportSources.h"

#include <QDir>
#include <QFileInfo>

std::unique_ptr<ImportSource> openImportSource(const QString& fileName)
{
    // The suffix is lower-cased first, so "A.XLSX" matches "xlsx". A name without a dot has an
    // empty suffix and falls through to the unknown-extension error.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("xls"))
        return openXlsSource(fileName);
    if (suffix == QLatin1String("xlsx"))
        return openXlsxSource(fileName);
    if (suffix == QLatin1String("mdb"))
        return openMdbSource(fileName);
    throw ImportError(ImportTexts::kUnknownExtension.arg(QDir::toNativeSeparators(fileName)));
}

int firstSheetWithData(const ImportSource& source, bool firstRowTitles)
{
    const QStringList names = source.tableNames();
    for (int i = 0; i < names.size(); ++i) {
        // Each sheet is read whole just to test its first cell, so data in a late sheet costs a
        // full read of every sheet before it.
        const auto table = source.readTable(names[i], firstRowTitles);
        if (table->rowCount() > 0 && !table->cellView(0, 0).isEmpty())
            return i;
    }
    // When no sheet has data this gives the last index, and -1 for a source with no names.
    return int(names.size()) - 1;
}

QString importSourceError(const QString& fileName, const QString& sheet, const QString& cause)
{
    QString text = QStringLiteral("文件“%1”").arg(QDir::toNativeSeparators(fileName));
    if (!sheet.isEmpty())
        text += QStringLiteral("工作表“%1”").arg(sheet);
    return text + QStringLiteral("：") + cause;
}
