#include "core/TaskStores.h"

#include "core/Settings.h"
#include "core/SysPublic.h"
#include "db/DrawDatabase.h"

#include <QFile>

QString TaskStores::cipherKeyText(const AppFolders& folders)
{
    QFile file(folders.appFolder() + QStringLiteral("sortivo.key"));
    if (!file.open(QIODevice::ReadOnly))
        return kDefaultCipherKey;
    const QString key = QString::fromUtf8(file.readLine()).trimmed();
    return key.isEmpty() ? kDefaultCipherKey : key;
}

TaskStores::TaskStores(const AppFolders& folders)
{
    const QString key = cipherKeyText(folders);
    m_sortivo = std::make_unique<TIniFileEx>(folders.sortivoIniFile(), key);
    m_config = std::make_unique<TIniFileEx>(folders.configFile(), key);
    m_prizes = std::make_unique<TIniFileEx>(folders.prizesFile(), key);
    loadSettings(settings(), *m_config, *m_sortivo);
    loadPrizes(*m_prizes, m_prizeTable, shellState().designationIndex);
    drawDatabase().open(folders.databaseFile());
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
