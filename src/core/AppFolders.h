#pragma once

#include <QString>

// The fixed folder layout below the application folder. Every path uses '/' and every
// folder path ends in '/', so a file name can simply be appended.
class AppFolders {
public:
    // The folder of the running executable (needs the application object).
    AppFolders();
    // Any folder, for tests and tools.
    explicit AppFolders(const QString& appFolder);

    const QString& appFolder() const { return m_app; }

    QString mediaFolder() const { return m_app + QStringLiteral("Media/"); }
    QString systemsFolder() const { return mediaFolder() + QStringLiteral("Systems/"); }
    QString customFolder() const { return mediaFolder() + QStringLiteral("Custom/"); }
    QString skinsFolder() const { return m_app + QStringLiteral("Skins/"); }
    QString defaultSkinFolder() const { return skinsFolder() + QStringLiteral("Default/"); }
    QString prizeFolder() const { return m_app + QStringLiteral("Prize/"); }
    QString templatesFolder() const { return m_app + QStringLiteral("Templates/"); }
    QString photoFolder() const { return m_app + QStringLiteral("Photo/"); }
    QString dataFolder() const { return m_app + QStringLiteral("Data/"); }
    QString musicFolder() const { return m_app + QStringLiteral("Music/"); }
    QString startMusicFolder() const { return musicFolder() + QStringLiteral("Start/"); }
    QString endMusicFolder() const { return musicFolder() + QStringLiteral("End/"); }

    QString historyFile() const { return m_app + QStringLiteral("History.txt"); }
    QString prizesFile() const { return m_app + QStringLiteral("prizes.cfg"); }
    QString configFile() const { return m_app + QStringLiteral("config.ini"); }
    QString sortivoIniFile() const { return m_app + QStringLiteral("sortivo.ini"); }
    QString helpFile() const { return m_app + QStringLiteral("sortivo.chm"); }
    QString databaseFile() const { return dataFolder() + QStringLiteral("Sortidata.db"); }

    // Creates every folder of the layout that is missing; false when one cannot be made.
    bool createFolders() const;

private:
    QString m_app;
};

// The layout of this run. Defaults to the executable's folder on first use; start-up
// (or a test) may assign another once: appFolders() = AppFolders(folder).
AppFolders& appFolders();
