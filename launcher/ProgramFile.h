#pragma once

#include <QString>

namespace openlet {

// Whether `path` is a program to start rather than a document to open. On Windows the
// system decides by the name. Elsewhere the execute bit alone does not: every file on an
// NTFS, exFAT or SMB mount carries it, so the file must also begin as a program does
// (an ELF binary, or a script with "#!"). A file that cannot be read keeps the bit's
// word, as an execute-only program would.
bool isProgramFile(const QString &path);

} // namespace openlet
