#pragma once

#include "graphics/GDICtrlsBase.h"
#include "graphics/GDIFont.h"

#include <memory>

// Text elements: a caption (with "{name}" scene variables), an inner border, the
// effect text renderer, and the published lists of the three label classes.

class TATextControl : public TAGraphicControl {
    Q_OBJECT
public:
    explicit TATextControl(QWidget* parent = nullptr);

    // The caption with its scene variables filled in (raw in the designer).
    virtual QString Caption() const;
    virtual void SetCaption(const QString& value);
    // The caption as stored, tokens and all.
    QString StoredCaption() const { return m_caption; }
    int Border() const { return m_border; }
    virtual void SetBorder(int value);
    // Whether the last caption read was empty.
    bool CaptionEmpty() const { return m_captionEmpty; }

protected:
    void FontChanged() override;

private:
    QString m_caption;
    int m_border = 1;
    mutable bool m_captionEmpty = true;
};

class TAEffectText : public TATextControl {
    Q_OBJECT
public:
    explicit TAEffectText(QWidget* parent = nullptr);
    ~TAEffectText() override;

    TAEffect* Effect() const { return m_effect.get(); }
    virtual void SetEffect(const TAEffect* value);
    Vcl::TAlignment Alignment() const { return m_alignment; }
    virtual void SetAlignment(Vcl::TAlignment value);
    Vcl::TTextLayout Layout() const { return m_layout; }
    virtual void SetLayout(Vcl::TTextLayout value);
    Vcl::TFormatDirection Direction() const { return m_direction; }
    virtual void SetDirection(Vcl::TFormatDirection value);

    // Refreshes a text element (the scene calls it when draw values change).
    void Update() { ContentChanged(); }

protected:
    TAFont& Renderer() const { return *m_renderer; }

private:
    std::unique_ptr<TAEffect> m_effect;
    std::unique_ptr<TAFont> m_renderer;
    Vcl::TAlignment m_alignment = Vcl::taLeftJustify;
    Vcl::TTextLayout m_layout = Vcl::tlCenter;
    Vcl::TFormatDirection m_direction = Vcl::fdHorizontal;
};

class TACustomLabel : public TAEffectText {
    Q_OBJECT
public:
    explicit TACustomLabel(QWidget* parent = nullptr);

    int Offset() const { return m_offset; }
    virtual void SetOffset(int value);
    bool OutLineVisible() const { return m_outLineVisible; }
    virtual void SetOutLineVisible(bool value);
    TColor OutLineColor() const { return m_outLineColor; }
    virtual void SetOutLineColor(TColor value);
    int VerticalExtra() const { return m_verticalExtra; }
    void SetVerticalExtra(int value) { m_verticalExtra = value; }

    // The font the caption is drawn with: the control's, shrunk to 0.8 of the inner
    // height when it is not auto-sized and the font is taller than that.
    TFontData PaintFont() const;

    void Loaded() override;
    void Paint(QPainter& painter) override;
    void ContentChanged() override;

protected:
    void AdjustSize() override { ContentChanged(); }

private:
    int m_offset = 0;
    bool m_outLineVisible = false;
    TColor m_outLineColor = 0;
    int m_verticalExtra = 0;
};

// The label the scene makes for its own elements: caption and visibility are set by
// code, so neither is published.
class TBLabel : public TACustomLabel {
    Q_OBJECT
    Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(TAEffect* Effect READ Effect WRITE SetEffect)
    Q_PROPERTY(Vcl::TFormatDirection Direction READ Direction WRITE SetDirection)
    Q_PROPERTY(Vcl::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(Vcl::TTextLayout Layout READ Layout WRITE SetLayout)
    Q_PROPERTY(TColor FillColor READ FillColor WRITE SetFillColor)
    Q_PROPERTY(int StratAlpha READ StratAlpha WRITE SetStratAlpha)
    Q_PROPERTY(int EndAlpha READ EndAlpha WRITE SetEndAlpha)
    Q_PROPERTY(Vcl::TGradualStyle GradualStyle READ GradualStyle WRITE SetGradualStyle)
    Q_PROPERTY(int Border READ Border WRITE SetBorder)
    Q_PROPERTY(int Offset READ Offset WRITE SetOffset)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(bool UserVisible READ UserVisible WRITE SetUserVisible)
    Q_PROPERTY(bool Locked READ Locked WRITE SetLocked)
public:
    using TACustomLabel::TACustomLabel;
};

// The user's text element.
class TALabel : public TACustomLabel {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(TAEffect* Effect READ Effect WRITE SetEffect)
    Q_PROPERTY(Vcl::TFormatDirection Direction READ Direction WRITE SetDirection)
    Q_PROPERTY(Vcl::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(Vcl::TTextLayout Layout READ Layout WRITE SetLayout)
    Q_PROPERTY(TColor FillColor READ FillColor WRITE SetFillColor)
    Q_PROPERTY(int StratAlpha READ StratAlpha WRITE SetStratAlpha)
    Q_PROPERTY(int EndAlpha READ EndAlpha WRITE SetEndAlpha)
    Q_PROPERTY(Vcl::TGradualStyle GradualStyle READ GradualStyle WRITE SetGradualStyle)
    Q_PROPERTY(int Border READ Border WRITE SetBorder)
    Q_PROPERTY(int Offset READ Offset WRITE SetOffset)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(bool UserVisible READ UserVisible WRITE SetUserVisible)
    Q_PROPERTY(Vcl::TVisibleCondition VisibleCondition READ VisibleCondition WRITE SetVisibleCondition)
    Q_PROPERTY(bool Locked READ Locked WRITE SetLocked)
public:
    using TACustomLabel::TACustomLabel;
};

// A vertical banner (one of a pair of couplet scrolls) with a flat fill.
class TACouplets : public TACustomLabel {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(TAEffect* Effect READ Effect WRITE SetEffect)
    Q_PROPERTY(Vcl::TFormatDirection Direction READ Direction WRITE SetDirection)
    Q_PROPERTY(TColor FillColor READ FillColor WRITE SetFillColor)
    Q_PROPERTY(int Alpha READ Alpha WRITE SetAlpha)
    Q_PROPERTY(bool OutLineVisible READ OutLineVisible WRITE SetOutLineVisible)
    Q_PROPERTY(TColor OutLineColor READ OutLineColor WRITE SetOutLineColor)
    Q_PROPERTY(int Border READ Border WRITE SetBorder)
    Q_PROPERTY(int Offset READ Offset WRITE SetOffset)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(bool UserVisible READ UserVisible WRITE SetUserVisible)
    Q_PROPERTY(Vcl::TVisibleCondition VisibleCondition READ VisibleCondition WRITE SetVisibleCondition)
    Q_PROPERTY(bool Locked READ Locked WRITE SetLocked)
public:
    explicit TACouplets(QWidget* parent = nullptr);

    int Alpha() const { return m_alpha; }
    // Sets both background opacities: a flat fill.
    void SetAlpha(int value);

private:
    int m_alpha = 90;
};
