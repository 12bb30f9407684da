#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The platform's identifiers of colours, cursors and character sets, as property
// editors show and accept them ("clRed", "crHandPoint", "GB2312_CHARSET").

struct PlatformIdent {
    int value;
    const char* name;
};

namespace PlatformIdents {

QStringList colorNames();
std::optional<QString> colorToIdent(int color);
std::optional<int> identToColor(const QString& name);      // case-insensitive

QStringList cursorNames();
std::optional<QString> cursorToIdent(int cursor);
std::optional<int> identToCursor(const QString& name);

QStringList charsetNames();
std::optional<QString> charsetToIdent(int charset);
std::optional<int> identToCharset(const QString& name);

// The system colour a value with the high byte set names, as RGB (0x00BBGGRR).
int resolveColor(int color);

} // namespace PlatformIdents
