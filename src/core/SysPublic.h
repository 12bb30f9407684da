#pragma once

// The shell's shared helpers and run-time lists, used by every window of the program.

#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

// ---- Number display ------------------------------------------------------------

// Display masking of participant numbers. Positions are 1-based and inclusive.
struct TSettings;

struct NumberMask {
    bool replaceEnabled = false;
    int replaceStart = 0, replaceEnd = 0;
    QString replaceChar;
    bool interceptEnabled = false;
    int interceptStart = 0, interceptEnd = 0;
};

// Replaces, then cuts out, a range of characters. Characters, not bytes or UTF-16
// units, are counted: a Chinese character (or any other) counts once.
QString MaskNumber(const QString& number, const NumberMask& mask);
// The mask a settings record describes (the program's own, or a given one).
NumberMask numberMaskFromSettings();
NumberMask numberMaskFrom(const TSettings& settings);

// Puts the index before the text in the given style (0 to 12), zero-padded to as many
// digits as count has: count 120, index 7, style 2 gives "007. text".
QString NumberedItem(const QString& text, int index, int count, int style);

// ---- Skins and photos ------------------------------------------------------------

struct TThemeSkin {
    QString name;    // the sub-folder's name
    QString folder;  // the skins folder, the name and a trailing '/'
};

// The sub-folders of `skinsFolder` except "Default", in name order.
std::vector<TThemeSkin> LoadThemeSkins(const QString& skinsFolder);
// The skin table of this run (built at start from the application's skins folder).
std::vector<TThemeSkin>& themeSkins();

// The current skin's copy of a picture, else the default skin's. An out-of-range
// `ThemeSkin` setting is reset to 0 on the way.
QString SkinFile(const QString& fileName);

// The photos folder plus the file-name part of a stored photo name (either separator);
// empty for an empty name.
QString PhotoPath(const QString& storedName);

// ---- Folders and files -------------------------------------------------------------

enum ListKind { ListPictures = 0, ListAudioFiles = 1, ListNoExtension = 2 };

// Clears the list and fills it with the names of the files in `folder` (not recursive,
// name order) of the given kind (ListKind). Shows the busy cursor meanwhile.
void ListFolder(QStringList& list, const QString& folder, int kind);
// The audio files of the folder after a first entry "[禁用]" (disabled).
void ListAudio(QStringList& list, const QString& folder);
// Clears the list and fills it with the names of the sub-folders, in name order.
void ListSubfolders(QStringList& list, const QString& folder);

// True when the file exists but another holder keeps it from being opened for reading
// and writing. Windows answers that exactly (an exclusive open). Linux has no
// mandatory sharing modes: there it is true when the file cannot be opened read-write
// or another open file holds a lock on it (flock, POSIX or open-file-description
// locks; a file merely open elsewhere without a lock is not detected).
bool FileInUse(const QString& fileName);

// Saves in the format of the lower-cased extension (.bmp .jpg .jpeg .png .gif .tif
// .ico .emf .wmf) with quality 100, atomically. False when the format cannot be
// written here or the file cannot be saved.
bool SaveImageAs(const QImage& image, const QString& fileName);

// ---- History log -----------------------------------------------------------------

// Reads the whole of the history log (GBK, lines ended by CR LF, LF or CR). A missing
// file gives no lines. Throws FileError when the file exists but cannot be read.
QStringList LoadHistoryLines(const QString& fileName);
// Writes every line followed by CR LF, in GBK, replacing the file atomically. Throws
// FileError naming the file when it cannot be written.
void SaveHistoryLines(const QStringList& lines, const QString& fileName);

// ---- Run-time lists shared by the windows --------------------------------------------

struct ShellState {
    QStringList groupIds;           // list identifiers, parallel to the prize editor's chooser
    QStringList designationIndex;   // number=value, all prizes' designated lists together
    QStringList distributionPicks;  // number=photo path
    QStringList historyLines;       // the whole of History.txt
    bool screenIs96Dpi = true;

    // History.txt of the application folder, into and out of historyLines.
    void loadHistory();
    void saveHistory() const;
};

ShellState& shellState();

// The shell's part of start-up, after appFolders() is set: Chinese font names, empty
// shared lists, the history log, the skin table and the 96-dpi flag. Throws FileError
// when History.txt exists but cannot be read (a later save would overwrite it).
void StartShell();
