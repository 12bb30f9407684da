#pragma once

#include "core/AppFolders.h"
#include "core/DrawnCounts.h"
#include "core/IniFilesEx.h"
#include "core/PrizeFile.h"

#include <QString>

#include <memory>
#include <vector>

// A task on disk: the two enciphered settings files and the prize file, read into the
// process-wide settings record and into a prize table, and the draw database opened.
// The program's shared module and the command-line companion both open a task this way.
class TaskStores {
public:
    // Reads every store of the folder's task, opens its database and brings the drawn
    // counts in line with it (reconcileDrawnCounts). Throws IniError, FileError or
    // DbError with the message for the operator; nothing on disk is changed then.
    // A store that deciphers to nothing (another key, a damaged file) is such an error.
    explicit TaskStores(const AppFolders& folders);
    ~TaskStores();

    TaskStores(const TaskStores&) = delete;
    TaskStores& operator=(const TaskStores&) = delete;

    TIniFileEx& configStore() { return *m_config; }
    TIniFileEx& sortivoStore() { return *m_sortivo; }
    TIniFileEx& prizeStore() { return *m_prizes; }
    TPrizeTable& prizes() { return m_prizeTable; }

    // Writes "prizes.cfg" as its store stands. Throws IniError.
    void savePrizes();
    // Writes both settings files from the settings record. Throws IniError.
    void saveSettings();

    // Sets every prize's drawn count to the places its winners hold in the database
    // (after start-up and after a task package was imported); when one changed, writes
    // "prizes.cfg" and adds a line per prize to History.txt (the file and the shell's
    // history lines). Returns the corrections. Throws DbError, IniError or FileError.
    std::vector<DrawnCountCorrection> reconcileDrawnCounts();

    // Reads the settings files and "prizes.cfg" again into the same store objects,
    // settings record and prize table (the draw context keeps references to them),
    // after a task package replaced the files. Throws IniError; nothing changes then.
    void reload();

    // The key text of the settings cipher: the first line of "sortivo.key" in the
    // application folder when that file exists, else the installation default.
    static QString cipherKeyText(const AppFolders& folders);
    // How the operator knows that key: the key file's path, or "默认密钥".
    static QString cipherKeySource(const AppFolders& folders);

private:
    AppFolders m_folders;
    std::unique_ptr<TIniFileEx> m_sortivo;
    std::unique_ptr<TIniFileEx> m_config;
    std::unique_ptr<TIniFileEx> m_prizes;
    TPrizeTable m_prizeTable;
};
