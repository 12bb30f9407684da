#include "launcher/DesktopOpenAction.h"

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
    const QFileInfo info(target);
    QProcess process;
    if (info.isFile() && info.isExecutable()) {
        process.setProgram(info.absoluteFilePath());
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
