/*
 * Opens a task. It resolves the cipher key from sortivo.key or the default, builds the three
 * enciphered stores, loads settings and prizes, opens the draw database and reconciles drawn
 * counts with it. reload reads everything into locals and moves them in only after every read
 * succeeded. The move goes into the same objects that others hold references to. The destructor
 * closes the shared draw database that the constructor opened.
 */
#include "core/TaskStores.h"

#include "core/Settings.h"
#include "core/SysPublic.h"
#include "db/DrawDatabase.h"

#include "core/IniError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace {

QString keyFilePath(const AppFolders& folders)
{
    return folders.appFolder() + QStringLiteral("sortivo.key");
}

} // namespace

QString TaskStores::cipherKeyText(const AppFolders& folders)
{
    QFile file(keyFilePath(folders));
    if (!file.open(QIODevice::ReadOnly))
        return kDefaultCipherKey;
    // Only the first line counts, trimmed; an empty first line also gives the default key.
    const QString key = QString::fromUtf8(file.readLine()).trimmed();
    return key.isEmpty() ? kDefaultCipherKey : key;
}

QString TaskStores::cipherKeySource(const AppFolders& folders)
{
    return QFile::exists(keyFilePath(folders)) ? QDir::toNativeSeparators(keyFilePath(folders))
                                               : QStringLiteral("默认密钥");
}

TaskStores::TaskStores(const AppFolders& folders) : m_folders(folders)
{
    // A key file that is there but cannot be read must not fall back to the default
    // key: the stores would read as empty and be overwritten.
    QFile keyFile(keyFilePath(folders));
    // This check stands apart from cipherKeyText, which falls back to the default key on any open
    // failure.
    if (keyFile.exists() && !keyFile.open(QIODevice::ReadOnly))
        throw IniError(QStringLiteral("无法读取密钥文件 \"%1\"：%2")
                           .arg(QDir::toNativeSeparators(keyFile.fileName()), keyFile.errorString()));
    const QString key = cipherKeyText(folders);
    const QString keySource = cipherKeySource(folders);
    m_sortivo = std::make_unique<TIniFileEx>(folders.sortivoIniFile(), key, keySource);
    m_config = std::make_unique<TIniFileEx>(folders.configFile(), key, keySource);
    m_prizes = std::make_unique<TIniFileEx>(folders.prizesFile(), key, keySource);
    // Settings go into the process-wide record, and designations go into the shell's shared list.
    loadSettings(settings(), *m_config, *m_sortivo);
    loadPrizes(*m_prizes, m_prizeTable, shellState().designationIndex);
    drawDatabase().open(folders.databaseFile());
    // A throwing constructor runs no destructor, so the database opened just above is closed here
    // before rethrowing.
    try {
        reconcileDrawnCounts();
    } catch (...) {
        drawDatabase().close();
        throw;
    }
}

std::vector<DrawnCountCorrection> TaskStores::reconcileDrawnCounts()
{
    std::vector<DrawnCountCorrection> corrections =
        ::reconcileDrawnCounts(drawDatabase().connection(), m_prizeTable, *m_prizes);
    // When nothing changed, neither prizes.cfg nor the history log is touched.
    if (corrections.empty())
        return corrections;
    m_prizes->updateFile();
    // The log is read afresh: the command-line companion has not loaded it.
    const QString historyFile = m_folders.historyFile();
    QStringList lines = LoadHistoryLines(historyFile);
    lines += drawnCountCorrectionLines(corrections, QDateTime::currentDateTime());
    SaveHistoryLines(lines, historyFile);
    // The shell's copy is replaced with exactly what was written, so a later saveHistory keeps the
    // correction lines.
    shellState().historyLines = lines;
    return corrections;
}

void TaskStores::reload()
{
    const QString key = cipherKeyText(m_folders);
    const QString keySource = cipherKeySource(m_folders);
    TIniFileEx sortivo(m_folders.sortivoIniFile(), key, keySource);
    TIniFileEx config(m_folders.configFile(), key, keySource);
    TIniFileEx prizeStore(m_folders.prizesFile(), key, keySource);
    TPrizeTable prizes;
    QStringList designationIndex;
    // Reading goes into locals, so a throw here or in loadSettings leaves the stores, settings,
    // prize table and designations as they were.
    loadPrizes(prizeStore, prizes, designationIndex);
    // Settings load onto a copy of the current record, and the live record is assigned only at the
    // end.
    TSettings loaded = settings();
    loadSettings(loaded, config, sortivo);
    // Everything read: only now is anything replaced.
    *m_sortivo = std::move(sortivo);
    *m_config = std::move(config);
    *m_prizes = std::move(prizeStore);
    // Stores, record and table are assigned into the existing objects rather than replaced, so
    // references to them stay valid.
    settings() = std::move(loaded);
    m_prizeTable = std::move(prizes);
    shellState().designationIndex = std::move(designationIndex);
}

TaskStores::~TaskStores()
{
    drawDatabase().close();
}

void TaskStores::savePrizes()
{
    m_prizes->updateFile();
}

void TaskStores::saveSettings()
{
    ::saveSettings(settings(), *m_config, *m_sortivo);
}
