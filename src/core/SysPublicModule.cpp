#include "core/SysPublicModule.h"

#include "core/AppFolders.h"
#include "core/Settings.h"
#include "core/SysPublic.h"
#include "db/DrawDatabase.h"

#include <QFile>

namespace {
TfrmPublic* g_module = nullptr;
}

TfrmPublic* frmPublic()
{
    return g_module;
}

QString TfrmPublic::cipherKeyText()
{
    QFile file(appFolders().appFolder() + QStringLiteral("sortivo.key"));
    if (!file.open(QIODevice::ReadOnly))
        return kDefaultCipherKey;
    const QString key = QString::fromUtf8(file.readLine()).trimmed();
    return key.isEmpty() ? kDefaultCipherKey : key;
}

TfrmPublic::TfrmPublic()
{
    StartShell();

    const QString key = cipherKeyText();
    const AppFolders& folders = appFolders();
    m_sortivo = std::make_unique<TIniFileEx>(folders.sortivoIniFile(), key);
    m_config = std::make_unique<TIniFileEx>(folders.configFile(), key);
    m_prizes = std::make_unique<TIniFileEx>(folders.prizesFile(), key);
    loadSettings(settings(), *m_config, *m_sortivo);
    loadPrizes(*m_prizes, m_prizeTable, shellState().designationIndex);

    drawDatabase().open(folders.databaseFile());
    g_module = this;
}

TfrmPublic::~TfrmPublic()
{
    if (g_module == this)
        g_module = nullptr;
    drawDatabase().close();
}

void TfrmPublic::shutDown()
{
    // Both files are attempted; the first failure is reported after the second try.
    std::exception_ptr failure;
    try {
        m_prizes->updateFile();
    } catch (const IniError&) {
        failure = std::current_exception();
    }
    try {
        saveSettings(settings(), *m_config, *m_sortivo);
    } catch (const IniError&) {
        if (!failure)
            failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
}
