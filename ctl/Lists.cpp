/*
 * Prints every participant list in ID order with its record count, after refusing any arguments
 * and opening the task.
 */
#include "ctl/Ctl.h"

#include "core/TaskStores.h"
#include "db/Database.h"
#include "db/DrawDatabase.h"
#include "db/Statement.h"

// sortivoctl lists: one line per list, "ID<TAB>name<TAB>records".
int ctlLists(CtlRun& run)
{
    const CtlArgs args(run.args, {}, {});
    if (!args.positionals().isEmpty())
        throw CtlError(QStringLiteral("lists takes no arguments"));
    const auto task = openTask(run);
    // The correlated subquery counts Users rows per list, so a list with no records shows 0
    // instead of being left out.
    Statement lists = drawDatabase().connection().prepare(QStringLiteral(
        "SELECT g.Group_ID, g.GroupName, (SELECT COUNT(*) FROM Users u WHERE u.Group_ID = g.Group_ID) "
        "FROM [Group] g ORDER BY g.Group_ID"));
    while (lists.step())
        run.out << lists.columnInt64(0) << '\t' << lists.columnText(1) << '\t' << lists.columnInt64(2) << '\n';
    return 0;
}
