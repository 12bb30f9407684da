// Effect text with stamped outlines draws glyphs shaped once; it must give exactly the
// pixels of drawing every stamp with QPainter::drawText, which `referenceDraw` keeps.
#include "TestSupport.h"

#include "graphics/GDIFont.h"
#include "graphics/GDIGradient.h"
#include "graphics/GDITextLayout.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <functional>

#include <cmath>
#include <cstdlib>
#include <numbers>

// The cases name only the fields they set.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// One drawing to compare. Fields a case leaves out keep these defaults, so each entry in cases()
// sets only what it tests. With alignment 2 and layout 1 the text is centred both ways, as
// AlignmentAndLayoutPlaceTheText in the font tests checks.
struct Case {
    const char* name;
    QString text;
    int points = 40;
    quint8 style = TFontData::Bold;
    QString face = QStringLiteral("宋体");
    int alignment = 2;
    int layout = 1;
    bool vertical = false;
    bool shadow = false;
    int outline = 0;          // 0 none, else the outline's line size (1: 8 stamps, 4: 16)
    bool gradient = false;
    int gradientStyle = 0;
    int alpha = 100;
    int angle = 0;
    bool horzMirror = false;
    bool vertMirror = false;
    QRectF rect{0, 0, 400, 200};
    QPointF translate;        // the painter's own offset, as sprites are drawn
    Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;   // the painter's
};

// Both drawings build their font through this one call, so a pixel difference comes from the
// drawing path and not from the font. The fill colour is fixed for every case.
TFontData fontOf(const Case& c)
{
    return makeFont(c.face, c.points, MakeTColor(250, 240, 20), c.style);
}

// The same setup is applied to the reference's own TAEffect and to the renderer's Effect(). The
// shadow colour is fixed blue. The line size is written only when the outline is on, so a case
// with outline 0 keeps the effect's default size.
void applyEffect(TAEffect& e, const Case& c)
{
    e.Shadow()->SetEnabled(c.shadow);
    e.Shadow()->SetColor(MakeTColor(0, 0, 200));
    e.Outline()->SetEnabled(c.outline > 0);
    if (c.outline > 0)
        e.Outline()->SetLineSize(c.outline);
    e.Gradual()->SetEnabled(c.gradient);
    e.Gradual()->SetStyle(Vcl::TGradualStyle(c.gradientStyle));
    e.SetAlpha(c.alpha);
    e.SetAngle(c.angle);
    e.SetHorzMirror(c.horzMirror);
    e.SetVertMirror(c.vertMirror);
}

// The stamped drawing as it was: every fill, shadow and outline stamp shaped and drawn
// by drawText.
void referenceDraw(QPainter& painter, const Case& c)
{
    TAEffect e;
    applyEffect(e, c);
    const TFontData font = fontOf(c);
    const qreal x = c.rect.x(), y = c.rect.y(), width = c.rect.width(), height = c.rect.height();
    const QPaintDevice* device = painter.device();
    // The same point size sets the em size and the anti-aliasing cut-off below.
    const int points = PointsOf(font);
    const QFont qf = MakeQFont(font, EmPixelsOfPoints(points), device);
    const QColor textColor = ColorFromPercent(e.Alpha(), font.Color);
    const QColor shadowColor = ColorFromPercent(e.Shadow()->Alpha(), e.Shadow()->Color());

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Text anti-aliasing is on only above 10 points. The font tests expect no partly opaque pixels
    // at 10 points and some at 11.
    painter.setRenderHint(QPainter::TextAntialiasing, points > 10);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Lines are laid out 2 pixels below the rectangle's top. The font tests allow for the same
    // drop.
    const TextBlock block = LayoutText(c.text, qf, device, QRectF(x, y + 2, width, height),
                                       TextPlacement{c.alignment, c.layout, c.vertical});
    QBrush textBrush(textColor);
    // Radial is painted as horizontal, so the renderer must map it the same way for the pixels to
    // match. The brush spans the laid-out block's bounds, not the rectangle.
    if (c.gradient) {
        const Vcl::TGradualStyle style = e.Gradual()->Style() == Vcl::gsRadial
                                             ? Vcl::gsHorizontal
                                             : e.Gradual()->Style();
        textBrush = GradientBrush(block.bounds, ColorFromPercent(e.Alpha(), e.Gradual()->StartColor()),
                                  ColorFromPercent(e.Alpha(), e.Gradual()->EndColor()), style);
    }
    // Qt composes transforms left to right (A * B applies A first). The result is: vertical
    // mirror, then horizontal mirror, then rotation about the rectangle's centre. For the default
    // 400×200 rectangle the centre is (200, 100).
    QTransform local;
    if (c.angle != 0) {
        const QPointF centre(x + width / 2, y + height / 2);
        local = QTransform::fromTranslate(-centre.x(), -centre.y()) * QTransform().rotate(c.angle)
                * QTransform::fromTranslate(centre.x(), centre.y());
    }
    // This maps x to 2·x + width − x. With x 0 and width 400, a point at 10 lands at 390, so the
    // text flips inside its own rectangle.
    if (c.horzMirror)
        local = QTransform(-1, 0, 0, 1, 2 * x + width, 0) * local;
    if (c.vertMirror)
        local = QTransform(1, 0, 0, -1, 0, 2 * y + height) * local;
    // The effect transform goes first, so the painter's own offset (the sprite translate) is
    // applied after the rotation and mirrors.
    painter.setWorldTransform(local * painter.worldTransform());

    painter.setFont(qf);
    // The shadow is drawn first so that the outline stamps and the fill cover it. A pen width of 0
    // is cosmetic, and drawText takes its colour from the pen.
    if (c.shadow) {
        painter.setPen(QPen(shadowColor, 0));
        for (const TextRun& run : block.runs)
            painter.drawText(run.origin + QPointF(e.Shadow()->OffsetX(), e.Shadow()->OffsetY()),
                             run.text);
    }
    if (c.outline > 0) {
        // Line size 1 gives pen 1.5, radius 0.75 and 8 stamps. Line size 4 gives pen 3, radius 1.5
        // and 16 stamps. Line size 6 gives pen 4, radius 2 and 16 stamps. Line size 2 gives
        // exactly pen 2, which still takes 8 stamps.
        const qreal penWidth = e.Outline()->LineSize() * 0.5 + 1.0;
        const qreal r = penWidth / 2;
        const int stamps = penWidth <= 2 ? 8 : 16;
        // The outline takes its opacity from the text's alpha, not from an alpha of its own.
        painter.setPen(QPen(ColorFromPercent(e.Alpha(), e.Outline()->Color()), 0));
        for (int k = 0; k < stamps; ++k) {
            // The stamps are evenly spaced round a circle. With 8 stamps, k = 2 is at π/2, an
            // offset of (0, r), which is straight down in screen coordinates.
            const qreal a = 2 * std::numbers::pi * k / stamps;
            for (const TextRun& run : block.runs)
                painter.drawText(run.origin + QPointF(r * std::cos(a), r * std::sin(a)), run.text);
        }
    }
    // The fill goes last, on top. It is drawn with a pen built from the brush so that a gradient
    // brush colours the glyphs.
    painter.setPen(QPen(textBrush, 0));
    for (const TextRun& run : block.runs)
        painter.drawText(run.origin, run.text);
    // Restoring removes the transform and render hints, so nothing leaks into the caller's
    // painter.
    painter.restore();
}

// Dots per inch become dots per metre: 96 / 0.0254 ≈ 3779.5, which rounds to 3780, and 120 gives
// 4724. The canvas stays 400×200 whatever the case's rectangle is.
QImage canvas(int dpi = 96)
{
    QImage image = blankImage(400, 200);
    image.setDotsPerMeterX(std::lrint(dpi / 0.0254));
    image.setDotsPerMeterY(std::lrint(dpi / 0.0254));
    return image;
}

// The painter is set up exactly as in reference(). The renderer therefore has to honour an offset
// and layout direction that are already on the painter. Only this path can vary the resolution;
// the reference always uses 96.
QImage drawn(const Case& c, const TAFont& f, int dpi = 96)
{
    QImage image = canvas(dpi);
    QPainter p(&image);
    p.translate(c.translate);
    p.setLayoutDirection(c.direction);
    f.DrawEffectText(p, c.text, fontOf(c), c.rect.x(), c.rect.y(), c.rect.width(), c.rect.height());
    return image;
}

// This works on an existing TAFont, so the reuse test can reconfigure one shared renderer between
// calls.
void configure(TAFont& f, const Case& c)
{
    applyEffect(*f.Effect(), c);
    f.SetAlignment(c.alignment);
    f.SetLayout(c.layout);
    f.SetFormatFlags(c.vertical ? TAFont::DirectionVertical : 0);
}

// A renderer with no earlier calls, used as the baseline for what a fresh object draws.
TAFont rendererFor(const Case& c)
{
    TAFont f;
    configure(f, c);
    return f;
}

QImage reference(const Case& c)
{
    QImage image = canvas();
    QPainter p(&image);
    p.translate(c.translate);
    p.setLayoutDirection(c.direction);
    referenceDraw(p, c);
    return image;
}

// Compares raw 32-bit pixel values exactly, with no tolerance. Both images come from canvas(), so
// their sizes match. A result of 0 means identical.
int differingPixels(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            n += la[x] != lb[x];
    }
    return n;
}

// Sample texts: digits only, Han characters only, and Han characters mixed with a space, Latin
// letters and digits.
const QString kDigits = QStringLiteral("2024137");
const QString kChinese = QStringLiteral("欧阳春晓");
const QString kMixed = QStringLiteral("王小明 A0731");

// Each case changes one path or a small group: stamp counts, line breaks and wrapping, gradients,
// alpha, transforms, vertical text, styles, fallback fonts, surrogate pairs, tabs and the
// painter's state.
std::vector<Case> cases()
{
    std::vector<Case> t;
    auto add = [&](Case c) { t.push_back(std::move(c)); };
    add({.name = "digits plain", .text = kDigits});
    add({.name = "digits default rolling effect", .text = kDigits, .shadow = true, .outline = 1});
    add({.name = "chinese shadow", .text = kChinese, .shadow = true});
    add({.name = "chinese thin outline", .text = kChinese, .outline = 1});
    add({.name = "mixed 16 stamps", .text = kMixed, .points = 30, .outline = 4});
    // Outline 6 gives pen 6 × 0.5 + 1 = 4. That is past the limit of 2, so there are 16 stamps at
    // radius 2.
    add({.name = "mixed 16 stamps and shadow, pen 4", .text = kMixed, .points = 30, .shadow = true,
         .outline = 6});
    add({.name = "two lines left top", .text = kChinese + QStringLiteral("\n") + kDigits,
         .points = 28, .alignment = 0, .layout = 0, .shadow = true, .outline = 1});
    add({.name = "two lines right bottom", .text = kDigits + QStringLiteral("\r\n") + kMixed,
         .points = 24, .alignment = 1, .layout = 2, .outline = 1});
    add({.name = "blank line between", .text = kDigits + QStringLiteral("\n\n") + kChinese,
         .points = 20, .shadow = true, .outline = 1});
    // A 130-pixel-wide rectangle forces the line to wrap.
    add({.name = "wrapped in a narrow rectangle", .text = QStringLiteral("一二三四五六七八九十 12 345"),
         .points = 20, .shadow = true, .outline = 1, .rect = QRectF(5, 5, 130, 190)});
    add({.name = "horizontal gradient", .text = kMixed, .points = 32, .outline = 1, .gradient = true});
    add({.name = "vertical gradient with shadow", .text = kChinese, .shadow = true, .outline = 4,
         .gradient = true, .gradientStyle = 1});
    add({.name = "half transparent", .text = kDigits, .shadow = true, .outline = 1, .alpha = 55});
    add({.name = "rotated", .text = kMixed, .points = 30, .shadow = true, .outline = 1, .angle = 30});
    add({.name = "rotated a right angle", .text = kDigits, .outline = 4, .angle = 90});
    add({.name = "mirrored across", .text = kMixed, .points = 30, .outline = 1, .horzMirror = true});
    add({.name = "mirrored both ways", .text = kChinese, .shadow = true, .outline = 1,
         .horzMirror = true, .vertMirror = true});
    add({.name = "vertical text", .text = QStringLiteral("张三丰\n2024"), .points = 24,
         .vertical = true, .shadow = true, .outline = 1});
    add({.name = "vertical text top right", .text = kChinese + QStringLiteral("A1"), .points = 20,
         .alignment = 0, .layout = 0, .vertical = true, .outline = 4});
    // 9 points is below the cut-off, so the reference draws without text anti-aliasing.
    add({.name = "small font without anti-aliasing", .text = kMixed, .points = 9, .shadow = true,
         .outline = 1});
    add({.name = "italic hei face", .text = kMixed, .points = 30, .style = TFontData::Italic,
         .face = QStringLiteral("黑体"), .outline = 1});
    add({.name = "underlined and struck out", .text = kMixed, .points = 30,
         .style = TFontData::Underline | TFontData::StrikeOut, .shadow = true, .outline = 1});
    add({.name = "fractional rectangle", .text = kMixed, .points = 30, .shadow = true, .outline = 1,
         .rect = QRectF(10.3, 7.7, 377.45, 180.2)});
    // The rectangle is wider than the canvas and the painter is shifted by (−196, −20), so only
    // part of the text lands on the image.
    add({.name = "sprite offset", .text = kDigits, .shadow = true, .outline = 1,
         .rect = QRectF(0, 0, 750, 120), .translate = QPointF(-196, -20)});
    add({.name = "partly off the left edge", .text = kMixed, .points = 30, .alignment = 0,
         .outline = 1, .rect = QRectF(-37.6, 0, 400, 200)});
    add({.name = "latin face falling back for chinese", .text = kMixed, .points = 30,
         .face = QStringLiteral("DejaVu Serif"), .shadow = true, .outline = 1});
    // The first character needs a surrogate pair in QString.
    add({.name = "character outside the basic plane", .text = QStringLiteral("\U00020BB7田 7"),
         .shadow = true, .outline = 1});
    add({.name = "tab inside a line", .text = QStringLiteral("No.\t2024"), .points = 30,
         .alignment = 0, .outline = 1});
    add({.name = "painter laying out right to left", .text = QStringLiteral("12 ") + kChinese,
         .points = 30, .shadow = true, .outline = 1, .direction = Qt::RightToLeft});
    add({.name = "painter laying out left to right", .text = kMixed, .points = 30,
         .outline = 1, .direction = Qt::LeftToRight});
    return t;
}

// The reference must paint something, so two blank images cannot pass as a match. After that,
// every pixel must match exactly.
TEST(EffectTextPixels, StampedDrawingMatchesDrawingEveryStampAsText)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const QImage expected = reference(c);
        ASSERT_FALSE(paintedBounds(expected).isEmpty());
        EXPECT_EQ(differingPixels(drawn(c, rendererFor(c)), expected), 0);
    }
}

TEST(EffectTextPixels, APainterLayingOutRightToLeftReordersTheLine)
{
    // So the right-to-left case above checks glyphs shaped in that direction.
    Case c{.name = "right to left", .text = QStringLiteral("12 ") + kChinese, .outline = 1};
    // Only reference drawings are compared. The margin of more than 1000 pixels demands a real
    // reordering, not stray edge pixels.
    const QImage auto_ = reference(c);
    c.direction = Qt::RightToLeft;
    EXPECT_GT(differingPixels(reference(c), auto_), 1000);
}

TEST(EffectTextPixels, ARendererReusedWithAnyInputChangedDrawsAsAFreshOne)
{
    // Layouts kept from earlier calls never leak into a later one that differs in a
    // single input.
    const Case base{.name = "base", .text = kMixed, .points = 30, .shadow = true, .outline = 1};
    // Each change edits one input. The int& carries the resolution, because that belongs to the
    // canvas and not to Case.
    const std::vector<std::pair<const char*, std::function<void(Case&, int&)>>> changes{
        {"text", [](Case& c, int&) { c.text = QStringLiteral("王小明 A0732"); }},
        {"size", [](Case& c, int&) { c.points = 31; }},
        {"style", [](Case& c, int&) { c.style = TFontData::Italic; }},
        {"face", [](Case& c, int&) { c.face = QStringLiteral("DejaVu Serif"); }},
        {"left", [](Case& c, int&) { c.rect.moveLeft(3); }},
        {"top", [](Case& c, int&) { c.rect.moveTop(3); }},
        {"width", [](Case& c, int&) { c.rect.setWidth(120); }},
        {"height", [](Case& c, int&) { c.rect.setHeight(90); }},
        {"alignment", [](Case& c, int&) { c.alignment = 1; }},
        {"layout", [](Case& c, int&) { c.layout = 2; }},
        {"direction", [](Case& c, int&) { c.vertical = true; }},
        {"resolution", [](Case&, int& dpi) { dpi = 120; }},
        {"painter's direction", [](Case& c, int&) { c.direction = Qt::RightToLeft; }},
    };
    TAFont shared;
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        Case c = base;
        int dpi = 96;
        change(c, dpi);
        // Calls alternate base, changed, base, changed. A layout cached under a key that ignores
        // the changed input would be reused by the very next call and show up as a difference.
        for (const Case* call : std::initializer_list<const Case*>{&base, &c, &base, &c}) {
            // Only the changed call uses the altered resolution; base calls stay at 96.
            const int callDpi = call == &c ? dpi : 96;
            configure(shared, *call);
            const TAFont fresh = rendererFor(*call);
            const QRectF r = call->rect;
            // PaintedBounds is checked too, so a stale cached layout must not affect the measured
            // box either.
            EXPECT_EQ(shared.PaintedBounds(call->text, fontOf(*call), r.x(), r.y(), r.width(), r.height()),
                      fresh.PaintedBounds(call->text, fontOf(*call), r.x(), r.y(), r.width(), r.height()));
            const QImage a = drawn(*call, shared, callDpi);
            ASSERT_EQ(differingPixels(a, drawn(*call, fresh, callDpi)), 0);
        }
    }
}

} // namespace
