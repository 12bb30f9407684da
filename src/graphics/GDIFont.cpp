/*
 * TAFont measures and paints text with the TAEffect it holds. MeasureText lays the text out
 * without alignment and adds room for the shadow and the outline. PaintedBounds gives the area
 * painting covers, widened for overhang, outline and shadow and mapped through the rotation and
 * mirrors. DrawEffectText paints the shadow, the outline and the fill in that order under the same
 * transform. Layouts come from a cache made on first use. An outline that is hollow or wider than
 * kStampedOutlineWidth is stroked as glyph paths laid out at the font's pixel height; a thinner
 * one is made by stamping shaped glyphs round a circle.
 */
#include "graphics/GDIFont.h"

#include "graphics/GDIGradient.h"
#include "graphics/GDITextLayout.h"
#include "graphics/ShapedText.h"
#include "graphics/TextLayoutCache.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdlib>
#include <numbers>

TAFont::TAFont(QPainter* canvas) : Canvas(canvas), m_effect(std::make_unique<TAEffect>()) {}

TAFont::~TAFont() = default;
TAFont::TAFont(TAFont&&) noexcept = default;
TAFont& TAFont::operator=(TAFont&&) noexcept = default;

namespace {

// Outlines up to this pen width are stamped, wider ones stroked.
constexpr qreal kStampedOutlineWidth = 4.0;

TextPlacement placementOf(int alignment, int layout, quint32 flags)
{
    // Of the format flags only the vertical direction bit reaches the layout.
    return TextPlacement{alignment, layout, (flags & TAFont::DirectionVertical) != 0};
}

} // namespace

QSize TAFont::MeasureText(const QString& text, const TFontData& font, int width,
                          int height) const
{
    const QPaintDevice* device = MeasureDevice();
    const QFont qf = MakeQFont(font, EmPixelsOfPoints(PointsOf(font)), device);
    // Alignment plays no part in the size.
    const TextBlock block = LayoutText(text, qf, device, QRectF(0, 0, width, height),
                                       placementOf(0, 0, m_formatFlags));
    // Rounds and adds 1 on each axis: bounds of 52.4 × 17.6 give 53 × 19.
    int cx = int(std::lrint(block.bounds.width())) + 1;
    int cy = int(std::lrint(block.bounds.height())) + 1;
    const TAEffect& e = *m_effect;
    if (e.Shadow()->Enabled()) {
        cx += e.Shadow()->OffsetX();
        // The shadow adds its full X offset but only a floored 90% of its Y offset: with the
        // defaults 4 and 3, that is 4 and 2.
        cy += int(std::floor(e.Shadow()->OffsetY() * 0.9));
    }
    if (e.Outline()->Enabled()) {
        // The outline adds 2 on each axis whatever its line size.
        cx += 2;
        cy += 2;
    }
    return QSize(cx, cy);
}

int TAFont::MeasureWidth(const QString& text, const TFontData& font) const
{
    return MeasureText(text, font).width();
}

int TAFont::MeasureHeight(const QString& text, const TFontData& font) const
{
    return MeasureText(text, font).height();
}

QTransform TAFont::effectTransform(qreal x, qreal y, qreal width, qreal height) const
{
    const TAEffect& e = *m_effect;
    QTransform local;
    // Turns about the box's centre: moves it to the origin, rotates, and moves it back.
    if (e.Angle() != 0) {
        const QPointF c(x + width / 2, y + height / 2);
        local = QTransform::fromTranslate(-c.x(), -c.y()) * QTransform().rotate(e.Angle())
                * QTransform::fromTranslate(c.x(), c.y());
    }
    if (e.HorzMirror())
        local = QTransform(-1, 0, 0, 1, 2 * x + width, 0) * local;
    if (e.VertMirror())
        local = QTransform(1, 0, 0, -1, 0, 2 * y + height) * local;
    return local;
}

TextLayoutCache& TAFont::layouts() const
{
    // Made on first use from const methods, so the cache must be a mutable member.
    if (!m_layouts)
        m_layouts = std::make_unique<TextLayoutCache>();
    return *m_layouts;
}

QRectF TAFont::PaintedBounds(const QString& text, const TFontData& font, qreal x, qreal y,
                             qreal width, qreal height) const
{
    if (text.isEmpty())
        return {};
    const TAEffect& e = *m_effect;
    const QPaintDevice* device = MeasureDevice();
    // The 2-pixel drop matches DrawEffectText's layout, so the bounds fit what is painted.
    const QRectF layoutRect(x, y + 2, width, height);
    const TextPlacement placement = placementOf(m_alignment, m_layout, m_formatFlags);
    const qreal em = EmPixelsOfPoints(PointsOf(font));
    QRectF box = layouts().layout(text, font, em, device, layoutRect, placement).block.bounds;
    // Outline paths are laid out at the pixel height, which can differ from the point-size layout,
    // so both boxes are joined.
    if (e.Outline()->Enabled())
        box |= layouts()
                   .layout(text, font, std::abs(font.Height), device, layoutRect, placement)
                   .block.bounds;
    // Glyphs overhang their advance box (italics, accents, descenders below the line
    // box in some faces); the outline pen reaches out by half its width.
    const qreal reach = em / 4 + (e.Outline()->Enabled() ? e.Outline()->LineSize() * 0.25 + 1 : 0) + 2;
    // For example, em 16 with an outline of line size 4 reaches 4 + 2 + 2 = 8 pixels on every
    // side.
    box.adjust(-reach, -reach, reach, reach);
    if (e.Shadow()->Enabled())
        box |= box.translated(e.Shadow()->OffsetX(), e.Shadow()->OffsetY());
    // mapRect returns the axis-aligned box of the rotated, mirrored rectangle.
    return effectTransform(x, y, width, height).mapRect(box);
}

void TAFont::DrawEffectText(const QString& text, const TFontData& font, qreal x, qreal y,
                            qreal width, qreal height) const
{
    // Without a canvas nothing is drawn.
    if (Canvas)
        DrawEffectText(*Canvas, text, font, x, y, width, height);
}

void TAFont::DrawEffectText(QPainter& painter, const QString& text, const TFontData& font,
                            qreal x, qreal y, qreal width, qreal height) const
{
    if (text.isEmpty())
        return;
    const TAEffect& e = *m_effect;
    const QPaintDevice* device = painter.device();
    const int points = PointsOf(font);

    const QColor textColor = ColorFromPercent(e.Alpha(), font.Color);
    const QColor shadowColor = ColorFromPercent(e.Shadow()->Alpha(), e.Shadow()->Color());

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Text antialiasing is on only above 10 points.
    painter.setRenderHint(QPainter::TextAntialiasing, points > 10);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    const QRectF layoutRect(x, y + 2, width, height);
    const TextPlacement placement = placementOf(m_alignment, m_layout, m_formatFlags);
    // A reference into the cache: shapedLines below stores the shaped glyphs in this entry.
    TextLayoutCache::Entry& laidOut =
        layouts().layout(text, font, EmPixelsOfPoints(points), device, layoutRect, placement);
    const QFont qf = laidOut.font;
    const TextBlock block = laidOut.block;

    QBrush textBrush(textColor);
    const TAAGradual& gradual = *e.Gradual();
    if (gradual.Enabled()) {
        QColor c1 = ColorFromPercent(e.Alpha(), gradual.StartColor());
        QColor c2 = ColorFromPercent(e.Alpha(), gradual.EndColor());
        if (gradual.Reverse())
            std::swap(c1, c2);
        // Text has no radial gradient: gsRadial runs horizontally.
        const Vcl::TGradualStyle style =
            gradual.Style() == Vcl::gsRadial ? Vcl::gsHorizontal : gradual.Style();
        // The gradient spans the laid-out block, so it runs across the text's own extent.
        textBrush = GradientBrush(block.bounds, c1, c2, style);
    }

    const QTransform local = effectTransform(x, y, width, height);
    // Prepended, so the effect transform works in the item's coordinates before the painter's
    // existing transform.
    painter.setWorldTransform(local * painter.worldTransform());

    const TAAShadow& shadow = *e.Shadow();
    const TAAOutline& outline = *e.Outline();
    // For example, line size 1 gives a pen of 1.5, which is stamped; line size 6 gives 4.0, still
    // stamped; line size 7 gives 4.5, which is stroked.
    const qreal penWidth = outline.LineSize() * 0.5 + 1.0;
    const QColor outlineColor = ColorFromPercent(e.Alpha(), outline.Color());
    if (outline.Enabled() && (outline.Hollow() || penWidth > kStampedOutlineWidth)) {
        // The outline is built at the font's pixel height, not its point size.
        const TextLayoutCache::Entry& pathLayout =
            layouts().layout(text, font, std::abs(font.Height), device, layoutRect, placement);
        const QFont pathFont = pathLayout.font;
        const TextBlock pathBlock = pathLayout.block;
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);   // fonts are drawn for non-zero winding
        for (const TextRun& run : pathBlock.runs)
            path.addText(run.origin, pathFont, run.text);

        QPen pen(outlineColor, penWidth);
        pen.setJoinStyle(Qt::RoundJoin);
        // Here the shadow is the solid path with no outline, filled before the text.
        if (shadow.Enabled())
            painter.fillPath(path.translated(shadow.OffsetX(), shadow.OffsetY()),
                             shadowColor);
        // A filled outline gets the text brush and then a stroke in the outline colour; a hollow
        // one is only stroked, in the gradient when one is on.
        if (!outline.Hollow())
            painter.fillPath(path, textBrush);
        else if (gradual.Enabled())
            pen.setBrush(textBrush);
        painter.strokePath(path, pen);
    } else {
        painter.setFont(qf);
        // Shadow, outline stamps and fill draw the same glyphs: shaped once (and kept
        // with the layout), drawn many times. A single fill is quicker drawn as text.
        const bool stamped = shadow.Enabled() || outline.Enabled();
        // The shaped lines are indexed like block.runs, one per run.
        const QList<ShapedLine>* lines =
            stamped ? &TextLayoutCache::shapedLines(laidOut, painter) : nullptr;
        auto drawLines = [&](const QPointF& shift) {
            for (qsizetype i = 0; i < block.runs.size(); ++i) {
                if (lines)
                    (*lines)[i].draw(painter, block.runs[i].origin + shift);
                else
                    painter.drawText(block.runs[i].origin + shift, block.runs[i].text);
            }
        };
        if (shadow.Enabled()) {
            painter.setPen(QPen(shadowColor, 0));
            drawLines(QPointF(shadow.OffsetX(), shadow.OffsetY()));
        }
        if (outline.Enabled()) {
            // A thin outline is the text stamped round a circle of half the pen's
            // width: it looks the same as stroking the glyph outlines and is about ten
            // times quicker, which rolling frames need.
            const qreal r = penWidth / 2;
            // A pen of 2 or less stamps 8 times, 45° apart; a wider one 16 times, e.g. a 1.5 pen
            // gives r 0.75 and 8 stamps.
            const int stamps = penWidth <= 2 ? 8 : 16;
            painter.setPen(QPen(outlineColor, 0));
            for (int k = 0; k < stamps; ++k) {
                const qreal a = 2 * std::numbers::pi * k / stamps;
                drawLines(QPointF(r * std::cos(a), r * std::sin(a)));
            }
        }
        // The fill goes last, so it covers the middle of the stamped ring.
        painter.setPen(QPen(textBrush, 0));
        drawLines(QPointF(0, 0));
    }
    // Restoring also drops the effect transform added to the world transform.
    painter.restore();
}
