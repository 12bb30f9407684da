/*
 * Builds the list window's message texts and runs its direct database edits: checking and deleting
 * a list, cleaning a typed number and merging memos into numbers. checkDeleteList gives the
 * refusal message that deleteList itself never checks.
 */
#include "lists/ListEdit.h"

#include "db/Database.h"
#include "db/Statement.h"
#include "lists/ListRows.h"

namespace ListEdit {

QString listHasRecords(const QString& listName)
{
    return QStringLiteral("当前名单“%1”已存在数据，请先清空该名单内的数据后再删除！").arg(listName);
}

QString confirmDeleteList(const QString& listName)
{
    return QStringLiteral("确认删除名单\"%1\"？").arg(listName);
}

QString confirmDeleteRecord(const QString& number)
{
    return QStringLiteral("确认删除记录\"%1\"？").arg(number);
}

QString checkDeleteList(Database& db, int groupId, const QString& listName)
{
    Statement lists = db.prepare(QStringLiteral("SELECT count(*) FROM [Group]"));
    // The one-list rule is checked first, so the last list is kept even when it is empty. A count
    // that returns no row skips this check.
    if (lists.step() && lists.columnInt64(0) <= 1)
        return kOnlyOneList;
    if (ListRows::count(db, groupId) > 0)
        return listHasRecords(listName);
    return {};
}

void deleteList(Database& db, int groupId)
{
    Transaction transaction = db.transaction();
    // The records go before their list inside one transaction, so the list row is removed only
    // together with its records.
    for (const char* sql : {"DELETE FROM Users WHERE Group_ID = ?1", "DELETE FROM [Group] WHERE Group_ID = ?1"}) {
        Statement s = db.prepare(QString::fromLatin1(sql));
        s.bind(1, groupId);
        s.run();
    }
    transaction.commit();
}

QString cleanNumber(const QString& number)
{
    QString cleaned = number;
    // Both characters are removed anywhere in the text, not only at the ends: "12\r\n34" becomes
    // "1234".
    cleaned.remove(QLatin1Char('\n'));
    cleaned.remove(QLatin1Char('\r'));
    return cleaned;
}

qint64 mergeMemos(Database& db, int groupId)
{
    // Text joined as text: "001" stays "001 x", never a number.
    Statement s = db.prepare(QStringLiteral(
        "UPDATE Users SET Number = Number || iif(Memo IS NULL, '', ' ' || Memo), Memo = NULL "
        "WHERE Group_ID = ?1 AND Memo IS NOT NULL"));
    s.bind(1, groupId);
    s.run();
    // This is the count of the UPDATE just run, so it counts exactly the records that had a memo.
    return db.changes();
}

} // namespace ListEdit
