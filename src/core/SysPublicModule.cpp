#include "core/SysPublicModule.h"

#include "core/AppFolders.h"
#include "core/Settings.h"
#include "core/SysPublic.h"
#include "db/DrawDatabase.h"

#include <QFile>

#include <cstdio>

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

TfrmPublic::TfrmPublic(std::unique_ptr<AudioOutput> audioOutput)
    : m_player(std::make_unique<TBassPlay>(std::move(audioOutput)))
{
    // Device and format messages go to the console until a window shows them.
    QObject::connect(m_player.get(), &TBassPlay::OnMessage, [](const QString& text) {
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    });
    m_player->InitDevice();
    m_player->SetEqualizerEnabled(true);
    StartShell();

    const QString key = cipherKeyText();
    const AppFolders& folders = appFolders();
    m_sortivo = std::make_unique<TIniFileEx>(folders.sortivoIniFile(), key);
    m_config = std::make_unique<TIniFileEx>(folders.configFile(), key);
    m_prizes = std::make_unique<TIniFileEx>(folders.prizesFile(), key);
    loadSettings(settings(), *m_config, *m_sortivo);
    loadPrizes(*m_prizes, m_prizeTable, shellState().designationIndex);
    m_player->EffectsFromString(settings().SoundEffect);
    m_player->SetVolume(float(settings().SoundVolume));

    drawDatabase().open(folders.databaseFile());
    g_module = this;
}

TfrmPublic::~TfrmPublic()
{
    if (g_module == this)
        g_module = nullptr;
    drawDatabase().close();
    m_player->Stop();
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
    settings().SoundVolume = m_player->Volume();
    settings().SoundEffect = m_player->EffectsToString();
    try {
        saveSettings(settings(), *m_config, *m_sortivo);
    } catch (const IniError&) {
        if (!failure)
            failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
}
