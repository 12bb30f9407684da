/*
 * Paints one theme's set of skin pictures: the bar tile, menu and draw buttons in their states,
 * the window frame, close button, volume track and thumb, menu background, and menu highlight.
 * Every colour comes from SkinTheme fields, so calling drawSkin once per theme gives sets that
 * differ only in colour. buttonFace is the shared base: menuButton paints its icon over it, and
 * drawSkin reuses it for all four draw-button images. Everything is saved under the theme's folder
 * inside Skins/.
 */
#include "SkinArt.h"

#include "AssetSink.h"
#include "Gfx.h"
#include "SkinTheme.h"

#include <QtMath>

using namespace gfx;

namespace {

// Picks the theme colour pair and the lighting. closeButton only checks for Hover, so Pressed
// would look like Normal there.
enum class Look { Normal, Hover, Pressed };

// A stroke of the given width straddles the outline by half on each side; intersecting it with the
// shape keeps only the inner half. Callers therefore pass twice the band they want: closeButton's
// 3.2 gives a 1.6-pixel rim, and drawFrame's 10 gives 5.
QPainterPath rim(const QPainterPath& shape, qreal width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    return stroker.createStroke(shape).intersected(shape);
}

// A glossy button face with a metallic rim; `radius` < 0 makes a pill.
QImage buttonFace(const SkinTheme& t, QSize size, Look look, qreal radius)
{
    QImage image = canvas(size.width(), size.height());
    QPainter p(&image);
    prepare(p);
    // The 1-pixel inset leaves room for the antialiased edge inside the image.
    const QRectF r = QRectF(QPointF(0, 0), size).adjusted(1, 1, -1, -1);
    // A negative radius gives half the inner height. The draw buttons are 46 high, so r is 44 high
    // and the corner is 22, a full pill.
    const qreal corner = radius < 0 ? r.height() / 2 : radius;
    const QPainterPath shape = roundRect(r, corner);

    const QColor top = look == Look::Hover ? t.hoverTop : look == Look::Pressed ? t.pressedTop : t.buttonTop;
    const QColor bottom = look == Look::Hover ? t.hoverBottom : look == Look::Pressed ? t.pressedBottom : t.buttonBottom;
    p.fillPath(shape, vertical(r.top(), r.bottom(), top, bottom));

    if (look == Look::Pressed) {
        // Pressed: shade from above instead of a sheen, as if pushed in.
        p.fillPath(shape, vertical(r.top(), r.top() + r.height() * 0.45, QColor(0, 0, 0, 90), QColor(0, 0, 0, 0)));
    } else {
        // Light pooling at the bottom edge gives the face its depth.
        QRadialGradient pool(r.center().x(), r.bottom(), r.width() * 0.55);
        // Hover pools the theme's rim light at alpha 150. Normal uses the top colour lightened
        // toward white at alpha 90.
        pool.setColorAt(0, withAlpha(look == Look::Hover ? t.rimLight : mix(top, Qt::white, 0.3), look == Look::Hover ? 150 : 90));
        pool.setColorAt(1, QColor(255, 255, 255, 0));
        p.save();
        p.setClipPath(shape);
        p.fillRect(r, pool);
        p.restore();
        QPainterPath sheenArea = roundRect(r.adjusted(2, 2, -2, -r.height() * 0.48), corner * 0.8);
        gloss(p, sheenArea, look == Look::Hover ? 0.55 : 0.45);
    }
    // The rim grows with the button height but is at least 2: a 46-high button gets 46/16 = 2.875.
    const qreal rimWidth = std::max<qreal>(2.0, size.height() / 16.0);
    p.fillPath(rim(shape, rimWidth * 2), metal(r.topLeft(), r.bottomLeft(), t.rimLight, t.rimDark));
    // A dark hairline inside the rim separates it from the face.
    p.setPen(QPen(QColor(0, 0, 0, 70), 1));
    p.setBrush(Qt::NoBrush);
    // The hairline sits at the rim's inner edge. Its corner shrinks by the same amount to stay
    // concentric, clamped at 0 for small radii.
    p.drawPath(roundRect(r.adjusted(rimWidth, rimWidth, -rimWidth, -rimWidth), std::max<qreal>(0, corner - rimWidth)));
    return image;
}

QImage mainBar(const SkinTheme& t)
{
    // A 256×41 bar tile.
    const int w = 256, h = 41;
    QImage image = canvas(w, h);
    QPainter p(&image);
    prepare(p);
    p.fillRect(0, 0, w, h, vertical(0, h, t.barTop, t.barBottom));
    // Soft light behind the upper half, brightest in the middle of the bar.
    QLinearGradient sheen(0, 0, w, 0);
    sheen.setColorAt(0, QColor(255, 255, 255, 0));
    sheen.setColorAt(0.5, QColor(255, 255, 255, 38));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(0, 3, w, h * 0.45), sheen);
    // Metallic line along the top edge, dark line along the bottom.
    QLinearGradient line(0, 0, w, 0);
    line.setColorAt(0, t.rimDark);
    line.setColorAt(0.5, mix(t.rimLight, Qt::white, 0.3));
    line.setColorAt(1, t.rimDark);
    // A 2-pixel metal line, brightest at the middle of the top edge, with a dark line under it and
    // another along the bottom edge.
    p.fillRect(QRectF(0, 0, w, 2), line);
    p.fillRect(QRectF(0, 2, w, 1), QColor(0, 0, 0, 90));
    p.fillRect(QRectF(0, h - 1, w, 1), QColor(0, 0, 0, 120));
    return image;
}

QImage menuButton(const SkinTheme& t, Look look)
{
    QImage image = buttonFace(t, {145, 38}, look, 9);
    QPainter p(&image);
    prepare(p);
    // Three short rim-coloured lines on the left: the usual sign of a menu.
    for (int i = 0; i < 3; ++i) {
        // Three bars 5.5 apart from y=12.5. Each gets a shadow copy drawn 1 pixel lower, before
        // the bar itself.
        const QRectF bar(13, 12.5 + i * 5.5, 15, 2.6);
        p.fillPath(roundRect(bar.translated(0, 1), 1.3), QColor(0, 0, 0, 90));
        p.fillPath(roundRect(bar, 1.3), metal(bar.topLeft(), bar.bottomLeft(), t.rimLight, t.rimDark));
    }
    return image;
}

QImage closeButton(const SkinTheme& t, Look look)
{
    const int s = 30;
    QImage image = canvas(s, s);
    QPainter p(&image);
    prepare(p);
    const QRectF r(1.5, 1.5, s - 3, s - 3);
    QPainterPath circle;
    circle.addEllipse(r);
    const bool hover = look == Look::Hover;
    // The gradient's centre sits in the upper third of the circle, so the face is lit from above.
    QRadialGradient face(r.center().x(), r.top() + r.height() * 0.35, r.width() * 0.7);
    face.setColorAt(0, hover ? t.hoverTop : t.buttonTop);
    face.setColorAt(1, hover ? t.hoverBottom : t.buttonBottom);
    p.fillPath(circle, face);
    gloss(p, roundRect(r.adjusted(4, 2, -4, -r.height() * 0.45), 6), 0.40);
    p.fillPath(rim(circle, 3.2), metal(r.topLeft(), r.bottomLeft(), t.rimLight, t.rimDark));
    // The cross, with a faint shadow so it stands off the face.
    QPainterPath cross;
    // With s=30, a=9.9 and b=20.1, so the cross's two diagonals span the middle third of the
    // image.
    const qreal a = s * 0.33, b = s - a;
    cross.moveTo(a, a);
    cross.lineTo(b, b);
    cross.moveTo(b, a);
    cross.lineTo(a, b);
    QPainterPathStroker stroker;
    stroker.setWidth(3.0);
    stroker.setCapStyle(Qt::RoundCap);
    const QPainterPath crossShape = stroker.createStroke(cross);
    softShadow(p, crossShape, {0.5, 1}, 1.5, QColor(0, 0, 0, 140));
    p.fillPath(crossShape, hover ? QColor(255, 255, 255) : QColor(255, 246, 228));
    return image;
}

QImage drawFrame(const SkinTheme& t)
{
    const int w = 1600, h = 870;
    QImage image = canvas(w, h);
    QPainter p(&image);
    prepare(p);
    // The panel is inset 14 at the sides and 12 at the top but leaves 16 at the bottom, giving
    // room for the shadow offset 5 downward.
    const QRectF r(14, 12, w - 28, h - 28);
    const qreal radius = 30;
    const QPainterPath panel = roundRect(r, radius);
    softShadow(p, panel, {0, 5}, 10, QColor(0, 0, 0, 120));
    // Source mode makes the panel colours, alpha included, replace the shadow pixels under the
    // panel instead of blending over them. Normal blending is restored straight after.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillPath(panel, vertical(r.top(), r.bottom(), t.panelTop, t.panelBottom));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);

    // Warm light falling on the title area, fading towards the middle of the frame.
    QRadialGradient titleLight(r.center().x(), r.top(), r.width() * 0.42);
    titleLight.setColorAt(0, withAlpha(t.rimLight, 70));
    titleLight.setColorAt(0.55, withAlpha(t.rimLight, 18));
    titleLight.setColorAt(1, withAlpha(t.rimLight, 0));
    p.save();
    p.setClipPath(panel);
    // Scaling y by 0.28 about the top centre squashes the circular gradient into a flat ellipse
    // along the title area. The fill rect is twice the panel height, starting one height above, so
    // after scaling it covers the squashed ellipse; the clip trims it to the panel.
    p.translate(r.center().x(), r.top());
    p.scale(1.0, 0.28);
    p.translate(-r.center().x(), -r.top());
    p.fillRect(QRectF(r.left(), r.top() - r.height(), r.width(), r.height() * 2), titleLight);
    p.restore();

    // Outer metallic rim and a fine inner line.
    p.fillPath(rim(panel, 10), metal(r.topLeft(), r.bottomLeft(), t.rimLight, t.rimDark));
    // Inset 13 with radius 30−11 = 19.
    const QRectF inner = r.adjusted(13, 13, -13, -13);
    p.setPen(QPen(withAlpha(t.rimLight, 150), 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(roundRect(inner, radius - 11));

    // Ornamental brackets with a cloud curl in the top corners, which the title and the
    // close button leave free; the bottom corners, close to the tip text and the draw
    // button, only get a jewel on the rim.
    auto corner = [&](bool right) {
        p.save();
        // The right corner reuses the same path by moving to the right edge and flipping x.
        p.translate(right ? r.right() : r.left(), r.top());
        p.scale(right ? -1 : 1, 1);
        QPainterPath bracket;
        bracket.moveTo(26, 92);
        bracket.lineTo(26, 40);
        bracket.quadTo(26, 26, 40, 26);
        bracket.lineTo(92, 26);
        QPainterPathStroker stroker;
        stroker.setWidth(4);
        stroker.setCapStyle(Qt::RoundCap);
        QPainterPath shape = stroker.createStroke(bracket);
        shape = shape.united(cloudCurl(QPointF(50, 50), 17, 1.2, false));
        QPainterPath dotA, dotB;
        dotA.addEllipse(QPointF(100, 26), 4, 4);
        dotB.addEllipse(QPointF(26, 100), 4, 4);
        shape = shape.united(dotA).united(dotB);
        softShadow(p, shape, {0, 2}, 3, QColor(0, 0, 0, 140));
        p.fillPath(shape, metal(QPointF(20, 20), QPointF(100, 100), t.rimLight, t.rimDark));
        p.restore();
    };
    corner(false);
    corner(true);
    // The distance from a square corner to the midpoint of its rounded arc at 45°: 30 × (1 − 1/√2)
    // ≈ 8.8. This puts the bottom jewels on the rim's curve.
    const qreal diagonal = radius * (1 - M_SQRT1_2);
    for (qreal x : {r.left() + diagonal, r.right() - diagonal}) {
        const QPointF c(x, r.bottom() - diagonal);
        const QPainterPath jewel = star(c, 10, 4, 4, 0);
        softShadow(p, jewel, {0, 1.5}, 2.5, QColor(0, 0, 0, 150));
        p.fillPath(jewel, metal(c - QPointF(9, 9), c + QPointF(9, 9), t.rimLight, t.rimDark));
    }

    // A small jewel at the middle of the top and bottom rims.
    for (qreal y : {r.top() + 5, r.bottom() - 5}) {
        const QPainterPath diamond = star(QPointF(r.center().x(), y), 13, 5, 4, -90);
        softShadow(p, diamond, {0, 1.5}, 2.5, QColor(0, 0, 0, 150));
        p.fillPath(diamond, metal(QPointF(r.center().x() - 12, y - 12), QPointF(r.center().x() + 12, y + 12),
                                  t.rimLight, t.rimDark));
    }
    return image;
}

QImage trackBar(const SkinTheme& t)
{
    const int w = 60, h = 41;
    QImage image = canvas(w, h);
    QPainter p(&image);
    prepare(p);
    // A wedge that widens to the right, the common picture of loudness.
    QPainterPath wedge;
    const qreal cy = h / 2.0;
    // Half-height 1.5 at the left end growing to 6 at the right end, with rounded right corners.
    wedge.moveTo(5, cy + 1.5);
    wedge.lineTo(55, cy + 6);
    wedge.quadTo(56.5, cy + 6, 56.5, cy + 4.5);
    wedge.lineTo(56.5, cy - 4.5);
    wedge.quadTo(56.5, cy - 6, 55, cy - 6);
    wedge.lineTo(5, cy - 1.5);
    wedge.closeSubpath();
    p.fillPath(wedge, QColor(0, 0, 0, 120));
    QLinearGradient fill(5, 0, 57, 0);
    fill.setColorAt(0, withAlpha(t.rimDark, 90));
    fill.setColorAt(1, withAlpha(t.rimLight, 170));
    // The fill is shifted up 0.5 over the dark copy, so a sliver of dark shows along the bottom as
    // a shadow.
    p.fillPath(wedge.translated(0, -0.5), fill);
    p.setPen(QPen(withAlpha(t.rimLight, 120), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(wedge);
    return image;
}

QImage trackThumb(const SkinTheme& t)
{
    const int w = 12, h = 22;
    QImage image = canvas(w, h);
    QPainter p(&image);
    prepare(p);
    const QRectF r(1, 1, w - 2, h - 2);
    const QPainterPath knob = roundRect(r, 3.5);
    softShadow(p, knob, {0, 1}, 1.5, QColor(0, 0, 0, 160));
    p.fillPath(knob, metal(r.topLeft(), r.topRight(), t.rimLight, t.rimDark));
    p.setPen(QPen(withAlpha(t.rimDark.darker(180), 200), 0.8));
    p.drawPath(knob);
    for (int i = 0; i < 3; ++i) {
        const qreal y = h / 2.0 - 3 + i * 3;
        p.setPen(QPen(QColor(0, 0, 0, 90), 1));
        p.drawLine(QPointF(3.5, y), QPointF(w - 3.5, y));
        p.setPen(QPen(QColor(255, 255, 255, 140), 1));
        p.drawLine(QPointF(3.5, y + 1), QPointF(w - 3.5, y + 1));
    }
    return image;
}

QImage menuBackground(const SkinTheme& t)
{
    const int w = 265, h = 390;
    QImage image = canvas(w, h);
    QPainter p(&image);
    prepare(p);
    // The body is 6 smaller than the canvas in each direction so the shadow offset by 3,3 still
    // fits.
    const QRectF r(0.5, 0.5, w - 6, h - 6);
    const QPainterPath body = roundRect(r, 10);
    softShadow(p, body, {3, 3}, 4, QColor(0, 0, 0, 130));
    p.fillPath(body, vertical(r.top(), r.bottom(), t.menuTop, t.menuBottom));
    // The side strip that carries the vertical caption.
    QPainterPath stripArea;
    stripArea.addRect(r.left(), r.top(), 33.5, r.height());
    // Intersecting with the rounded body keeps the strip's left corners rounded.
    const QPainterPath strip = body.intersected(stripArea);
    p.fillPath(strip, vertical(r.top(), r.bottom(), t.stripTop, t.stripBottom));
    // Faint clouds rise up the strip below the caption's end.
    p.save();
    p.setClipPath(strip);
    for (int i = 0; i < 3; ++i) {
        // Clouds stacked upward from the bottom 34 apart, growing more opaque as they rise (alpha
        // 22, 28, 34).
        const QRectF box(r.left() - 4, r.bottom() - 40 - i * 34, 40, 26);
        p.fillPath(auspiciousCloud(box), QColor(255, 255, 255, 22 + i * 6));
    }
    p.restore();
    p.fillRect(QRectF(r.left() + 33.5, r.top() + 1, 1.6, r.height() - 2),
               metal(QPointF(0, r.top()), QPointF(0, r.bottom()), t.rimLight, t.rimDark));
    p.setPen(QPen(t.rimDark, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(body);
    return image;
}

QImage menuHighlight(const SkinTheme& t)
{
    const int w = 221, h = 34;
    QImage image = canvas(w, h);
    QPainter p(&image);
    prepare(p);
    const QRectF r(1, 1.5, w - 2, h - 3);
    const QPainterPath shape = roundRect(r, 6);
    p.fillPath(shape, vertical(r.top(), r.bottom(), t.highlightTop, t.highlightBottom));
    gloss(p, roundRect(r.adjusted(1, 1, -1, -r.height() * 0.5), 5), 0.35);
    // A bright marker at the left edge points at the chosen item.
    const QRectF marker(4, 7, 4, h - 14);
    p.fillPath(roundRect(marker, 2), metal(marker.topLeft(), marker.bottomLeft(), t.rimLight, t.rimDark));
    p.setPen(QPen(withAlpha(t.rimLight, 200), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    return image;
}

} // namespace

void drawSkin(AssetSink& sink, const SkinTheme& theme)
{
    const QString dir = QStringLiteral("Skins/%1/").arg(theme.folder);
    // One size shared by all four draw-button images.
    const QSize drawButton(145, 46);
    sink.savePng(dir + "Mainbar.png", mainBar(theme));
    sink.savePng(dir + "Menubutton1.png", menuButton(theme, Look::Normal));
    sink.savePng(dir + "Menubutton2.png", menuButton(theme, Look::Hover));
    sink.savePng(dir + "Button1.png", buttonFace(theme, drawButton, Look::Normal, -1));
    sink.savePng(dir + "Button2.png", buttonFace(theme, drawButton, Look::Hover, -1));
    sink.savePng(dir + "Button3.png", buttonFace(theme, drawButton, Look::Pressed, -1));
    // The bottom bar's draw button: the same face, a little calmer next to the bar's icons.
    {
        QImage bar = buttonFace(theme, drawButton, Look::Normal, -1);
        QPainter p(&bar);
        // SourceAtop darkens only pixels that already have colour, so the transparent area around
        // the pill stays transparent. The painter is ended before the image is saved.
        p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        p.fillRect(bar.rect(), QColor(0, 0, 0, 35));
        p.end();
        sink.savePng(dir + "Button4.png", bar);
    }
    sink.savePng(dir + "form.png", drawFrame(theme));
    sink.savePng(dir + "CloseButton1.png", closeButton(theme, Look::Normal));
    sink.savePng(dir + "CloseButton2.png", closeButton(theme, Look::Hover));
    sink.savePng(dir + "TrackBar.png", trackBar(theme));
    sink.savePng(dir + "TrackThumb.png", trackThumb(theme));
    sink.savePng(dir + "Menu.png", menuBackground(theme));
    sink.savePng(dir + "Menubar.png", menuHighlight(theme));
}
