/*
 * Checks a row range and writes one zone number, or NULL, to each record of a list whose ID lies
 * between the IDs found at the range's first and last rows.
 */
#include "lists/ZoneNumbers.h"

#include "db/Database.h"
#include "db/Statement.h"
#include "lists/ListRows.h"

#include <algorithm>

namespace ZoneNumbers {

QString check(qint64 startRow, qint64 endRow)
{
    return endRow < startRow ? kStartAboveEnd : QString();
}

qint64 setZones(Database& db, int groupId, qint64 startRow, qint64 endRow, std::optional<int> zone)
{
    const qint64 rows = ListRows::count(db, groupId);
    // Rows are clamped before the check: rows 0 to 50 on a 40-row list become 1 to 40, while 45 to
    // 50 becomes 45 to 40 and returns 0.
    startRow = std::max<qint64>(startRow, 1);
    endRow = std::min(endRow, rows);
    if (rows == 0 || endRow < startRow)
        return 0;
    // Rows become IDs first: the IDs of a list have gaps after deletions.
    const auto firstId = ListRows::idOfRow(db, groupId, startRow);
    const auto lastId = ListRows::idOfRow(db, groupId, endRow);
    if (!firstId || !lastId)
        return 0;
    Statement update = db.prepare(QStringLiteral(
        "UPDATE Users SET ZoneNo = ?1 WHERE Group_ID = ?2 AND ID BETWEEN ?3 AND ?4"));
    if (zone)
        update.bind(1, *zone);
    else
        update.bindNull(1);
    update.bind(2, groupId);
    update.bind(3, *firstId);
    update.bind(4, *lastId);
    update.run();
    // The count of changed records comes from the connection after the single UPDATE.
    return db.changes();
}

} // namespace ZoneNumbers
