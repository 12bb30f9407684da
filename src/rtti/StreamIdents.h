#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

// Named values of the platform's integer types that streams store as identifiers:
// colours (clRed), cursors (crHandPoint) and font character sets (GB2312_CHARSET).
// A value without a name is stored as a plain integer.
namespace StreamIdents {

struct NamedValue {
    const char* name;
    qint64 value;
};

// The identifier of `value` for the type ("TColor", "TCursor", "TFontCharset"), or none.
std::optional<QByteArray> identOf(const QByteArray& typeName, qint64 value);
// The value of an identifier (compared without case), or none.
std::optional<qint64> valueOf(const QByteArray& typeName, const QByteArray& ident);
// Every identifier of the type, in the platform's order (empty for other types).
QList<NamedValue> namedValues(const QByteArray& typeName);

} // namespace StreamIdents
