#pragma once

#include <QByteArray>
#include <QString>

namespace openlet {

// Reads one value from a plain (not enciphered) INI file the way Windows profile
// functions do: section and key names match without case, the first match wins,
// blanks around the value are dropped and so is one pair of enclosing quotes.
// Nothing after the "=" is a comment, so values may hold ";" and "#".
QString readProfileString(const QByteArray &content, const QString &section,
                          const QString &key, const QString &defaultValue);

// Same over a file; a missing or unreadable file gives `defaultValue`.
QString readProfileFile(const QString &filePath, const QString &section,
                        const QString &key, const QString &defaultValue);

// UTF-8 (with or without byte-order mark) when the bytes are valid UTF-8,
// otherwise the Chinese Windows code page.
QString decodeProfileText(const QByteArray &content);

} // namespace openlet
