#pragma once

#include <QtGlobal>

// The binary component format: the bytes that open a stream, the one-byte value type
// tags and the object prefix flags. The numbers are fixed by the format.
namespace StreamFormat {

inline constexpr char kSignature[4] = {'T', 'P', 'F', '0'};

enum TValueType : quint8 {
    vaNull = 0,        // ends a property list, a child list, a list, a set or a collection
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaExtended = 5,    // 80-bit float, 10 bytes
    vaString = 6,      // length byte + bytes (GBK)
    vaIdent = 7,       // length byte + identifier
    vaFalse = 8,
    vaTrue = 9,
    vaBinary = 10,     // int32 length + bytes
    vaSet = 11,        // identifiers (length byte + bytes), an empty one ends the set
    vaLString = 12,    // int32 length + bytes (GBK)
    vaNil = 13,
    vaCollection = 14,
    vaSingle = 15,
    vaCurrency = 16,   // int64, value × 10000
    vaDate = 17,       // 8-byte double, days since 1899-12-30
    vaWString = 18,    // int32 UTF-16 unit count + UTF-16LE
    vaInt64 = 19,
    vaUTF8String = 20, // int32 length + UTF-8
    vaDouble = 21,
};
inline constexpr quint8 kLastValueType = vaDouble;

// An object may start with a prefix byte 0xF0 | flags, followed by its child position
// (an integer value) when ffChildPos is set. Class names of 240 bytes or more therefore
// always need the prefix byte, or their length byte would read as one.
enum TFilerFlag : quint8 { ffInherited = 1, ffChildPos = 2, ffInline = 4 };
inline constexpr quint8 kPrefixMark = 0xF0;
inline constexpr quint8 kFlagMask = 0x0F;

} // namespace StreamFormat
