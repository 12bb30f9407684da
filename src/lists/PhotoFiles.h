#pragma once

#include <QString>
#include <QStringList>

class Database;

// Photo files of participants. A record names its photo by a bare file name inside the
// photo folder; whatever path a stored or imported name carries, only its file-name part
// counts, so no name reaches outside that folder.
namespace PhotoFiles {

// The file-name part of a stored name (either separator); empty for "", "." and "..".
QString bareName(const QString& storedName);
// The photo folder (ending in '/') plus the bare name; empty when there is none.
QString pathIn(const QString& photoFolder, const QString& storedName);

// Deletes the photo files of the given stored names that no record of Users names any
// more (compared by bare name, without case as the file system of the original did).
// Call after the records are gone. Returns how many files were deleted.
int deleteUnreferenced(Database& db, const QString& photoFolder, const QStringList& storedNames);

} // namespace PhotoFiles
