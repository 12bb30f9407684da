#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The platform's identifiers of colours, cursors and character sets as property editors
// show and accept them ("clRed", "crHandPoint", "GB2312_CHARSET"): the same names the
// template streams use.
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

// The colour to paint for a value (0x00BBGGRR): system colours (high byte 0xFF) from
// the application's palette; clNone and clDefault as black.
int resolveColor(int color);

} // namespace PlatformIdents
