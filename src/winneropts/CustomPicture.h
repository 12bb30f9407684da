#pragma once

#include <QString>

// Copies a picture into a folder under its own file name, replacing a file of that
// name, atomically (a failed copy leaves the old file whole). A file that already is
// that file is left alone. Returns the bare file name, or an empty string with the
// reason in `error`.
QString copyPictureInto(const QString& source, const QString& folder, QString* error = nullptr);
