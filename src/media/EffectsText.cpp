/*
 * Writes and reads the effects line as fixed-width, zero-padded, upper-case hexadecimal fields,
 * with band i starting at offset 2 + 8 × i.
 */
#include "media/EffectsText.h"

namespace {

QString hex(quint32 value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

quint32 field(const QString& text, int pos, int digits)
{
    // Text that is too short, or digits that are not hex, give 0 for that one field; the later
    // fields are still read.
    if (pos + digits > text.size())
        return 0;
    bool ok = false;
    const quint32 value = text.mid(pos, digits).toUInt(&ok, 16);
    return ok ? value : 0;
}

}  // namespace

QString EffectsText::toString() const
{
    QString text = hex(quint32(reverbLevel), 2);
    for (int gain : bandGains)
        text += hex(quint32(gain), 8);
    return text;
}

EffectsText EffectsText::parse(const QString& text)
{
    EffectsText effects;
    effects.reverbLevel = int(field(text, 0, 2));
    for (int i = 0; i < Equalizer::kBands; ++i)
        effects.bandGains[size_t(i)] = qint32(field(text, 2 + 8 * i, 8));
    return effects;
}
