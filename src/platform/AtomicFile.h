#pragma once

#include <QByteArray>
#include <QString>

// Replaces a file whole: the bytes go to a temporary file beside it, which is renamed
// over the target only when every byte was written. A crash or a full disk leaves the
// previous file as it was. Returns false with the system's reason in `error`.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);
