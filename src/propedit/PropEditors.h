/*
 * Declares the property editor classes the inspector drives only through virtual calls. Most
 * classes choose a fixed flag set in Attributes and override just the operations they need: value
 * text, parsing, value list, dialog, sub-editors and list drawing. Everything else comes from the
 * parent. The ordinal branch shares one AllEqual, while the floating, string, 64-bit and component
 * editors compare in their own way. The date and time editors differ only in the HasDate and
 * HasTime switches read by the shared Value and SetValue. Every class adds DF_PROPEDITOR_CLASS, so
 * each reports its own static class info.
 */
#pragma once

#include "propedit/PropEditor.h"

// The editor family. Each class answers its own value text, accepted text, attributes,
// value list, dialog and sub-editors; the inspector only calls the virtual operations.

#define DF_PROPEDITOR_CLASS                                                                 \
public:                                                                                     \
    static const TDFPropEditorClassInfo Class;                                              \
    TDFPropEditorClass ClassType() const override { return &Class; }

// Integers, characters, enumerations, sets: all equal when the ordinals agree.
class TDFOrdinalPropEditor : public TDFPropEditor {
    // The macro gives the class a static info object and returns that object's address from
    // ClassType, so editor classes are told apart by that pointer. A subclass that leaves the
    // macro out inherits its parent's ClassType and reports the parent's info.
    DF_PROPEDITOR_CLASS
public:
    using TDFPropEditor::TDFPropEditor;
    // Declared once for the integer, character, enumeration, set and shortcut editors and all
    // classes derived from them, so none of those needs its own comparison.
    bool AllEqual() const override;
};

// Base of the colour, cursor, charset, modal-result and tab-order editors. All of these except the
// tab-order one replace Value and SetValue with their own texts.
class TDFIntegerPropEditor : public TDFOrdinalPropEditor {
    DF_PROPEDITOR_CLASS
public:
    using TDFOrdinalPropEditor::TDFOrdinalPropEditor;
    TDFPropAttributes Attributes() const override { return MultiSelect; }
    QString Value() const override;
    void SetValue(const QString& text) override;

protected:
    // Writes a parsed number after the type's range check.
    void SetCheckedValue(qint64 value);
};

// Being ordinal, selected characters count as equal when their codes agree. The text shown and
// accepted comes from its own Value and SetValue.
class TDFCharPropEditor : public TDFOrdinalPropEditor {
    DF_PROPEDITOR_CLASS
public:
    using TDFOrdinalPropEditor::TDFOrdinalPropEditor;
    TDFPropAttributes Attributes() const override { return MultiSelect; }
    QString Value() const override;
    void SetValue(const QString& text) override;
};

class TDFEnumPropEditor : public TDFOrdinalPropEditor {
    DF_PROPEDITOR_CLASS
public:
    using TDFOrdinalPropEditor::TDFOrdinalPropEditor;
    // The pen-style and brush-style editors call this method and add OwnerDrawValues to its
    // result, so any change to this flag set reaches them as well.
    TDFPropAttributes Attributes() const override { return ValueList | MultiSelect | ListOnly; }
    QString Value() const override;
    void SetValue(const QString& text) override;
    void GetValues(QStringList& list) const override;
};

// Not ordinal: AllEqual compares the double values of the selected objects with !=, so values that
// differ only in the last bit count as unequal.
class TDFFloatPropEditor : public TDFPropEditor {
    DF_PROPEDITOR_CLASS
public:
    using TDFPropEditor::TDFPropEditor;
    TDFPropAttributes Attributes() const override { return MultiSelect; }
    QString Value() const override;
    void SetValue(const QString& text) override;
    bool AllEqual() const override;
};

// AllEqual compares the texts with QString's !=, so a difference in case alone makes the values
// unequal.
class TDFStringPropEditor : public TDFPropEditor {
    DF_PROPEDITOR_CLASS
public:
    using TDFPropEditor::TDFPropEditor;
    TDFPropAttributes Attributes() const override { return MultiSelect; }
    QString Value() const override;
    void SetValue(const QString& text) override;
    bool AllEqual() const override;
};

// Pairs SubProperties with ReadOnlyValue. The value text is only shown, and changes go through the
// editors GetSubEditors supplies.
class TDFSetPropEditor : public TDFOrdinalPropEditor {
    DF_PROPEDITOR_CLASS
public:
    using TDFOrdinalPropEditor::TDFOrdinalPropEditor;
    TDFPropAttributes Attributes() const override { return SubProperties | MultiSelect | ReadOnlyValue; }
    QString Value() const override;
    void GetSubEditors(TDFPropEditorList& result, bool sort, const TDFEditorClassChoice& choice,
                       QObject* inspector) const override;
};

// One member of a set, shown as a Boolean named after the member.
class TDFSetElemPropEditor : public TDFNestedPropEditor {
    DF_PROPEDITOR_CLASS
public:
    // Built from the parent set editor and the index of one member, which m_element keeps and
    // Element returns.
    TDFSetElemPropEditor(const TDFPropEditor& parent, int element);
    TDFPropType PropType() const override;
    TDFPropAttributes Attributes() const override { return ValueList | MultiSelect | SortValues; }
    QString Name() const override;
    QString Value() const override;
    void SetValue(const QString& text) override;
    void GetValues(QStringList& list) const override;
    bool AllEqual() const override;
    int Element() const { return m_element; }

private:
    bool IsMember(int index) const;
    int m_element;
};

// Object-valued properties: "(TypeName)", expanded into the objects' common properties.
class TDFClassPropEditor : public TDFPropEditor {
    DF_PROPEDITOR_CLASS
public:
    using TDFPropEditor::TDFPropEditor;
    // The font editor keeps these flags and adds Dialog. The font-effect, strings and colour-items
    // editors drop SubProperties and add Dialog.
    TDFPropAttributes Attributes() const override { return SubProperties | MultiSelect | ReadOnlyValue; }
    QString Value() const override;
    void GetSubEditors(TDFPropEditorList& result, bool sort, const TDFEditorClassChoice& choice,
                       QObject* inspector) const override;

protected:
    // Protected so that the font, font-effect, strings and colour-items editors derived from this
    // class can reach the objects.
    QList<QObject*> ObjectValues() const;
};

// References to other components, by name through the component lookups.
class TDFComponentPropEditor : public TDFPropEditor {
    DF_PROPEDITOR_CLASS
public:
    using TDFPropEditor::TDFPropEditor;
    TDFPropAttributes Attributes() const override;
    QString Value() const override;
    void SetValue(const QString& text) override;
    void GetValues(QStringList& list) const override;
    void GetSubEditors(TDFPropEditorList& result, bool sort, const TDFEditorClassChoice& choice,
                       QObject* inspector) const override;
    bool AllEqual() const override;
};

// Kept apart from the ordinal branch. Values go through GetInt64Value and SetInt64Value, and
// ParseInteger decides which text is accepted.
class TDFInt64PropEditor : public TDFPropEditor {
    DF_PROPEDITOR_CLASS
public:
    using TDFPropEditor::TDFPropEditor;
    TDFPropAttributes Attributes() const override { return MultiSelect; }
    QString Value() const override;
    void SetValue(const QString& text) override;
    bool AllEqual() const override;
};

class TDFVariantPropEditor : public TDFPropEditor {
    DF_PROPEDITOR_CLASS
public:
    using TDFPropEditor::TDFPropEditor;
    // Has SubProperties without ReadOnlyValue, whereas the set and class editors always pair the
    // two.
    TDFPropAttributes Attributes() const override { return SubProperties | MultiSelect; }
    QString Value() const override;
    void SetValue(const QString& text) override;
    void GetSubEditors(TDFPropEditorList& result, bool sort, const TDFEditorClassChoice& choice,
                       QObject* inspector) const override;
};

// The type of a variant value ("Integer", "String", ...), named "Type".
class TDFVariantTypePropEditor : public TDFNestedPropEditor {
    DF_PROPEDITOR_CLASS
public:
    using TDFNestedPropEditor::TDFNestedPropEditor;
    TDFPropAttributes Attributes() const override { return ValueList | MultiSelect | SortValues; }
    QString Name() const override { return QStringLiteral("Type"); }
    QString Value() const override;
    void SetValue(const QString& text) override;
    void GetValues(QStringList& list) const override;
    bool AllEqual() const override;
};

class TDFComponentNamePropEditor : public TDFStringPropEditor {
    DF_PROPEDITOR_CLASS
public:
    using TDFStringPropEditor::TDFStringPropEditor;
    // Returns NotNestable alone, dropping the MultiSelect flag the string editor returns. It still
    // uses the string editor's Value, SetValue and AllEqual.
    TDFPropAttributes Attributes() const override { return NotNestable; }
};

// Dates and times: a day count since 1899-12-30 with the time as its fraction, shown
// in the system's short format; empty for 0.
class TDFDateTimePropEditor : public TDFPropEditor {
    DF_PROPEDITOR_CLASS
public:
    using TDFPropEditor::TDFPropEditor;
    TDFPropAttributes Attributes() const override { return MultiSelect; }
    QString Value() const override;
    void SetValue(const QString& text) override;

protected:
    // Read by the shared Value and SetValue. With HasTime false, only the date is shown and
    // parsed, at midnight. With HasDate false, only the time is handled, placed on the origin's
    // date, so the stored number is just the day fraction.
    virtual bool HasDate() const { return true; }
    virtual bool HasTime() const { return true; }
};

class TDFDatePropEditor : public TDFDateTimePropEditor {
    DF_PROPEDITOR_CLASS
public:
    using TDFDateTimePropEditor::TDFDateTimePropEditor;

protected:
    bool HasTime() const override { return false; }
};

class TDFTimePropEditor : public TDFDateTimePropEditor {
    DF_PROPEDITOR_CLASS
public:
    using TDFDateTimePropEditor::TDFDateTimePropEditor;

protected:
    bool HasDate() const override { return false; }
};

// Adds Dialog and AutoApply to a plain string editor. Edit hands a copy of the text to the
// editText hook and writes it back only when the hook answers true.
class TDFCaptionPropEditor : public TDFStringPropEditor {
    DF_PROPEDITOR_CLASS
public:
    using TDFStringPropEditor::TDFStringPropEditor;
    TDFPropAttributes Attributes() const override { return Dialog | MultiSelect | AutoApply; }
    // Default arguments on virtual functions are taken from the static type at the call site, so
    // every Edit override here keeps the same nullptr default.
    void Edit(QWidget* parent = nullptr) override;
};

// The four classes that return OwnerDrawValues (colour, cursor, pen style, brush style) are
// exactly those overriding ListMeasureHeight, ListMeasureWidth and ListDrawValue; keep the flag
// and the overrides together. This class lists its flags itself rather than building on the
// integer editor's.
class TDFColorPropEditor : public TDFIntegerPropEditor {
    DF_PROPEDITOR_CLASS
public:
    using TDFIntegerPropEditor::TDFIntegerPropEditor;
    TDFPropAttributes Attributes() const override
    {
        return ValueList | Dialog | MultiSelect | OwnerDrawValues;
    }
    QString Value() const override;
    void SetValue(const QString& text) override;
    void GetValues(QStringList& list) const override;
    void Edit(QWidget* parent = nullptr) override;
    void ListMeasureHeight(const QString& value, const QFontMetrics& canvas, int& height) const override;
    void ListMeasureWidth(const QString& value, const QFontMetrics& canvas, int& width) const override;
    void ListDrawValue(const QString& value, QPainter& canvas, const QRect& rect,
                       bool selected) const override;
};

// Has the same drawing overrides as the colour editor, adds SortValues and has no dialog.
class TDFCursorPropEditor : public TDFIntegerPropEditor {
    DF_PROPEDITOR_CLASS
public:
    using TDFIntegerPropEditor::TDFIntegerPropEditor;
    TDFPropAttributes Attributes() const override
    {
        return ValueList | MultiSelect | SortValues | OwnerDrawValues;
    }
    QString Value() const override;
    void SetValue(const QString& text) override;
    void GetValues(QStringList& list) const override;
    void ListMeasureHeight(const QString& value, const QFontMetrics& canvas, int& height) const override;
    void ListMeasureWidth(const QString& value, const QFontMetrics& canvas, int& width) const override;
    void ListDrawValue(const QString& value, QPainter& canvas, const QRect& rect,
                       bool selected) const override;
};

// Overrides Value, SetValue and GetValues, as the modal-result editor does, but also sorts its
// list.
class TDFFontCharsetPropEditor : public TDFIntegerPropEditor {
    DF_PROPEDITOR_CLASS
public:
    using TDFIntegerPropEditor::TDFIntegerPropEditor;
    TDFPropAttributes Attributes() const override { return ValueList | MultiSelect | SortValues; }
    QString Value() const override;
    void SetValue(const QString& text) override;
    void GetValues(QStringList& list) const override;
};

// Supplies only the list: GetValues appends the font families QFontDatabase reports, while the
// text stays a plain string value.
class TDFFontNamePropEditor : public TDFStringPropEditor {
    DF_PROPEDITOR_CLASS
public:
    using TDFStringPropEditor::TDFStringPropEditor;
    TDFPropAttributes Attributes() const override { return ValueList | MultiSelect | SortValues; }
    void GetValues(QStringList& list) const override;
};

// GetValues adds nothing, so the list flags are set but the list stays empty.
class TDFImeNamePropEditor : public TDFStringPropEditor {
    DF_PROPEDITOR_CLASS
public:
    using TDFStringPropEditor::TDFStringPropEditor;
    TDFPropAttributes Attributes() const override { return ValueList | MultiSelect | SortValues; }
    void GetValues(QStringList& list) const override;
};

// The only class-valued editor here that keeps SubProperties alongside Dialog.
class TDFFontPropEditor : public TDFClassPropEditor {
    DF_PROPEDITOR_CLASS
public:
    using TDFClassPropEditor::TDFClassPropEditor;
    TDFPropAttributes Attributes() const override
    {
        return SubProperties | Dialog | MultiSelect | ReadOnlyValue;
    }
    void Edit(QWidget* parent = nullptr) override;
};

// The effect of an effect-text element; its dialog edits the element's font too.
class TDFFontEffectPropEditor : public TDFClassPropEditor {
    DF_PROPEDITOR_CLASS
public:
    using TDFClassPropEditor::TDFClassPropEditor;
    TDFPropAttributes Attributes() const override { return Dialog | MultiSelect | ReadOnlyValue; }
    void Edit(QWidget* parent = nullptr) override;
};

// Edit starts the chooseFile hook from the current text and stores the result only when the hook
// answers true.
class TDFFileNamePropEditor : public TDFStringPropEditor {
    DF_PROPEDITOR_CLASS
public:
    using TDFStringPropEditor::TDFStringPropEditor;
    TDFPropAttributes Attributes() const override { return Dialog | MultiSelect; }
    void Edit(QWidget* parent = nullptr) override;
};

// Has ValueList and MultiSelect only; unlike the charset editor, it leaves out SortValues.
class TDFModalResultPropEditor : public TDFIntegerPropEditor {
    DF_PROPEDITOR_CLASS
public:
    using TDFIntegerPropEditor::TDFIntegerPropEditor;
    TDFPropAttributes Attributes() const override { return ValueList | MultiSelect; }
    QString Value() const override;
    void SetValue(const QString& text) override;
    void GetValues(QStringList& list) const override;
};

class TDFPenStylePropEditor : public TDFEnumPropEditor {
    DF_PROPEDITOR_CLASS
public:
    using TDFEnumPropEditor::TDFEnumPropEditor;
    TDFPropAttributes Attributes() const override { return TDFEnumPropEditor::Attributes() | OwnerDrawValues; }
    void ListMeasureHeight(const QString& value, const QFontMetrics& canvas, int& height) const override;
    void ListMeasureWidth(const QString& value, const QFontMetrics& canvas, int& width) const override;
    void ListDrawValue(const QString& value, QPainter& canvas, const QRect& rect,
                       bool selected) const override;
};

class TDFBrushStylePropEditor : public TDFEnumPropEditor {
    DF_PROPEDITOR_CLASS
public:
    using TDFEnumPropEditor::TDFEnumPropEditor;
    TDFPropAttributes Attributes() const override { return TDFEnumPropEditor::Attributes() | OwnerDrawValues; }
    void ListMeasureHeight(const QString& value, const QFontMetrics& canvas, int& height) const override;
    void ListMeasureWidth(const QString& value, const QFontMetrics& canvas, int& width) const override;
    void ListDrawValue(const QString& value, QPainter& canvas, const QRect& rect,
                       bool selected) const override;
};

// Shown for a single object only.
class TDFTabOrderPropEditor : public TDFIntegerPropEditor {
    // Returns no flags at all, dropping the integer editor's MultiSelect. The integer editor's
    // Value and SetValue still apply.
    DF_PROPEDITOR_CLASS
public:
    using TDFIntegerPropEditor::TDFIntegerPropEditor;
    TDFPropAttributes Attributes() const override { return 0; }
};

// Ordinal, so selected shortcuts count as equal only when their whole values agree, modifier bits
// included.
class TDFShortCutPropEditor : public TDFOrdinalPropEditor {
    DF_PROPEDITOR_CLASS
public:
    using TDFOrdinalPropEditor::TDFOrdinalPropEditor;
    TDFPropAttributes Attributes() const override { return ValueList | MultiSelect; }
    QString Value() const override;
    void SetValue(const QString& text) override;
    void GetValues(QStringList& list) const override;
};

// A list of lines: an object of a class named TStrings (or derived) publishing Text.
class TDFStringsPropEditor : public TDFClassPropEditor {
    DF_PROPEDITOR_CLASS
public:
    using TDFClassPropEditor::TDFClassPropEditor;
    TDFPropAttributes Attributes() const override { return Dialog | MultiSelect | ReadOnlyValue; }
    void Edit(QWidget* parent = nullptr) override;
};

// Like the strings and font-effect editors, it drops the class editor's SubProperties and keeps
// Dialog and ReadOnlyValue.
class TDFColorItemsPropEditor : public TDFClassPropEditor {
    DF_PROPEDITOR_CLASS
public:
    using TDFClassPropEditor::TDFClassPropEditor;
    TDFPropAttributes Attributes() const override { return Dialog | MultiSelect | ReadOnlyValue; }
    void Edit(QWidget* parent = nullptr) override;
};
