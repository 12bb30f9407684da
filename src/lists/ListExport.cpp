/*
 * Exports one list by passing a query over its records to ExportTable, with the list's row count
 * as the progress total.
 */
#include "lists/ListExport.h"

#include "db/Database.h"
#include "db/Statement.h"
#include "lists/ExportTable.h"
#include "lists/ListRows.h"

namespace ListExport {

bool exportList(Database& db, int groupId, const QString& fileName,
                const std::function<bool(qint64, qint64)>& progress)
{
    QueryTableSource source(db, QStringLiteral(
        "SELECT Number AS [号码/姓名], Memo AS [备注], ZoneNo AS [区号] "
        "FROM Users WHERE Group_ID = ?1 ORDER BY ID"), {groupId});
    const qint64 total = ListRows::count(db, groupId);
    source.setRowCountHint(total);
    bool cancelled = false;
    // The flag latches: once progress refuses, every later call also returns false, and the flag
    // becomes the function's result.
    ExportTable(fileName, source, [&](qint64 done) {
        if (progress && !progress(done, total))
            cancelled = true;
        return !cancelled;
    });
    return !cancelled;
}

} // namespace ListExport
