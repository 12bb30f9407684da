/*
 * Paints four square prize pictures and two wide gold-and-red strips with QPainter and hands each
 * one to the AssetSink. Every painter builds its own canvas with the gfx helpers, draws from the
 * back forward, and returns the image by value, so no state is shared between pictures. The shared
 * look comes from the local helpers (ground shadow, sparkle, stitched seam) and the two gold
 * colours. drawPrizePictures is the only entry point: it builds each image just before saving it.
 */
#include "PrizeArt.h"

#include "AssetSink.h"
#include "Gfx.h"
#include "Glyphs.h"

#include <QtMath>

using namespace gfx;

namespace {

// Side length of each square prize picture; travelBag also uses it as the width of its leather
// band. The two strips set their own sizes.
constexpr int kSize = 300;

// The light and dark ends of every gold metal brush in this file (ribbons, bow, zip pull, rivets,
// clouds, banner lettering frame).
const QColor kGoldLight(255, 228, 140);
const QColor kGoldDark(180, 116, 20);

// A flat ellipse whose height is a seventh of its width (radii width/2 and width/14): width 220
// gives about 220×31. It is blurred with zero offset so it spreads evenly under the object, and
// each picture draws it first so the object covers its centre.
void groundShadow(QPainter& p, qreal centreX, qreal y, qreal width)
{
    QPainterPath ellipse;
    ellipse.addEllipse(QPointF(centreX, y), width / 2, width / 14);
    softShadow(p, ellipse, {0, 0}, 10, QColor(0, 0, 0, 120));
}

// The glow goes down before the pale fill so the bright core sits on top of its own halo.
void sparkle(QPainter& p, QPointF c, qreal size)
{
    const QPainterPath s = star(c, size, size * 0.2, 4, 0);
    glow(p, s, size * 0.6, QColor(255, 220, 120, 220));
    p.fillPath(s, QColor(255, 252, 235));
}

// Returns the outline of a dashed stroke rather than drawing it, so callers can fill a seam with
// any brush. Flat caps keep each dash square-ended and the gaps as wide as the pattern asks.
QPainterPath stitches(const QPainterPath& along)
{
    QPainterPathStroker stroker;
    stroker.setWidth(1.6);
    stroker.setDashPattern({3, 2.5});
    stroker.setCapStyle(Qt::FlatCap);
    return stroker.createStroke(along);
}

// Drawing order matters here: body, then wrapping pattern, then lid, ribbons, bow loops and knot
// last, each layer covering the joins of the one before.
QImage giftBox()
{
    QImage image = canvas(kSize, kSize);
    QPainter p(&image);
    prepare(p);
    groundShadow(p, 150, 266, 220);

    const QRectF body(62, 146, 176, 116);
    QLinearGradient paper(body.left(), 0, body.right(), 0);
    paper.setColorAt(0, QColor(0xf0, 0x3a, 0x30));
    paper.setColorAt(0.6, QColor(0xc8, 0x16, 0x1c));
    paper.setColorAt(1, QColor(0x8a, 0x06, 0x0e));
    const QPainterPath bodyShape = roundRect(body, 4);
    p.fillPath(bodyShape, paper);
    // Dotted wrapping paper.
    p.save();
    // Clipping to the rounded body keeps the dot pattern and the top shading inside its corners.
    p.setClipPath(bodyShape);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 9; ++x) {
            QPainterPath dot;
            // Six rows by nine columns on a 21-pixel grid, with odd rows shifted half a step
            // (10.5). For example, row 1, column 0 lands at (62+8+10.5, 146+10+21) = (80.5, 177).
            // The last columns run past the body's right edge at 238 and are cut by the clip.
            dot.addEllipse(QPointF(body.left() + 8 + x * 21 + (y % 2) * 10.5, body.top() + 10 + y * 21), 3, 3);
            p.fillPath(dot, QColor(255, 255, 255, 40));
        }
    // A 14-pixel dark fade at the top of the body, still inside the clip, reads as the shadow cast
    // by the lid above it.
    p.fillRect(QRectF(body.left(), body.top(), body.width(), 14), vertical(body.top(), body.top() + 14, QColor(0, 0, 0, 90), QColor(0, 0, 0, 0)));
    p.restore();

    const QRectF lid(50, 114, 200, 38);
    QLinearGradient lidFill(lid.left(), 0, lid.right(), 0);
    lidFill.setColorAt(0, QColor(0xff, 0x52, 0x3e));
    lidFill.setColorAt(0.6, QColor(0xd8, 0x1e, 0x22));
    lidFill.setColorAt(1, QColor(0x9a, 0x08, 0x10));
    const QPainterPath lidShape = roundRect(lid, 5);
    softShadow(p, lidShape, {0, 4}, 5, QColor(0, 0, 0, 120));
    p.fillPath(lidShape, lidFill);
    // The gloss covers the lid inset by a few pixels and only its upper 55%.
    gloss(p, roundRect(lid.adjusted(3, 2, -3, -lid.height() * 0.45), 4), 0.35);

    // Ribbons: one down the front, one around the body.
    const QBrush ribbonV = metal(QPointF(134, 0), QPointF(166, 0), kGoldLight, kGoldDark);
    // 32 wide from x=134 to 166, centred on the canvas midline at 150, and running from the lid
    // top to the body bottom.
    p.fillRect(QRectF(134, lid.top(), 32, body.bottom() - lid.top()), ribbonV);
    p.fillRect(QRectF(body.left(), 192, body.width(), 24), metal(QPointF(0, 192), QPointF(0, 216), kGoldLight, kGoldDark));
    // Repaints the vertical ribbon over the crossing so it lies on top of the horizontal one.
    p.fillRect(QRectF(134, 192, 32, 24), ribbonV);

    // Bow: two loops and two tails around a knot.
    auto loop = [&](bool right) {
        // One path serves both loops: for the right loop, translating by 300 and flipping x
        // mirrors the drawing about x=150.
        p.save();
        if (right) {
            p.translate(300, 0);
            p.scale(-1, 1);
        }
        QPainterPath outer;
        outer.moveTo(148, 112);
        outer.cubicTo(120, 60, 70, 56, 78, 90);
        outer.cubicTo(84, 116, 124, 118, 148, 112);
        QPainterPath hole;
        hole.moveTo(140, 108);
        hole.cubicTo(118, 80, 92, 76, 94, 92);
        hole.cubicTo(98, 106, 122, 110, 140, 108);
        softShadow(p, outer, {0, 3}, 4, QColor(0, 0, 0, 110));
        p.fillPath(outer, metal(QPointF(80, 60), QPointF(140, 120), kGoldLight, kGoldDark));
        // The darker inner shape is the opening of the loop.
        p.fillPath(hole, QColor(150, 90, 10, 200));
        QPainterPath tail;
        tail.moveTo(146, 116);
        tail.lineTo(112, 168);
        tail.lineTo(124, 164);
        tail.lineTo(128, 178);
        tail.lineTo(154, 120);
        tail.closeSubpath();
        p.fillPath(tail, metal(QPointF(110, 120), QPointF(150, 170), kGoldLight, kGoldDark));
        p.restore();
    };
    // The knot is drawn after both loops so it hides the point where they meet.
    loop(false);
    loop(true);
    const QRectF knot(136, 100, 28, 24);
    p.fillPath(roundRect(knot, 8), metal(knot.topLeft(), knot.bottomLeft(), kGoldLight, kGoldDark));

    sparkle(p, QPointF(58, 70), 12);
    sparkle(p, QPointF(246, 88), 9);
    sparkle(p, QPointF(262, 196), 7);
    return image;
}

// The cord and the buds are drawn before the player body, so the cord's start at (186, 30)
// disappears behind it.
QImage musicPlayer()
{
    QImage image = canvas(kSize, kSize);
    QPainter p(&image);
    prepare(p);
    groundShadow(p, 150, 276, 170);

    // Earphones trailing from the top.
    QPainterPath cord;
    cord.moveTo(186, 30);
    cord.cubicTo(190, 6, 236, 4, 246, 40);
    cord.cubicTo(252, 62, 258, 70, 262, 86);
    QPainterPath cord2;
    cord2.moveTo(246, 40);
    cord2.cubicTo(240, 70, 232, 96, 236, 126);
    // Each cord is stroked twice, a wider grey pass and then a narrower white pass, which leaves a
    // thin grey outline around a white cable.
    for (const QPainterPath& c : {cord, cord2}) {
        p.setPen(QPen(QColor(150, 156, 166), 4.2, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(c);
        p.setPen(QPen(QColor(250, 250, 252), 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(c);
    }
    for (const QPointF bud : {QPointF(264, 96), QPointF(238, 136)}) {
        QPainterPath b;
        b.addEllipse(bud, 11, 12);
        softShadow(p, b, {0, 2}, 3, QColor(0, 0, 0, 100));
        p.fillPath(b, vertical(bud.y() - 12, bud.y() + 12, Qt::white, QColor(206, 210, 218)));
        QPainterPath mesh;
        mesh.addEllipse(bud + QPointF(0, 2), 6, 5);
        p.fillPath(mesh, QColor(120, 126, 136));
    }

    // The body runs from x=88 to 212 and y=28 to 268, and contains the screen and the whole wheel
    // (centre 150,200, radius 50).
    const QRectF body(88, 28, 124, 240);
    const QPainterPath bodyShape = roundRect(body, 24);
    softShadow(p, bodyShape, {3, 5}, 7, QColor(0, 0, 0, 130));
    QLinearGradient shell(body.left(), 0, body.right(), 0);
    shell.setColorAt(0, QColor(250, 251, 253));
    shell.setColorAt(0.5, QColor(232, 235, 240));
    shell.setColorAt(1, QColor(186, 192, 202));
    p.fillPath(bodyShape, shell);
    p.setPen(QPen(QColor(140, 146, 156), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(bodyShape);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1));
    // Inset 2 with radius 22 (24−2) keeps the inner highlight concentric with the outline.
    p.drawPath(roundRect(body.adjusted(2, 2, -2, -2), 22));

    // Screen with album art and a playing bar.
    const QRectF bezel(102, 44, 96, 84);
    p.fillPath(roundRect(bezel, 7), QColor(30, 32, 38));
    const QRectF screen = bezel.adjusted(4, 4, -4, -4);
    p.fillPath(roundRect(screen, 4), vertical(screen.top(), screen.bottom(), QColor(44, 62, 96), QColor(18, 24, 40)));
    const QRectF art(screen.left() + 6, screen.top() + 8, 36, 36);
    QLinearGradient artFill(art.topLeft(), art.bottomRight());
    artFill.setColorAt(0, QColor(255, 170, 60));
    artFill.setColorAt(1, QColor(220, 40, 120));
    p.fillPath(roundRect(art, 3), artFill);
    QPainterPath note;
    note.addEllipse(QPointF(art.left() + 13, art.top() + 26), 5, 4);
    note.addRect(art.left() + 16.5, art.top() + 8, 2.2, 18);
    note.addRect(art.left() + 16.5, art.top() + 8, 10, 3);
    p.fillPath(note, Qt::white);
    // Three bars beside the art, shrinking in width (36, 28, 20) and alpha (190, 140, 90) as they
    // go down.
    for (int i = 0; i < 3; ++i)
        p.fillRect(QRectF(art.right() + 6, art.top() + 4 + i * 10, 36 - i * 8, 4), QColor(255, 255, 255, 190 - i * 50));
    const QRectF bar(screen.left() + 6, screen.bottom() - 14, screen.width() - 12, 4);
    p.fillPath(roundRect(bar, 2), QColor(255, 255, 255, 60));
    // The filled part of the progress bar is 62% of the track width.
    p.fillPath(roundRect(QRectF(bar.left(), bar.top(), bar.width() * 0.62, bar.height()), 2), QColor(120, 200, 255));
    gloss(p, roundRect(bezel.adjusted(1, 1, -1, -bezel.height() * 0.5), 6), 0.18);

    // Control wheel.
    const QPointF wc(150, 200);
    QPainterPath wheel;
    wheel.addEllipse(wc, 50, 50);
    p.fillPath(wheel, vertical(wc.y() - 50, wc.y() + 50, QColor(252, 252, 254), QColor(214, 218, 226)));
    p.setPen(QPen(QColor(160, 166, 176), 1.2));
    p.drawPath(wheel);
    QPainterPath centre;
    centre.addEllipse(wc, 18, 18);
    softShadow(p, centre, {0, 1}, 2, QColor(0, 0, 0, 60));
    p.fillPath(centre, vertical(wc.y() - 18, wc.y() + 18, QColor(232, 235, 240), QColor(204, 208, 216)));
    p.setPen(QPen(QColor(160, 166, 176), 1));
    p.drawPath(centre);
    const QColor ink(130, 136, 148);
    p.setPen(ink);
    p.setFont(font(10, true));
    p.drawText(QRectF(wc.x() - 30, wc.y() - 46, 60, 14), Qt::AlignCenter, QStringLiteral("MENU"));
    // glyph::fitted places each glyph in a small box: previous on the left of the wheel, next on
    // the right, and play and pause side by side below the centre with a 1-pixel gap.
    p.fillPath(glyph::fitted(glyph::previous(), QRectF(wc.x() - 44, wc.y() - 7, 14, 14)), ink);
    p.fillPath(glyph::fitted(glyph::next(), QRectF(wc.x() + 30, wc.y() - 7, 14, 14)), ink);
    p.fillPath(glyph::fitted(glyph::play(), QRectF(wc.x() - 12, wc.y() + 31, 12, 12)), ink);
    p.fillPath(glyph::fitted(glyph::pause(), QRectF(wc.x() + 1, wc.y() + 31, 12, 12)), ink);

    sparkle(p, QPointF(62, 60), 10);
    sparkle(p, QPointF(56, 214), 7);
    return image;
}

QImage travelBag()
{
    QImage image = canvas(kSize, kSize);
    QPainter p(&image);
    prepare(p);
    groundShadow(p, 150, 262, 250);

    // An arched top (quad control point at y=112) with sides bulging outward, closed along y=254.
    QPainterPath body;
    body.moveTo(50, 142);
    body.quadTo(150, 112, 250, 142);
    body.cubicTo(274, 152, 276, 238, 256, 254);
    body.lineTo(44, 254);
    body.cubicTo(24, 238, 26, 152, 50, 142);
    softShadow(p, body, {2, 5}, 7, QColor(0, 0, 0, 130));
    p.fillPath(body, vertical(120, 254, QColor(0x37, 0x7c, 0xb0), QColor(0x15, 0x3a, 0x5c)));
    p.save();
    // Everything up to the restore (fabric, leather ends, band, seams, sheen) is clipped to the
    // body outline.
    p.setClipPath(body);
    // Woven fabric.
    for (int i = -300; i < 300; i += 5) {
        p.setPen(QPen(QColor(255, 255, 255, 10), 1));
        p.drawLine(QPointF(i, 100), QPointF(i + 200, 300));
    }
    // Leather ends and bottom band.
    const QBrush leather = vertical(120, 254, QColor(0xbe, 0x76, 0x34), QColor(0x70, 0x3a, 0x12));
    QPainterPath leftEnd;
    // These ellipses are centred near the body's side edges, so the clip leaves only their inner
    // halves as rounded leather ends.
    leftEnd.addEllipse(QPointF(26, 200), 44, 80);
    QPainterPath rightEnd;
    rightEnd.addEllipse(QPointF(274, 200), 44, 80);
    p.fillPath(leftEnd, leather);
    p.fillPath(rightEnd, leather);
    p.fillRect(QRectF(0, 234, kSize, 30), leather);
    const QColor thread(255, 236, 200, 200);
    QPainterPath seams;
    // The seam ellipses are 6 smaller than the leather ends, so the stitches run just inside their
    // edge. The line at y=239 sits 5 below the band top at 234.
    seams.addEllipse(QPointF(26, 200), 38, 74);
    seams.addEllipse(QPointF(274, 200), 38, 74);
    seams.moveTo(20, 239);
    seams.lineTo(280, 239);
    p.fillPath(stitches(seams), thread);
    // Highlight along the top.
    QPainterPath sheen;
    sheen.moveTo(60, 150);
    sheen.quadTo(150, 124, 240, 150);
    QPainterPathStroker wide;
    wide.setWidth(16);
    p.fillPath(wide.createStroke(sheen), QColor(255, 255, 255, 30));
    p.restore();

    // Zip along the top with a gold pull.
    QPainterPath zip;
    // Drawn after the restore and therefore unclipped. It follows nearly the same arc as the
    // sheen, inset slightly at the ends.
    zip.moveTo(64, 148);
    zip.quadTo(150, 124, 236, 148);
    p.setPen(QPen(QColor(20, 30, 40), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(zip);
    QPainterPathStroker teeth;
    teeth.setWidth(6);
    teeth.setDashPattern({0.6, 0.9});
    p.fillPath(teeth.createStroke(zip), QColor(200, 206, 214, 200));
    const QRectF pull(198, 136, 10, 20);
    p.fillPath(roundRect(pull, 3), metal(pull.topLeft(), pull.topRight(), kGoldLight, kGoldDark));

    // Front pocket.
    const QRectF pocket(96, 168, 108, 58);
    const QPainterPath pocketShape = roundRect(pocket, 12);
    softShadow(p, pocketShape, {0, 2}, 3, QColor(0, 0, 0, 90));
    p.fillPath(pocketShape, vertical(pocket.top(), pocket.bottom(), QColor(0x2e, 0x6c, 0x9c), QColor(0x18, 0x42, 0x66)));
    p.fillPath(stitches(roundRect(pocket.adjusted(4, 4, -4, -4), 9)), thread);
    // The tag starts above the pocket top (162 vs 168), so it is drawn after the pocket to overlap
    // its edge.
    const QRectF tag(138, 162, 24, 26);
    p.fillPath(roundRect(tag, 4), leather);
    p.fillPath(roundRect(QRectF(143, 176, 14, 8), 2), metal(QPointF(0, 176), QPointF(0, 184), kGoldLight, kGoldDark));

    // Handles with riveted patches.
    QPainterPath handle;
    handle.moveTo(112, 138);
    handle.cubicTo(112, 70, 188, 70, 188, 138);
    QPainterPathStroker strap;
    strap.setWidth(13);
    strap.setCapStyle(Qt::FlatCap);
    // Flat caps end the strap squarely at its anchor points, where the patches drawn next cover
    // it.
    const QPainterPath handleShape = strap.createStroke(handle);
    softShadow(p, handleShape, {0, 3}, 4, QColor(0, 0, 0, 110));
    p.fillPath(handleShape, vertical(80, 140, QColor(0xc8, 0x80, 0x3e), QColor(0x7a, 0x40, 0x16)));
    p.fillPath(stitches(handle), thread);
    // A leather patch at each handle end, each with two rivets 6 to either side of the handle
    // centre.
    for (qreal x : {112.0, 188.0}) {
        const QRectF patch(x - 13, 128, 26, 24);
        p.fillPath(roundRect(patch, 5), vertical(patch.top(), patch.bottom(), QColor(0xbe, 0x76, 0x34), QColor(0x80, 0x44, 0x18)));
        for (qreal rx : {x - 6, x + 6}) {
            QPainterPath rivet;
            rivet.addEllipse(QPointF(rx, 140), 2.6, 2.6);
            p.fillPath(rivet, metal(QPointF(rx - 3, 137), QPointF(rx + 3, 143), kGoldLight, kGoldDark));
        }
    }
    sparkle(p, QPointF(40, 100), 9);
    sparkle(p, QPointF(262, 112), 11);
    return image;
}

QImage usbStick()
{
    QImage image = canvas(kSize, kSize);
    QPainter p(&image);
    prepare(p);
    groundShadow(p, 150, 246, 240);
    // Moves the origin to (158,146), tilts by −28° and enlarges by 1.18. All stick coordinates
    // below are relative to that centre; the ground shadow was drawn before the transform so it
    // stays level.
    p.translate(158, 146);
    p.rotate(-28);
    p.scale(1.18, 1.18);

    // A short lanyard strap through the ring at the back end.
    QPainterPath strap;
    // The strap is drawn before the body so it appears to pass behind it, looping through the ring
    // at x=−89 just left of the body edge at −82.
    strap.moveTo(-92, -3);
    strap.cubicTo(-118, -8, -128, 14, -116, 26);
    strap.cubicTo(-108, 34, -96, 22, -92, 5);
    QPainterPathStroker band;
    band.setWidth(5);
    band.setCapStyle(Qt::RoundCap);
    const QPainterPath strapShape = band.createStroke(strap);
    softShadow(p, strapShape, {0, 2}, 2, QColor(0, 0, 0, 90));
    p.fillPath(strapShape, vertical(-10, 34, QColor(236, 60, 56), QColor(160, 16, 24)));
    p.setPen(QPen(QColor(196, 200, 208), 3.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(-89, 0), 8, 8);

    // Connector shell with its two holes.
    const QRectF shell(48, -19, 52, 38);
    p.fillPath(roundRect(shell, 2), metal(shell.topLeft(), shell.bottomLeft(), QColor(240, 242, 246), QColor(150, 156, 166)));
    p.setPen(QPen(QColor(120, 126, 136), 1));
    p.drawPath(roundRect(shell, 2));
    for (qreal x : {66.0, 84.0})
        p.fillRect(QRectF(x, -10, 9, 7), QColor(40, 44, 52));

    const QRectF body(-82, -28, 134, 56);
    const QPainterPath bodyShape = roundRect(body, 15);
    softShadow(p, bodyShape, {0, 4}, 6, QColor(0, 0, 0, 130));
    p.fillPath(bodyShape, metal(body.topLeft(), body.bottomLeft(), QColor(236, 240, 246), QColor(128, 136, 150)));
    // Coloured grip band and indicator light.
    p.save();
    // The clip keeps the coloured grip band inside the body's rounded left end.
    p.setClipPath(bodyShape);
    p.fillRect(QRectF(-82, -28, 44, 56), vertical(-28, 28, QColor(70, 150, 250), QColor(20, 70, 170)));
    p.restore();
    QPainterPath led;
    led.addEllipse(QPointF(-60, 14), 3.2, 3.2);
    glow(p, led, 5, QColor(90, 200, 255, 230));
    p.fillPath(led, QColor(220, 250, 255));
    p.setPen(QColor(90, 98, 112));
    p.setFont(font(18, true));
    p.drawText(QRectF(-34, -14, 80, 28), Qt::AlignCenter, QStringLiteral("32GB"));
    gloss(p, roundRect(body.adjusted(4, 2, -4, -body.height() * 0.5), 12), 0.45);
    p.setPen(QPen(QColor(110, 118, 130), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(bodyShape);
    // Resets the transform so the sparkles are placed in plain canvas coordinates.
    p.resetTransform();

    sparkle(p, QPointF(232, 70), 12);
    sparkle(p, QPointF(70, 236), 8);
    return image;
}

// A red ribbon with gold lettering for the top of the winner list.
QImage congratulationsBanner()
{
    // The tails go down first so the band, which starts at x=190, covers their inner ends (they
    // reach to 210–230).
    const int w = 1200, h = 200;
    QImage image = canvas(w, h);
    QPainter p(&image);
    prepare(p);
    auto tail = [&](bool right) {
        p.save();
        if (right) {
            // Translating by w and flipping x mirrors the left tail onto the right edge with the
            // same path.
            p.translate(w, 0);
            p.scale(-1, 1);
        }
        QPainterPath t;
        t.moveTo(210, 70);
        t.lineTo(70, 70);
        t.lineTo(118, 112);
        t.lineTo(70, 154);
        t.lineTo(230, 154);
        t.closeSubpath();
        p.fillPath(t, vertical(70, 154, QColor(0xa8, 0x0c, 0x12), QColor(0x64, 0x02, 0x08)));
        p.setPen(QPen(kGoldDark, 2));
        p.drawPath(t);
        p.restore();
    };
    tail(false);
    tail(true);
    const QRectF band(190, 46, w - 380, 108);
    const QPainterPath bandShape = roundRect(band, 6);
    softShadow(p, bandShape, {0, 5}, 8, QColor(0, 0, 0, 130));
    p.fillPath(bandShape, vertical(band.top(), band.bottom(), QColor(0xe4, 0x28, 0x28), QColor(0x96, 0x08, 0x10)));
    // The band minus a copy of itself inset by 5 leaves a 5-pixel gold frame around the red.
    p.fillPath(QPainterPath(bandShape).subtracted(roundRect(band.adjusted(5, 5, -5, -5), 4)),
               metal(band.topLeft(), band.bottomLeft(), kGoldLight, kGoldDark));
    shadowText(p, band, Qt::AlignCenter, QStringLiteral("恭 喜 中 奖"), font(82, true),
               metal(QPointF(0, band.top() + 14), QPointF(0, band.bottom() - 14), QColor(255, 240, 170), QColor(222, 150, 30)),
               QColor(60, 0, 0, 200), 4, {0, 3});
    // One cloud in each top corner, at x=10 and x=w−190, drawn after the band so they sit on top
    // of the tails.
    for (bool right : {false, true}) {
        const QRectF box(right ? w - 190 : 10, 0, 180, 100);
        p.fillPath(auspiciousCloud(box), metal(box.topLeft(), box.bottomLeft(), kGoldLight, kGoldDark));
    }
    sparkle(p, QPointF(300, 30), 14);
    sparkle(p, QPointF(900, 28), 12);
    sparkle(p, QPointF(620, 180), 9);
    return image;
}

// A band of golden clouds for the bottom of the winner list.
QImage cloudBand()
{
    // A thin gold line at y=40 with a row of clouds on it and a jewel at its centre.
    const int w = 1200, h = 120;
    QImage image = canvas(w, h);
    QPainter p(&image);
    prepare(p);
    p.fillRect(QRectF(0, 40, w, 3), metal(QPointF(0, 0), QPointF(w, 0), kGoldLight, kGoldDark));
    for (int i = 0; i < 7; ++i) {
        // Seven 200-wide boxes 185 apart starting at −40; the last spans 1070–1270, so the row
        // runs off both edges. Odd-numbered clouds sit 14 lower to break up the line.
        const QRectF box(-40 + i * 185, 30 + (i % 2) * 14, 200, 84);
        const QPainterPath cloud = auspiciousCloud(box);
        softShadow(p, cloud, {0, 3}, 5, QColor(0, 0, 0, 110));
        p.fillPath(cloud, metal(box.topLeft(), box.bottomLeft(), kGoldLight, kGoldDark));
    }
    const QPainterPath jewel = star(QPointF(w / 2.0, 41), 18, 7, 4, -90);
    p.fillPath(jewel, metal(QPointF(w / 2.0 - 18, 23), QPointF(w / 2.0 + 18, 59), kGoldLight, kGoldDark));
    return image;
}

} // namespace

// Paths are relative to the sink's root; the images are built and saved one at a time in the order
// written.
void drawPrizePictures(AssetSink& sink)
{
    sink.savePng(QStringLiteral("Prize/[默认图片].png"), giftBox());
    sink.savePng(QStringLiteral("Prize/苹果ipod.png"), musicPlayer());
    sink.savePng(QStringLiteral("Prize/行李包.png"), travelBag());
    sink.savePng(QStringLiteral("Prize/优盘.png"), usbStick());
    sink.savePng(QStringLiteral("Media/Custom/恭喜中奖.png"), congratulationsBanner());
    sink.savePng(QStringLiteral("Media/Custom/祥云.png"), cloudBand());
}
