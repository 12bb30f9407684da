/*
 * Gives index-based access to the shortcut keys through Qt's property system. Each index maps to
 * the class's own property at that position, after the inherited QObject properties. at, setAt,
 * assign, equality, names and the hex text therefore all walk the same declaration order. fromText
 * parses every four-digit group before writing any key.
 */
#include "core/ShortCutList.h"

#include "core/SettingsHex.h"

#include <QMetaProperty>

namespace {

QMetaProperty propertyAt(int index)
{
    const QMetaObject& meta = TShortCutList::staticMetaObject;
    Q_ASSERT(index >= 0 && index < TShortCutList::Count);
    // propertyOffset skips the properties inherited from QObject, so index 0 is MainButton.
    return meta.property(meta.propertyOffset() + index);
}

} // namespace

TShortCut TShortCutList::at(int index) const
{
    return propertyAt(index).read(this).value<TShortCut>();
}

void TShortCutList::setAt(int index, TShortCut value)
{
    propertyAt(index).write(this, QVariant::fromValue(value));
}

void TShortCutList::assign(const TShortCutList& other)
{
    for (int i = 0; i < Count; ++i)
        setAt(i, other.at(i));
}

bool TShortCutList::operator==(const TShortCutList& other) const
{
    for (int i = 0; i < Count; ++i)
        if (at(i) != other.at(i))
            return false;
    return true;
}

QString TShortCutList::nameAt(int index)
{
    return QString::fromLatin1(propertyAt(index).name());
}

QString TShortCutList::toText() const
{
    QString text;
    text.reserve(TextLength);
    for (int i = 0; i < Count; ++i)
        text += QString::asprintf("%.4X", uint(at(i)));
    return text;
}

bool TShortCutList::fromText(const QString& text)
{
    if (text.size() != TextLength)
        return false;
    // The groups are parsed into this buffer first, so a bad group halfway through leaves every
    // key unchanged.
    TShortCut values[Count];
    for (int i = 0; i < Count; ++i) {
        quint32 value;
        if (!parseHexDigits(QStringView(text).mid(4 * i, 4), value))
            return false;
        values[i] = TShortCut(value);
    }
    for (int i = 0; i < Count; ++i)
        setAt(i, values[i]);
    return true;
}
