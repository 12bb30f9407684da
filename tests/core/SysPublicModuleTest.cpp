/*
 * Tests start-up and shut-down of TfrmPublic, the module behind the settings files, prize list,
 * draw database and audio player. Each test points the global appFolders() at a fresh temporary
 * folder and resets the global settings(). Constructing the module reads what is there and
 * registers it as frmPublic(); shutDown() writes every file back, and destruction clears the
 * registration and closes the database. Other tests make start-up fail on plain-text, damaged or
 * wrongly keyed files and use SHA-256 hashes to check that those files stay byte for byte as they
 * were.
 */
#include "core/AppFolders.h"
#include "core/IniError.h"
#include "core/Settings.h"
#include "core/SysPublic.h"
#include "core/SysPublicModule.h"
#include "db/Database.h"
#include "db/DrawDatabase.h"
#include "media/OfflineAudioOutput.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Returns an empty array when the file cannot be opened, so a missing file compares equal only to
// another missing file.
QByteArray fileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class ModuleTest : public ::testing::Test {
protected:
    // Globals are reset for each test so one test's folder or settings cannot leak into the next.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        appFolders() = AppFolders(dir.path());
        settings() = TSettings();
    }
    QTemporaryDir dir;
};

// Each module takes ownership of its own new audio output.
std::unique_ptr<AudioOutput> offline()
{
    return std::make_unique<OfflineAudioOutput>();
}

TEST_F(ModuleTest, FreshFolderStartsWithDefaultsAndShutDownWritesEveryFile)
{
    {
        TfrmPublic module(offline());
        EXPECT_EQ(frmPublic(), &module);
        EXPECT_TRUE(module.prizes().isEmpty());
        EXPECT_TRUE(drawDatabase().isOpen());
        settings().SubTitle = QStringLiteral("年会抽奖");
        module.shutDown();
    }
    EXPECT_EQ(frmPublic(), nullptr);
    EXPECT_FALSE(drawDatabase().isOpen());

    const AppFolders& f = appFolders();
    for (const QString& path : {f.configFile(), f.sortivoIniFile(), f.prizesFile(), f.databaseFile()})
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();

    // Every stored line is enciphered: none is readable as a section or key.
    QFile config(f.configFile());
    ASSERT_TRUE(config.open(QIODevice::ReadOnly));
    const QByteArray raw = config.readAll();
    // A plain section name in the raw bytes would mean some line was stored unenciphered.
    EXPECT_FALSE(raw.contains("General"));
    EXPECT_TRUE(raw.endsWith("\r\n"));

    const TIniFileEx reread(f.configFile(), TfrmPublic::cipherKeyText());
    EXPECT_EQ(reread.sections(), (QStringList{"%General%", "%System%"}));
    // Section and key lookups here ignore case.
    EXPECT_EQ(reread.readString("%general%", "subtitle", {}), QStringLiteral("年会抽奖"));

    // The next start reads what the last one wrote.
    settings() = TSettings();
    // settings() was reset first, so the title can only come from the files the first module
    // wrote.
    TfrmPublic again(offline());
    EXPECT_EQ(settings().SubTitle, QStringLiteral("年会抽奖"));
}

TEST_F(ModuleTest, PlayerVolumeAndEqualiserSurviveARestart)
{
    QString effects;
    {
        TfrmPublic module(offline());
        EXPECT_TRUE(module.player().IsEqualizerEnabled());
        // The volume, the band gain and the whole effects text must all be restored on the next
        // start.
        module.player().SetVolume(0.25f);
        module.player().SetBandGain(3, 9);
        effects = module.player().EffectsToString();
        module.shutDown();
    }
    settings() = TSettings();
    TfrmPublic again(offline());
    EXPECT_FLOAT_EQ(again.player().Volume(), 0.25f);
    EXPECT_EQ(again.player().BandGain(3), 9);
    EXPECT_EQ(again.player().EffectsToString(), effects);
}

TEST_F(ModuleTest, PlainTextSettingsFileStopsStartUpAndIsNotOverwritten)
{
    writeFile(appFolders().configFile(), "[%General%]\r\nThemeSkin=1\r\n");
    const QByteArray before = fileHash(appFolders().configFile());
    try {
        TfrmPublic module(offline());
        FAIL() << "start-up went on";
    } catch (const IniError& e) {
        // The plain file is rejected while it is deciphered, before anything is written, so the
        // prizes file never appears.
        EXPECT_STREQ(e.what(), "Error: not a Hex String");
    }
    EXPECT_EQ(frmPublic(), nullptr);
    EXPECT_EQ(fileHash(appFolders().configFile()), before);
    EXPECT_FALSE(QFile::exists(appFolders().prizesFile()));
}

TEST_F(ModuleTest, DamagedDatabaseStopsStartUpNamingTheFileAndStaysAsItWas)
{
    QDir().mkpath(appFolders().dataFolder());
    writeFile(appFolders().databaseFile(), "these bytes are no database");
    const QByteArray before = fileHash(appFolders().databaseFile());
    try {
        TfrmPublic module(offline());
        FAIL() << "start-up went on";
    } catch (const DbError& e) {
        // The error message must name the database file.
        EXPECT_TRUE(e.message().contains(QStringLiteral("Sortidata.db")));
    }
    EXPECT_EQ(fileHash(appFolders().databaseFile()), before);
}

TEST_F(ModuleTest, CipherKeyComesFromTheInstallationFileWhenPresent)
{
    EXPECT_EQ(TfrmPublic::cipherKeyText(), kDefaultCipherKey);
    // The key file's trailing newline is not part of the key.
    writeFile(appFolders().appFolder() + "sortivo.key", "S3cr3tK3y\n");
    EXPECT_EQ(TfrmPublic::cipherKeyText(), QStringLiteral("S3cr3tK3y"));
    {
        TfrmPublic module(offline());
        module.shutDown();
    }
    // Readable with the installation's key only.
    EXPECT_NO_THROW(TIniFileEx(appFolders().configFile(), QStringLiteral("S3cr3tK3y")));
    // Opening with the default key must throw, which proves the files were enciphered with the
    // installation key.
    EXPECT_THROW(TIniFileEx(appFolders().configFile(), kDefaultCipherKey), IniError);
}

TEST_F(ModuleTest, StartUpWithAnotherKeyStopsNamingTheFileAndLeavesTheTaskAsItWas)
{
    writeFile(appFolders().appFolder() + "sortivo.key", "FirstKey\n");
    {
        TfrmPublic module(offline());
        settings().SubTitle = QStringLiteral("年会抽奖");
        module.shutDown();
    }
    writeFile(appFolders().appFolder() + "sortivo.key", "OtherKey\n");
    const AppFolders& f = appFolders();
    const QStringList files = {f.configFile(), f.sortivoIniFile(), f.prizesFile(), f.databaseFile()};
    QList<QByteArray> before;
    for (const QString& path : files)
        before << fileHash(path);

    settings() = TSettings();
    try {
        // With the other key, the error must name sortivo.ini and the key file, and all four files
        // must keep their hashes, so a failed start writes nothing.
        TfrmPublic module(offline());
        FAIL() << "start-up went on";
    } catch (const IniError& e) {
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(f.sortivoIniFile()))) << e.what();
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(f.appFolder() + "sortivo.key"))) << e.what();
    }
    EXPECT_EQ(frmPublic(), nullptr);
    for (int i = 0; i < files.size(); ++i)
        EXPECT_EQ(fileHash(files[i]), before[i]) << files[i].toStdString();
}

} // namespace
