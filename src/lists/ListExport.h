#pragma once

#include <QString>

#include <functional>

class Database;

// The export of one participant list: number, memo and zone in ID order under the
// titles "号码/姓名", "备注", "区号".
namespace ListExport {

inline const QString kDone = QStringLiteral("数据导出成功！");

// Throws FileError (file) or DbError (database). Returns false when cancelled through
// `progress` (nothing written).
bool exportList(Database& db, int groupId, const QString& fileName,
                const std::function<bool(qint64 done, qint64 total)>& progress = {});

} // namespace ListExport
