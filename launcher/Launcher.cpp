#include "launcher/Launcher.h"

#include "launcher/LaunchPath.h"
#include "launcher/OpenAction.h"
#include "launcher/ProfileIni.h"

#include <QDir>

namespace openlet {

void launch(const QString &programPath, OpenAction &opener)
{
    const QString document = readProfileFile(settingsFilePath(programPath), QStringLiteral("velko"),
                                              QStringLiteral("document"), QStringLiteral("0"));
    const LaunchTarget target = resolveTarget(programPath, document);
    // A missing folder leaves the current directory as it is; the open goes ahead.
    QDir::setCurrent(target.workingFolder);
    opener.open(target.path);
}

} // namespace openlet
