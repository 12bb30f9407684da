#pragma once

#include <QString>

#include <optional>

class Database;

// Participant lists addressed by name on the command line.
namespace CtlListNames {
// The first list (lowest ID) of that name.
std::optional<int> find(Database& db, const QString& name);
int create(Database& db, const QString& name);
} // namespace CtlListNames
