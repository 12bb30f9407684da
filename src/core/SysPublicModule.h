#pragma once

#include "core/TaskStores.h"
#include "media/BassPlayer.h"

#include <QString>

#include <memory>

// The shared data module: owns, for the whole run, the task's stores (settings, prize
// table, draw database) and the one audio player, and loads and saves them in the
// start-up and shut-down order of the program. No window lives here.
class TfrmPublic {
public:
    // Runs the start-up steps against the application folder already set in
    // appFolders(). Throws IniError, FileError or DbError with the message for the
    // operator; nothing on disk is changed then. The player plays through the given
    // output (the sound device when none is given).
    explicit TfrmPublic(std::unique_ptr<AudioOutput> audioOutput = nullptr);
    ~TfrmPublic();

    TfrmPublic(const TfrmPublic&) = delete;
    TfrmPublic& operator=(const TfrmPublic&) = delete;

    TaskStores& stores() { return *m_stores; }
    TIniFileEx& configStore() { return m_stores->configStore(); }
    TIniFileEx& sortivoStore() { return m_stores->sortivoStore(); }
    TIniFileEx& prizeStore() { return m_stores->prizeStore(); }
    TPrizeTable& prizes() { return m_stores->prizes(); }
    TBassPlay& player() { return *m_player; }

    // Writes "prizes.cfg" as its store stands, then the settings with the player's
    // volume and effects. Throws IniError when a file cannot be written (the other
    // is still attempted first).
    void shutDown();

    // The key text of the settings cipher of this run's application folder.
    static QString cipherKeyText();

private:
    std::unique_ptr<TBassPlay> m_player;
    std::unique_ptr<TaskStores> m_stores;
};

// The module of this run (null before start-up and after shut-down).
TfrmPublic* frmPublic();
