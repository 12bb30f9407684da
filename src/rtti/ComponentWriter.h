#pragma once

#include "rtti/ComponentNode.h"

#include <QByteArray>

// Writes node trees as component streams ("TPF0" + one object with its children).
//
// Integers take the narrowest of the 8, 16 and 32-bit forms (64 bits only beyond).
// Texts are written as the platform's 8-bit code page (GBK): up to 255 bytes as a short
// string, longer as a long string. A text GBK cannot hold is written as a wide string
// (UTF-16) rather than UTF-8: every reader of the format knows wide strings, and no
// character is replaced.
class ComponentWriter {
public:
    // Appends one stream to `out`; on a StreamError (a name or text the format cannot
    // hold) `out` is left as it was.
    static void write(const ComponentNode& node, QByteArray& out);
    static QByteArray toBytes(const ComponentNode& node);
};
