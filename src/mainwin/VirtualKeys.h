#pragma once

#include "core/ShortCutList.h"

#include <QString>
#include <Qt>

// The keyboard as the shortcut table sees it: Windows virtual-key codes in the low byte
// of a 16-bit shortcut, 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt. Stored settings use these
// values, so they stay the same on every platform.
namespace VirtualKeys {

constexpr int VK_F1 = 0x70;

// The virtual-key code of a Qt key (Qt::KeypadModifier picks the keypad codes), or 0
// for a key that has none.
int fromQtKey(int key, Qt::KeyboardModifiers modifiers);

// The shortcut value of a key with its shift state; 0 for a key without a code.
TShortCut shortcutFor(int key, Qt::KeyboardModifiers modifiers);

// The texts are the shortcut editors' own (one table for the whole program).
// The display text of a key code ("空格键", "F5", "A"); empty for an unknown code.
QString keyText(int virtualKey);
// "Shift+Ctrl+F5": the modifiers in the order Shift, Ctrl, Alt, then the key's text.
// Empty when the key part is.
QString shortcutToText(TShortCut shortcut);
// The reverse, ignoring case; "^" stands for Ctrl. 0 when the text names no key.
TShortCut textToShortcut(const QString& text);

} // namespace VirtualKeys
