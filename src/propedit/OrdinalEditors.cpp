/*
 * Implements the editors for ordinal properties: integers with a range check, characters,
 * enumerations through their identifiers, sets with one sub-editor per member, and the
 * modal-result and shortcut names. All of them read through GetOrdValue. The set-element editor
 * writes each instance through SetOrdProp; the others use SetOrdValue.
 */
#include "propedit/PropEditors.h"

#include "propedit/EditorSupport.h"
#include "propedit/ShortCutText.h"

#include <climits>

// The set-element info has no Create function, so GetCommonProperties never builds it. Only
// TDFSetPropEditor::GetSubEditors creates it, directly.
DF_DEFINE_PROPEDITOR(TDFOrdinalPropEditor, TDFPropEditor)
DF_DEFINE_PROPEDITOR(TDFIntegerPropEditor, TDFOrdinalPropEditor)
DF_DEFINE_PROPEDITOR(TDFCharPropEditor, TDFOrdinalPropEditor)
DF_DEFINE_PROPEDITOR(TDFEnumPropEditor, TDFOrdinalPropEditor)
DF_DEFINE_PROPEDITOR(TDFSetPropEditor, TDFOrdinalPropEditor)
DF_DEFINE_NESTED_PROPEDITOR(TDFSetElemPropEditor, TDFNestedPropEditor)
DF_DEFINE_PROPEDITOR(TDFModalResultPropEditor, TDFIntegerPropEditor)
DF_DEFINE_PROPEDITOR(TDFTabOrderPropEditor, TDFIntegerPropEditor)
DF_DEFINE_PROPEDITOR(TDFShortCutPropEditor, TDFOrdinalPropEditor)

namespace {

// An unsigned 32-bit type shows and checks its values without sign.
bool isUnsigned32(const TPropInfo& p)
{
    // A type whose MinValue is 0 and whose MaxValue is 4294967295 counts as unsigned.
    return p.MinValue >= 0 && p.MaxValue > INT_MAX;
}

} // namespace

// --- Ordinal ---

bool TDFOrdinalPropEditor::AllEqual() const
{
    // Compares the raw ordinal values across all instances.
    const qint64 first = GetOrdValue(0);
    for (int i = 1; i < PropCount(); ++i)
        if (GetOrdValue(i) != first)
            return false;
    return true;
}

// --- Integer ---

QString TDFIntegerPropEditor::Value() const
{
    // A stored -1 on an unsigned type shows as 4294967295.
    const qint64 v = GetOrdValue();
    if (isUnsigned32(GetPropInfo()))
        return QString::number(quint32(v));
    return QString::number(v);
}

void TDFIntegerPropEditor::SetValue(const QString& text)
{
    // Text that cannot be parsed throws. "$FF" becomes 255 and is then checked against the range.
    const std::optional<qint64> v = ParseInteger(text);
    if (!v)
        RejectInvalidValue();
    SetCheckedValue(*v);
}

void TDFIntegerPropEditor::SetCheckedValue(qint64 value)
{
    const TPropInfo& p = GetPropInfo();
    // The error message carries both bounds of the type.
    if (value < p.MinValue || value > p.MaxValue)
        throw EDFPropEditor(PropEditorMessages::outOfRange(p.MinValue, p.MaxValue));
    SetOrdValue(value);
}

// --- Char ---

namespace {
std::pair<qint64, qint64> charRange(const TPropInfo& p)
{
    // Bounds that are both zero mean the type gives no range. The default is then 0..65535 for
    // wide characters and 0..255 otherwise.
    if (p.MinValue != 0 || p.MaxValue != 0)
        return {p.MinValue, p.MaxValue};
    return {0, p.Kind == TTypeKind::tkWChar ? 65535 : 255};
}
} // namespace

QString TDFCharPropEditor::Value() const
{
    const qint64 code = GetOrdValue();
    // Codes 33 to 127 are shown as the character itself. Every other code uses the "#code" form,
    // so a space shows as "#32".
    if (code >= 33 && code <= 127)
        return QString(QChar(char16_t(code)));
    return QStringLiteral("#%1").arg(code);
}

void TDFCharPropEditor::SetValue(const QString& text)
{
    qint64 code = 0;
    // Empty text stores 0 and a single character stores its UTF-16 code. "#65" stores 65. A lone
    // "#" fails to parse and is rejected, as is any other text longer than one character.
    if (text.isEmpty()) {
        code = 0;
    } else if (text.size() == 1) {
        code = text[0].unicode();
    } else if (text.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        code = text.mid(1).toLongLong(&ok, 10);
        if (!ok)
            RejectInvalidValue();
    } else {
        RejectInvalidValue();
    }
    const auto [min, max] = charRange(GetPropInfo());
    if (code < min || code > max)
        throw EDFPropEditor(PropEditorMessages::outOfRange(min, max));
    SetOrdValue(code);
}

// --- Enumeration ---

QString TDFEnumPropEditor::Value() const
{
    const TPropInfo& p = GetPropInfo();
    qint64 v = GetOrdValue();
    // A value outside the range is clamped to MaxValue before indexing. If there are too few
    // identifiers, value() gives an empty string.
    if (v < p.MinValue || v > p.MaxValue)
        v = p.MaxValue;
    return p.Identifiers.value(int(v - p.MinValue));
}

void TDFEnumPropEditor::SetValue(const QString& text)
{
    const TPropInfo& p = GetPropInfo();
    // Matches without case. The ordinal is MinValue plus the index, so the third identifier with
    // MinValue 0 stores 2.
    for (int i = 0; i < p.Identifiers.size(); ++i)
        if (p.Identifiers[i].compare(text, Qt::CaseInsensitive) == 0) {
            SetOrdValue(p.MinValue + i);
            return;
        }
    RejectInvalidValue();
}

void TDFEnumPropEditor::GetValues(QStringList& list) const
{
    const TPropInfo& p = GetPropInfo();
    // When MinValue is negative, only ordinals 0 and 1 are offered, each at index v - MinValue.
    const qint64 first = p.MinValue < 0 ? 0 : p.MinValue;
    const qint64 last = p.MinValue < 0 ? 1 : p.MaxValue;
    for (qint64 v = first; v <= last; ++v)
        if (v - p.MinValue < p.Identifiers.size())
            list << p.Identifiers[int(v - p.MinValue)];
}

// --- Set ---

QString TDFSetPropEditor::Value() const
{
    const TPropInfo& p = GetPropInfo();
    const qint64 bits = GetOrdValue();
    QStringList members;
    // Only bits 0 to 31 are read, and a member without an identifier is shown by its number. Bits
    // 5 with identifiers fsBold, fsItalic, fsUnderLine give "[fsBold,fsUnderLine]".
    for (int e = 0; e < 32; ++e)
        if (bits & (qint64(1) << e))
            members << p.Identifiers.value(e, QString::number(e));
    return QLatin1Char('[') + members.join(QLatin1Char(',')) + QLatin1Char(']');
}

void TDFSetPropEditor::GetSubEditors(TDFPropEditorList& result, bool, const TDFEditorClassChoice&,
                                     QObject*) const
{
    const TPropInfo& p = GetPropInfo();
    // Creates one element editor per ordinal from MinValue up to MaxValue, stopping below 32. The
    // sort, choice and inspector arguments are not used.
    for (qint64 e = p.MinValue; e <= p.MaxValue && e < 32; ++e)
        result.push_back(std::make_unique<TDFSetElemPropEditor>(*this, int(e)));
}

// --- Set element ---

TDFSetElemPropEditor::TDFSetElemPropEditor(const TDFPropEditor& parent, int element)
    : TDFNestedPropEditor(parent)
    , m_element(element)
{
}

TDFPropType TDFSetElemPropEditor::PropType() const
{
    // Each member is presented as a Boolean, so the vocabulary shows it as 是 or 否.
    return {QByteArrayLiteral("Boolean"), TTypeKind::tkEnumeration, nullptr};
}

QString TDFSetElemPropEditor::Name() const
{
    // The row is named after the member's identifier, or its number when there is none.
    return GetPropInfo().Identifiers.value(m_element, QString::number(m_element));
}

bool TDFSetElemPropEditor::IsMember(int index) const
{
    // Tests the bit numbered m_element in the value of instance `index`.
    return (GetOrdValue(index) & (qint64(1) << m_element)) != 0;
}

QString TDFSetElemPropEditor::Value() const
{
    return IsMember(0) ? QStringLiteral("True") : QStringLiteral("False");
}

void TDFSetElemPropEditor::SetValue(const QString& text)
{
    // Any text other than "True" (compared without case) clears the bit, so "yes" clears it too.
    const bool include = text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    const qint64 bit = qint64(1) << m_element;
    // Each object keeps its other members: only this one is switched.
    for (int i = 0; i < PropCount(); ++i) {
        const qint64 bits = GetOrdValue(i);
        // Each instance is written directly through SetOrdProp, and Modified follows once after
        // the loop.
        SetOrdProp(GetInstance(i), GetPropInfo(i), include ? (bits | bit) : (bits & ~bit));
    }
    Modified();
}

void TDFSetElemPropEditor::GetValues(QStringList& list) const
{
    list << QStringLiteral("False") << QStringLiteral("True");
}

bool TDFSetElemPropEditor::AllEqual() const
{
    // Only membership is compared, so instances that differ in other bits still count as equal.
    const bool first = IsMember(0);
    for (int i = 1; i < PropCount(); ++i)
        if (IsMember(i) != first)
            return false;
    return true;
}

// --- Modal result ---

namespace {
const char* const kModalResults[] = {"mrNone",  "mrOk", "mrCancel", "mrAbort",   "mrRetry",   "mrIgnore",
                                     "mrYes",   "mrNo", "mrAll",    "mrNoToAll", "mrYesToAll"};
} // namespace

QString TDFModalResultPropEditor::Value() const
{
    const qint64 v = GetOrdValue();
    // The ordinal indexes kModalResults: 2 shows "mrCancel", while 42 is outside the table and
    // shows "42".
    if (v >= 0 && v < qint64(std::size(kModalResults)))
        return QString::fromLatin1(kModalResults[v]);
    return QString::number(v);
}

void TDFModalResultPropEditor::SetValue(const QString& text)
{
    // Empty text stores 0, the ordinal of "mrNone".
    if (text.isEmpty()) {
        SetOrdValue(0);
        return;
    }
    // Names are matched without case, and the ordinal stored is the name's position in the table.
    for (int i = 0; i < int(std::size(kModalResults)); ++i)
        if (text.compare(QLatin1String(kModalResults[i]), Qt::CaseInsensitive) == 0) {
            SetOrdValue(i);
            return;
        }
    // Any other text is parsed as an integer and checked against the property's range.
    TDFIntegerPropEditor::SetValue(text);
}

void TDFModalResultPropEditor::GetValues(QStringList& list) const
{
    for (const char* name : kModalResults)
        list << QString::fromLatin1(name);
}

// --- Shortcut ---

QString TDFShortCutPropEditor::Value() const
{
    // The ordinal is converted to text by ShortCutText.
    return ShortCutText::toText(TShortCut(GetOrdValue()));
}

void TDFShortCutPropEditor::SetValue(const QString& text)
{
    // Empty text clears the shortcut.
    if (text.isEmpty()) {
        SetOrdValue(0);
        return;
    }
    const TShortCut shortcut = ShortCutText::fromText(text);
    // fromText returning 0 for non-empty text means the text was not understood, and it is
    // rejected.
    if (shortcut == 0)
        RejectInvalidValue();
    SetOrdValue(shortcut);
}

void TDFShortCutPropEditor::GetValues(QStringList& list) const
{
    // The drop-down holds the predefined shortcuts as text, in the order ShortCutText gives them.
    for (TShortCut s : ShortCutText::predefined())
        list << ShortCutText::toText(s);
}
