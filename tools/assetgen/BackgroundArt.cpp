/*
 * Paints the four 1920×1080 JPEG backdrops, each from a Backdrop description. backdrop() stacks
 * layers in a fixed order: radial base, rays, optional lattice, faint clouds, bokeh or stars,
 * optional fireworks, cloud banks and lanterns, sparkles, and finally the vignette, with later
 * layers over earlier ones. Every backdrop seeds its own mt19937, and all random values come from
 * it in drawing order, so one seed always gives the same image, but adding or removing a draw
 * changes everything drawn after it. drawBackgrounds builds four descriptions and hands each
 * finished image to the AssetSink.
 */
#include "BackgroundArt.h"

#include "AssetSink.h"
#include "Gfx.h"

#include <QtMath>

#include <random>

using namespace gfx;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// One Backdrop describes one output file. The flags switch optional layers on, and `seed` starts
// that image's random sequence.
struct Backdrop
{
    QString file;
    QColor centre, middle, edge; // radial base
    QColor ornament;             // clouds, bursts, sparkles
    QColor ornamentDark;
    bool lanterns = false;
    bool fireworks = false;
    bool clouds = false;
    bool stars = false;   // a starry sky instead of golden bokeh
    bool lattice = false; // window-lattice pattern across the middle
    unsigned seed = 1;
};

using Random = std::mt19937;

// The result lies in the half-open range [lo, hi).
qreal uniform(Random& r, qreal lo, qreal hi)
{
    return std::uniform_real_distribution<qreal>(lo, hi)(r);
}

void base(QPainter& p, const Backdrop& b)
{
    // The centre sits a little above the middle (y = 453.6), and the radius of 1305.6 px reaches
    // the corners with roughly the edge colour.
    QRadialGradient g(kWidth / 2.0, kHeight * 0.42, kWidth * 0.68);
    g.setColorAt(0, b.centre);
    g.setColorAt(0.55, b.middle);
    g.setColorAt(1, b.edge);
    p.fillRect(0, 0, kWidth, kHeight, g);
    // Darker towards the bottom, where the bar sits.
    p.fillRect(0, 0, kWidth, kHeight, vertical(kHeight * 0.55, kHeight, QColor(0, 0, 0, 0), QColor(0, 0, 0, 80)));
}

// Soft wedges of light fanning out from above the top edge.
void rays(QPainter& p, const Backdrop& b)
{
    // The origin is 260 px above the top edge, so the wedges meet off screen.
    const QPointF origin(kWidth / 2.0, -260);
    // The layer is drawn at half size and scaled up, so a blur of 6 here spreads about as far as
    // 12 would at full size, for much less work.
    QImage layer = canvas(kWidth / 2, kHeight / 2);
    {
        QPainter lp(&layer);
        prepare(lp);
        lp.scale(0.5, 0.5);
        for (int i = 0; i < 18; ++i) {
            // Eighteen wedges at 18° to 154° in 8° steps, each 4.4° wide; with Qt's downward y
            // axis they fan down across the screen.
            const qreal a = qDegreesToRadians(18.0 + i * 8.0);
            const qreal spread = qDegreesToRadians(2.2);
            QPainterPath wedge;
            wedge.moveTo(origin);
            wedge.lineTo(origin + QPointF(std::cos(a - spread), std::sin(a - spread)) * 2600);
            wedge.lineTo(origin + QPointF(std::cos(a + spread), std::sin(a + spread)) * 2600);
            wedge.closeSubpath();
            // Wedge alpha falls from 46 at the origin to 0 at 1500 px away.
            QRadialGradient fade(origin, 1500);
            fade.setColorAt(0, withAlpha(b.ornament, 46));
            fade.setColorAt(1, withAlpha(b.ornament, 0));
            lp.fillPath(wedge, fade);
        }
    }
    p.drawImage(QRect(0, 0, kWidth, kHeight), blur(layer, 6));
}

void latticePattern(QPainter& p, const Backdrop& b)
{
    // Interlocking key-fret squares, faint, as on a carved window.
    const qreal cell = 96;
    QPainterPath fret;
    // Both loops start one cell before the edge and run one past it, so the pattern reaches every
    // border without gaps.
    for (qreal y = -cell; y < kHeight + cell; y += cell)
        for (qreal x = -cell; x < kWidth + cell; x += cell) {
            // Each 96 px cell holds an outer square inset 14 px (68 px wide) and an inner one
            // inset 34 px (28 px wide), plus 14 px ticks from its top and left edges.
            fret.addRect(x + 14, y + 14, cell - 28, cell - 28);
            fret.addRect(x + 34, y + 34, cell - 68, cell - 68);
            fret.moveTo(x + cell / 2, y);
            fret.lineTo(x + cell / 2, y + 14);
            fret.moveTo(x, y + cell / 2);
            fret.lineTo(x + 14, y + cell / 2);
        }
    // The whole grid is one path stroked once at alpha 16, so it stays a faint texture.
    p.setPen(QPen(withAlpha(b.ornament, 16), 3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(fret);
}

// Round out-of-focus lights, or a starry sky.
void lights(QPainter& p, const Backdrop& b, Random& random)
{
    QImage layer = canvas(kWidth / 2, kHeight / 2);
    {
        QPainter lp(&layer);
        prepare(lp);
        lp.scale(0.5, 0.5);
        lp.setPen(Qt::NoPen);
        // There are 150 candidates. One that lands below y = 180 with x between 192 and 1728 (dx <
        // 0.8) is dropped four times in five; a dropped one uses fewer random draws, which shifts
        // every later value.
        for (int i = 0; i < 150; ++i) {
            // Mostly near the top and the sides, thinning out towards the middle.
            QPointF c(uniform(random, 0, kWidth), uniform(random, 0, kHeight));
            const qreal dx = std::abs(c.x() - kWidth / 2.0) / (kWidth / 2.0);
            if (c.y() > 180 && dx < 0.8 && uniform(random, 0, 1) < 0.8)
                continue;
            // Stars use smaller glows (radius 6 to 26) than bokeh (6 to 46).
            const qreal r = uniform(random, 6, b.stars ? 26 : 46);
            QRadialGradient g(c, r);
            const int alpha = int(uniform(random, 40, 120));
            g.setColorAt(0, withAlpha(b.ornament, alpha));
            g.setColorAt(0.75, withAlpha(b.ornament, alpha * 2 / 3));
            g.setColorAt(1, withAlpha(b.ornament, 0));
            lp.setBrush(g);
            lp.drawEllipse(c, r, r);
        }
    }
    p.drawImage(QRect(0, 0, kWidth, kHeight), blur(layer, 3));
    if (b.stars) {
        // The 420 star points go straight onto the full-size image after the blurred layer, so
        // they stay sharp.
        for (int i = 0; i < 420; ++i) {
            const QPointF c(uniform(random, 0, kWidth), uniform(random, 0, kHeight));
            const qreal r = uniform(random, 0.6, 1.9);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, int(uniform(random, 80, 230))));
            p.drawEllipse(c, r, r);
        }
    }
}

void sparkles(QPainter& p, const Backdrop& b, Random& random, int count)
{
    for (int i = 0; i < count; ++i) {
        // Sparkles normally fall in the top band, y 10 to 200. Every third one (i = 0, 3, 6 …)
        // moves to a strip 20 to 150 px from the left or right edge, lower down.
        QPointF c(uniform(random, 20, kWidth - 20), uniform(random, 10, 200));
        if (i % 3 == 0)
            c = QPointF(uniform(random, 0, 1) < 0.5 ? uniform(random, 20, 150) : uniform(random, kWidth - 150, kWidth - 20),
                        uniform(random, 200, kHeight - 80));
        const qreal size = uniform(random, 5, 15);
        // A four-point star whose inner radius is 18% of the outer radius; the glow goes under it
        // and the near-white fill on top.
        const QPainterPath s = star(c, size, size * 0.18, 4, 0);
        glow(p, s, size * 0.7, withAlpha(b.ornament, 200));
        p.fillPath(s, QColor(255, 255, 240));
    }
}

void firework(QPainter& p, QPointF centre, qreal radius, const Backdrop& b, Random& random)
{
    QPainterPath tips;
    const int rays = 44;
    for (int i = 0; i < rays; ++i) {
        // The 44 rays are evenly spaced, with ±0.03 rad of jitter, and each is 72 to 100% of the
        // radius long.
        const qreal a = 2 * M_PI * i / rays + uniform(random, -0.03, 0.03);
        const qreal len = radius * uniform(random, 0.72, 1.0);
        const QPointF dir(std::cos(a), std::sin(a));
        // Each ray starts a quarter of its length out, leaving the centre open, and brightens from
        // transparent to alpha 210 towards its tip.
        const QPointF from = centre + dir * len * 0.25;
        const QPointF to = centre + dir * len;
        QLinearGradient g(from, to);
        g.setColorAt(0, withAlpha(b.ornament, 0));
        g.setColorAt(1, withAlpha(b.ornament, 210));
        p.setPen(QPen(QBrush(g), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(from, to);
        // All tip dots share one path, so one glow and one fill cover them.
        tips.addEllipse(to + dir * 5, 2.6, 2.6);
    }
    glow(p, tips, 5, withAlpha(b.ornament, 230));
    p.fillPath(tips, QColor(255, 250, 225));
    QPainterPath core;
    // The core only glows; it is never filled.
    core.addEllipse(centre, radius * 0.12, radius * 0.12);
    glow(p, core, radius * 0.2, withAlpha(b.ornament, 120));
}

void cloudBank(QPainter& p, const Backdrop& b, const QRectF& box, bool mirrored)
{
    // save/restore keeps the mirror transform from leaking into later layers.
    p.save();
    if (mirrored) {
        // Translating by kWidth and scaling x by -1 maps x to 1920 − x, so a box spanning −40 to
        // 290 lands at 1630 to 1960.
        p.translate(kWidth, 0);
        p.scale(-1, 1);
    }
    // Three overlapping clouds placed relative to `box`; the lowest starts 12% left of it and is
    // the widest.
    const QRectF boxes[] = {
        {box.left(), box.top() + box.height() * 0.35, box.width() * 0.62, box.height() * 0.40},
        {box.left() + box.width() * 0.36, box.top() + box.height() * 0.05, box.width() * 0.56, box.height() * 0.36},
        {box.left() - box.width() * 0.12, box.top() + box.height() * 0.62, box.width() * 0.78, box.height() * 0.42},
    };
    for (const QRectF& r : boxes) {
        const QPainterPath cloud = auspiciousCloud(r);
        // Order matters: shadow, then metallic fill, then a dark outline. softShadow uses the
        // current transform, so mirrored clouds get mirrored shadows.
        softShadow(p, cloud, {0, 6}, 10, QColor(0, 0, 0, 110));
        p.fillPath(cloud, metal(r.topLeft(), r.bottomLeft(), b.ornament, b.ornamentDark));
        p.setPen(QPen(withAlpha(b.ornamentDark.darker(160), 180), 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(cloud);
    }
    p.restore();
}

void lantern(QPainter& p, QPointF top, qreal width, qreal hang, bool withCharacter)
{
    // The body is 0.86 times as tall as it is wide. `hang` is the cord length above it, and c is
    // the body's centre.
    const qreal h = width * 0.86;
    const QPointF c(top.x(), top.y() + hang + h / 2);
    // Cord.
    p.setPen(QPen(QColor(150, 100, 20), 2.5));
    p.drawLine(top, QPointF(top.x(), c.y() - h / 2));
    // Warm glow around the body.
    QPainterPath body;
    body.addEllipse(c, width / 2, h / 2);
    glow(p, body, width * 0.28, QColor(255, 120, 40, 120));
    // Offsetting the gradient centre up and to the left gives the lantern a highlight.
    QRadialGradient fill(c.x() - width * 0.08, c.y() - h * 0.08, width * 0.62);
    fill.setColorAt(0, QColor(255, 120, 70));
    fill.setColorAt(0.45, QColor(226, 30, 32));
    fill.setColorAt(1, QColor(112, 0, 10));
    p.fillPath(body, fill);
    // Ribs.
    p.save();
    // Ribs are clipped to the body. Their half-widths are 0.74, 0.48 and 0.22 of the body's, so
    // narrowing ellipses read as curved ribs.
    p.setClipPath(body);
    for (int i = 1; i <= 3; ++i) {
        const qreal rx = width / 2 * (1 - i * 0.26);
        p.setPen(QPen(QColor(255, 200, 90, 110), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, rx, h / 2);
    }
    p.restore();
    // The character gets its own small shadow and a gold gradient running vertically across the
    // middle of the body.
    if (withCharacter)
        shadowText(p, QRectF(c.x() - width / 2, c.y() - h / 2, width, h), Qt::AlignCenter, QStringLiteral("福"),
                   font(width * 0.42, true), metal(QPointF(0, c.y() - h * 0.2), QPointF(0, c.y() + h * 0.2), QColor(255, 232, 150), QColor(214, 150, 40)),
                   QColor(90, 0, 0, 160), 3, {0, 2});
    // Caps.
    const QRectF capTop(c.x() - width * 0.24, c.y() - h / 2 - h * 0.07, width * 0.48, h * 0.12);
    // Both caps overlap the body's top and bottom edges, so no gap shows between them.
    const QRectF capBottom(c.x() - width * 0.22, c.y() + h / 2 - h * 0.05, width * 0.44, h * 0.11);
    for (const QRectF& cap : {capTop, capBottom})
        p.fillPath(roundRect(cap, cap.height() * 0.35), metal(cap.topLeft(), cap.bottomLeft(), QColor(255, 226, 140), QColor(168, 108, 18)));
    // Tassel.
    const qreal knotY = capBottom.bottom() + h * 0.05;
    p.fillPath([&] { QPainterPath k; k.addEllipse(QPointF(c.x(), knotY), width * 0.05, width * 0.05); return k; }(), QColor(255, 210, 110));
    // Thirteen threads (i = −6 … 6); those with i divisible by 3 are gold. Their tops are pulled
    // 30% towards the centre, so the tassel fans out downwards.
    for (int i = -6; i <= 6; ++i) {
        const qreal x = c.x() + i * width * 0.012;
        p.setPen(QPen(i % 3 == 0 ? QColor(255, 206, 100) : QColor(210, 20, 28), 1.8));
        p.drawLine(QPointF(x * 0.7 + c.x() * 0.3, knotY), QPointF(x, knotY + h * 0.55));
    }
}

QImage backdrop(const Backdrop& b)
{
    // An opaque black start means the JPEG output has nothing transparent to flatten.
    QImage image = canvas(kWidth, kHeight, Qt::black);
    QPainter p(&image);
    prepare(p);
    // Each backdrop seeds its own generator, so changing one never alters the others.
    Random random(b.seed);
    base(p, b);
    rays(p, b);
    if (b.lattice)
        latticePattern(p, b);
    // A few large faint clouds drift across the middle, behind the frame.
    for (int i = 0; i < 7; ++i) {
        // The height here is left at 0; the next line derives the cloud's height as 0.55 of its
        // width.
        const QRectF box(uniform(random, 0, kWidth - 300), uniform(random, 160, kHeight - 260), uniform(random, 260, 420), 0);
        p.fillPath(auspiciousCloud(QRectF(box.left(), box.top(), box.width(), box.width() * 0.55)), withAlpha(b.ornament, 12));
    }
    lights(p, b, random);
    if (b.fireworks) {
        // Fixed burst positions keep all four in the top band, clear of the titles.
        firework(p, QPointF(430, 120), 110, b, random);
        firework(p, QPointF(1520, 96), 130, b, random);
        // Smaller bursts well outside the middle, where the titles stand.
        firework(p, QPointF(610, 44), 56, b, random);
        firework(p, QPointF(1330, 40), 60, b, random);
    }
    if (b.clouds) {
        // Both banks use the same rectangle; the second is mirrored onto the right edge.
        cloudBank(p, b, QRectF(-40, kHeight - 270, 330, 240), false);
        cloudBank(p, b, QRectF(-40, kHeight - 270, 330, 240), true);
    }
    if (b.lanterns) {
        // On each side, a large lantern with the character hangs 96 px from the edge and a smaller
        // plain one further in.
        lantern(p, QPointF(96, 0), 150, 56, true);
        lantern(p, QPointF(250, 0), 96, 20, false);
        lantern(p, QPointF(kWidth - 96, 0), 150, 56, true);
        lantern(p, QPointF(kWidth - 250, 0), 96, 20, false);
    }
    sparkles(p, b, random, 36);
    // Vignette.
    QRadialGradient vignette(kWidth / 2.0, kHeight / 2.0, kWidth * 0.75);
    vignette.setColorAt(0.6, QColor(0, 0, 0, 0));
    vignette.setColorAt(1, QColor(0, 0, 0, 110));
    p.fillRect(image.rect(), vignette);
    return image;
}

} // namespace

void drawBackgrounds(AssetSink& sink)
{
    Backdrop festive;
    festive.file = QStringLiteral("Media/红色喜庆5.jpg");
    festive.centre = QColor(0xd2, 0x1e, 0x24);
    festive.middle = QColor(0xa2, 0x0a, 0x12);
    festive.edge = QColor(0x4e, 0x02, 0x07);
    festive.ornament = QColor(255, 204, 96);
    festive.ornamentDark = QColor(176, 108, 16);
    festive.lanterns = festive.fireworks = festive.clouds = true;
    festive.seed = 5;

    // chinaRed starts as a copy of festive, so it keeps festive's middle, edge and ornament
    // colours, lanterns and clouds; only the listed fields change.
    Backdrop chinaRed = festive;
    chinaRed.file = QStringLiteral("Media/中国红.jpg");
    chinaRed.centre = QColor(0xc0, 0x12, 0x1a);
    chinaRed.fireworks = false;
    chinaRed.lattice = true;
    chinaRed.seed = 11;

    Backdrop gold;
    gold.file = QStringLiteral("Media/金色辉煌.jpg");
    gold.centre = QColor(0xb4, 0x7c, 0x22);
    gold.middle = QColor(0x6c, 0x40, 0x08);
    gold.edge = QColor(0x26, 0x12, 0x02);
    gold.ornament = QColor(255, 226, 150);
    gold.ornamentDark = QColor(170, 116, 30);
    gold.fireworks = gold.clouds = true;
    gold.seed = 21;

    Backdrop blue;
    blue.file = QStringLiteral("Media/蓝色星空.jpg");
    blue.centre = QColor(0x1c, 0x52, 0xa0);
    blue.middle = QColor(0x0a, 0x22, 0x56);
    blue.edge = QColor(0x02, 0x08, 0x1c);
    blue.ornament = QColor(150, 210, 255);
    blue.ornamentDark = QColor(40, 90, 170);
    blue.fireworks = blue.stars = true;
    blue.seed = 31;

    // Quality 92 is written out here even though it equals saveJpeg's default.
    for (const Backdrop& b : {festive, chinaRed, gold, blue})
        sink.saveJpeg(b.file, backdrop(b), 92);
}
