/*
 * Text controls built in layers. TATextControl keeps a raw caption and an inner border, and fills
 * "{name}" tokens from the current scene variables each time the caption is read. TAEffectText
 * adds an effect, alignment, layout and direction, along with a private TAFont renderer.
 * TACustomLabel paints the caption through that renderer and, when auto-sized, sizes itself to the
 * measured text. Each setter that changes what is drawn returns early on an unchanged value and
 * otherwise calls ContentChanged. TACouplets presets a centred vertical banner with a flat red
 * fill.
 */
#include "graphics/GDICtrlsLabels.h"

#include "graphics/SceneVariables.h"

#include <QPainter>

#include <cmath>

// ---- TATextControl ---------------------------------------------------------------

TATextControl::TATextControl(QWidget* parent) : TAGraphicControl(parent)
{
    resize(100, 20);
}

QString TATextControl::Caption() const
{
    QString text = m_caption;
    // The designer shows tokens raw, and a caption without '{' skips substitution. With no current
    // scene variables, an empty value set is used.
    if (!Designing() && text.contains(QLatin1Char('{'))) {
        const SceneVariables* provider = CurrentSceneVariables();
        text = FillSceneVariables(text, provider ? provider->Values() : SceneValues());
    }
    // Caption() is const but records in a mutable field whether the filled text was empty, so
    // CaptionEmpty reflects the last read, not the stored caption.
    m_captionEmpty = text.isEmpty();
    return text;
}

void TATextControl::SetCaption(const QString& value)
{
    if (m_caption == value)
        return;
    m_caption = value;
    ContentChanged();
}

void TATextControl::SetBorder(int value)
{
    // Only the low 8 bits are kept, matching the Byte type: 257 becomes 1.
    value &= 0xFF;
    if (m_border == value)
        return;
    m_border = value;
    ContentChanged();
}

void TATextControl::FontChanged()
{
    ContentChanged();
    // In the designer a larger font makes a fixed-size element taller to fit.
    const int pixels = Font()->PixelHeight();
    // Example: border 1 and height 20 give 0.8 * 18 = 14.4; a 20-pixel font exceeds that, so the
    // height becomes lrint(20 / 0.8) + 2 = 27.
    if (Designing() && !AutoSize() && 0.8 * (height() - 2 * m_border) < pixels)
        SetHeight(int(std::lrint(pixels / 0.8)) + 2 * m_border);
}

// ---- TAEffectText ----------------------------------------------------------------

TAEffectText::TAEffectText(QWidget* parent)
    : TATextControl(parent), m_effect(std::make_unique<TAEffect>()),
      m_renderer(std::make_unique<TAFont>())
{
    m_effect->SetOwner(this);
}

TAEffectText::~TAEffectText() = default;

void TAEffectText::SetEffect(const TAEffect* value)
{
    // A null or self value is ignored. Otherwise the owned effect takes the values through Assign,
    // so Effect() keeps returning the same object.
    if (!value || value == m_effect.get())
        return;
    m_effect->Assign(value);
    ContentChanged();
}

void TAEffectText::SetAlignment(Vcl::TAlignment value)
{
    if (m_alignment == value)
        return;
    m_alignment = value;
    ContentChanged();
}

void TAEffectText::SetLayout(Vcl::TTextLayout value)
{
    if (m_layout == value)
        return;
    m_layout = value;
    ContentChanged();
}

void TAEffectText::SetDirection(Vcl::TFormatDirection value)
{
    if (m_direction == value)
        return;
    m_direction = value;
    // The direction lives in the renderer as one format flag bit; the other flags are kept as they
    // are.
    const quint32 flags = m_renderer->FormatFlags();
    m_renderer->SetFormatFlags(value == Vcl::fdVertical ? flags | TAFont::DirectionVertical
                                                        : flags & ~TAFont::DirectionVertical);
    ContentChanged();
}

// ---- TACustomLabel ---------------------------------------------------------------

TACustomLabel::TACustomLabel(QWidget* parent) : TAEffectText(parent) {}

void TACustomLabel::SetOffset(int value)
{
    if (m_offset == value)
        return;
    m_offset = value;
    ContentChanged();
}

void TACustomLabel::SetOutLineVisible(bool value)
{
    if (m_outLineVisible == value)
        return;
    m_outLineVisible = value;
    ContentChanged();
}

void TACustomLabel::SetOutLineColor(TColor value)
{
    if (m_outLineColor == value)
        return;
    m_outLineColor = value;
    ContentChanged();
}

void TACustomLabel::Loaded()
{
    // Once the base has finished loading, this does the measuring that ContentChanged skipped
    // while Loading was set.
    TAEffectText::Loaded();
    AdjustSize();
}

TFontData TACustomLabel::PaintFont() const
{
    TFontData font = Font()->Data();
    // Example: height 20 and border 1 give a limit of 14.4, so a 20-pixel font is drawn with
    // Height -14; the max with 1.0 keeps at least one pixel when the inner height is tiny or
    // negative.
    const double limit = 0.8 * (height() - 2 * Border());
    if (!AutoSize() && Font()->PixelHeight() > limit)
        font.Height = -int(std::lrint(std::max(limit, 1.0)));
    return font;
}

void TACustomLabel::Paint(QPainter& painter)
{
    if (isVisible() && UserVisible()) {
        FillBackground(painter);
        TAFont& renderer = Renderer();
        // The painter is handed over only for this draw and taken back right after, so the
        // renderer never keeps it past the call.
        renderer.Canvas = &painter;
        // The effect is copied on every paint, so edits to Effect() show without any other step.
        renderer.Effect()->Assign(Effect());
        renderer.SetAlignment(Alignment());
        renderer.SetLayout(Layout());
        const int b = Border();
        // The text box is inset by the border on every side; the offset moves its origin right and
        // down without shrinking it.
        renderer.DrawEffectText(Caption(), PaintFont(), b + m_offset, b + m_offset,
                                width() - 2 * b, height() - 2 * b);
        renderer.Canvas = nullptr;
        if (m_outLineVisible) {
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing, false);
            // The outline takes the start opacity of the background fill.
            painter.setPen(QPen(ColorFromPercent(StratAlpha(), m_outLineColor), 1));
            painter.setBrush(Qt::NoBrush);
            // The outline sits half the border in from each edge: with border 10 and width 100, it
            // runs from x 5 to x 94.
            painter.drawRect(QRect(b / 2, b / 2, width() - b - 1, height() - b - 1));
            painter.restore();
        }
    }
    TAEffectText::Paint(painter);
}

void TACustomLabel::ContentChanged()
{
    // While loading, no measuring is done; Loaded catches up afterwards.
    if (!Loading() && AutoSize()) {
        TAFont& renderer = Renderer();
        renderer.Effect()->Assign(Effect());
        QString text = Caption();
        // An empty caption is measured as "A", so an auto-sized label keeps the height of one
        // character instead of collapsing.
        if (text.isEmpty())
            text = QStringLiteral("A");
        const QSize size = renderer.MeasureText(text, Font()->Data());
        const int b = Border();
        int h = size.height() + 2 * b;
        if (Direction() == Vcl::fdVertical)
            h += m_verticalExtra;
        resize(size.width() + 2 * b, h);
    }
    update();
}

// ---- TACouplets ------------------------------------------------------------------

TACouplets::TACouplets(QWidget* parent) : TACustomLabel(parent)
{
    // These setters call ContentChanged, which does not resize the control here because AutoSize
    // is off by default.
    SetLayout(Vcl::tlCenter);
    SetAlignment(Vcl::taCenter);
    SetDirection(Vcl::fdVertical);
    SetFillColor(MakeTColor(255, 0, 0));
    // m_alpha starts at 90, so both opacities begin equal, which gives a flat fill.
    SetStratAlpha(m_alpha);
    SetEndAlpha(m_alpha);
    SetBorder(10);
    // A vertical banner that is auto-sized gains 50 pixels of height below its text.
    SetVerticalExtra(50);
}

void TACouplets::SetAlpha(int value)
{
    // Masked to a byte as with Border, and then copied into both background opacities.
    value &= 0xFF;
    if (m_alpha == value)
        return;
    m_alpha = value;
    SetStratAlpha(value);
    SetEndAlpha(value);
    ContentChanged();
}
