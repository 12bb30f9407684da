#pragma once

#include "core/PrizeFile.h"

#include <QString>
#include <QStringList>

class DrawDatabase;

// "清空数据": deletes all records or a range of rows of one list with their photos.
namespace ListClear {

inline const QString kWarning = QStringLiteral("请注意：数据删除后将不能恢复，建议先将数据导出备份！");
inline const QString kStartAboveEnd = QStringLiteral("起始行不能大于结束行！");
inline const QString kDesignationsCleared = QStringLiteral(
    "为确保抽奖数据一致，\"内定和排除名单\" 的设置内容已被清除！如果需要请重新设置！");

struct Request {
    int groupId = 0;
    bool all = true;
    qint64 startRow = 1;  // 1-based, in ID order; used when !all
    qint64 endRow = 1;
};

struct Outcome {
    qint64 deleted = 0;
    int photosDeleted = 0;
    // Compaction failed (the deletion itself stands); empty when it went well.
    QString compactError;
};

// Empty when the request may run, else the message to show.
QString check(const Request& request);

// Deletes in one transaction; with one list only, "all" empties the whole table, as the
// lists then hold every record. Afterwards deletes the photo of every deleted record that
// no remaining record names, and compacts the database. Throws DbError (nothing deleted).
Outcome clearRecords(DrawDatabase& db, const Request& request, const QString& photoFolder);

// Empties every prize's designated and excluded list and the designation index when any
// prize has one; true when something was emptied (the caller then writes the prize file
// and shows kDesignationsCleared).
bool dropDesignations(TPrizeTable& prizes, QStringList& designationIndex);

} // namespace ListClear
