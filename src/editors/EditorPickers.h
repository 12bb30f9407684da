#pragma once

#include "core/FontText.h"   // TColor, TFontData

#include <QString>

#include <functional>

class QColor;
class QWidget;

// How the editor dialogs ask for a colour or a font. The program keeps the platform's
// colour and font dialogs; a test installs scripted answers, so no modal box opens.
// Each returns true when the operator confirmed, having changed the value in place.
struct EditorPickers {
    std::function<bool(QWidget* parent, TColor& color)> chooseColor;
    std::function<bool(QWidget* parent, TFontData& font)> chooseFont;
};

// The pickers of this run (the platform dialogs until something else is installed).
EditorPickers& editorPickers();
// The platform dialogs, to reinstall after a test.
EditorPickers platformPickers();

// Ask through the installed pickers; false (value unchanged) when none is installed or
// the operator cancels.
bool chooseColor(QWidget* parent, TColor& color);
bool chooseFont(QWidget* parent, TFontData& font);
class TFont;
bool chooseFont(QWidget* parent, TFont& font);

// A colour value as the screen shows it; system colours (high byte 0xFF) come from the
// application's palette.
QColor toQColor(TColor color);
TColor fromQColor(const QColor& color);
// "$00BBGGRR" with upper-case digits, as the colour lists show values.
QString colorHexText(TColor color);
// Reads "$00BBGGRR", "0x..." or bare hex digits; false when it is none of them.
bool colorFromHexText(const QString& text, TColor& color);
