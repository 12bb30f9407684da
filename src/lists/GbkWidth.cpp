#include "lists/GbkWidth.h"

#include "platform/Gbk.h"

namespace GbkWidth {

int of(QStringView text)
{
    // ASCII is one byte and the unified ideographs of GBK two; only other characters
    // need the converter (which is slow to start for every cell).
    int width = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            width += 1;
        else if (u >= 0x4E00 && u <= 0x9FA5)
            width += 2;
        else
            return Gbk::byteLength(text.toString());
    }
    return width;
}

} // namespace GbkWidth
