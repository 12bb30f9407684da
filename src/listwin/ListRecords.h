#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class Database;
class PhotoFolder;
class Prompts;

// One participant as the list manager edits it. Memo, ImageFile and ZoneNo are null
// QVariants when the column is NULL.
struct UserRecord {
    qint64 id = 0;          // 0: not stored yet
    int groupId = 0;
    QString number;
    QVariant memo;
    QVariant imageFile;
    QVariant zoneNo;

    QString imageName() const { return imageFile.toString(); }
};

// One participant list.
struct ListGroup {
    int id = 0;
    QString name;
};

// How a post ended.
enum class PostOutcome {
    Posted,
    EmptyNumber,   // "抽奖号码或姓名不能为空！" was shown; nothing stored
    Duplicate,     // the duplicate-number prompt was shown; nothing stored
};

// The lists and the records of the list manager, on the draw database: the rules of
// posting a record, deleting lists and records and merging memos, with their messages.
class ListRecords {
public:
    ListRecords(Database& db, Prompts& prompts, PhotoFolder& photos);

    static inline const QString kEmptyNumber = QStringLiteral("抽奖号码或姓名不能为空！");
    static QString duplicateText(const QString& number);
    // "共N条记录", or "当前第R条/共N条记录" when there is a current row (1-based; 0: none).
    static QString statusText(qint64 count, qint64 row);

    // ---- lists ----
    // In the database's natural order.
    QList<ListGroup> groups() const;
    // Asks for a name and appends the list: its id, or 0 when the operator cancelled.
    int newGroup();
    // Asks for the new name: true when renamed.
    bool renameGroup(const ListGroup& group);
    // The delete rules, each with its message: true when the list and its rows are gone.
    bool deleteGroup(const ListGroup& group);

    // ---- records ----
    qint64 count(int groupId) const;
    UserRecord record(qint64 id) const;
    // The post rules: an empty number is refused with its prompt; line feeds (and then
    // carriage returns) leave a number that has one; a number another participant has,
    // in any list, is refused with the duplicate prompt. Inserts when the record has no
    // id yet (and sets it). Other database failures throw DbError.
    PostOutcome post(UserRecord& record);
    // Asks, deletes the record, then its photo file unless another participant names it.
    bool deleteRecord(qint64 id);
    // Asks, then appends every non-null memo to its number after one space and empties
    // the memo, in one statement. False when not asked for; throws DbError.
    bool mergeMemos(int groupId);

private:
    Database& m_db;
    Prompts& m_prompts;
    PhotoFolder& m_photos;
};
