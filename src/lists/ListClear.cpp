#include "lists/ListClear.h"

#include "db/DrawDatabase.h"
#include "db/Statement.h"
#include "lists/ListRows.h"
#include "lists/PhotoFiles.h"

namespace ListClear {

QString check(const Request& request)
{
    return !request.all && request.endRow < request.startRow ? kStartAboveEnd : QString();
}

Outcome clearRecords(DrawDatabase& drawDb, const Request& request, const QString& photoFolder)
{
    Database& db = drawDb.connection();
    Outcome outcome;
    const qint64 rows = ListRows::count(db, request.groupId);
    if (rows == 0 || !check(request).isEmpty())
        return outcome;

    // The same condition picks the photos and the rows to delete. With one list only,
    // "all" empties the table: every record then belongs to that list.
    bool severalLists = false;
    {
        // Finished before the compaction, which no open statement may outlive.
        Statement lists = db.prepare(QStringLiteral("SELECT count(*) FROM [Group]"));
        severalLists = lists.step() && lists.columnInt64(0) > 1;
    }
    QString where = QStringLiteral("WHERE 1=1");
    if (severalLists)
        where += QStringLiteral(" AND Group_ID = :group");
    qint64 firstId = 0, lastId = 0;
    if (!request.all) {
        const qint64 start = std::max<qint64>(request.startRow, 1);
        const qint64 end = std::min(request.endRow, rows);
        if (end < start)
            return outcome;
        firstId = *ListRows::idOfRow(db, request.groupId, start);
        lastId = *ListRows::idOfRow(db, request.groupId, end);
        where += QStringLiteral(" AND ID BETWEEN :first AND :last");
    }
    auto bindAll = [&](Statement& s) {
        if (severalLists)
            s.bind(":group", request.groupId);
        if (!request.all) {
            s.bind(":first", firstId);
            s.bind(":last", lastId);
        }
    };

    QStringList photos;
    {
        Transaction transaction = db.transaction();
        Statement pick = db.prepare(QStringLiteral(
            "SELECT ImageFile FROM Users %1 AND ImageFile IS NOT NULL AND ImageFile <> ''").arg(where));
        bindAll(pick);
        while (pick.step())
            photos << pick.columnText(0);
        Statement remove = db.prepare(QStringLiteral("DELETE FROM Users %1").arg(where));
        bindAll(remove);
        remove.run();
        outcome.deleted = db.changes();
        transaction.commit();
    }
    // Files go only after the records are gone for good, and only those no one names.
    outcome.photosDeleted = PhotoFiles::deleteUnreferenced(db, photoFolder, photos);
    try {
        drawDb.compact();
    } catch (const DbError& e) {
        outcome.compactError = e.message();
    }
    return outcome;
}

bool dropDesignations(TPrizeTable& prizes, QStringList& designationIndex)
{
    bool any = false;
    for (const TPrize& prize : prizes)
        any = any || !prize.DefaultList.isEmpty() || !prize.ExcludeList.isEmpty();
    if (!any)
        return false;
    for (TPrize& prize : prizes) {
        prize.DefaultList.clear();
        prize.ExcludeList.clear();
    }
    // The index is built from the designated lists of every prize, all empty now.
    designationIndex.clear();
    return true;
}

} // namespace ListClear
