/*
 * Prints each prize of the task in its stored order, with its counts and the name of the list it
 * draws from. All list names are read first into a hash keyed by ID.
 */
#include "ctl/Ctl.h"

#include "core/TaskStores.h"
#include "db/DrawDatabase.h"
#include "db/Statement.h"

#include <QHash>

// sortivoctl prizes: one line per prize in draw order,
// "name<TAB>prize name<TAB>total<TAB>drawn<TAB>per round<TAB>list".
int ctlPrizes(CtlRun& run)
{
    const CtlArgs args(run.args, {}, {});
    if (!args.positionals().isEmpty())
        throw CtlError(QStringLiteral("prizes takes no arguments"));
    const auto task = openTask(run);
    QHash<int, QString> listNames;
    Statement lists = drawDatabase().connection().prepare(QStringLiteral("SELECT Group_ID, GroupName FROM [Group]"));
    while (lists.step())
        listNames.insert(lists.columnInt(0), lists.columnText(1));
    for (const TPrize& p : task->prizes()) {
        // Group_ID 0 stands for all lists. An ID with no [Group] row is shown as its number with a
        // deleted mark, for example 7 becomes "7(已删除)".
        const QString list = p.Group_ID == 0 ? QStringLiteral("[全部抽奖名单]")
                             : listNames.contains(p.Group_ID)
                                 ? listNames.value(p.Group_ID)
                                 : QStringLiteral("%1(已删除)").arg(p.Group_ID);
        run.out << p.Name << '\t' << p.PrizeName << '\t' << p.Total << '\t' << p.Accumul << '\t' << p.EachDraw
                << '\t' << list << '\n';
    }
    return 0;
}
