#include "Gbk.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace {

// Length of the input unit iconv could not convert: a whole UTF-8 character when
// the input is UTF-8, otherwise one byte.
size_t badUnitLength(const char* src, size_t left, bool utf8Input)
{
    size_t n = 1;
    if (utf8Input)
        while (n < left && (uchar(src[n]) & 0xC0) == 0x80)
            ++n;
    return n;
}

// GBK as Windows writes it puts the euro sign in the single byte 0x80, which GB18030
// spells A2E3 and does not read. These two keep that one byte as it always was.
const QByteArray kEuroUtf8 = QByteArrayLiteral("\xE2\x82\xAC");
const char kEuroGbk = '\x80';

// Converts a whole buffer; what cannot be converted becomes `replacement`, except a
// GBK euro byte when decoding GB18030.
QByteArray convert(const char* to, const char* from, const QByteArray& in,
                   const QByteArray& replacement, bool utf8Input)
{
    if (in.isEmpty())
        return {};
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    QByteArray out(in.size() * 3 + 16, '\0');
    char* src = const_cast<char*>(in.constData());
    size_t srcLeft = size_t(in.size());
    qsizetype used = 0;
    while (srcLeft > 0) {
        if (out.size() - used < replacement.size() + 8)
            out.resize(out.size() * 2);
        char* dst = out.data() + used;
        size_t dstLeft = size_t(out.size() - used);
        const size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        used = dst - out.data();
        if (rc != size_t(-1))
            break;
        if (errno == E2BIG)
            continue;
        // EILSEQ or EINVAL: replace the bad unit and go on after it.
        const QByteArray& substitute = !utf8Input && *src == kEuroGbk ? kEuroUtf8 : replacement;
        std::memcpy(out.data() + used, substitute.constData(), size_t(substitute.size()));
        used += substitute.size();
        const size_t skip = badUnitLength(src, srcLeft, utf8Input);
        src += skip;
        srcLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    out.resize(used);
    return out;
}

} // namespace

namespace Gbk {

// GB18030 holds every character and leaves every GBK byte sequence as it is (the
// euro sign aside, kept in its GBK byte above).
QByteArray encode(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    if (!utf8.contains(kEuroUtf8))
        return convert("GB18030", "UTF-8", utf8, "?", true);
    QByteArray out;
    // Only the euro signs are cut out; the text between them goes through GB18030.
    qsizetype from = 0;
    for (qsizetype at = utf8.indexOf(kEuroUtf8); at >= 0; at = utf8.indexOf(kEuroUtf8, from)) {
        out += convert("GB18030", "UTF-8", utf8.mid(from, at - from), "?", true);
        out += kEuroGbk;
        from = at + kEuroUtf8.size();
    }
    out += convert("GB18030", "UTF-8", utf8.mid(from), "?", true);
    return out;
}

QString decode(const QByteArray& bytes)
{
    return QString::fromUtf8(convert("UTF-8", "GB18030", bytes, "\xEF\xBF\xBD", false));
}

int byteLength(const QString& text)
{
    return int(encode(text).size());
}

bool isPlainGbk(const QByteArray& encoded)
{
    // A lead byte followed by a digit starts a four-byte sequence; GBK's second bytes
    // are 0x40 and above.
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        const uchar c = uchar(encoded[i]);
        if (c < 0x81 || c == 0xFF)
            continue;
        if (i + 1 < encoded.size() && uchar(encoded[i + 1]) >= 0x30 && uchar(encoded[i + 1]) <= 0x39)
            return false;
        ++i;
    }
    return true;
}

bool isValidUtf8(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const uchar c = p[i];
        int follow = 0;
        uint cp = 0;
        if (c < 0x80) { ++i; continue; }
        if (c >= 0xC2 && c <= 0xDF) { follow = 1; cp = c & 0x1F; }
        else if (c >= 0xE0 && c <= 0xEF) { follow = 2; cp = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { follow = 3; cp = c & 0x07; }
        else return false;
        if (i + follow >= n)
            return false;
        for (int k = 1; k <= follow; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((follow == 2 && cp < 0x800) || (follow == 3 && (cp < 0x10000 || cp > 0x10FFFF))
            || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += follow + 1;
    }
    return true;
}

QString decodeAuto(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (isValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    return decode(bytes);
}

} // namespace Gbk
