/*
 * Paints the program's system pictures with QPainter and hands each to the AssetSink as a PNG
 * under Media/Systems/. drawSystemPictures is the only entry point; it calls one builder per file,
 * and each builder makes a fresh canvas, paints in a fixed back-to-front order (shadow, fill,
 * glyph or text, then outline) and returns the image. Bar buttons share barIcon so their normal
 * and hover looks match. The tip-dialog tiles share tileIcon, and the two help pages share
 * helpPage and miniScreen. The only state they share is the file-scope colours below.
 */
#include "SystemArt.h"

#include "AssetSink.h"
#include "Gfx.h"
#include "Glyphs.h"

#include <QStringList>

#include <functional>

using namespace gfx;

namespace {

// Top and bottom of the normal bar glyph's vertical gradient.
const QColor kCream(255, 250, 238);
const QColor kCreamDeep(242, 216, 164);
// Colour of the hover halo, used at falling alphas from the cell centre outwards.
const QColor kGlow(255, 206, 110);
// Top and bottom of the help page's header band gradient; kFestiveRed also colours each step's
// title.
const QColor kFestiveRed(0xb8, 0x14, 0x18);
const QColor kDeepRed(0x6a, 0x04, 0x08);

// One look of a bar icon: a cream glyph with a soft shadow; under the mouse it turns
// brighter and sits on a warm glow.
void barIcon(QPainter& p, const QPainterPath& shape, const QRectF& cell, bool hover, qreal glyphSize)
{
    // A glyphSize square centred on the cell: a 32 × 32 cell with glyphSize 23 gives (4.5, 4.5,
    // 23, 23).
    const QRectF box(cell.center().x() - glyphSize / 2, cell.center().y() - glyphSize / 2, glyphSize, glyphSize);
    if (hover) {
        // The radius is half the cell's shorter side and the alpha falls 150 → 60 → 0, so the halo
        // fades out at the cell's edge and the pad spread leaves the corners clear although
        // fillRect covers the whole cell.
        QRadialGradient halo(cell.center(), std::min(cell.width(), cell.height()) * 0.5);
        halo.setColorAt(0, withAlpha(kGlow, 150));
        halo.setColorAt(0.6, withAlpha(kGlow, 60));
        halo.setColorAt(1, withAlpha(kGlow, 0));
        p.fillRect(cell, halo);
        // The hover glyph is fitted one pixel larger on every side, so it reads slightly bigger
        // than the normal look, and its shadow is warm brown rather than black.
        const QPainterPath g = glyph::fitted(shape, box.adjusted(-1, -1, 1, 1));
        softShadow(p, g, {0, 1}, 2.0, QColor(90, 20, 0, 170));
        p.fillPath(g, vertical(box.top(), box.bottom(), Qt::white, QColor(255, 232, 160)));
    } else {
        const QPainterPath g = glyph::fitted(shape, box);
        softShadow(p, g, {0, 1.2}, 2.0, QColor(0, 0, 0, 175));
        p.fillPath(g, vertical(box.top(), box.bottom(), kCream, kCreamDeep));
    }
}

// The seven small bar buttons: normal look in (0,0)-(32,32), hover look from row 33.
QImage smallBarButton(const QPainterPath& shape)
{
    // Two 32-pixel looks stacked with one blank row (y 32) between them, hence the 65-pixel height
    // and the hover cell starting at 33.
    QImage image = canvas(32, 65);
    QPainter p(&image);
    prepare(p);
    barIcon(p, shape, QRectF(0, 0, 32, 32), false, 23);
    barIcon(p, shape, QRectF(0, 33, 32, 32), true, 23);
    return image;
}

// A single-look picture shown at its own size in a 40 × 41 slot.
QImage soundPicture(const QPainterPath& shape)
{
    QImage image = canvas(40, 41);
    QPainter p(&image);
    prepare(p);
    // One normal look only; the cell fills the whole 40 × 41 slot and the glyph is 25 pixels
    // square.
    barIcon(p, shape, QRectF(0, 0, 40, 41), false, 25);
    return image;
}

// A two-look picture whose looks the button stretches from `source` to `shown` pixels,
// of which only `visible` are seen (the bar clips the rest).
QImage stretchedBarButton(const QPainterPath& shape, QSize shown, QRectF visible, QSize source, int hoverTop,
                          qreal glyphSize)
{
    // Normal look at y 0, hover look at hoverTop: for Player.png (source 48 × 40, hoverTop 41) the
    // image is 48 × 81. This painter only copies finished looks, so it gets no prepare call.
    QImage image = canvas(source.width(), hoverTop + source.height());
    QPainter p(&image);
    for (bool hover : {false, true}) {
        // Each look is painted at the size it is shown, with the glyph placed in the `visible`
        // part, then handed to predistort with the `source` size before it is copied in.
        QImage look = canvas(shown.width(), shown.height());
        {
            QPainter lp(&look);
            prepare(lp);
            barIcon(lp, shape, visible, hover, glyphSize);
        }
        p.drawImage(0, hover ? hoverTop : 0, predistort(look, source));
    }
    return image;
}

// A round dark badge carrying a glyph: readable on any scene control it marks.
QImage markerBadge(const QPainterPath& shape, QColor tint)
{
    // A 26-pixel disc at (3, 3); the ring is inset half a pixel so its 1.5-pixel stroke sits on
    // the disc's edge, and the glyph takes the centred 16 × 16 square.
    QImage image = canvas(32, 32);
    QPainter p(&image);
    prepare(p);
    QPainterPath disc;
    disc.addEllipse(QRectF(3, 3, 26, 26));
    softShadow(p, disc, {0, 1}, 2, QColor(0, 0, 0, 150));
    p.fillPath(disc, vertical(3, 29, QColor(40, 40, 48, 225), QColor(10, 10, 14, 235)));
    p.setPen(QPen(withAlpha(tint, 220), 1.5));
    p.drawEllipse(QRectF(3.5, 3.5, 25, 25));
    p.fillPath(glyph::fitted(shape, QRectF(8, 8, 16, 16)), vertical(8, 24, Qt::white, tint));
    return image;
}

QImage missingPhoto()
{
    const int w = 120, h = 90;
    // The canvas colour is covered at once by the full gradient fill below.
    QImage image = canvas(w, h, QColor(246, 246, 248));
    QPainter p(&image);
    prepare(p);
    p.fillRect(image.rect(), vertical(0, h, QColor(250, 250, 252), QColor(226, 228, 234)));
    p.fillPath(glyph::fitted(glyph::picture(), QRectF(26, 12, 60, 60)), QColor(160, 166, 178));
    // Red badge with a cross: the photo file is missing.
    QPainterPath badge;
    // Centred at (84, 60) with radius 15, the badge spans y 45–75, which is why its gradient runs
    // 45 → 75 and the cross box (74, 50, 20, 20) shares its centre.
    badge.addEllipse(QPointF(84, 60), 15, 15);
    softShadow(p, badge, {0, 1.5}, 2.5, QColor(0, 0, 0, 110));
    p.fillPath(badge, vertical(45, 75, QColor(240, 70, 60), QColor(180, 20, 20)));
    p.fillPath(glyph::fitted(glyph::cross(), QRectF(74, 50, 20, 20)), Qt::white);
    p.setPen(QPen(QColor(200, 202, 210), 1));
    // Offsets of half a pixel put the 1-pixel frame on whole pixels, inside the 120 × 90 image.
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    return image;
}

// A glossy rounded tile with a white symbol, for the tip dialog's three choices.
QImage tileIcon(QColor top, QColor bottom, const std::function<void(QPainter&)>& symbol)
{
    QImage image = canvas(64, 64);
    QPainter p(&image);
    prepare(p);
    // A 58-pixel tile at (3, 2) leaves room around it for the shadow, which is offset 2 pixels
    // down.
    const QRectF r(3, 2, 58, 58);
    const QPainterPath tile = roundRect(r, 13);
    softShadow(p, tile, {0, 2}, 3, QColor(0, 0, 0, 120));
    p.fillPath(tile, vertical(r.top(), r.bottom(), top, bottom));
    // The symbol goes before the gloss so the highlight lies over it; the outline is drawn last so
    // nothing covers it.
    symbol(p);
    // Inset 2 pixels and cut to the tile's upper half: 58 × 0.5 = 29 taken off the bottom gives
    // (5, 4)–(59, 31).
    gloss(p, roundRect(r.adjusted(2, 2, -2, -r.height() * 0.5), 11), 0.30);
    p.setPen(QPen(withAlpha(bottom.darker(140), 200), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tile);
    return image;
}

QImage demoDataIcon()
{
    return tileIcon(QColor(0xf2, 0x5a, 0x3c), QColor(0xb0, 0x12, 0x14), [](QPainter& p) {
        // A magic wand conjuring a list.
        for (int i = 0; i < 3; ++i) {
            // Three rows at y 33, 41 and 49 whose bars shorten 18 → 14 → 10 pixels.
            const qreal y = 33 + i * 8;
            p.fillPath(roundRect(QRectF(12, y, 5, 5), 1.5), QColor(255, 255, 255, 230));
            p.fillPath(roundRect(QRectF(20, y + 0.5, 18 - i * 4, 4), 2), QColor(255, 255, 255, 200));
        }
        QPainterPath wand;
        wand.moveTo(34, 48);
        wand.lineTo(50, 22);
        QPainterPathStroker s;
        s.setWidth(4.5);
        s.setCapStyle(Qt::RoundCap);
        // The stroker turns the line from (34, 48) to (50, 22) into a 4.5-wide filled outline with
        // round ends, so it can take a soft shadow and a fill like any shape; the large star then
        // sits on the wand's upper end.
        const QPainterPath stick = s.createStroke(wand);
        softShadow(p, stick, {0, 1}, 2, QColor(0, 0, 0, 120));
        p.fillPath(stick, QColor(60, 30, 20));
        p.fillPath(star(QPointF(50, 20), 9, 3.6, 5), vertical(11, 29, Qt::white, QColor(255, 226, 120)));
        p.fillPath(star(QPointF(40, 12), 3.5, 1.2, 4, 0), Qt::white);
        p.fillPath(star(QPointF(56, 33), 3, 1, 4, 0), Qt::white);
    });
}

QImage textModeIcon()
{
    return tileIcon(QColor(0x3c, 0x9a, 0xf2), QColor(0x10, 0x48, 0xa8), [](QPainter& p) {
        // A faint white panel behind the digits so they stand out on the blue tile.
        p.fillPath(roundRect(QRectF(11, 17, 42, 28), 5), QColor(255, 255, 255, 60));
        shadowText(p, QRectF(3, 14, 58, 34), Qt::AlignCenter, QStringLiteral("123"), font(22, true),
                   Qt::white, QColor(0, 0, 0, 120), 2, {0, 1});
    });
}

QImage photoModeIcon()
{
    return tileIcon(QColor(0x3c, 0xc8, 0x8c), QColor(0x0c, 0x7a, 0x56), [](QPainter& p) {
        const QRectF frame(13, 12, 38, 40);
        p.fillPath(roundRect(frame, 4), Qt::white);
        // The photo is (16.5, 15.5)–(47.5, 48.5); clipping to it cuts the body ellipse, which
        // would reach y 63, off at the photo's bottom edge.
        const QRectF photo = frame.adjusted(3.5, 3.5, -3.5, -3.5);
        p.fillPath(roundRect(photo, 2), vertical(photo.top(), photo.bottom(), QColor(120, 200, 250), QColor(60, 140, 220)));
        p.save();
        p.setClipRect(photo);
        QPainterPath person;
        person.addEllipse(QPointF(32, 27), 6, 6.5);
        person.addEllipse(QPointF(32, 50), 12.5, 13);
        p.fillPath(person, QColor(255, 255, 255, 235));
        p.restore();
    });
}

// A small festive screen with a frame, as the help pages' illustration.
void miniScreen(QPainter& p, const QRectF& r, bool photos)
{
    const QPainterPath screen = roundRect(r, 8);
    softShadow(p, screen, {0, 3}, 5, QColor(0, 0, 0, 110));
    QRadialGradient bg(r.center(), r.width() * 0.7);
    bg.setColorAt(0, QColor(0xd0, 0x20, 0x24));
    bg.setColorAt(1, QColor(0x64, 0x04, 0x08));
    p.fillPath(screen, bg);
    // The frame is inset 34 pixels at the top for the title line (drawn from top + 6, 24 high) and
    // 26 at the bottom for the draw button.
    const QRectF frame = r.adjusted(14, 34, -14, -26);
    p.fillPath(roundRect(frame, 6), QColor(40, 0, 2, 150));
    p.setPen(QPen(QColor(255, 214, 120), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(roundRect(frame, 6));
    shadowText(p, QRectF(r.left(), r.top() + 6, r.width(), 24), Qt::AlignCenter, QStringLiteral("正在抽取一等奖"),
               font(14, true), QColor(255, 236, 170), QColor(0, 0, 0, 150), 2, {0, 1});
    // Numbers form 2 columns × 3 rows and photos 3 × 1; either way six or fewer cells, matching
    // the six entries of `numbers`.
    const int cols = photos ? 3 : 2;
    const int rows = photos ? 1 : 3;
    // Each cell divides the frame less an 8-pixel margin per side; with the help page's 240 × 170
    // screen the frame is 212 × 110, so number cells are 98 × 31.3 and photo cells 65.3 × 94, each
    // shrunk 3 pixels per side.
    const qreal cw = (frame.width() - 16) / cols, ch = (frame.height() - 16) / rows;
    const QStringList numbers{QStringLiteral("086523"), QStringLiteral("401927"), QStringLiteral("275310"),
                              QStringLiteral("913844"), QStringLiteral("560172"), QStringLiteral("338906")};
    for (int i = 0; i < cols * rows; ++i) {
        const QRectF cell(frame.left() + 8 + (i % cols) * cw + 3, frame.top() + 8 + (i / cols) * ch + 3, cw - 6, ch - 6);
        if (photos) {
            p.fillPath(roundRect(cell, 3), Qt::white);
            // The picture leaves 16 pixels at the cell's bottom for the number label drawn 15
            // pixels above its lower edge.
            const QRectF pic = cell.adjusted(3, 3, -3, -16);
            p.fillRect(pic, vertical(pic.top(), pic.bottom(), QColor(150, 205, 245), QColor(80, 150, 220)));
            p.save();
            p.setClipRect(pic);
            QPainterPath person;
            person.addEllipse(QPointF(pic.center().x(), pic.top() + pic.height() * 0.4), pic.width() * 0.17, pic.width() * 0.19);
            // The body ellipse is centred below the picture and clipped, so only its shoulders
            // show under the head.
            person.addEllipse(QPointF(pic.center().x(), pic.bottom() + pic.height() * 0.1), pic.width() * 0.36, pic.height() * 0.42);
            p.fillPath(person, QColor(255, 255, 255, 230));
            p.restore();
            p.setPen(QColor(120, 20, 20));
            p.setFont(font(11, true));
            p.drawText(QRectF(cell.left(), cell.bottom() - 15, cell.width(), 14), Qt::AlignCenter, numbers[i]);
        } else {
            p.fillRect(cell, QColor(0, 0, 0, 40));
            shadowText(p, cell, Qt::AlignCenter, numbers[i], font(16, true), Qt::white, QColor(0, 0, 0, 160), 2, {0, 1});
        }
    }
    // The draw button at the bottom right.
    const QRectF button(r.right() - 70, r.bottom() - 22, 52, 17);
    // A corner radius of 8.5, half the 17-pixel height, makes both ends fully round.
    p.fillPath(roundRect(button, 8.5), vertical(button.top(), button.bottom(), QColor(0xf0, 0x50, 0x30), QColor(0xa0, 0x10, 0x0c)));
    p.setPen(QPen(QColor(255, 214, 120), 1));
    p.drawPath(roundRect(button, 8.5));
    p.setPen(Qt::white);
    p.setFont(font(11, true));
    p.drawText(button, Qt::AlignCenter, QStringLiteral("开始"));
}

// One numbered step of a help page: a title line and a word-wrapped body.
struct HelpStep
{
    QString title;
    QString text;
};

QImage helpPage(const QString& title, const QList<HelpStep>& steps, const QString& tip, bool photos)
{
    const int w = 900, h = 620;
    QImage image = canvas(w, h);
    QPainter p(&image);
    prepare(p);
    p.fillRect(image.rect(), vertical(0, h, QColor(255, 251, 242), QColor(244, 232, 208)));
    // Header band.
    const QRectF header(0, 0, w, 74);
    // Header band 74 pixels high, followed by a 3-pixel gold rule at y 74.
    p.fillRect(header, vertical(0, 74, kFestiveRed, kDeepRed));
    for (int i = 0; i < 5; ++i)
        p.fillPath(auspiciousCloud(QRectF(w - 330 + i * 52, 18 + (i % 2) * 16, 60, 36)), QColor(255, 255, 255, 18));
    p.fillRect(QRectF(0, 74, w, 3), metal(QPointF(0, 0), QPointF(w, 0), QColor(255, 226, 142), QColor(174, 116, 22)));
    shadowText(p, QRectF(30, 0, w - 120, 74), Qt::AlignVCenter | Qt::AlignLeft, title, font(30, true),
               vertical(18, 56, Qt::white, QColor(255, 226, 150)), QColor(0, 0, 0, 160), 3, {0, 2});

    // Only the left, top and width are used; its zero height is never read.
    const QRectF textColumn(88, 104, 500, 0);
    qreal y = textColumn.top();
    // Each step takes 90 pixels: with five steps the last starts at y 464 and its 60-pixel body
    // ends at 556, just above the tip band at 562.
    for (int i = 0; i < steps.size(); ++i) {
        // Numbered medallion.
        QPainterPath medal;
        medal.addEllipse(QPointF(50, y + 16), 17, 17);
        softShadow(p, medal, {0, 1.5}, 2.5, QColor(0, 0, 0, 90));
        p.fillPath(medal, vertical(y, y + 33, QColor(0xe8, 0x40, 0x28), QColor(0x9c, 0x0c, 0x0c)));
        p.setPen(QPen(QColor(255, 214, 120), 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(medal);
        p.setPen(Qt::white);
        p.setFont(font(18, true));
        // The 34-pixel square at (33, y − 1) is centred on the medallion's centre (50, y + 16).
        p.drawText(QRectF(33, y - 1, 34, 34), Qt::AlignCenter, QString::number(i + 1));

        p.setPen(kFestiveRed);
        p.setFont(font(20, true));
        p.drawText(QRectF(textColumn.left(), y, textColumn.width(), 30), Qt::AlignLeft | Qt::AlignVCenter, steps[i].title);
        p.setPen(QColor(70, 52, 40));
        p.setFont(font(16));
        const QRectF body(textColumn.left(), y + 32, textColumn.width(), 60);
        p.drawText(body, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, steps[i].text);
        y += 90;
    }
    // The illustration sits at x 636–876, right of the text column, which ends at x 588.
    miniScreen(p, QRectF(w - 264, 126, 240, 170), photos);
    // Space bar drawing: the one key of the draw.
    const QRectF key(w - 240, 340, 192, 44);
    softShadow(p, roundRect(key, 8), {0, 3}, 3, QColor(0, 0, 0, 90));
    p.fillPath(roundRect(key, 8), vertical(key.top(), key.bottom(), Qt::white, QColor(220, 222, 228)));
    p.setPen(QPen(QColor(170, 172, 180), 1.2));
    p.drawPath(roundRect(key, 8));
    p.setPen(QColor(80, 80, 90));
    p.setFont(font(16, true));
    p.drawText(key, Qt::AlignCenter, QStringLiteral("空格键  开始 / 停止"));

    // The tip band is only drawn when a tip is given; otherwise the page ends after the steps.
    if (!tip.isEmpty()) {
        const QRectF band(24, h - 58, w - 48, 40);
        p.fillPath(roundRect(band, 8), QColor(255, 236, 190));
        p.setPen(QPen(QColor(222, 176, 90), 1));
        p.drawPath(roundRect(band, 8));
        p.setPen(QColor(140, 60, 10));
        p.setFont(font(16));
        p.drawText(band.adjusted(16, 0, -16, 0), Qt::AlignVCenter | Qt::AlignLeft, tip);
    }
    p.setPen(QPen(QColor(170, 110, 40), 2));
    p.setBrush(Qt::NoBrush);
    // The 2-pixel border is drawn last and 1 pixel in so it lies wholly inside the image.
    p.drawRect(QRectF(1, 1, w - 2, h - 2));
    return image;
}

QImage textModeHelp()
{
    // Five steps and a tip; false makes miniScreen show a grid of numbers.
    return helpPage(QStringLiteral("文字(号码)抽奖说明"),
                    {{QStringLiteral("准备名单"),
                      QStringLiteral("任务菜单 →「抽奖名单管理」：导入 Excel、Access 或文本名单，也可以自动生成号码。")},
                     {QStringLiteral("设置奖项"),
                      QStringLiteral("「系统选项设置」的奖项页面：填写奖项名称、奖品、名额和每次抽取人数。")},
                     {QStringLiteral("选择模式"),
                      QStringLiteral("「抽奖模式」选择「文字(号码)抽奖模式」，并可调整字体、颜色和滚动速度。")},
                     {QStringLiteral("开始抽奖"),
                      QStringLiteral("任务菜单 →「打开当前抽奖任务」，按空格键开始滚动，再按空格键停止。")},
                     {QStringLiteral("查看结果"),
                      QStringLiteral("中奖名单自动保存，可以在「中奖名单管理」中查看、导出和打印。")}},
                    QStringLiteral("小提示：在「系统选项设置」中可以更换背景图片、外观主题和抽奖音乐。"), false);
}

QImage photoModeHelp()
{
    // The same layout as the text-mode page; true makes miniScreen show photo cells.
    return helpPage(QStringLiteral("图片(照片)抽奖说明"),
                    {{QStringLiteral("准备照片"),
                      QStringLiteral("每人一张照片，建议大小 480×360 像素，照片文件以号码或姓名命名。")},
                     {QStringLiteral("添加照片"),
                      QStringLiteral("任务菜单 →「抽奖名单管理」：为名单添加图片，照片保存在程序的 Photo 文件夹中。")},
                     {QStringLiteral("设置奖项"),
                      QStringLiteral("「系统选项设置」的奖项页面：填写奖项名称、奖品、名额和每次抽取人数。")},
                     {QStringLiteral("选择模式"),
                      QStringLiteral("「抽奖模式」选择「图片(照片)抽奖模式」，可以选择是否在照片上显示号码。")},
                     {QStringLiteral("开始抽奖"),
                      QStringLiteral("按空格键开始滚动照片，再按空格键停止，画面上停留的照片就是中奖者。")}},
                    QStringLiteral("小提示：将图片转换为“BMP格式”可以提高图片滚动速度。"), true);
}

// The splash picture: a red medallion above a light band that leaves room for the
// version label the splash window writes at its lower right.
QImage splash()
{
    const int s = 510;
    QImage image = canvas(s, s);
    QPainter p(&image);
    prepare(p);
    p.fillRect(image.rect(), vertical(0, s, QColor(255, 252, 244), QColor(246, 232, 204)));
    const QRectF top(0, 0, s, 400);
    QRadialGradient red(s / 2.0, 170, 330);
    red.setColorAt(0, QColor(0xd8, 0x22, 0x26));
    red.setColorAt(1, QColor(0x5c, 0x02, 0x06));
    // The red top reaches y 370 at both sides, and its lower edge is a quadratic curve through
    // control point (255, 430), which dips to y 400 mid-way (0.25·370 + 0.5·430 + 0.25·370).
    QPainterPath upper;
    upper.moveTo(0, 0);
    upper.lineTo(s, 0);
    upper.lineTo(s, 370);
    upper.quadTo(s / 2.0, 430, 0, 370);
    upper.closeSubpath();
    p.fillPath(upper, red);
    for (int i = 0; i < 7; ++i)
        p.fillPath(auspiciousCloud(QRectF(-30 + i * 80, 300 + (i % 2) * 22, 110, 62)), QColor(255, 255, 255, 16));
    QPainterPathStroker edge;
    edge.setWidth(5);
    QPainterPath lip;
    // The same curve as the red area's lower edge, traced left to right and stroked 5 wide, so the
    // gold rim covers the seam.
    lip.moveTo(0, 370);
    lip.quadTo(s / 2.0, 430, s, 370);
    p.fillPath(edge.createStroke(lip), metal(QPointF(0, 360), QPointF(0, 410), QColor(255, 228, 150), QColor(170, 110, 20)));
    // Medallion with the character for luck.
    QPainterPath medal;
    medal.addEllipse(QPointF(s / 2.0, 150), 96, 96);
    // The glow is painted before the medallion so it shows only around it.
    glow(p, medal, 24, QColor(255, 200, 90, 150));
    p.fillPath(medal, metal(QPointF(s / 2.0 - 96, 54), QPointF(s / 2.0 + 96, 246), QColor(255, 226, 140), QColor(176, 112, 20)));
    // Inner red radius 82 inside the gold radius 96 leaves a 14-pixel gold ring.
    QPainterPath inner;
    inner.addEllipse(QPointF(s / 2.0, 150), 82, 82);
    p.fillPath(inner, vertical(68, 232, QColor(0xcc, 0x1a, 0x1e), QColor(0x80, 0x06, 0x0a)));
    shadowText(p, QRectF(0, 70, s, 160), Qt::AlignCenter, QStringLiteral("福"), font(112, true),
               metal(QPointF(0, 90), QPointF(0, 220), QColor(255, 230, 150), QColor(200, 130, 30)), QColor(0, 0, 0, 150), 4, {0, 3});
    // Placed from y 258, below the medallion's lower edge at 246.
    shadowText(p, QRectF(0, 258, s, 60), Qt::AlignCenter, QStringLiteral("朔岚全能抽奖软件"), font(40, true),
               vertical(262, 310, Qt::white, QColor(255, 224, 140)), QColor(0, 0, 0, 170), 4, {0, 3});
    p.setPen(QColor(120, 70, 30));
    p.setFont(font(17));
    // Drawn at the lower left (x 34–314), keeping the band's right side clear.
    p.drawText(QRectF(34, 420, 280, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("公平 · 公正 · 精彩"));
    p.setPen(QPen(QColor(170, 110, 20), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, s - 2, s - 2));
    return image;
}

} // namespace

void drawSystemPictures(AssetSink& sink)
{
    const QString dir = QStringLiteral("Media/Systems/");
    // The seven small bar buttons share the 32 × 65 normal-over-hover layout.
    sink.savePng(dir + "Undo.png", smallBarButton(glyph::undo()));
    sink.savePng(dir + "Print.png", smallBarButton(glyph::print()));
    sink.savePng(dir + "AddItem.png", smallBarButton(glyph::addPrize()));
    sink.savePng(dir + "Invalid.png", smallBarButton(glyph::invalidate()));
    sink.savePng(dir + "Prev.png", smallBarButton(glyph::previous()));
    sink.savePng(dir + "Choice.png", smallBarButton(glyph::choose()));
    sink.savePng(dir + "Next.png", smallBarButton(glyph::next()));
    // Sound and muted are single-look pictures in the same 40 × 41 slot.
    sink.savePng(dir + "Sound.png", soundPicture(glyph::sound()));
    sink.savePng(dir + "muted.png", soundPicture(glyph::muted()));
    // The sound button is 40 × 50 over a 47 × 40 area, clipped by the 41-pixel bar; the
    // window button is 72 × 24 over a 48 × 24 area, of which the bar's edge leaves 40.
    sink.savePng(dir + "Player.png", stretchedBarButton(glyph::mixer(), {40, 50}, QRectF(0, 0, 40, 41), {48, 40}, 41, 26));
    sink.savePng(dir + "window.png", stretchedBarButton(glyph::window(), {72, 24}, QRectF(0, 0, 40, 24), {48, 24}, 25, 20));
    // Dark badges whose tint colours the ring and the glyph's lower end.
    sink.savePng(dir + "lock.png", markerBadge(glyph::padlock(), QColor(255, 210, 110)));
    sink.savePng(dir + "Hide.png", markerBadge(glyph::hidden(), QColor(150, 210, 255)));
    sink.savePng(dir + "Error.png", missingPhoto());
    // The tip dialog's three choice tiles.
    sink.savePng(dir + "Icon1.png", demoDataIcon());
    sink.savePng(dir + "Icon2.png", textModeIcon());
    sink.savePng(dir + "Icon3.png", photoModeIcon());
    sink.savePng(dir + "Help_TextMode.png", textModeHelp());
    sink.savePng(dir + "Help_PictureMode.png", photoModeHelp());
    // The splash picture is 510 pixels square.
    sink.savePng(dir + "Logo.png", splash());
}
