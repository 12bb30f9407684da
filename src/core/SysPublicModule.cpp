/*
 * Builds and tears down the single shared module. The constructor sets up the player, runs the
 * shell start-up and opens the task stores, and only then publishes itself through frmPublic(). A
 * step that throws therefore leaves the global null. The destructor unregisters the module before
 * it releases the stores and stops playback.
 */
#include "core/SysPublicModule.h"

#include "core/AppFolders.h"
#include "core/Settings.h"
#include "core/SysPublic.h"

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
    return TaskStores::cipherKeyText(appFolders());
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

    m_stores = std::make_unique<TaskStores>(appFolders());
    // Effects and volume come from the settings, which TaskStores loads, so they are applied only
    // after m_stores exists.
    m_player->EffectsFromString(settings().SoundEffect);
    m_player->SetVolume(float(settings().SoundVolume));
    g_module = this;
}

TfrmPublic::~TfrmPublic()
{
    // The global is cleared only when it still points at this module.
    if (g_module == this)
        g_module = nullptr;
    m_stores.reset();
    m_player->Stop();
}

void TfrmPublic::shutDown()
{
    // Both files are attempted; the first failure is reported after the second try.
    std::exception_ptr failure;
    try {
        m_stores->savePrizes();
    } catch (const IniError&) {
        failure = std::current_exception();
    }
    // The player's current volume and effects are copied into the settings record before it is
    // saved, so the settings files record them.
    settings().SoundVolume = m_player->Volume();
    settings().SoundEffect = m_player->EffectsToString();
    try {
        m_stores->saveSettings();
    } catch (const IniError&) {
        if (!failure)
            failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
}
