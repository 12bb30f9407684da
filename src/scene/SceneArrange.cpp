/*
 * Pure layout rules for the scene, depending only on their arguments: default element placement
 * from the panel size, the background fit for each picture mode, scaling a control from design
 * size to panel size, and when and how the rolling display widens.
 */
#include "scene/SceneArrange.h"

#include <algorithm>
#include <cmath>

namespace SceneArrange {

DefaultGeometry defaultGeometry(int width, int height)
{
    // On a 1200 × 800 panel the frame is 1000 × 590, 100 from the left and 150 from the top.
    const int fw = width * 5 / 6;
    const int fh = height - 210;
    const int fl = (width - fw) / 2;
    constexpr int frameTop = 150;

    DefaultGeometry g;
    g.frame = QRect(fl, frameTop, fw, fh);
    g.title = QRect(fl + 60, 160, fw - 120, 52);
    g.closeButton = QRect(fl + fw - fw / 25 - 20, 168, 30, 30);
    const int displayLeft = fl + 250;
    const int displayTop = 225;
    // The display runs to 20 pixels inside the frame's right edge and ends 85 above its bottom;
    // the example frame gives 730 × 430 at (350, 225).
    g.display = QRect(displayLeft, displayTop, fl + fw - 20 - displayLeft,
                      frameTop + fh - 85 - displayTop);
    g.tips = QRect(fl + 30, displayTop + g.display.height() + 25, 630, 25);
    // This sits off the panel's left edge, so it does not show in the default layout.
    g.operatTips = QRect(-100, 0, 10, 10);
    g.prizeImage = QRect(fl + 30, 270, 210, 210);
    g.prizeName = QRect(fl + 30, 270 + 210 + 1, 210, 120);
    g.mainButton = QRect(fl + fw - 190, frameTop + fh - 75, 145, 46);
    return g;
}

BackgroundFit backgroundFit(int backPictureMode)
{
    switch (backPictureMode) {
    case 1: return {false, false, 0};
    case 2: return {true, true, 1};
    case 3: return {true, true, 2};
    default: return {true, false, 0};
    }
}

QRect scaleBounds(const QRect& bounds, QSize design, QSize target, bool autoSize, bool isButton)
{
    const int w0 = design.width(), h0 = design.height();
    const int W = target.width(), H = target.height();
    int left = bounds.x(), top = bounds.y();
    int width = bounds.width(), height = bounds.height();
    // The 64-bit product keeps W × left from overflowing int before the division.
    if (w0 > 0)
        left = int(qint64(W) * left / w0);
    if (h0 > 0)
        top = int(qint64(H) * top / h0);
    if (autoSize)
        return QRect(left, top, width, height);

    const int oldWidth = width, oldHeight = height;
    if (w0 > 0)
        width = std::min(int(qint64(W) * width / w0), W);
    if (h0 > 0)
        height = std::min(int(qint64(H) * height / h0), H);
    // A button of 100 × 40 designed on 800 × 600, on a 1600 × 900 panel, gets a 200 × 60 slot, a
    // width of 150, and its left edge moves right by 25.
    if (isButton && oldHeight > 0) {
        // Keep the aspect ratio and centre the button in the slot it was scaled to.
        const int slotWidth = width;
        width = int(std::lround(double(oldWidth) * height / oldHeight));
        left += (slotWidth - width) / 2;
    }
    return QRect(left, top, width, height);
}

bool displayWidens(const DisplayWidening& w)
{
    if (w.ready || w.locked)
        return false;
    switch (w.expandDisplayArea) {
    case 1: return true;
    // Picture cells widen from three per round, text cells from nine.
    case 0: return w.imageMode == 1 ? w.perRound > 2 : w.perRound > 8;
    default: return false;
    }
}

QRect widenedDisplay(const QRect& defaultArea, const QRect& frame)
{
    const int left = std::min(defaultArea.left(), frame.left() + 20);
    const int right = std::max(defaultArea.x() + defaultArea.width(), frame.x() + frame.width() - 20);
    return QRect(left, defaultArea.y(), right - left, defaultArea.height());
}

bool coveredByDisplay(const QRect& element, const QRect& display, bool sceneShown, bool ready)
{
    if (!sceneShown)
        return true;
    if (ready)
        return false;
    // The element must lie wholly inside the display grown by 10 pixels on each side.
    const QRect area = display.adjusted(-10, -10, 10, 10);
    return area.contains(element.topLeft()) && area.contains(element.bottomRight());
}

} // namespace SceneArrange
