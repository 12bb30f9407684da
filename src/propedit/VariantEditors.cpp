/*
 * Property editors for variant-valued properties. The main editor shows the value as text and
 * parses text back into it. Its one sub-editor shows the value's type by name and changes that
 * type. Both read and write through GetVarValue and SetVarValue. Typed text keeps the current
 * value's type when the text converts back to the same text, and otherwise becomes a string.
 * Choosing a type converts the current value, or falls back to that type's empty value.
 */
#include "propedit/PropEditors.h"

#include "propedit/EditorSupport.h"

#include <QDateTime>

DF_DEFINE_PROPEDITOR(TDFVariantPropEditor, TDFPropEditor)
DF_DEFINE_NESTED_PROPEDITOR(TDFVariantTypePropEditor, TDFNestedPropEditor)

namespace {

// A null variant (as opposed to an unassigned one, which is invalid).
QVariant nullVariant()
{
    // The result is a valid variant with the Nullptr meta type, which isNull tests for. QVariant()
    // is invalid instead, and is shown as Unassigned.
    return QVariant::fromValue(nullptr);
}

bool isNull(const QVariant& v)
{
    return v.metaType().id() == QMetaType::Nullptr;
}

bool isObject(const QVariant& v)
{
    // Variants holding a QObject pointer show as ERROR, and SetValue never converts text into
    // them.
    return (v.metaType().flags() & QMetaType::PointerToQObject) != 0;
}

struct VariantType {
    const char* name;
    int metaType;   // QMetaType id; UnknownType for the two that are no value type
};

// The variant type names with the value types they stand for.
const VariantType kTypes[] = {
    {"Unassigned", QMetaType::UnknownType},
    {"Null", QMetaType::Nullptr},
    {"Smallint", QMetaType::Short},
    {"Integer", QMetaType::Int},
    {"Single", QMetaType::Float},
    {"Double", QMetaType::Double},
    {"Currency", QMetaType::LongLong},   // no currency type here; never produced
    {"Date", QMetaType::QDateTime},
    {"OleStr", QMetaType::QString},
    {"Boolean", QMetaType::Bool},
    {"Byte", QMetaType::UChar},
    {"String", QMetaType::QString},
};

// Maps a value to a name from kTypes. QDate and QDateTime both show as Date. Unlisted types, such
// as LongLong, show as "(Unknown)", which the type editor's SetValue rejects. OleStr and Currency
// are never returned.
QString typeName(const QVariant& v)
{
    if (!v.isValid())
        return QStringLiteral("Unassigned");
    if (isNull(v))
        return QStringLiteral("Null");
    switch (v.metaType().id()) {
    case QMetaType::Short: return QStringLiteral("Smallint");
    case QMetaType::Int: return QStringLiteral("Integer");
    case QMetaType::Float: return QStringLiteral("Single");
    case QMetaType::Double: return QStringLiteral("Double");
    case QMetaType::QDateTime:
    case QMetaType::QDate: return QStringLiteral("Date");
    case QMetaType::Bool: return QStringLiteral("Boolean");
    case QMetaType::UChar: return QStringLiteral("Byte");
    case QMetaType::QString: return QStringLiteral("String");
    default: return QStringLiteral("(Unknown)");
    }
}

// Unassigned shows as empty text and Null as "(Null)". These are the two texts that SetValue turns
// back into those states. Bool is spelled True or False.
QString variantText(const QVariant& v)
{
    if (!v.isValid())
        return {};
    if (isNull(v))
        return QStringLiteral("(Null)");
    if (isObject(v))
        return QStringLiteral("ERROR");
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

} // namespace

QString TDFVariantPropEditor::Value() const
{
    return variantText(GetVarValue());
}

void TDFVariantPropEditor::SetValue(const QString& text)
{
    // Empty text clears the value to unassigned, not to an empty string.
    if (text.isEmpty()) {
        SetVarValue(QVariant());
        return;
    }
    // The comparison ignores case, so "(null)" also gives the null variant.
    if (text.compare(QLatin1String("(Null)"), Qt::CaseInsensitive) == 0) {
        SetVarValue(nullVariant());
        return;
    }
    // Keep the current value's type when the text converts to it faithfully.
    const QVariant current = GetVarValue();
    if (current.isValid() && !isNull(current) && !isObject(current)) {
        QVariant converted(text);
        if (converted.convert(current.metaType())) {
            const bool isDate = current.metaType().id() == QMetaType::QDateTime
                || current.metaType().id() == QMetaType::QDate;
            // This is a round-trip check. For example, "3.50" converted to Double gives 3.5, whose
            // text "3.5" differs, so "3.50" is stored as a string. Dates are kept on any
            // successful conversion, so their text need not match.
            if (isDate || variantText(converted) == text) {
                SetVarValue(converted);
                return;
            }
        }
    }
    // Reached for unassigned, null and object values, failed conversions and inexact round trips.
    // The text is stored as a QString.
    SetVarValue(QVariant(text));
}

void TDFVariantPropEditor::GetSubEditors(TDFPropEditorList& result, bool, const TDFEditorClassChoice&,
                                         QObject*) const
{
    // The type editor, built from this editor, is the only sub-editor.
    result.push_back(std::make_unique<TDFVariantTypePropEditor>(*this));
}

QString TDFVariantTypePropEditor::Value() const
{
    return typeName(GetVarValue());
}

void TDFVariantTypePropEditor::SetValue(const QString& text)
{
    const VariantType* chosen = nullptr;
    // Names compare with case. The loop does not stop at a match, so the last match wins. OleStr
    // and String both choose QString.
    for (const VariantType& t : kTypes)
        if (text == QLatin1String(t.name))
            chosen = &t;
    if (!chosen)
        throw EDFPropEditor(QString::fromLatin1(PropEditorMessages::UnknownType));
    if (chosen->metaType == QMetaType::UnknownType) {
        SetVarValue(QVariant());
        return;
    }
    if (chosen->metaType == QMetaType::Nullptr) {
        SetVarValue(nullVariant());
        return;
    }
    const QMetaType type(chosen->metaType);
    // Example: choosing Integer for the string "abc" fails to convert, so the value becomes a
    // default int, 0. An unassigned or null value always gets the empty value.
    QVariant value = GetVarValue();
    // A value that does not convert becomes the type's empty value.
    if (!value.isValid() || isNull(value) || !value.convert(type))
        value = QVariant(type);
    SetVarValue(value);
}

void TDFVariantTypePropEditor::GetValues(QStringList& list) const
{
    for (const VariantType& t : kTypes)
        list << QString::fromLatin1(t.name);
}

// Compares type names, not values. A QDate and a QDateTime both count as Date and are equal here.
// Index 0 is the reference.
bool TDFVariantTypePropEditor::AllEqual() const
{
    const QString first = typeName(GetVarValue(0));
    for (int i = 1; i < PropCount(); ++i)
        if (typeName(GetVarValue(i)) != first)
            return false;
    return true;
}
