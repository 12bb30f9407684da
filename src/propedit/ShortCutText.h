#pragma once

#include "core/ShortCutList.h"   // TShortCut

#include <QList>
#include <QString>

// The Chinese texts of shortcut keys ("Ctrl+A", "Shift+Ctrl+F5", "空格键"), both ways.
// Shared by the shortcut property editor, the options dialog's shortcut grid and the
// shortcut applications window.
namespace ShortCutText {

// The text of the key part of a shortcut (its low byte); empty when the key has no name.
QString keyText(int key);
// "Shift+", "Ctrl+", "Alt+" (in that order) before the key's text; empty without a key.
QString toText(TShortCut shortcut);
// Modifier prefixes ("Shift+", "Ctrl+" or "^", "Alt+", any case, repeated) and a key
// text; 0 when the text names no key.
TShortCut fromText(const QString& text);
// The 125 shortcuts offered in a shortcut row's drop-down list, in order.
const QList<TShortCut>& predefined();

} // namespace ShortCutText
