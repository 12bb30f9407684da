#pragma once

#include <QString>

// The files of the prize picture folder. Names given here are bare file names (see
// isBareFileName); every failure throws FileError with the message for the operator.

// Copies a picked picture into the folder under its own name, replacing a file of that
// name, and returns the name. A picture that already lies in the folder stays as it is.
QString copyPrizePicture(const QString& sourcePath, const QString& prizeFolder);

void deletePrizePicture(const QString& name, const QString& prizeFolder);

// Gives the picture `name` the name `newName` (a bare name; an existing file of that
// name is not replaced).
void renamePrizePicture(const QString& name, const QString& newName, const QString& prizeFolder);
