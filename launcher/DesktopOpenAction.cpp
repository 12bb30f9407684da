#include "launcher/DesktopOpenAction.h"

#include "launcher/ProgramFile.h"

#include <QFileInfo>
#include <QProcess>

namespace openlet {
namespace {

QString desktopOpener()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("explorer.exe");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("open");
#else
    return QStringLiteral("xdg-open");
#endif
}

} // namespace

bool DesktopOpenAction::open(const QString &target)
{
    QProcess process;
    if (isProgramFile(target)) {
        process.setProgram(QFileInfo(target).absoluteFilePath());
    } else {
        process.setProgram(desktopOpener());
        process.setArguments({target});
    }
    // The launcher has no window and shows no message, so the opener's
    // complaints (a missing document) are not printed either.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

} // namespace openlet
