#pragma once

#include <QStringView>
#include <QtGlobal>

// Strict hexadecimal: every character a hex digit (either case), no sign, prefix or
// blank, at most 8 digits. The fixed-width fields of the settings texts use it.
inline bool parseHexDigits(QStringView digits, quint32& value)
{
    if (digits.isEmpty() || digits.size() > 8)
        return false;
    quint32 result = 0;
    for (const QChar c : digits) {
        const char16_t u = c.unicode();
        int digit;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        else if (u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        else
            return false;
        result = result << 4 | quint32(digit);
    }
    value = result;
    return true;
}
