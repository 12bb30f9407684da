#pragma once

#include <QString>

#include <optional>

class Database;

// "查找": the first record of a list, in ID order, whose number contains the text
// (case-sensitive); failing that, the first whose memo contains it.
namespace ListLocate {

inline const QString kNotFound = QStringLiteral("找不到符合条件记录!");

struct Found {
    qint64 id;
    qint64 row;  // 1-based, as the record grid counts
};

// Nothing for no match or an empty text.
std::optional<Found> locate(Database& db, int groupId, const QString& text);

} // namespace ListLocate
