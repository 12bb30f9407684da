/*
 * Builds one number text per row of the setup dialog's source table, in row order, by running
 * rowTexts with the dialog's column choice. When the dialog has no table the list is empty.
 */
#include "prizes/WorkbookNumbers.h"

#include "listwin/XLSImportSetup.h"
#include "lists/ListImport.h"
#include "lists/SourceTable.h"

QStringList workbookNumbers(const TfrmXLSImportSetup& setup)
{
    QStringList numbers;
    const SourceTable* table = setup.table();
    if (!table)
        return numbers;
    const ImportColumns columns = setup.columns();
    for (qint64 row = 0; row < table->rowCount(); ++row)
        numbers << rowTexts(*table, row, columns).number;
    return numbers;
}
