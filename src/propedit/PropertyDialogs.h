#pragma once

#include "core/FontText.h"   // TColor

#include <QString>

#include <functional>

class QWidget;
class TAEffect;
class TColorItems;
class TFont;

// The dialogs property editors open. The program installs them once; tests install
// scripted ones. Each hook edits the value it is given (a copy the editor made) and
// answers true for OK; the editor takes the value over only then. An editor whose
// hook is not installed does nothing.
struct PropertyDialogs {
    // Text with scene variables (captions, lines of a string list).
    std::function<bool(QWidget* parent, QString& text)> editText;
    std::function<bool(QWidget* parent, TColor& color)> chooseColor;
    // Only fonts installed on the system may be chosen.
    std::function<bool(QWidget* parent, TFont& font)> chooseFont;
    // The effect of a text element together with the element's font.
    std::function<bool(QWidget* parent, TFont& font, TAEffect& effect)> editFontEffect;
    std::function<bool(QWidget* parent, TColorItems& items)> editColorItems;
    // An existing file to open; starts with the current name.
    std::function<bool(QWidget* parent, QString& fileName)> chooseFile;

    // The installed dialogs (none installed: every hook empty).
    static const PropertyDialogs& installed();
    static void install(const PropertyDialogs& dialogs);
};

// Installs dialogs for a scope (a test) and puts the previous ones back.
class ScopedPropertyDialogs {
public:
    explicit ScopedPropertyDialogs(const PropertyDialogs& dialogs);
    ~ScopedPropertyDialogs();
    ScopedPropertyDialogs(const ScopedPropertyDialogs&) = delete;
    ScopedPropertyDialogs& operator=(const ScopedPropertyDialogs&) = delete;

private:
    PropertyDialogs m_previous;
};
