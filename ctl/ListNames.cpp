/*
 * Looks up and creates participant lists by name in the [Group] table for the command-line tools.
 */
#include "ctl/ListNames.h"

#include "db/Database.h"
#include "db/Statement.h"

namespace CtlListNames {

std::optional<int> find(Database& db, const QString& name)
{
    // Names are not unique in [Group], so ORDER BY and LIMIT pick the lowest ID. The comparison is
    // the database's plain equality on the name.
    Statement s = db.prepare(QStringLiteral(
        "SELECT Group_ID FROM [Group] WHERE GroupName = ?1 ORDER BY Group_ID LIMIT 1"));
    s.bind(1, name);
    if (!s.step())
        return std::nullopt;
    return s.columnInt(0);
}

int create(Database& db, const QString& name)
{
    Statement s = db.prepare(QStringLiteral("INSERT INTO [Group] (GroupName) VALUES (?1)"));
    s.bind(1, name);
    s.run();
    // The new list's ID is the connection's last insert ID, read right after the insert.
    return int(db.lastInsertId());
}

} // namespace CtlListNames
