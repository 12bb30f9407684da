#include "ctl/Ctl.h"

#include "core/TaskStores.h"
#include "packages/TaskPackage.h"

// sortivoctl unpack FILE: restores a ".cfz" package into the application folder, then
// opens the task as the program would (upgrading the database, reconciling the drawn
// counts with the restored winners).
int ctlUnpack(CtlRun& run)
{
    const CtlArgs args(run.args, {}, {});
    const QString file = args.positional(0, QStringLiteral("FILE"));
    if (args.positionals().size() > 1)
        throw CtlError(QStringLiteral("unpack takes one file"));
    const PackFile::UnpackResult result = TaskPackage::importTask(run.folders, file);
    if (!result.error.isEmpty())
        run.err << result.error << '\n';
    for (const QString& failure : result.failed)
        run.err << failure << '\n';
    if (!result.ok) {
        run.err << TaskPackage::kImportFailed << '\n';
        return 1;
    }
    openTask(run);
    run.out << TaskPackage::kImportDone << '\n';
    return 0;
}
