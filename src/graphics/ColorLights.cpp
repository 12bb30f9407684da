/*
 * Implements the colour lights control and its style. Every setting change goes through
 * ContentChanged, which drops the sprite cache, starts or stops the timer, rebuilds the frame and
 * requests a repaint. Each tick builds a frame, shows it through the overlay, and then moves the
 * phase, plus the character index for dynamic text. A frame picks, for each grid cell, a colour
 * item from the phase plus a per-cell pattern value, then copies a cached sprite of that light
 * into the frame image. TLightStyle keeps the light's look and forwards its text settings to the
 * owning control.
 */
#include "graphics/ColorLights.h"

#include "graphics/ColorLightsGlow.h"
#include "graphics/ColorLightsLayout.h"
#include "graphics/ColorLightsShapes.h"
#include "graphics/GDIColor.h"
#include "platform/RandomSource.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace Lights;

namespace {

// Sprites of one frame's lights are kept while nothing but the colours moves; a text
// that cycles through many characters must not grow the store without end.
constexpr size_t kMaxSprites = 2048;

int byteValue(int value)
{
    return std::clamp(value, 0, 255);
}

} // namespace

// ---- TLightStyle -----------------------------------------------------------------

TLightStyle::TLightStyle(TATextControl* control) : m_control(control) {}

void TLightStyle::SetBrightness(int value)
{
    store(m_brightness, std::clamp(value, 0, 100));
}

void TLightStyle::SetOutLineAlpha(int value)
{
    // Alphas are clamped to a byte, so -5 is stored as 0 and 300 as 255.
    store(m_outLineAlpha, byteValue(value));
}

void TLightStyle::SetBorderLineAlpha(int value)
{
    store(m_borderLineAlpha, byteValue(value));
}

QString TLightStyle::Caption() const
{
    // A style with no control has an empty caption and ignores caption and font writes.
    return m_control ? m_control->StoredCaption() : QString();
}

void TLightStyle::SetCaption(const QString& value)
{
    if (m_control)
        m_control->SetCaption(value);
}

QString TLightStyle::FontName() const
{
    return m_control ? m_control->Font()->Name() : QString();
}

void TLightStyle::SetFontName(const QString& value)
{
    if (m_control)
        m_control->Font()->SetName(value);
}

Vcl::TFontStyles TLightStyle::Style() const
{
    return m_control ? m_control->Font()->Style() : Vcl::TFontStyles();
}

void TLightStyle::SetStyle(Vcl::TFontStyles value)
{
    if (m_control)
        m_control->Font()->SetStyle(value);
}

void TLightStyle::Assign(const QObject* source)
{
    // The base class copies first; the style's own fields follow.
    TNotifyClass::Assign(source);
    const auto* s = qobject_cast<const TLightStyle*>(source);
    if (!s || s == this)
        return;
    m_lightShape = s->m_lightShape;
    m_brightness = s->m_brightness;
    m_outLineAlpha = s->m_outLineAlpha;
    m_borderLineAlpha = s->m_borderLineAlpha;
    // Text settings are copied only from a style of another control, since for the same control
    // they already match.
    if (s->m_control && s->m_control != m_control) {
        SetCaption(s->Caption());
        SetFontName(s->FontName());
        SetStyle(s->Style());
    }
}

// ---- TAColorLights ---------------------------------------------------------------

QString TAColorLights::DefaultText()
{
    return QStringLiteral("发光文字");
}

TAColorLights::TAColorLights(QWidget* parent)
    : TAAnimatedText<TATextControl>(parent), m_colorItems(std::make_unique<TColorItems>(this)),
      m_lightStyle(std::make_unique<TLightStyle>(this))
{
    // While loading, ContentChanged returns at once, so the default colours and setters do not
    // each build a frame.
    SetLoading(true);   // no frames while the defaults go in
    m_colorItems->Add(MakeTColor(255, 0, 0));     // red
    m_colorItems->Add(MakeTColor(0, 255, 255));   // aqua
    m_colorItems->Add(MakeTColor(255, 255, 0));   // yellow
    m_colorItems->Add(MakeTColor(255, 0, 255));   // fuchsia
    m_colorItems->Add(MakeTColor(0, 255, 0));     // lime
    m_colorItems->OnChange = [this] { ContentChanged(); };
    m_lightStyle->SetOwner(this);
    m_lightStyle->OnChange = [this](TNotifyClass*) { ContentChanged(); };
    SetBorder(4);
    SetFillColor(0);
    SetGradualStyle(Vcl::gsVerCenter);
    resize(120, 120);
    SetLoading(false);
    // The interval is set here; the timer starts later, in startLights, once ContentChanged finds
    // the control shown.
    m_timer.setInterval(m_transInterval);
    connect(&m_timer, &AnimationTimer::timeout, this, &TAColorLights::Tick);
}

TAColorLights::~TAColorLights() = default;

void TAColorLights::SetCols(int value)
{
    value = std::clamp(value, 1, 255);
    // With 4 rows, 300 columns are clamped to 255. If that product with the rows exceeds
    // kMaxLights, the column count stays unchanged rather than being reduced.
    if (value == m_cols || value * m_rows > kMaxLights)
        return;
    m_cols = value;
    ContentChanged();
}

void TAColorLights::SetRows(int value)
{
    value = std::clamp(value, 1, 255);
    if (value == m_rows || value * m_cols > kMaxLights)
        return;
    m_rows = value;
    ContentChanged();
}

void TAColorLights::SetRowSpacing(int value)
{
    if (m_rowSpacing == value)
        return;
    m_rowSpacing = value;
    ContentChanged();
}

void TAColorLights::SetColSpacing(int value)
{
    if (m_colSpacing == value)
        return;
    m_colSpacing = value;
    ContentChanged();
}

void TAColorLights::SetColorItems(const TColorItems* value)
{
    // No ContentChanged call is needed here: the list's OnChange, hooked in the constructor, makes
    // it.
    m_colorItems->Assign(value);   // reports the change itself
}

void TAColorLights::SetLightStyle(const TLightStyle* value)
{
    if (!value || value == m_lightStyle.get())
        return;
    m_lightStyle->Assign(value);
    ContentChanged();
}

void TAColorLights::SetTransInterval(int value)
{
    // 50 is stored as 100.
    value = std::max(value, kMinInterval);
    if (m_transInterval == value)
        return;
    m_transInterval = value;
    ContentChanged();
}

void TAColorLights::SetOnlyDisplayFrame(bool value)
{
    if (m_onlyDisplayFrame == value)
        return;
    m_onlyDisplayFrame = value;
    ContentChanged();
}

void TAColorLights::SetUserVisible(bool value)
{
    if (value == UserVisible())
        return;
    TATextControl::SetUserVisible(value);
    // Turning the control off hides its overlay at once instead of waiting for the next frame.
    if (!value)
        HideOverlay();
    ContentChanged();
}

RandomSource& TAColorLights::random()
{
    // An injected source wins. Otherwise a system source is created on first use and kept.
    if (m_random)
        return *m_random;
    if (!m_ownRandom)
        m_ownRandom = std::make_unique<SystemRandomSource>();
    return *m_ownRandom;
}

void TAColorLights::startLights()
{
    m_timer.setInterval(m_transInterval);
    // The designer shows a still frame.
    if (isEnabled() && !Designing())
        m_timer.start();
    else
        m_timer.stop();
}

void TAColorLights::ContentChanged()
{
    if (Loading())
        return;
    // Sprites depend on style, font and colours, so any content change discards them.
    m_sprites.clear();
    if (parentWidget() && isVisible() && UserVisible()) {
        startLights();
        BuildFrame();
        // When an overlay exists, the new frame is pushed to it straight away.
        if (HasOverlay())
            RenderToWindow();
    } else {
        // A control that is hidden, switched off or without a parent gets no ticks.
        m_timer.stop();   // nothing shows: no ticks either
    }
    update();
}

void TAColorLights::Loaded()
{
    TATextControl::Loaded();
    ContentChanged();
}

const TAColorLights::Sprite& TAColorLights::spriteFor(const TColorItem& item, char32_t character,
                                                      const QRectF& cell)
{
    // Sprites are drawn for one cell size, so a new size empties the cache. It is also emptied
    // once it reaches kMaxSprites entries.
    if (cell.size() != m_spriteCell || m_sprites.size() >= kMaxSprites) {
        m_sprites.clear();
        m_spriteCell = cell.size();
    }
    // Shape, brightness and line alphas are not part of the key; ContentChanged clears the cache
    // when they change.
    const SpriteKey key{item.Color(), item.CenterColor(), item.Alpha(), character};
    auto it = m_sprites.find(key);
    if (it != m_sprites.end())
        return it->second;

    // The light is drawn once with its cell at the origin and then copied to each cell.
    const TLightStyle& style = *m_lightStyle;
    const QRectF local(QPointF(0, 0), cell.size());
    const TLightShape shape = style.LightShape();
    // Text shapes draw the cell's character as a glyph path, and a cell with no character gets an
    // empty path. Other shapes use the shape's path.
    const QPainterPath path =
        shape == lsStaticText || shape == lsDynamicText
            ? (character ? GlyphPath(QString::fromUcs4(&character, 1), Font()->Name(),
                                     int(Font()->Style()), local)
                         : QPainterPath())
            : ShapePath(shape, local);
    // The image covers both the path and the cell plus 2 pixels, so glow edges stay unclipped.
    // With a 30×30 cell whose path lies inside, area is (-2,-2) 34×34 and the offset is (-2,-2).
    const QRect area = (path.boundingRect() | local).adjusted(-2, -2, 2, 2).toAlignedRect();
    Sprite sprite;
    sprite.offset = area.topLeft();
    sprite.image = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
    sprite.image.fill(Qt::transparent);
    // A zero-sized cell yields a null image, which is still cached and drawn as nothing.
    if (!sprite.image.isNull()) {
        QPainter painter(&sprite.image);
        painter.translate(-area.topLeft());
        const bool glyph = shape == lsStaticText || shape == lsDynamicText;
        PaintLight(painter, path, glyph ? local.center() : GlowCentre(shape, path, local), local,
                   glyph, MakeGlow(item.Color(), item.CenterColor(), item.Alpha(), style.Brightness()),
                   item.Color(), style.OutLineAlpha(), style.BorderLineAlpha());
    }
    return m_sprites.emplace(key, std::move(sprite)).first->second;
}

void TAColorLights::BuildFrame()
{
    m_lights.clear();
    // The frame image is reallocated only when the size changes; otherwise it is reused and
    // cleared.
    if (m_frame.size() != size()) {
        m_frame = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        m_frame.setDotsPerMeterX(3780);   // 96 dpi
        m_frame.setDotsPerMeterY(3780);
    }
    // A zero width or height leaves a null frame and no lights recorded.
    if (m_frame.isNull())
        return;
    m_frame.fill(Qt::transparent);
    // An empty list (from a template or a paste) simply shows no lights.
    const int count = m_colorItems->Count();
    if (count == 0)
        return;

    const TLightShape shape = m_lightStyle->LightShape();
    const bool textShape = shape == lsStaticText || shape == lsDynamicText;
    std::u32string text;
    if (textShape) {
        QString caption = Caption();
        if (caption.isEmpty())
            caption = DefaultText();
        text = caption.toStdU32String();
    }
    const int length = int(text.size());
    const int R = m_rows;
    const int C = EffectiveCols(shape, m_cols, R, length);
    if (shape == lsDynamicText)
        m_charIndex = WrapCharIndex(m_charIndex, m_cols, m_rows, length);

    QPainter painter(&m_frame);
    for (int r = 0; r < R; ++r) {
        for (int s = 0; s < C; ++s) {
            if (m_onlyDisplayFrame && !OnOuterRing(r, s, R, C))
                continue;
            // tmRandom draws a fresh index for each cell in each frame. Other modes add a fixed
            // pattern value, so the phase moves every colour together.
            const int p = m_transformMode == tmRandom ? int(random().below(quint64(count)))
                                                      : PatternValue(m_transformMode, r, s, R, C);
            // With 5 items, phase 253 and p 3, the index is 256 % 5 = 1.
            const int index = (m_phase + p) % count;
            const QRectF cell = CellRect(r, s, R, C, width(), height(), Border(), m_rowSpacing,
                                         m_colSpacing);
            const int n = textShape ? CharNumber(shape, r, s, C, m_cols, R, length, m_charIndex) : 0;
            // n counts from 1: n = 1 shows text[0], and 0 means no character.
            const char32_t character = n > 0 ? text[size_t(n - 1)] : 0;
            const Sprite& sprite = spriteFor(*m_colorItems->Item(index), character, cell);
            // The cell's top-left is rounded to whole pixels, and the sprite's offset then places
            // its margin.
            const QPoint at(int(std::lrint(cell.x())), int(std::lrint(cell.y())));
            painter.drawImage(at + sprite.offset, sprite.image);
            // Recorded for LastLights, in drawing order.
            m_lights.push_back({r, s, index, n});
        }
    }
}

void TAColorLights::Tick()
{
    // A hidden control neither builds a frame nor advances the phase.
    if (!isVisible() || !UserVisible())
        return;
    BuildFrame();
    ShowOverlay();
    // The phase moves after the frame is built, so this frame shows the old phase. Counting down,
    // 0 wraps to 255; with ReverseTrans it counts up, and 254 wraps to 0.
    if (m_reverseTrans)
        m_phase = m_phase + 1 > 254 ? 0 : m_phase + 1;
    else
        m_phase = m_phase - 1 < 0 ? 255 : m_phase - 1;
    if (m_lightStyle->LightShape() == lsDynamicText)
        ++m_charIndex;
}

void TAColorLights::RenderTo(QPainter& painter)
{
    // A paint that comes before any frame was built builds one first.
    if (m_frame.isNull())
        BuildFrame();
    painter.drawImage(0, 0, m_frame);
}

