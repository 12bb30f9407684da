/*
 * Paints the music player window's pictures and saves each one as a PNG through the asset sink.
 * skin() draws the fixed background, placing grooves, recesses and dim icons at the layout
 * rectangles below. The button pictures and the player's layout must match those rectangles. The
 * button sheets stack their looks as rows: normal, hovered and pressed for the round, close and
 * volume buttons, and hovered and pressed for open and loop. drawPlayerPictures() renders every
 * picture in turn and hands it to the sink under its file name.
 */
#include "PlayerArt.h"

#include "AssetSink.h"
#include "Gfx.h"
#include "Glyphs.h"

#include <QtMath>

#include <random>

using namespace gfx;

namespace {

// Background outside the skin's rounded body. Any pixel of exactly this colour vanishes from the
// window, so no drawing may blend into it.
const QColor kFuchsia(255, 0, 255);
// Highlight blue for hover glows, lit marks and the display's faint graphics.
const QColor kAccent(96, 196, 255);
const QColor kSteelLight(196, 204, 216);
const QColor kSteelDark(70, 76, 88);

// Where the window's controls sit (left, top, width, height), as the player lays them out.
const QRectF kLcd(18, 14, 464, 90);
const QRectF kEqPanel(38, 112, 432, 96);
const QRectF kReverb(66, 140, 15, 52);
const QRectF kBalance(372, 178, 66, 18);
const QRectF kPosition(130, 238, 324, 18);
const QRectF kPlayPause(68, 248, 49, 49);
const QRectF kStop(50, 238, 15, 15);
const QRectF kReset(56, 220, 30, 20);
const QRectF kPresets(98, 220, 30, 20);
const QRectF kDisc(120, 28, 50, 50);
const QRectF kLoopMark(92, 44, 17, 15);
const QRectF kSpectrum(28, 62, 80, 20);
const QRectF kOpen(412, 62, 25, 23);
const QRectF kLoop(445, 62, 30, 23);
const int kBandCount = 10;

// Left edge of equaliser slot i, on a 22.8-pixel pitch rounded to whole pixels: i = 0 gives 125, i
// = 1 gives 148 and i = 9 gives 330. The preview repeats this formula to place its thumbs.
qreal bandLeft(int i)
{
    return 125 + std::lround(22.8 * i);
}

// The parts of the open and loop buttons that the volume buttons do not cover; their
// icons sit there, in the skin (normal look) and in the highlight pictures alike.
const QRectF kOpenIcon(1, 3, 14, 17);  // relative to kOpen
const QRectF kLoopIcon(16, 3, 14, 17); // relative to kLoop

// Sinks `shape` into the panel in three steps. A translucent dark fill comes first. Then the
// outline is drawn shifted down by `depth` with a pen twice that wide, clipped to the shape,
// giving a shadow inside the top edge. Last, a faint light outline 0.8 lower, outside the clip,
// gives a lit bottom rim. The painter is left with that pen set and no brush.
void recess(QPainter& p, const QPainterPath& shape, qreal depth = 1.2)
{
    p.fillPath(shape, QColor(0, 0, 0, 110));
    p.save();
    p.setClipPath(shape);
    p.setPen(QPen(QColor(0, 0, 0, 170), depth * 2));
    p.drawPath(shape.translated(0, depth));
    p.restore();
    p.setPen(QPen(QColor(255, 255, 255, 40), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape.translated(0, 0.8));
}

// Sets the pen and font and leaves them set on the painter; `size` is a pixel size, as font()
// takes it.
void label(QPainter& p, const QRectF& r, const QString& text, qreal size, QColor color, int flags = Qt::AlignCenter)
{
    p.setPen(color);
    p.setFont(font(size));
    p.drawText(r, flags, text);
}

QImage skin()
{
    const int w = 510, h = 305;
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(kFuchsia);
    QPainter p(&image);
    const QPainterPath body = roundRect(QRectF(0, 0, w, h), 20);
    // The outline is drawn without smoothing: a blended edge would mix in the fuchsia
    // and leave a pink seam once the window turns that colour transparent.
    p.fillPath(body, QColor(24, 26, 31));
    prepare(p);
    // The clip keeps every later stroke off the fuchsia corners.
    p.setClipPath(body);

    const QPainterPath face = roundRect(QRectF(2, 2, w - 4, h - 4), 18);
    p.fillPath(face, vertical(0, h, QColor(62, 67, 78), QColor(22, 24, 29)));
    // Fine brushed-metal streaks.
    std::mt19937 random(7);
    std::uniform_real_distribution<qreal> unit(0, 1);
    for (int y = 4; y < h - 4; y += 2) {
        p.setPen(QPen(QColor(255, 255, 255, int(4 + unit(random) * 10)), 1));
        p.drawLine(QPointF(4, y + 0.5), QPointF(w - 4, y + 0.5));
    }
    p.setPen(QPen(QColor(255, 255, 255, 70), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(roundRect(QRectF(2.5, 2.5, w - 5, h - 5), 18));

    // Glass display.
    const QPainterPath lcd = roundRect(kLcd, 8);
    recess(p, lcd, 1.5);
    QLinearGradient glass(0, kLcd.top(), 0, kLcd.bottom());
    glass.setColorAt(0, QColor(10, 30, 50));
    glass.setColorAt(1, QColor(4, 12, 22));
    p.fillPath(roundRect(kLcd.adjusted(1.5, 1.5, -1.5, -1.5), 7), glass);
    p.save();
    p.setClipPath(lcd);
    // Faint vertical scan lines every 4 pixels, clipped together with the slanted reflection to
    // the display's rounded shape.
    for (qreal x = kLcd.left() + 4; x < kLcd.right(); x += 4) {
        p.setPen(QPen(QColor(96, 196, 255, 9), 1));
        p.drawLine(QPointF(x, kLcd.top()), QPointF(x, kLcd.bottom()));
    }
    QPainterPath reflection;
    reflection.moveTo(kLcd.left(), kLcd.top());
    reflection.lineTo(kLcd.left() + 180, kLcd.top());
    reflection.lineTo(kLcd.left() + 110, kLcd.bottom());
    reflection.lineTo(kLcd.left(), kLcd.bottom());
    p.fillPath(reflection, QColor(255, 255, 255, 10));
    p.restore();
    // Disc well, loop mark, spectrum floor.
    QPainterPath well;
    well.addEllipse(kDisc.adjusted(-2, -2, 2, 2));
    p.fillPath(well, QColor(0, 0, 0, 120));
    p.setPen(QPen(withAlpha(kAccent, 70), 1));
    p.drawEllipse(kDisc.adjusted(-2, -2, 2, 2));
    // A dim loop mark in the same 15-pixel box that loopMark() uses, so the lit picture drawn at
    // kLoopMark covers it exactly.
    p.fillPath(glyph::fitted(glyph::loop(), kLoopMark.adjusted(1, 0, -1, 0)), withAlpha(kAccent, 45));
    // Sixteen floor segments, 4 wide on a 5-pixel pitch, under the bars the player draws at the
    // same spacing.
    for (int i = 0; i < 16; ++i) {
        const QRectF bar(kSpectrum.left() + i * 5, kSpectrum.bottom() - 2, 4, 2);
        p.fillRect(bar, withAlpha(kAccent, 60));
    }
    // Separators between the time area, the text area and the buttons at the right.
    p.setPen(QPen(withAlpha(kAccent, 40), 1));
    p.drawLine(QPointF(176, 60), QPointF(404, 60));
    label(p, QRectF(180, 64, 220, 16), QStringLiteral("播放器"), 12, withAlpha(kAccent, 120), Qt::AlignLeft | Qt::AlignVCenter);
    label(p, QRectF(180, 82, 220, 14), QStringLiteral("MUSIC  PLAYER"), 9, withAlpha(kAccent, 70), Qt::AlignLeft | Qt::AlignVCenter);
    // Normal looks of the open and loop buttons, which draw no picture of their own.
    p.fillPath(glyph::fitted(glyph::openFile(), kOpenIcon.translated(kOpen.topLeft())), QColor(200, 220, 236, 190));
    p.fillPath(glyph::fitted(glyph::loop(), kLoopIcon.translated(kLoop.topLeft())), QColor(200, 220, 236, 190));

    // Equaliser panel.
    recess(p, roundRect(kEqPanel, 7), 1.2);
    p.fillPath(roundRect(kEqPanel.adjusted(1, 1, -1, -1), 6), QColor(0, 0, 0, 50));
    // Middle of the slider travel, 140 + 52 / 2 = 166, shared by the dotted zero line and the 0
    // label.
    const qreal zeroY = kReverb.top() + kReverb.height() / 2;
    // A 3-pixel dark groove centred in the slot and shortened by 3 pixels at each end, with a
    // faint highlight along its right side.
    auto verticalGroove = [&](const QRectF& slot) {
        const QRectF groove(slot.center().x() - 1.5, slot.top() + 3, 3, slot.height() - 6);
        p.fillPath(roundRect(groove, 1.5), QColor(0, 0, 0, 200));
        p.fillRect(QRectF(groove.right(), groove.top() + 1, 0.8, groove.height() - 2), QColor(255, 255, 255, 40));
    };
    verticalGroove(kReverb);
    label(p, QRectF(kReverb.center().x() - 20, 120, 40, 16), QStringLiteral("混响"), 11, kSteelLight);
    label(p, QRectF(kReverb.center().x() - 20, 193, 40, 13), QStringLiteral("0-32"), 9, QColor(150, 158, 170));
    // The loop reads bands[i] for each of the kBandCount slots, so the list needs at least that
    // many entries.
    const QStringList bands{"80", "170", "320", "600", "1K", "3K", "6K", "12K", "14K", "16K"};
    p.setPen(QPen(withAlpha(kAccent, 50), 1, Qt::DotLine));
    // Runs from 4 pixels before the first 15-wide slot to 4 pixels after the last, x 121 to 349.
    p.drawLine(QPointF(bandLeft(0) - 4, zeroY), QPointF(bandLeft(kBandCount - 1) + 19, zeroY));
    for (int i = 0; i < kBandCount; ++i) {
        const QRectF slot(bandLeft(i), kReverb.top(), 15, kReverb.height());
        verticalGroove(slot);
        label(p, QRectF(slot.center().x() - 14, 193, 28, 13), bands[i], 9, QColor(150, 158, 170));
    }
    label(p, QRectF(bandLeft(0), 120, 120, 16), QStringLiteral("均衡器"), 11, kSteelLight, Qt::AlignLeft | Qt::AlignVCenter);
    label(p, QRectF(98, kReverb.top() - 2, 24, 12), QStringLiteral("+12"), 8, QColor(130, 138, 150), Qt::AlignRight | Qt::AlignVCenter);
    label(p, QRectF(98, zeroY - 6, 24, 12), QStringLiteral("0"), 8, QColor(130, 138, 150), Qt::AlignRight | Qt::AlignVCenter);
    label(p, QRectF(98, kReverb.bottom() - 10, 24, 12), QStringLiteral("-12"), 8, QColor(130, 138, 150), Qt::AlignRight | Qt::AlignVCenter);
    // Balance.
    label(p, QRectF(kBalance.left(), 138, kBalance.width(), 16), QStringLiteral("声道平衡"), 11, kSteelLight);
    const QRectF balanceGroove(kBalance.left() + 3, kBalance.center().y() - 1.5, kBalance.width() - 6, 3);
    p.fillPath(roundRect(balanceGroove, 1.5), QColor(0, 0, 0, 200));
    p.fillRect(QRectF(kBalance.center().x() - 0.5, kBalance.top() - 4, 1, 6), withAlpha(kAccent, 110));
    label(p, QRectF(kBalance.left() - 2, 158, 14, 14), QStringLiteral("L"), 10, QColor(150, 158, 170));
    label(p, QRectF(kBalance.right() - 12, 158, 14, 14), QStringLiteral("R"), 10, QColor(150, 158, 170));

    // Plates under the caption-only buttons.
    for (const QRectF& plate : {kReset, kPresets}) {
        const QPainterPath shape = roundRect(plate.adjusted(0.5, 0.5, -0.5, -0.5), 4);
        p.fillPath(shape, vertical(plate.top(), plate.bottom(), QColor(74, 80, 94), QColor(38, 42, 50)));
        p.setPen(QPen(QColor(0, 0, 0, 160), 1));
        p.drawPath(shape);
        p.setPen(QPen(QColor(255, 255, 255, 45), 1));
        p.drawLine(QPointF(plate.left() + 4, plate.top() + 1.5), QPointF(plate.right() - 4, plate.top() + 1.5));
    }

    // Position groove, transport recesses.
    const QRectF positionGroove(kPosition.left() + 2, kPosition.center().y() - 2.5, kPosition.width() - 4, 5);
    p.fillPath(roundRect(positionGroove, 2.5), QColor(0, 0, 0, 210));
    p.setPen(QPen(QColor(255, 255, 255, 35), 1));
    p.drawLine(QPointF(positionGroove.left() + 2, positionGroove.bottom() + 0.5), QPointF(positionGroove.right() - 2, positionGroove.bottom() + 0.5));
    QPainterPath ring;
    ring.addEllipse(kPlayPause.center(), 28, 28);
    recess(p, ring, 1.5);
    QPainterPath stopWell;
    stopWell.addEllipse(kStop.center(), 9, 9);
    recess(p, stopWell, 1);

    // Speaker grille along the bottom right.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 40; ++col) {
            const QPointF c(150 + col * 8.4 + (row % 2) * 4.2, 267 + row * 7.5);
            p.fillPath([&] { QPainterPath d; d.addEllipse(c, 1.9, 1.9); return d; }(), QColor(0, 0, 0, 150));
            p.fillPath([&] { QPainterPath d; d.addEllipse(c + QPointF(0, 0.7), 1.1, 1.1); return d; }(), QColor(255, 255, 255, 18));
        }
    return image;
}

// A round transport button in one of three looks.
void roundButton(QPainter& p, const QRectF& cell, int look, const QPainterPath& shape, qreal glyphSize)
{
    // `look` is 0 for normal, 1 for hovered and 2 for pressed. The face is inset 1.5 pixels so the
    // rim and glow fit inside the cell.
    const QRectF r = cell.adjusted(1.5, 1.5, -1.5, -1.5);
    QPainterPath disc;
    disc.addEllipse(r);
    const bool hot = look == 1, down = look == 2;
    if (hot)
        glow(p, disc, 3, withAlpha(kAccent, 200));
    // The gradient centre sits 30% down normally and 70% down when pressed. This moves the light
    // to the lower half so the face looks pushed in; for the same reason the gloss is skipped and
    // the glyph drops 1 pixel.
    QRadialGradient face(r.center().x(), r.top() + r.height() * (down ? 0.7 : 0.3), r.width() * 0.75);
    face.setColorAt(0, down ? QColor(40, 44, 52) : hot ? QColor(120, 130, 148) : QColor(98, 106, 122));
    face.setColorAt(1, down ? QColor(70, 76, 88) : QColor(28, 31, 37));
    p.fillPath(disc, face);
    if (!down)
        gloss(p, roundRect(r.adjusted(r.width() * 0.15, 1, -r.width() * 0.15, -r.height() * 0.5), r.width() * 0.3), 0.28);
    p.setPen(QPen(hot ? kAccent : QColor(150, 160, 176), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r);
    const QRectF box(r.center().x() - glyphSize / 2, r.center().y() - glyphSize / 2 + (down ? 1 : 0), glyphSize, glyphSize);
    const QPainterPath g = glyph::fitted(shape, box);
    if (hot)
        glow(p, g, 3, withAlpha(kAccent, 220));
    p.fillPath(g, hot ? QColor(255, 255, 255) : down ? QColor(170, 210, 240) : QColor(224, 232, 242));
}

QImage playPause()
{
    QImage image = canvas(100, 150);
    QPainter p(&image);
    prepare(p);
    // Play in the column at x 0 and pause in the column at x 50, one row per look on a 50-pixel
    // pitch.
    for (int look = 0; look < 3; ++look) {
        roundButton(p, QRectF(0, look * 50, 49, 49), look, glyph::play(), 26);
        roundButton(p, QRectF(50, look * 50, 49, 49), look, glyph::pause(), 24);
    }
    return image;
}

QImage stopButton()
{
    QImage image = canvas(77, 73);
    QPainter p(&image);
    prepare(p);
    for (int look = 0; look < 3; ++look)
        roundButton(p, QRectF(61, look * 29, 15, 14.5), look, glyph::stop(), 10);
    return image;
}

QImage closeButton()
{
    QImage image = canvas(15, 55);
    QPainter p(&image);
    prepare(p);
    // One face colour per look (grey, red, dark red), on rows 20 pixels apart.
    const QColor faces[3] = {QColor(80, 86, 98), QColor(220, 60, 50), QColor(150, 30, 26)};
    for (int look = 0; look < 3; ++look) {
        const QRectF r(0.5, look * 20 + 0.5, 13.5, 13.5);
        QPainterPath disc;
        disc.addEllipse(r);
        p.fillPath(disc, vertical(r.top(), r.bottom(), faces[look].lighter(130), faces[look]));
        p.setPen(QPen(QColor(0, 0, 0, 150), 0.8));
        p.drawEllipse(r);
        p.fillPath(glyph::fitted(glyph::cross(), r.adjusted(2.5, 2.5, -2.5, -2.5)), Qt::white);
    }
    return image;
}

QImage volumeButtons()
{
    QImage image = canvas(70, 48);
    QPainter p(&image);
    prepare(p);
    // Plus buttons fill column 0 and minus buttons the column at x 36. Each has three 33 × 15
    // cells on a 16-pixel pitch.
    for (int which = 0; which < 2; ++which)
        for (int look = 0; look < 3; ++look) {
            const QRectF cell(which * 36, look * 16, 33, 15);
            const QPainterPath plate = roundRect(cell.adjusted(0.5, 0.5, -0.5, -0.5), 4);
            const bool hot = look == 1, down = look == 2;
            p.fillPath(plate, vertical(cell.top(), cell.bottom(), down ? QColor(30, 34, 40) : hot ? QColor(96, 110, 132) : QColor(74, 80, 94),
                                       down ? QColor(60, 66, 78) : QColor(34, 38, 46)));
            p.setPen(QPen(hot ? kAccent : QColor(0, 0, 0, 170), 1));
            p.drawPath(plate);
            const QColor ink = hot ? Qt::white : QColor(210, 220, 232);
            p.fillPath(glyph::fitted(glyph::sound(), QRectF(cell.left() + 3, cell.top() + 2, 11, 11)), ink);
            p.fillPath(glyph::fitted(which == 0 ? glyph::plus() : glyph::minus(), QRectF(cell.left() + 17, cell.top() + 2.5, 10, 10)), ink);
        }
    return image;
}

QImage openLoopHighlights()
{
    QImage image = canvas(58, 51);
    QPainter p(&image);
    prepare(p);
    // Only hovered looks (y 0) and pressed looks (y 27) are drawn, since the normal look is the
    // icon already in the skin. Icons sit at kOpenIcon or kLoopIcon inside their cells, the loop
    // one a pixel further right in its 31-wide cell, so a highlight covers the skin's icon.
    auto plate = [&](const QRectF& cell, const QRectF& icon, const QPainterPath& shape, bool down) {
        const QPainterPath body = roundRect(cell.adjusted(0.5, 0.5, -0.5, -0.5), 4);
        p.fillPath(body, down ? QColor(10, 40, 70, 230) : QColor(30, 90, 150, 200));
        p.setPen(QPen(kAccent, 1));
        p.drawPath(body);
        const QPainterPath g = glyph::fitted(shape, icon.translated(cell.topLeft()).translated(0, down ? 1 : 0));
        if (!down)
            glow(p, g, 2.5, withAlpha(kAccent, 220));
        p.fillPath(g, Qt::white);
    };
    plate(QRectF(0, 0, 25, 23), kOpenIcon, glyph::openFile(), false);
    plate(QRectF(0, 27, 25, 23), kOpenIcon, glyph::openFile(), true);
    plate(QRectF(26, 0, 31, 23), kLoopIcon.translated(1, 0), glyph::loop(), false);
    plate(QRectF(26, 27, 31, 23), kLoopIcon.translated(1, 0), glyph::loop(), true);
    return image;
}

// A slider thumb. `round` gives a disc lit from its upper left by a radial gradient; otherwise it
// is a steel bar with an accent line across its middle. Either shape fills the w × h canvas less a
// half-pixel margin.
QImage knob(int w, int h, bool round)
{
    QImage image = canvas(w, h);
    QPainter p(&image);
    prepare(p);
    const QRectF r(0.5, 0.5, w - 1, h - 1);
    QPainterPath shape;
    if (round)
        shape.addEllipse(r);
    else
        shape = roundRect(r, 2.5);
    p.fillPath(shape, round ? QBrush([&] {
        QRadialGradient g(r.center().x() - 2, r.center().y() - 2, r.width() * 0.7);
        g.setColorAt(0, Qt::white);
        g.setColorAt(0.5, QColor(170, 220, 255));
        g.setColorAt(1, QColor(40, 120, 200));
        return g;
    }())
                            : QBrush(metal(r.topLeft(), r.bottomLeft(), kSteelLight, kSteelDark)));
    p.setPen(QPen(QColor(0, 0, 0, 170), 0.8));
    p.drawPath(shape);
    if (!round) {
        p.setPen(QPen(withAlpha(kAccent, 230), 1.2));
        p.drawLine(QPointF(3, h / 2.0), QPointF(w - 3, h / 2.0));
    }
    return image;
}

QImage loopMark()
{
    QImage image = canvas(17, 15);
    QPainter p(&image);
    prepare(p);
    // Same 17 × 15 size and glyph box as the dim mark in the skin at kLoopMark, so drawing this
    // picture there lights that mark in place.
    const QPainterPath g = glyph::fitted(glyph::loop(), QRectF(1, 0, 15, 15));
    glow(p, g, 2, withAlpha(kAccent, 230));
    p.fillPath(g, QColor(220, 244, 255));
    return image;
}

QImage disc()
{
    QImage image = canvas(50, 50);
    QPainter p(&image);
    prepare(p);
    const QPointF c(25, 25);
    QPainterPath outer;
    outer.addEllipse(c, 24.5, 24.5);
    QPainterPath hole;
    hole.addEllipse(c, 3, 3);
    const QPainterPath ring = outer.subtracted(hole);
    // The rainbow sheen of a disc's surface.
    QConicalGradient sheen(c, 30);
    const QColor tones[] = {QColor(220, 226, 236), QColor(150, 200, 255), QColor(250, 250, 255), QColor(255, 190, 220),
                            QColor(200, 210, 224), QColor(170, 255, 220), QColor(250, 250, 255), QColor(255, 230, 160)};
    // Nine stops for eight tones: i = 8 reuses tones[0] at position 1, so the end of the sweep
    // meets its start without a seam.
    for (int i = 0; i <= 8; ++i)
        sheen.setColorAt(i / 8.0, tones[i % 8]);
    p.fillPath(ring, sheen);
    // The label, with a gold stripe so the turning is visible.
    QPainterPath label;
    label.addEllipse(c, 11, 11);
    p.fillPath(label.subtracted(hole), QColor(196, 24, 30));
    QPainterPath stripe;
    stripe.moveTo(c);
    // A 40° wedge of the label from 60° to 100°, closed back to the centre, with the hole cut from
    // it as from the label.
    stripe.arcTo(QRectF(c.x() - 11, c.y() - 11, 22, 22), 60, 40);
    stripe.closeSubpath();
    p.fillPath(stripe.subtracted(hole), QColor(255, 214, 110));
    p.setPen(QPen(QColor(0, 0, 0, 120), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 24.2, 24.2);
    p.drawEllipse(c, 11, 11);
    return image;
}

} // namespace

void drawPlayerPictures(AssetSink& sink)
{
    // Names are relative to the sink's root and must match the ones the preview loads from
    // Media/Systems/.
    const QString dir = QStringLiteral("Media/Systems/");
    sink.savePng(dir + "Player_Skin.png", skin());
    sink.savePng(dir + "Player_PlayPause.png", playPause());
    sink.savePng(dir + "Player_Button2.png", stopButton());
    sink.savePng(dir + "Player_Close.png", closeButton());
    sink.savePng(dir + "Player_volume.png", volumeButtons());
    sink.savePng(dir + "Player_Button.png", openLoopHighlights());
    sink.savePng(dir + "Player_Thumb.png", knob(15, 9, false));
    sink.savePng(dir + "Player_Thumb2.png", knob(14, 14, true));
    sink.savePng(dir + "Player_Loop.png", loopMark());
    sink.savePng(dir + "Player_CD.png", disc());
}
