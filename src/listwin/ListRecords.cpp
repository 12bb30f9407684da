/*
 * Applies the list manager's rules to the Group and Users tables of the draw database. Each method
 * first asks or informs through Prompts, and only then prepares, binds by name and runs its SQL.
 * deleteGroup runs its two deletes in one transaction and commits only after both have run. post
 * turns a refusal from the unique index on Users.Number into a prompt and an outcome, and rethrows
 * any other DbError. deleteRecord deletes the row before asking PhotoFolder about the photo file.
 */
#include "listwin/ListRecords.h"

#include "db/Database.h"
#include "listwin/PhotoFolder.h"
#include "platform/Prompts.h"

namespace {

// The unique index on Users(Number) refused the value.
bool isDuplicateNumber(const DbError& e)
{
    // Both tests are needed. A constraint failure on another column, or a different failure whose
    // message happens to name Users.Number, is rethrown by post instead of being shown as a
    // duplicate.
    return e.isConstraintViolation() && e.message().contains(QLatin1String("Users.Number"));
}

} // namespace

ListRecords::ListRecords(Database& db, Prompts& prompts, PhotoFolder& photos)
    : m_db(db), m_prompts(prompts), m_photos(photos)
{
}

QString ListRecords::duplicateText(const QString& number)
{
    return QStringLiteral("抽奖名单已存在记录\"") + number + QStringLiteral("\"，不能重复！");
}

QString ListRecords::statusText(qint64 count, qint64 row)
{
    const QString total = QStringLiteral("共%1条记录").arg(count);
    // Example: count 12 with row 3 gives "当前第3条/共12条记录", while row 0 or a negative row gives just
    // "共12条记录".
    return row > 0 ? QStringLiteral("当前第%1条/").arg(row) + total : total;
}

QList<ListGroup> ListRecords::groups() const
{
    QList<ListGroup> result;
    Statement q = m_db.prepare(QStringLiteral("SELECT Group_ID, GroupName FROM [Group]"));
    while (q.step())
        result.append({q.columnInt(0), q.columnText(1)});
    return result;
}

int ListRecords::newGroup()
{
    QString name;
    if (!m_prompts.InputText(QStringLiteral("新建名单"), QStringLiteral("请输入新建名单名称："), name))
        return 0;
    Statement insert = m_db.prepare(QStringLiteral("INSERT INTO [Group] (GroupName) VALUES (:name)"));
    insert.bind(":name", name);
    insert.run();
    // lastInsertId is read straight after this insert runs, so it is the new list's id.
    return int(m_db.lastInsertId());
}

bool ListRecords::renameGroup(const ListGroup& group)
{
    QString name = group.name;
    // The name starts as the list's current name, and newGroup starts it empty.
    if (!m_prompts.InputText(QStringLiteral("名单改名"), QStringLiteral("请输入名单名称："), name))
        return false;
    Statement update = m_db.prepare(QStringLiteral("UPDATE [Group] SET GroupName = :name WHERE Group_ID = :id"));
    update.bind(":name", name);
    update.bind(":id", group.id);
    update.run();
    return true;
}

bool ListRecords::deleteGroup(const ListGroup& group)
{
    const QList<ListGroup> all = groups();
    // With no lists at all this returns false without a message. With exactly one list it refuses,
    // so at least one list always remains.
    if (all.isEmpty())
        return false;
    if (all.size() == 1) {
        m_prompts.InfoBox(QStringLiteral("至少要存在一个抽奖名单！"));
        return false;
    }
    if (count(group.id) > 0) {
        m_prompts.InfoBox(QStringLiteral("当前名单“") + group.name
                          + QStringLiteral("”已存在数据，请先清空该名单内的数据后再删除！"));
        return false;
    }
    if (!m_prompts.AskYesNo(QStringLiteral("确认删除名单\"") + group.name + QStringLiteral("\"？")))
        return false;
    // commit is reached only after both deletes have run. The Users delete covers the list's rows
    // even though the count check above has already refused a list that has any.
    Transaction t = m_db.transaction();
    for (const char* sql : {"DELETE FROM Users WHERE Group_ID = :id", "DELETE FROM [Group] WHERE Group_ID = :id"}) {
        Statement del = m_db.prepare(QString::fromLatin1(sql));
        del.bind(":id", group.id);
        del.run();
    }
    t.commit();
    return true;
}

qint64 ListRecords::count(int groupId) const
{
    Statement q = m_db.prepare(QStringLiteral("SELECT count(*) FROM Users WHERE Group_ID = :id"));
    q.bind(":id", groupId);
    // The result of step is not checked: count(*) always yields one row, and it is 0 for an
    // unknown group.
    q.step();
    return q.columnInt64(0);
}

UserRecord ListRecords::record(qint64 id) const
{
    Statement q = m_db.prepare(QStringLiteral(
        "SELECT ID, Group_ID, Number, Memo, ImageFile, ZoneNo FROM Users WHERE ID = :id"));
    q.bind(":id", id);
    UserRecord r;
    // When no row matches, r keeps id 0. deleteRecord reads that as "not found".
    if (q.step()) {
        r.id = q.columnInt64(0);
        r.groupId = q.columnInt(1);
        r.number = q.columnText(2);
        r.memo = q.isNull(3) ? QVariant() : QVariant(q.columnText(3));
        r.imageFile = q.isNull(4) ? QVariant() : QVariant(q.columnText(4));
        r.zoneNo = q.isNull(5) ? QVariant() : QVariant(q.columnInt64(5));
    }
    return r;
}

PostOutcome ListRecords::post(UserRecord& record)
{
    // Carriage returns are stripped only when a line feed is present, so a number holding only a
    // carriage return keeps it.
    if (record.number.contains(QLatin1Char('\n'))) {
        record.number.remove(QLatin1Char('\n'));
        record.number.remove(QLatin1Char('\r'));
    }
    // Checked after the line breaks went, so a number of line breaks alone is not stored
    // as an empty one.
    if (record.number.isEmpty()) {
        m_prompts.InfoBox(kEmptyNumber);
        return PostOutcome::EmptyNumber;
    }
    // Id 0 selects INSERT. Only the UPDATE text has :id, which is why it is bound only for a
    // stored record.
    Statement q = m_db.prepare(record.id == 0
        ? QStringLiteral("INSERT INTO Users (Number, Memo, ImageFile, Group_ID, ZoneNo)"
                         " VALUES (:number, :memo, :image, :group, :zone)")
        : QStringLiteral("UPDATE Users SET Number = :number, Memo = :memo, ImageFile = :image,"
                         " Group_ID = :group, ZoneNo = :zone WHERE ID = :id"));
    q.bind(":number", record.number);
    q.bindValue(":memo", record.memo);
    q.bindValue(":image", record.imageFile);
    q.bind(":group", record.groupId);
    q.bindValue(":zone", record.zoneNo);
    if (record.id != 0)
        q.bind(":id", record.id);
    try {
        q.run();
    } catch (const DbError& e) {
        if (!isDuplicateNumber(e))
            throw;
        m_prompts.InfoBox(duplicateText(record.number));
        return PostOutcome::Duplicate;
    }
    // The id is set only after a successful insert. A Duplicate or EmptyNumber outcome leaves it
    // at 0, so posting the same record again inserts again.
    if (record.id == 0)
        record.id = m_db.lastInsertId();
    return PostOutcome::Posted;
}

bool ListRecords::deleteRecord(qint64 id)
{
    const UserRecord r = record(id);
    if (r.id == 0)
        return false;
    if (!m_prompts.AskYesNo(QStringLiteral("确认删除记录\"") + r.number + QStringLiteral("\"？")))
        return false;
    Statement del = m_db.prepare(QStringLiteral("DELETE FROM Users WHERE ID = :id"));
    del.bind(":id", id);
    del.run();
    // The row first: a failed delete must not have cost the photo. The file goes only
    // when no other participant shows it.
    m_photos.removeUnlessNamed(r.imageName());
    return true;
}

bool ListRecords::mergeMemos(int groupId)
{
    if (!m_prompts.AskYesNo(QStringLiteral(
            "执行此操作会将 \"备注\" 内容合并到第一列中，是否继续？")))
        return false;
    // Text concatenation (SQLite's '+' would add numbers); the number stays text.
    Statement update = m_db.prepare(QStringLiteral(
        "UPDATE Users SET Number = Number || iif(Memo IS NULL, '', ' ' || Memo), Memo = NULL"
        " WHERE Group_ID = :id"));
    update.bind(":id", groupId);
    update.run();
    return true;
}
