/*
 * Reads a prize's candidates directly from the Users table. candidateWhere builds one shared WHERE
 * clause from the prize's list and zone filter, and each query appends its own tail.
 * candidateNumber looks up one typed number, candidateNumbers fills a drop-down, and
 * participantLists reads the [Group] table in Group_ID order.
 */
#include "prizes/CandidateNumbers.h"

#include "db/Database.h"
#include "db/Statement.h"
#include "draw/ZoneFilter.h"

namespace {

// The zone condition holds only numbers written by ZoneFilter; the list and the number
// are bound.
QString candidateWhere(const CandidateSource& source)
{
    // The 1=1 lets each later condition start with AND, even when neither the list nor the zone
    // narrows the query.
    QString where = QStringLiteral(" WHERE 1=1");
    if (source.groupId != 0)
        where += QStringLiteral(" AND Group_ID = :group");
    const QString zone = ZoneFilter::sqlCondition(source.filterComp, source.filterValue);
    if (!zone.isEmpty())
        where += QLatin1Char(' ') + zone;
    return where;
}

} // namespace

std::optional<QString> candidateNumber(Database& db, const CandidateSource& source, const QString& number)
{
    Statement q = db.prepare(QStringLiteral("SELECT Number FROM Users") + candidateWhere(source)
                             + QStringLiteral(" AND Number = :number COLLATE NOCASE LIMIT 1"));
    // This is the same test candidateWhere uses, so :group is bound exactly when the clause
    // contains it.
    if (source.groupId != 0)
        q.bind(":group", source.groupId);
    q.bind(":number", number);
    // No row means the number is not a candidate. A row gives the stored spelling, which can
    // differ in case from the typed `number`.
    if (!q.step())
        return std::nullopt;
    return q.columnText(0);
}

QStringList candidateNumbers(Database& db, const CandidateSource& source, int limit)
{
    Statement q = db.prepare(QStringLiteral("SELECT Number FROM Users") + candidateWhere(source)
                             + QStringLiteral(" AND Number IS NOT NULL ORDER BY ID LIMIT :limit"));
    if (source.groupId != 0)
        q.bind(":group", source.groupId);
    q.bind(":limit", limit);
    QStringList numbers;
    while (q.step())
        numbers << q.columnText(0);
    return numbers;
}

QList<ListChoice> participantLists(Database& db)
{
    QList<ListChoice> lists;
    Statement q = db.prepare(QStringLiteral("SELECT Group_ID, GroupName FROM [Group] ORDER BY Group_ID"));
    while (q.step())
        lists.append({q.columnInt(0), q.columnText(1)});
    return lists;
}
