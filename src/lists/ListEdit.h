#pragma once

#include <QString>

class Database;

// The list and record commands of the list window that change the database directly,
// with their texts.
namespace ListEdit {

inline const QString kNewListCaption = QStringLiteral("新建名单");
inline const QString kNewListPrompt = QStringLiteral("请输入新建名单名称：");
inline const QString kRenameCaption = QStringLiteral("名单改名");
inline const QString kRenamePrompt = QStringLiteral("请输入名单名称：");
inline const QString kOnlyOneList = QStringLiteral("至少要存在一个抽奖名单！");
inline const QString kEmptyNumber = QStringLiteral("抽奖号码或姓名不能为空！");
inline const QString kMergeQuestion = QStringLiteral("执行此操作会将 \"备注\" 内容合并到第一列中，是否继续？");

QString listHasRecords(const QString& listName);   // "当前名单“…”已存在数据，…"
QString confirmDeleteList(const QString& listName); // "确认删除名单\"…\"？"
QString confirmDeleteRecord(const QString& number); // "确认删除记录\"…\"？"

// Empty when the list may be deleted, else the message to show.
QString checkDeleteList(Database& db, int groupId, const QString& listName);
// Deletes the list's records and the list in one transaction. Throws DbError.
void deleteList(Database& db, int groupId);

// A typed number without its line feeds and carriage returns.
QString cleanNumber(const QString& number);

// Appends " " + memo to the number of every record of the list that has a memo (an
// empty memo too) and clears the memo; a record without memo keeps its number. One
// statement: a merged number that another record holds fails it whole (DbError).
// Returns the records changed.
qint64 mergeMemos(Database& db, int groupId);

} // namespace ListEdit
