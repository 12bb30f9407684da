#include "ctl/Ctl.h"

#include "core/IniError.h"
#include "core/TaskStores.h"
#include "packages/TaskPackage.h"

#include <QFile>

// sortivoctl pack FILE: the task of the application folder as one ".cfz" package.
int ctlPack(CtlRun& run)
{
    const CtlArgs args(run.args, {}, {});
    const QString file = args.positional(0, QStringLiteral("FILE"));
    if (args.positionals().size() > 1)
        throw CtlError(QStringLiteral("pack takes one file"));
    // Opening the task first refuses a folder whose stores do not decipher and brings
    // the drawn counts in line before they are carried.
    const auto task = openTask(run);
    // A task whose options or prizes were never saved has no file for them yet; the
    // program writes them before packing too, so the package always holds both.
    try {
        if (!QFile::exists(run.folders.configFile()))
            task->saveSettings();
        if (!QFile::exists(run.folders.prizesFile()))
            task->savePrizes();
    } catch (const IniError& e) {
        throw CtlError(e.message());
    }
    QString error;
    if (!TaskPackage::exportTask(run.folders, file, &error))
        throw CtlError(error);
    run.out << TaskPackage::kExportDone << '\n';
    return 0;
}
