/*
 * Writes the list manager's two tables to a file: each function builds a query source from
 * WinnerList's or NonWinnerModel's export SQL and hands it to ExportTable, which does the writing.
 */
#include "winners/WinnerExport.h"

#include "lists/ExportTable.h"
#include "winners/NonWinnerModel.h"
#include "winners/WinnerList.h"

namespace WinnerExport {

void exportWinners(Database& db, const WinnerFilter& filter, const QString& fileName)
{
    QueryTableSource source(db, WinnerList::exportSql(filter), WinnerList::filterParameters(filter));
    ExportTable(fileName, source);
}

void exportNonWinners(Database& db, const QString& fileName)
{
    QueryTableSource source(db, NonWinnerModel::exportSql());
    ExportTable(fileName, source);
}

} // namespace WinnerExport
