#include "lists/ListLocate.h"

#include "db/Database.h"
#include "db/Statement.h"
#include "lists/ListRows.h"

namespace ListLocate {

std::optional<Found> locate(Database& db, int groupId, const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    // instr() compares exactly, as the search is case-sensitive; the number first, then
    // the memo.
    for (const char* column : {"Number", "Memo"}) {
        Statement s = db.prepare(QStringLiteral(
            "SELECT ID FROM Users WHERE Group_ID = ?1 AND instr(%1, ?2) > 0 ORDER BY ID LIMIT 1")
                                     .arg(QLatin1String(column)));
        s.bind(1, groupId);
        s.bind(2, text);
        if (s.step()) {
            const qint64 id = s.columnInt64(0);
            return Found{id, ListRows::rowOfId(db, groupId, id)};
        }
    }
    return std::nullopt;
}

} // namespace ListLocate
