/*
 * Derives every path of the layout from one normalized root folder, with separators converted to
 * '/'. appFolders() holds the process-wide instance, created on first use.
 */
#include "core/AppFolders.h"

#include <QCoreApplication>
#include <QDir>

#include <optional>

AppFolders::AppFolders()
    : AppFolders(QCoreApplication::applicationDirPath())
{
}

AppFolders::AppFolders(const QString& appFolder)
    : m_app(QDir::fromNativeSeparators(appFolder))
{
    // The trailing '/' lets each getter append names directly.
    if (!m_app.endsWith(QLatin1Char('/')))
        m_app += QLatin1Char('/');
}

bool AppFolders::createFolders() const
{
    const QString folders[] = {systemsFolder(), customFolder(), defaultSkinFolder(),
                               prizeFolder(),   templatesFolder(), photoFolder(),
                               dataFolder(),    startMusicFolder(), endMusicFolder()};
    bool ok = true;
    for (const QString& folder : folders)
        ok = QDir().mkpath(folder) && ok;
    return ok;
}

AppFolders& appFolders()
{
    static std::optional<AppFolders> folders;
    // Construction waits until the first call because the default needs the application directory.
    if (!folders)
        folders.emplace();
    return *folders;
}
