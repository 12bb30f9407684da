#pragma once

#include "propedit/PropEditor.h"   // TDFPropType, TPropInfo

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <span>

class QObject;

// The Chinese words the user sees for property names and values: the element inspector
// shows "颜色" for Color and "红色" for $000000FF, and turns the words typed or picked
// back into the names the editors understand. The tables are constant.

// A program-side name and the caption shown for it.
struct TNameMapEntry {
    const char* Name;
    const char* Caption;   // UTF-8
};

namespace DisplayVocabulary {

// The captions of the element properties the inspector shows (57 entries).
std::span<const TNameMapEntry> propertyCaptions();
// The members of a font style (fsBold → 粗体, ...).
std::span<const TNameMapEntry> fontStyleCaptions();
// The main window's commands as the shortcut settings show them (29 entries).
std::span<const TNameMapEntry> commandCaptions();
// The value table of a property type (Boolean, TColor, TAlignment, ...); empty when the
// type has none.
std::span<const TNameMapEntry> valueTable(const QByteArray& propType);

// The first entry whose name equals `name` (without case): its caption.
bool captionOfName(const QString& name, std::span<const TNameMapEntry> table, QString& caption);
// The reverse, comparing captions.
bool nameOfCaption(const QString& caption, std::span<const TNameMapEntry> table, QString& name);
// Replaces, in table order, the first occurrence (without case) of each name by its caption.
QString replaceNames(QString text, std::span<const TNameMapEntry> table);

// A value text as shown: its caption when the type's table names it, else unchanged.
QString displayOfValue(const QByteArray& propType, const QString& valueText);
// A shown (or typed) text back to the value text: the name when a caption matches.
QString valueOfDisplay(const QByteArray& propType, const QString& displayText);
// The drop-down list for a type with a value table ("黑色=$00000000" for colours, the
// captions for the others); false (list untouched) for a type without one.
bool valueListFor(const QByteArray& propType, QStringList& list);
// The text shown for an object value: a hint to double-click for fonts, effects and
// light colours; empty for every other object type.
QString displayOfObjectValue(const TDFPropType& propType);
// A set's value text with the font-style names replaced by their captions (other sets
// unchanged).
QString displayOfSetValue(const QByteArray& propType, const QString& valueText);

// --- The element inspector's use of the vocabulary ---

// Whether the element inspector shows a property: a font name, or a property whose name
// has a caption. A font's Height is left out: its Size says the same in points.
bool showsElementProperty(const QObject* object, const TPropInfo& prop);
// The caption of a row: font names as "FontName", others by property name, then by
// font-style member; the name itself when neither table has it.
QString elementPropertyCaption(const TDFPropType& propType, const QString& name);
// The value shown in a row: object, set and other values as above.
QString elementValueText(const TDFPropType& propType, const QString& valueText);

} // namespace DisplayVocabulary
