#pragma once

#include "core/FontText.h"

#include <QDialog>
#include <QObject>

#include <functional>
#include <memory>

class QCheckBox;
class QFrame;
class QGroupBox;
class QPushButton;
class QRadioButton;
class TAEffect;
class TALabel;
class TColorSwatch;
class TFont;
class TUpDownEdit;

// The font-effect dialog: shadow, gradient, outline and the other effects of a text
// element, with a live preview label that carries the working font and effect. A
// group's check box enables its other controls (never the labels). Created for one use.
class TfrmDFFontEffectEditDlg final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDFFontEffectEditDlg(QWidget* parent = nullptr);
    ~TfrmDFFontEffectEditDlg() override;

    // The working copies, held by the preview label.
    const TAEffect* Effect() const;
    const TFont* PreviewFont() const;
    TALabel* Preview() const { return m_preview; }
    // Loads the controls from the effect (writing back suppressed), then applies each
    // group's check box.
    void SetEffect(const TAEffect* effect);
    void SetPreviewFont(const TFont* font);

    QGroupBox* gbShadow = nullptr;
    QCheckBox* cbShadow = nullptr;
    TColorSwatch* spShadow = nullptr;
    TUpDownEdit* edOffsetX = nullptr;
    TUpDownEdit* edOffsetY = nullptr;
    TUpDownEdit* edAlpha = nullptr;

    QGroupBox* gbGradual = nullptr;
    QCheckBox* cbGradual = nullptr;
    TColorSwatch* spStartColor = nullptr;
    TColorSwatch* spEndColor = nullptr;
    QCheckBox* cbColorReverse = nullptr;
    QRadioButton* rbLeftToRight = nullptr;
    QRadioButton* rbTopToBottom = nullptr;
    QRadioButton* rbCenterToLR = nullptr;
    QRadioButton* rbCenterToTB = nullptr;

    QGroupBox* gbOutline = nullptr;
    QCheckBox* cbOutline = nullptr;
    TColorSwatch* spOutline = nullptr;
    TUpDownEdit* edOutlineSize = nullptr;
    QCheckBox* cbOutlineHollow = nullptr;

    QGroupBox* gbOther = nullptr;
    TUpDownEdit* seAlpha = nullptr;
    TUpDownEdit* seAngle = nullptr;
    QCheckBox* cbHorzMirror = nullptr;
    QCheckBox* cbVertMirror = nullptr;

    QFrame* pnlPreview = nullptr;
    QPushButton* btnFont = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void buildShadowGroup();
    void buildGradualGroup();
    void buildOutlineGroup();
    void buildOtherGroup();
    TUpDownEdit* numberField(int min, int max, QWidget* parent);
    // Sets every field of the working effect from the controls and repaints the preview.
    void WriteEffect();
    // Enables the group's controls but its labels and the check box itself, then writes.
    void GroupCheckClick(QGroupBox* group, QCheckBox* check);
    void btnFontClick();

    TALabel* m_preview = nullptr;
    bool m_loading = false;
    bool m_writing = false;
};

// The component that runs the font-effect dialog on its own copies of a font and an effect.
class TFontEffectDialog : public QObject {
    Q_OBJECT
public:
    explicit TFontEffectDialog(QObject* owner = nullptr);
    ~TFontEffectDialog() override;

    TAEffect* Effect() const { return m_effect.get(); }
    TFont* Font() const { return m_font.get(); }
    // Copy the values into the owned objects.
    void SetEffect(const TAEffect* effect);
    void SetFont(const TFont* font);
    // Copies the other dialog's font and effect.
    void Assign(const TFontEffectDialog* source);

    std::function<void(QObject* sender)> OnShow;
    std::function<void(QObject* sender)> OnClose;

    // Runs the dialog over `parent` on copies of the owned font and effect; on OK the
    // edited ones are copied back. OnShow before the run, OnClose after it. True for OK.
    bool Execute(QWidget* parent = nullptr);

protected:
    virtual void DoShow();
    virtual void DoClose();

private:
    std::unique_ptr<TAEffect> m_effect;
    std::unique_ptr<TFont> m_font;
};

// Edits a text element's font and effect over `parent`; both change only on OK.
bool editFontEffect(QWidget* parent, TFont& font, TAEffect& effect);
// The same for values kept as a settings record keeps them: the font and the effect text.
bool editFontEffect(QWidget* parent, TFontData& font, QString& effectText);
