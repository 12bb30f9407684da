#pragma once

#include "core/IniFilesEx.h"
#include "core/PrizeFile.h"

#include <QString>

#include <memory>

// The shared data module: owns, for the whole run, the three enciphered stores, the
// prize table and the draw database connection, and loads and saves them in the
// start-up and shut-down order of the program. No window lives here.
class TfrmPublic {
public:
    // Runs the start-up steps against the application folder already set in
    // appFolders(). Throws IniError, FileError or DbError with the message for the
    // operator; nothing on disk is changed then.
    TfrmPublic();
    ~TfrmPublic();

    TfrmPublic(const TfrmPublic&) = delete;
    TfrmPublic& operator=(const TfrmPublic&) = delete;

    TIniFileEx& configStore() { return *m_config; }
    TIniFileEx& sortivoStore() { return *m_sortivo; }
    TIniFileEx& prizeStore() { return *m_prizes; }
    TPrizeTable& prizes() { return m_prizeTable; }

    // Writes "prizes.cfg" as its store stands, then the settings. Throws IniError when
    // a file cannot be written (the others are still attempted first).
    void shutDown();

    // The key text of the settings cipher: the first line of "sortivo.key" in the
    // application folder when that file exists, else the installation default.
    static QString cipherKeyText();

private:
    std::unique_ptr<TIniFileEx> m_sortivo;
    std::unique_ptr<TIniFileEx> m_config;
    std::unique_ptr<TIniFileEx> m_prizes;
    TPrizeTable m_prizeTable;
};

// The module of this run (null before start-up and after shut-down).
TfrmPublic* frmPublic();
