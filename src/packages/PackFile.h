#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// The task package (".cfz"): a 4-byte little-endian header length L, L bytes of header
// text (one "name| offset| size\r\n" line per entry, names in the 8-bit code page with
// backslashes between folders), then the bodies one after another. Offsets count from
// the first byte after the header.
namespace PackFile {

struct Entry {
    QString name;   // relative, backslashes between folders
    qint64 offset = 0;
    qint64 size = 0;
};

// The header text of these entries (without the length field).
QByteArray headerText(const std::vector<Entry>& entries);

// Writes the package of `names` (relative to `baseFolder`, which ends in '/') to
// `packageFile` in one atomic piece. False with the reason in `error` when the
// package's folder is missing, the list is empty, a listed file is missing or cannot
// be read, or the package cannot be written; an existing package is then untouched.
bool PackFiles(const QString& baseFolder, const QStringList& names, const QString& packageFile,
               QString* error = nullptr);

// The header of a package, checked whole before anything is written.
struct Contents {
    std::vector<Entry> entries;
    qint64 bodyStart = 0;   // 4 + L
};

// Reads and checks the header of `packageFile`: the length fits the file, every line
// parses, every body lies inside the file, and every name is one an export produces
// (`allowedName`). False with the first fault in `error`.
bool readContents(const QString& packageFile, Contents& contents, QString* error);

// A name an export can produce: "config.ini", "prizes.cfg", the database, or a bare
// file name in one of the carried folders.
bool allowedName(const QString& name);

struct UnpackResult {
    bool ok = false;
    QStringList written;   // entry names, in order
    QStringList failed;    // one message per file that was not written
    QString error;         // a fault that stopped the import before writing
};

// Restores a package into `baseFolder` (ending in '/'). Nothing is written unless the
// whole header checks out and no target is in use. Each file goes through a temporary
// name beside its target; a file that cannot be written is reported in `failed` and
// the result is not ok. Replacing the database also removes its stale journal files.
UnpackResult UnpackFiles(const QString& packageFile, const QString& baseFolder);

} // namespace PackFile
