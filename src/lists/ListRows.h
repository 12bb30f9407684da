#pragma once

#include <QtGlobal>

#include <optional>

class Database;

// Rows of a list as the record grid counts them: 1-based, in ID order, whatever gaps
// the IDs have.
namespace ListRows {

qint64 count(Database& db, int groupId);
// The ID of a 1-based row; nothing when the list has fewer rows.
std::optional<qint64> idOfRow(Database& db, int groupId, qint64 row);
// The 1-based row of an ID of the list.
qint64 rowOfId(Database& db, int groupId, qint64 id);

} // namespace ListRows
