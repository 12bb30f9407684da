#pragma once

#include "core/IniFilesEx.h"
#include "core/PrizeFile.h"
#include "media/BassPlayer.h"

#include <QString>

#include <memory>

// The shared data module: owns, for the whole run, the three enciphered stores, the
// prize table, the draw database connection and the one audio player, and loads and
// saves them in the start-up and shut-down order of the program. No window lives here.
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

    TIniFileEx& configStore() { return *m_config; }
    TIniFileEx& sortivoStore() { return *m_sortivo; }
    TIniFileEx& prizeStore() { return *m_prizes; }
    TPrizeTable& prizes() { return m_prizeTable; }
    TBassPlay& player() { return *m_player; }

    // Writes "prizes.cfg" as its store stands, then the settings with the player's
    // volume and effects. Throws IniError when a file cannot be written (the other
    // is still attempted first).
    void shutDown();

    // The key text of the settings cipher: the first line of "sortivo.key" in the
    // application folder when that file exists, else the installation default.
    static QString cipherKeyText();

private:
    std::unique_ptr<TBassPlay> m_player;
    std::unique_ptr<TIniFileEx> m_sortivo;
    std::unique_ptr<TIniFileEx> m_config;
    std::unique_ptr<TIniFileEx> m_prizes;
    TPrizeTable m_prizeTable;
};

// The module of this run (null before start-up and after shut-down).
TfrmPublic* frmPublic();
