/*
 * Maps between the grid's 1-based rows and the record IDs of one list, by counting or offsetting
 * over the list's records in ID order.
 */
#include "lists/ListRows.h"

#include "db/Database.h"
#include "db/Statement.h"

namespace ListRows {

qint64 count(Database& db, int groupId)
{
    Statement s = db.prepare(QStringLiteral("SELECT count(*) FROM Users WHERE Group_ID = ?1"));
    s.bind(1, groupId);
    return s.step() ? s.columnInt64(0) : 0;
}

std::optional<qint64> idOfRow(Database& db, int groupId, qint64 row)
{
    if (row < 1)
        return std::nullopt;
    Statement s = db.prepare(QStringLiteral(
        "SELECT ID FROM Users WHERE Group_ID = ?1 ORDER BY ID LIMIT 1 OFFSET ?2"));
    s.bind(1, groupId);
    // Row 1 is OFFSET 0, and row 3 skips the first two IDs.
    s.bind(2, row - 1);
    if (!s.step())
        return std::nullopt;
    return s.columnInt64(0);
}

qint64 rowOfId(Database& db, int groupId, qint64 id)
{
    Statement s = db.prepare(QStringLiteral(
        "SELECT count(*) FROM Users WHERE Group_ID = ?1 AND ID <= ?2"));
    s.bind(1, groupId);
    s.bind(2, id);
    return s.step() ? s.columnInt64(0) : 0;
}

} // namespace ListRows
