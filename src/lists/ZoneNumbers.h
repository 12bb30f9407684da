#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class Database;

// "批量设置区号": sets or clears ZoneNo on a range of rows of one list.
namespace ZoneNumbers {

inline const QString kStartAboveEnd = QStringLiteral("起始行不能大于结束行！");
inline constexpr int kMaxZone = 32767;

// The explanation the dialog shows in its first group.
inline const QString kExplainTitle = QStringLiteral("抽奖名单“区号”的使用说明");
inline const QStringList kExplainLines = {
    QStringLiteral("如果您需要为每个奖项分配不同的抽奖人员，请按以下操作："),
    QStringLiteral("1.请在抽奖名单中设置每个记录的“区号”(可以是任意数字)。"),
    QStringLiteral("2.然后在每个奖项中根据“区号”设置相应的筛选条件，"),
    QStringLiteral(" (例如：“区号 = 1, 3, 4”、“区号 > 3”、“区号 < 5”等)。"),
};
inline const QString kRangeTitle = QStringLiteral("批量设置当前名单中的“区号”：");

// Empty when the rows may be set, else the message to show.
QString check(qint64 startRow, qint64 endRow);

// Rows are 1-based in ID order (clamped to the list); `zone` empty clears. Returns the
// number of records changed. One statement, so all or nothing; throws DbError.
qint64 setZones(Database& db, int groupId, qint64 startRow, qint64 endRow, std::optional<int> zone);

} // namespace ZoneNumbers
