/*
 * Reads the generated pictures back from the asset folder and composes review images from them. It
 * makes one contact sheet per group of files, mock-ups of the main drawing screen at several
 * sizes, skins and backgrounds, and the player window assembled from its parts. Every picture is
 * loaded by its path under the asset root when it is drawn, so the assets must already exist, and
 * a missing file gives a null image. Results go through a second sink rooted at the preview
 * folder, and that sink's errors are passed on to the caller's sink.
 */
#include "Preview.h"

#include "AssetSink.h"
#include "Gfx.h"

#include <QDirIterator>
#include <QFileInfo>

using namespace gfx;

namespace {

qreal points(qreal pt) { return pt * 96.0 / 72.0; }

QImage load(const QString& root, const QString& relative)
{
    // Every picture is brought to premultiplied ARGB; a file that cannot be read stays a null
    // image.
    return QImage(root + QLatin1Char('/') + relative).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void checkerboard(QPainter& p, const QRectF& r)
{
    p.save();
    p.setClipRect(r);
    // 8-pixel squares alternate by the parity of (x + y) / 8, and the clip trims the last row and
    // column at the edge of `r`.
    for (int y = 0; y < r.height(); y += 8)
        for (int x = 0; x < r.width(); x += 8)
            p.fillRect(QRectF(r.left() + x, r.top() + y, 8, 8), ((x + y) / 8) % 2 ? QColor(70, 70, 76) : QColor(96, 96, 104));
    p.restore();
}

QImage contactSheet(const QString& root, const QStringList& files)
{
    const int cellW = 240, cellH = 200, cols = 6;
    // Ceiling division, so 13 files in 6 columns need 3 rows. An empty list still gets one row,
    // which keeps the canvas from being zero-sized.
    const int rows = int(files.size() + cols - 1) / cols;
    QImage sheet = canvas(cols * cellW, std::max(1, rows) * cellH, QColor(40, 40, 44));
    QPainter p(&sheet);
    prepare(p);
    for (int i = 0; i < files.size(); ++i) {
        const QImage image = load(root, files[i]);
        const QRectF cell((i % cols) * cellW + 6, (i / cols) * cellH + 6, cellW - 12, cellH - 12);
        // The lower 34 pixels of each cell hold two text lines: the file name, then the size and
        // folder.
        const QRectF area(cell.left(), cell.top(), cell.width(), cell.height() - 34);
        checkerboard(p, area);
        if (!image.isNull()) {
            // Fits the whole picture into the area but never enlarges it more than 3 times. A 32 ×
            // 32 icon in the 228 × 154 area gets min(7.1, 4.8, 3) = 3 and shows at 96 × 96.
            const qreal scale = std::min({area.width() / image.width(), area.height() / image.height(), 3.0});
            const QSizeF size(image.width() * scale, image.height() * scale);
            p.drawImage(QRectF(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2, size.width(), size.height()), image);
        }
        p.setPen(QColor(230, 230, 236));
        p.setFont(font(12));
        p.drawText(QRectF(cell.left(), area.bottom() + 2, cell.width(), 16), Qt::AlignLeft | Qt::AlignVCenter,
                   QFileInfo(files[i]).fileName());
        p.setPen(QColor(160, 160, 170));
        p.drawText(QRectF(cell.left(), area.bottom() + 17, cell.width(), 15), Qt::AlignLeft | Qt::AlignVCenter,
                   image.isNull() ? QStringLiteral("(unreadable)")
                                  : QStringLiteral("%1 × %2  %3").arg(image.width()).arg(image.height()).arg(QFileInfo(files[i]).path()));
    }
    return sheet;
}

// A picture control's button drawn from one region of its picture, stretched.
void drawRegion(QPainter& p, const QImage& picture, const QRect& source, const QRectF& target)
{
    // `source` selects one cell of a sprite sheet, and drawImage scales it to `target`, which may
    // differ in size and shape.
    p.drawImage(target, picture, source);
}

void caption(QPainter& p, const QRectF& r, const QString& text, qreal pt, QColor color, bool bold, int flags = Qt::AlignCenter)
{
    // Sizes are given in points and converted. Every caption gets the same soft shadow, 1 pixel
    // down and right.
    shadowText(p, r, flags, text, font(points(pt), bold), color, QColor(0, 0, 0, 130), 2, {1, 1});
}

// One mock-up: the output size, a skin folder name under Skins/, a background file under Media/,
// and whether the task menu is shown open.
struct Mockup
{
    QSize size;
    QString skin;
    QString background;
    bool menuOpen = false;
};

QImage scene(const QString& root, const Mockup& m)
{
    const int W = m.size.width(), H = m.size.height();
    const QString skin = QStringLiteral("Skins/%1/").arg(m.skin);
    QImage image = canvas(W, H, QColor(128, 0, 0));
    QPainter p(&image);
    prepare(p);
    p.drawImage(QRect(0, 0, W, H), load(root, QStringLiteral("Media/") + m.background));

    // A scene without template: the two default title labels.
    caption(p, QRectF(0, 40, W, 60), QStringLiteral("2025 年度盛典 · 幸运大抽奖"), 35, Qt::white, true);
    caption(p, QRectF(0, 101, W, 50), QStringLiteral("抽 奖 仪 式"), 30, QColor(255, 255, 0), true);

    // The form is five sixths of the width, centred, and runs from y 150 down to 60 pixels above
    // the bottom. At 1280 × 720 that gives 1066 × 510 at x 107.
    const int fw = W * 5 / 6, fh = H - 210, fl = (W - fw) / 2, ft = 150;
    p.drawImage(QRect(fl, ft, fw, fh), load(root, skin + "form.png"));
    caption(p, QRectF(fl + 60, 160, fw - 120, 52), QStringLiteral("正在抽取一等奖"), 20, Qt::white, true);
    p.drawImage(QRect(fl + fw - fw / 25 - 20, 168, 30, 30), load(root, skin + "CloseButton1.png"));
    const QImage prize = load(root, QStringLiteral("Prize/苹果ipod.png"));
    p.drawImage(QRect(fl + 30, 270, 210, 210), prize);
    caption(p, QRectF(fl + 30, 481, 210, 120), QStringLiteral("奖品：苹果ipod"), 18, Qt::white, true, Qt::AlignHCenter | Qt::AlignTop);
    const QRect display(QPoint(fl + 250, 225), QPoint(fl + fw - 20, ft + fh - 85));
    const QStringList numbers{"086523", "401927", "275310", "913844", "560172", "338906", "127745", "650038", "492261", "805517"};
    // One column per 250 pixels of display width, at least two, always in two rows. At 1280 wide
    // the display spans 797 pixels, giving 3 columns and 6 numbers; at 1920 it spans 1331, giving
    // 5 columns and all 10.
    const int cols = std::max(2, display.width() / 250), rows = 2;
    const qreal cw = display.width() / qreal(cols), ch = display.height() / qreal(rows);
    for (int i = 0; i < cols * rows; ++i) {
        const QRectF cell(display.left() + (i % cols) * cw + 1, display.top() + (i / cols) * ch + 1, cw - 2, ch - 2);
        p.fillRect(cell, QColor(0, 0, 0, 26));
        caption(p, cell, numbers[i], 40, Qt::white, false);
    }
    caption(p, QRectF(fl + 30, display.bottom() + 25, 630, 25), QStringLiteral("一等奖中奖名额1名 已抽取0名 还剩1名"), 14, Qt::white, true,
            Qt::AlignLeft | Qt::AlignVCenter);
    const QRectF drawButton(fl + fw - 190, ft + fh - 75, 145, 46);
    p.drawImage(drawButton, load(root, skin + "Button1.png"));
    caption(p, drawButton, QStringLiteral("开始"), 18, Qt::white, false);

    // Bottom bar.
    const int BH = 41, BW = W, barTop = H - BH;
    // Coordinates are relative to the bar's top from here; resetTransform() below returns to
    // window coordinates for the menu.
    p.translate(0, barTop);
    p.drawImage(QRect(0, 0, BW, BH), load(root, skin + "Mainbar.png"));
    const QRectF menuButton(5, (BH - 38) / 2 + 1, 145, 38);
    p.drawImage(menuButton, load(root, skin + (m.menuOpen ? "Menubutton2.png" : "Menubutton1.png")));
    caption(p, menuButton, QStringLiteral("任务菜单"), 14, Qt::white, true);
    const char* small[] = {"Undo.png", "Print.png", "AddItem.png", "Invalid.png", "Prev.png", "Choice.png", "Next.png"};
    const int lefts[] = {170, 210, 250, 290, 340, 380, 420};
    for (int i = 0; i < 7; ++i)
        drawRegion(p, load(root, QStringLiteral("Media/Systems/") + small[i]), i == 1 ? QRect(0, 33, 32, 31) : QRect(0, 0, 32, 32),
                   QRectF(lefts[i], 5, 32, 32));
    p.fillRect(QRectF(470, 5, 170, 33), QColor(0, 0, 0, 31));
    caption(p, QRectF(476, 5, 164, 33), QStringLiteral("按空格键开始抽奖"), 9, QColor(255, 255, 255, 204), false, Qt::AlignLeft | Qt::AlignVCenter);
    const QRectF barDraw(650, 5, 65, 30);
    p.drawImage(barDraw, load(root, skin + "Button4.png"));
    caption(p, barDraw, QStringLiteral("开始"), 9, Qt::white, false);
    const QRectF volume(BW - 280, 0, 60, BH);
    p.drawImage(volume, load(root, skin + "TrackBar.png"));
    const QImage thumb = load(root, skin + "TrackThumb.png");
    // The volume thumb is placed at 80% of the track's free width.
    p.drawImage(QPointF(volume.left() + (60 - thumb.width()) * 0.8, (BH - thumb.height()) / 2.0), thumb);
    const QImage sound = load(root, QStringLiteral("Media/Systems/Sound.png"));
    p.drawImage(QPointF(BW - 210 + (40 - sound.width()) / 2.0, (BH - sound.height()) / 2.0), sound);
    p.save();
    // The player and window pictures are stretched to targets reaching past the bar: one is 50
    // tall, the other 72 wide starting 40 before the right edge. The clip keeps both within the
    // bar.
    p.setClipRect(QRect(0, 0, BW, BH));
    drawRegion(p, load(root, QStringLiteral("Media/Systems/Player.png")), QRect(0, 0, 47, 40), QRectF(BW - 170, 0, 40, 50));
    drawRegion(p, load(root, QStringLiteral("Media/Systems/window.png")), QRect(0, 0, 48, 24), QRectF(BW - 40, 6, 72, BH - 17));
    p.restore();
    p.resetTransform();

    if (m.menuOpen) {
        const QString items[] = {"打开当前抽奖任务", "重新开始抽奖任务", "补抽中奖名额...", "显示中奖名单", "-", "系统选项设置", "抽奖名单管理",
                                 "中奖名单管理", "-", "帮助和支持", "锁定屏幕", "退出系统"};
        const QRectF menu(5, barTop - 390 + 3, 265, 390);
        p.drawImage(menu, load(root, skin + "Menu.png"));
        // The side caption runs downwards and ends at its bottom edge.
        p.save();
        // After this translation and the 90° rotation, x runs down the menu and y runs leftwards.
        // The 32-tall caption box therefore fills the strip from left + 2 to left + 34, and its
        // right-aligned text ends 16 pixels above the menu's bottom.
        p.translate(menu.left() + 2 + 32, menu.top());
        p.rotate(90);
        caption(p, QRectF(0, 0, 390 - 16, 32), QStringLiteral("幸运抽奖 · 任务菜单"), 16, QColor(255, 255, 255, 217), true,
                Qt::AlignRight | Qt::AlignVCenter);
        p.restore();
        // Items are 34 tall and separators 10, so ten items and two separators fill 360 pixels,
        // starting 15 below the menu's top.
        qreal y = menu.top() + 15;
        const QImage hot = load(root, skin + "Menubar.png");
        for (int i = 0; i < 12; ++i) {
            const bool separator = items[i] == QLatin1String("-");
            const qreal h = separator ? 10 : 34;
            const QRectF item(menu.left() + 33, y, 265 - 44, h);
            if (separator) {
                p.setPen(QPen(Qt::white, 1));
                p.drawLine(QPointF(item.left() + 1, item.top() + 5), QPointF(item.right() - 10, item.top() + 5));
            } else {
                // The sixth entry is drawn as hovered: white text over the highlight bar.
                const bool mouseInside = i == 5;
                if (mouseInside)
                    p.drawImage(item, hot);
                p.setPen(mouseInside ? Qt::white : Qt::black);
                p.setFont(font(points(14), true));
                p.drawText(item.adjusted(20, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, items[i]);
            }
            y += h;
        }
    }
    return image;
}

// The player window: skin with every control at its place, as while playing.
QImage player(const QString& root)
{
    const QString dir = QStringLiteral("Media/Systems/");
    const QImage skin = load(root, dir + "Player_Skin.png");
    // A 20-pixel margin on every side shows the window's outline against a dark red backdrop.
    QImage image = canvas(skin.width() + 40, skin.height() + 40, QColor(150, 20, 24));
    QPainter p(&image);
    prepare(p);
    p.translate(20, 20);
    // The window's shape: fuchsia turns transparent.
    QImage shaped = skin;
    // Pixels whose colour bits match the skin's fuchsia become fully transparent, whatever their
    // alpha, as the window does with that colour.
    for (int y = 0; y < shaped.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(shaped.scanLine(y));
        for (int x = 0; x < shaped.width(); ++x)
            if ((line[x] & 0xffffff) == 0xff00ff)
                line[x] = 0;
    }
    p.drawImage(0, 0, shaped);
    // Rotates the disc 40° about its own centre: its middle (25, 25) is moved to (145, 53), the
    // centre of the disc well in skin coordinates.
    QTransform t;
    t.translate(145, 53);
    t.rotate(40);
    t.translate(-25, -25);
    p.setTransform(t, true);
    p.drawImage(0, 0, load(root, dir + "Player_CD.png"));
    // Replaces the combined transform with the plain 20-pixel margin again.
    p.setTransform(QTransform::fromTranslate(20, 20));
    p.drawImage(QPointF(92, 44), load(root, dir + "Player_Loop.png"));
    p.setPen(Qt::white);
    p.setFont(font(points(12)));
    p.drawText(QRectF(40, 22, 120, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("01:23"));
    p.setFont(font(points(10)));
    p.setPen(QColor(255, 255, 255, 153));
    p.drawText(QRectF(28, 40, 60, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("03:45"));
    p.setFont(font(points(9)));
    p.setPen(Qt::gray);
    p.drawText(QRectF(178, 22, 290, 15), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("MPEG 1 Layer 3, 44100 Hz, 立体声"));
    p.setPen(QColor(134, 194, 255));
    p.drawText(QRectF(178, 38, 294, 15), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("正在播放 背景音乐1.mp3"));
    for (int i = 0; i < 16; ++i) {
        // Bar heights from 3 to 19 follow (i · 37) mod 17, so i = 1 gives 6. The bars stand on y
        // 82, the spectrum floor drawn in the skin.
        const qreal h = 3 + (i * 37 % 17);
        p.fillRect(QRectF(28 + i * 5, 82 - h, 4, h), QColor(96, 196, 255, 200));
    }
    const QImage thumb = load(root, dir + "Player_Thumb.png");
    const int gains[10] = {4, 2, 0, -3, -6, -6, -3, 0, 3, 5};
    // The reverb thumb shows the value 10 on its 0 to 32 scale, sitting (32 − 10)/32 of the free
    // travel below the slot's top.
    p.drawImage(QPointF(66 + (15 - thumb.width()) / 2.0, 140 + (52 - thumb.height()) * (32 - 10) / 32.0), thumb);
    for (int i = 0; i < 10; ++i) {
        const qreal x = 125 + std::lround(22.8 * i);
        // Gains run from +12 at the top to −12 at the bottom. Gain 4 puts the thumb 8/24 of the
        // free travel (52 minus the thumb's height) down.
        p.drawImage(QPointF(x + (15 - thumb.width()) / 2.0, 140 + (52 - thumb.height()) * (12 - gains[i]) / 24.0), thumb);
    }
    p.drawImage(QPointF(372 + (66 - thumb.width()) / 2.0, 178 + (18 - thumb.height()) / 2.0), thumb);
    // The blue fades out towards the played position at 37% and back in after it, and the round
    // thumb is placed at that same 37%.
    QLinearGradient band(130, 0, 454, 0);
    band.setColorAt(0, QColor(0, 0, 255, 255));
    band.setColorAt(0.37, QColor(0, 0, 255, 0));
    band.setColorAt(1, QColor(0, 0, 255, 255));
    p.fillRect(QRectF(130, 245.5, 324, 3), band);
    const QImage thumb2 = load(root, dir + "Player_Thumb2.png");
    p.drawImage(QPointF(130 + (324 - thumb2.width()) * 0.37, 238 + (18 - thumb2.height()) / 2.0), thumb2);
    // The source rectangles select cells from the sheets drawn above. They take the normal look of
    // the pause, stop, plus and minus buttons, the hovered look of the close button, and the loop
    // button's hovered highlight.
    drawRegion(p, load(root, dir + "Player_PlayPause.png"), QRect(50, 0, 49, 49), QRectF(68, 248, 49, 49));
    drawRegion(p, load(root, dir + "Player_Button2.png"), QRect(61, 0, 15, 14), QRectF(50, 238, 15, 15));
    drawRegion(p, load(root, dir + "Player_Close.png"), QRect(0, 20, 14, 14), QRectF(473, 3, 28, 28));
    const QImage vol = load(root, dir + "Player_volume.png");
    drawRegion(p, vol, QRect(0, 0, 33, 15), QRectF(427, 66, 34, 15));
    drawRegion(p, vol, QRect(36, 0, 33, 15), QRectF(427, 83, 34, 15));
    drawRegion(p, load(root, dir + "Player_Button.png"), QRect(26, 0, 31, 23), QRectF(445, 62, 30, 23));
    p.setPen(QColor(192, 192, 192));
    p.setFont(font(points(9)));
    p.drawText(QRectF(56, 220, 30, 20), Qt::AlignCenter, QStringLiteral("复位"));
    p.drawText(QRectF(98, 220, 30, 20), Qt::AlignCenter, QStringLiteral("预设"));
    return image;
}

} // namespace

void renderPreviews(const QString& assetRoot, const QString& previewFolder, AssetSink& sink)
{
    // Previews are written through their own sink rooted at `previewFolder`; its errors are
    // forwarded to `sink`, prefixed, at the end.
    AssetSink out(previewFolder);
    QMap<QString, QStringList> groups;
    QDirIterator it(assetRoot, {QStringLiteral("*.png"), QStringLiteral("*.jpg")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = QDir(assetRoot).relativeFilePath(it.next());
        // Files are grouped by path: Skins/, Media/Systems/ and everything else each get their own
        // contact sheet.
        const QString group = relative.startsWith(QLatin1String("Skins/")) ? QStringLiteral("skins")
                              : relative.startsWith(QLatin1String("Media/Systems/")) ? QStringLiteral("systems")
                                                                                   : QStringLiteral("pictures");
        groups[group] << relative;
    }
    // QMap visits keys in sorted order, and each list is sorted before use, so the sheets and
    // their cells come out the same on every run.
    for (auto g = groups.begin(); g != groups.end(); ++g) {
        g->sort();
        out.savePng(QStringLiteral("sheet-%1.png").arg(g.key()), contactSheet(assetRoot, *g));
    }
    // Mock-ups that omit the last field keep Mockup's default of a closed menu.
    out.savePng(QStringLiteral("mockup-1920x1080.png"), scene(assetRoot, {{1920, 1080}, "Default", "红色喜庆5.jpg"}));
    out.savePng(QStringLiteral("mockup-1280x720.png"), scene(assetRoot, {{1280, 720}, "Default", "红色喜庆5.jpg"}));
    out.savePng(QStringLiteral("mockup-menu-1280x720.png"), scene(assetRoot, {{1280, 720}, "Default", "红色喜庆5.jpg", true}));
    out.savePng(QStringLiteral("mockup-gold-1280x720.png"), scene(assetRoot, {{1280, 720}, "富贵金", "金色辉煌.jpg", true}));
    out.savePng(QStringLiteral("mockup-blue-1280x720.png"), scene(assetRoot, {{1280, 720}, "科技蓝", "蓝色星空.jpg", true}));
    out.savePng(QStringLiteral("mockup-gold-on-red-1920x1080.png"), scene(assetRoot, {{1920, 1080}, "富贵金", "红色喜庆5.jpg"}));
    out.savePng(QStringLiteral("mockup-player.png"), player(assetRoot));
    for (const QString& e : out.errors())
        sink.fail(QStringLiteral("preview: ") + e);
}
