#pragma once

#include <QString>

class QWidget;
class TAEffect;
class TFont;

// The dialogs the designer's commands open and the element inspector window it drives.
// The program gives the real windows; tests script the answers.
class DesignerDialogs {
public:
    virtual ~DesignerDialogs() = default;

    // The text dialog (scene variables offered); true on OK with `text` edited.
    virtual bool EditText(QWidget* parent, QString& text) = 0;
    // The open-picture dialog; true on OK with `fileName` chosen.
    virtual bool ChoosePicture(QWidget* parent, QString& fileName) = 0;
    // The font dialog preloaded with `font`; true on OK with `font` changed.
    virtual bool ChooseFont(QWidget* parent, TFont& font) = 0;
    // The font-effect dialog with the element's font and effect; true on OK with
    // `effect` (and possibly `font`) edited.
    virtual bool EditFontEffect(QWidget* parent, TFont& font, TAEffect& effect) = 0;

    // The element inspector window: shown for the selection, closed, and told to drop
    // every element it shows (before they go).
    virtual void ShowInspector() = 0;
    virtual void CloseInspector() = 0;
    virtual void ClearInspector() = 0;
    // The selection changed; the inspector re-reads it.
    virtual void SelectionChanged() = 0;
};

// The program's text, picture, font and font-effect dialogs, and no inspector (the
// caller that owns the element inspector window gives its own implementation).
class StandardDesignerDialogs : public DesignerDialogs {
public:
    bool EditText(QWidget* parent, QString& text) override;
    bool ChoosePicture(QWidget* parent, QString& fileName) override;
    bool ChooseFont(QWidget* parent, TFont& font) override;
    bool EditFontEffect(QWidget* parent, TFont& font, TAEffect& effect) override;
    void ShowInspector() override {}
    void CloseInspector() override {}
    void ClearInspector() override {}
    void SelectionChanged() override {}
};
