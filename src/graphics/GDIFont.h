#pragma once

#include "core/FontText.h"
#include "graphics/GDIColor.h"
#include "graphics/GDIEffect.h"
#include "graphics/GDIEffectString.h"

#include <QRectF>
#include <QSize>
#include <QTransform>
#include <QString>

#include <memory>

class QPainter;
class TextLayoutCache;

// Measures and draws effect text: the one text routine of every scene control. It keeps
// the layouts of its last few texts, so that measuring a text and then drawing it lays
// it out once; callers that draw the same text often cache the picture.
class TAFont {
public:
    // Vertical text (characters top to bottom), as the format flag of the platform.
    static constexpr quint32 DirectionVertical = 2;

    explicit TAFont(QPainter* canvas = nullptr);
    ~TAFont();
    TAFont(const TAFont&) = delete;
    TAFont& operator=(const TAFont&) = delete;
    TAFont(TAFont&&) noexcept;
    TAFont& operator=(TAFont&&) noexcept;

    // The painter of the canvas-based calls; not owned. Controls point it at their own
    // painter before each paint.
    QPainter* Canvas = nullptr;

    // Callers copy their effect in with Assign before drawing.
    TAEffect* Effect() const { return m_effect.get(); }

    int Alignment() const { return m_alignment; }   // 0 left, 1 right, 2 centre
    int Layout() const { return m_layout; }         // 0 top, 1 centre, 2 bottom
    quint32 FormatFlags() const { return m_formatFlags; }
    void SetAlignment(int value) { m_alignment = value; }
    void SetLayout(int value) { m_layout = value; }
    void SetFormatFlags(quint32 value) { m_formatFlags = value; }

    // The size of the text as drawn with the effect, laid out in a width × height area
    // (0: unbounded): the text's box rounded half to even plus one, plus the shadow
    // offset (vertical offset × 0.9) and 2 for an outline. Empty text measures (1, 1)
    // plus those margins.
    QSize MeasureText(const QString& text, const TFontData& font, int width = 0,
                      int height = 0) const;
    int MeasureWidth(const QString& text, const TFontData& font) const;
    int MeasureHeight(const QString& text, const TFontData& font) const;

    // Draws the text into (x, y, width, height) with the alignment, layout, flags and
    // effect: shadow, gradient or plain fill, outline, opacity, rotation about the
    // rectangle's centre and mirrors. Text sits 2 pixels below the rectangle's top.
    // Hollow and wide outlines stroke the glyph outlines (built at the font's pixel
    // height); thin filled ones are drawn as the text stamped round the pen's circle.
    void DrawEffectText(QPainter& painter, const QString& text, const TFontData& font,
                        qreal x, qreal y, qreal width, qreal height) const;
    // The box that DrawEffectText paints into (never smaller), effects and transforms
    // included; empty for empty text.
    QRectF PaintedBounds(const QString& text, const TFontData& font, qreal x, qreal y,
                         qreal width, qreal height) const;
    // Where DrawEffectText really paints: the glyphs' own ink (not their line boxes),
    // grown by the outline's stamps, anti-aliasing and the shadow; never smaller than
    // what is painted, and for plain horizontal text about half the area of
    // PaintedBounds, which allows for any glyph's overhang. Rotated, mirrored, stroked
    // and vertical text get PaintedBounds. A rolling frame repaints this area per name.
    QRect InkBounds(const QString& text, const TFontData& font, const QRectF& rect) const;
    // The same on Canvas; nothing without one.
    void DrawEffectText(const QString& text, const TFontData& font, qreal x, qreal y,
                        qreal width, qreal height) const;

private:
    // Rotation about the rectangle's centre, mirrors acting first.
    QTransform effectTransform(qreal x, qreal y, qreal width, qreal height) const;

    TextLayoutCache& layouts() const;

    std::unique_ptr<TAEffect> m_effect;
    mutable std::unique_ptr<TextLayoutCache> m_layouts;   // made on first use
    int m_alignment = 0;
    int m_layout = 1;
    quint32 m_formatFlags = 0;
};
