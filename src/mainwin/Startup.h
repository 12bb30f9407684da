#pragma once

#include "media/AudioOutput.h"
#include "platform/RandomSource.h"

#include <memory>

class TfrmMain;
class TfrmPublic;

// The program's life from the shared module to the last file written: the module, the
// dialogs and windows in their start-up order with the splash window meanwhile, the
// login question, and the shut-down in reverse. The program's entry and the screenshot
// tool both run it.
class ProgramShell {
public:
    // The application folder must be set (appFolders()). Throws IniError, FileError or
    // DbError when the module cannot start; nothing on disk is changed then. Without an
    // audio output the player plays through the sound device.
    // `random`: every random choice of the draws; the system's when none is given.
    explicit ProgramShell(std::unique_ptr<AudioOutput> audioOutput = nullptr,
                          std::unique_ptr<RandomSource> random = nullptr);
    ~ProgramShell();

    ProgramShell(const ProgramShell&) = delete;
    ProgramShell& operator=(const ProgramShell&) = delete;

    // Shows the main window full screen and, when LoginAuthenticate is on, asks for the
    // password. False when it was not confirmed: the program ends.
    bool showAndLogin();

    TfrmMain& mainWindow();
    TfrmPublic& module();

    // Writes what the shut-down writes (the prize file and the settings) while the
    // program runs on, after a fault. False when a file could not be written.
    bool saveStores();

    // Ends the run as a termination signal asks: the event loops end without questions
    // (no exit password, the lock gives way) and the normal shut-down follows.
    void endSession();
    bool endingSession() const;

    // Closes the windows, unregisters the scene classes, stores the passwords hashed and
    // writes the prize file and the settings. Throws IniError when a file cannot be
    // written. Runs once; the destructor runs it too, without reporting.
    void shutDown();

private:
    struct Parts;
    std::unique_ptr<Parts> d;
    bool m_shutDown = false;
};
