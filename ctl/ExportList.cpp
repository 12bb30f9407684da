/*
 * Exports one participant list, found by name (or the default list when --list is absent), to a
 * file whose extension picks the format. The arguments and extension are checked before the task
 * is opened.
 */
#include "ctl/Ctl.h"
#include "ctl/ListNames.h"

#include "core/TaskStores.h"
#include "db/DrawDatabase.h"
#include "lists/ExportTable.h"
#include "lists/ListExport.h"

#include <QDir>

// sortivoctl export-list FILE [--list NAME]: .xls, .xlsx or .txt by the extension.
int ctlExportList(CtlRun& run)
{
    const CtlArgs args(run.args, {QStringLiteral("--list")}, {});
    const QString file = args.positional(0, QStringLiteral("FILE"));
    if (args.positionals().size() > 1)
        throw CtlError(QStringLiteral("export-list takes one file"));
    // The extension is checked before openTask, so a wrong file name fails without loading the
    // folder's stores.
    if (!isExportExtension(file))
        throw CtlError(QStringLiteral("文件“%1”：只能导出为 .xls、.xlsx 或 .txt 文件").arg(QDir::toNativeSeparators(file)));
    const QString listName = args.value(QStringLiteral("--list"), DrawDatabase::kDefaultListName);
    const auto task = openTask(run);
    Database& db = drawDatabase().connection();
    // When several lists share the name, find picks the one with the lowest ID.
    const std::optional<int> groupId = CtlListNames::find(db, listName);
    if (!groupId)
        throw CtlError(QStringLiteral("没有名单“%1”").arg(listName));
    ListExport::exportList(db, *groupId, file);
    run.out << ListExport::kDone << '\n';
    return 0;
}
