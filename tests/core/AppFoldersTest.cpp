/*
 * Tests the application folder layout. An object built on a root maps to fixed subfolder and file
 * paths, where folders end in a slash and files do not. The default root is the executable's
 * folder. createFolders makes the whole layout and returns false when it is blocked, and the
 * process-wide appFolders() can be replaced.
 */
#include "core/AppFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(AppFolders, BuildsEveryPathBelowTheApplicationFolder)
{
    const AppFolders f(QStringLiteral("/opt/draw"));
    const std::pair<QString, const char*> cases[] = {
        {f.appFolder(), "/opt/draw/"},
        {f.mediaFolder(), "/opt/draw/Media/"},
        {f.systemsFolder(), "/opt/draw/Media/Systems/"},
        {f.customFolder(), "/opt/draw/Media/Custom/"},
        {f.skinsFolder(), "/opt/draw/Skins/"},
        {f.defaultSkinFolder(), "/opt/draw/Skins/Default/"},
        {f.prizeFolder(), "/opt/draw/Prize/"},
        {f.templatesFolder(), "/opt/draw/Templates/"},
        {f.photoFolder(), "/opt/draw/Photo/"},
        {f.dataFolder(), "/opt/draw/Data/"},
        {f.musicFolder(), "/opt/draw/Music/"},
        {f.startMusicFolder(), "/opt/draw/Music/Start/"},
        {f.endMusicFolder(), "/opt/draw/Music/End/"},
        {f.historyFile(), "/opt/draw/History.txt"},
        {f.prizesFile(), "/opt/draw/prizes.cfg"},
        {f.configFile(), "/opt/draw/config.ini"},
        {f.sortivoIniFile(), "/opt/draw/sortivo.ini"},
        {f.helpFile(), "/opt/draw/sortivo.chm"},
        {f.databaseFile(), "/opt/draw/Data/Sortidata.db"},
    };
    // Each path is compared with its expected literal, converted from UTF-8.
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, QString::fromUtf8(expected));
}

TEST(AppFolders, EndsTheApplicationFolderInOneSlash)
{
    // A root given with or without its trailing slash yields exactly one separator.
    EXPECT_EQ(AppFolders(QStringLiteral("/opt/抽奖/")).dataFolder(), QStringLiteral("/opt/抽奖/Data/"));
    EXPECT_EQ(AppFolders(QStringLiteral("/opt/抽奖")).dataFolder(), QStringLiteral("/opt/抽奖/Data/"));
}

TEST(AppFolders, DefaultsToTheExecutablesFolder)
{
    EXPECT_EQ(AppFolders().appFolder(), QCoreApplication::applicationDirPath() + '/');
}

TEST(AppFolders, CreatesTheWholeLayout)
{
    QTemporaryDir dir;
    const AppFolders f(dir.path());
    ASSERT_TRUE(f.createFolders());
    // Only the leaf folders are checked; their parents, such as Media and Music, must exist for
    // these to.
    for (const QString& folder : {f.systemsFolder(), f.customFolder(), f.defaultSkinFolder(),
                                  f.prizeFolder(), f.templatesFolder(), f.photoFolder(),
                                  f.dataFolder(), f.startMusicFolder(), f.endMusicFolder()})
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
}

TEST(AppFolders, ReportsAFolderThatCannotBeMade)
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("Data")));  // a file where a folder belongs
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A file named "Data" stops that folder from being made, so createFolders must return false.
    EXPECT_FALSE(AppFolders(dir.path()).createFolders());
}

TEST(AppFolders, TheRunsLayoutCanBeSetOnce)
{
    // The process-wide layout is saved and restored through the returned reference, so later tests
    // in the same run see the original.
    const AppFolders before = appFolders();
    appFolders() = AppFolders(QStringLiteral("/srv/x"));
    EXPECT_EQ(appFolders().photoFolder(), QStringLiteral("/srv/x/Photo/"));
    appFolders() = before;
}
