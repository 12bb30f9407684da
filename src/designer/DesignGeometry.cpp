/*
 * Pure geometry and press logic for the designer's selection. It places and chooses cursors for
 * the eight grab handles, decides when a drag turns into a resize, resizes a rectangle by one
 * handle within a minimum size, builds and tests rubber bands, and maps a mouse press to an
 * action. No function keeps any state.
 */
#include "designer/DesignGeometry.h"

namespace DesignGeometry {

QPoint HandlePosition(int code, const QRect& b)
{
    const int half = kHandleSize / 2;
    const int l = b.x(), t = b.y(), w = b.width(), h = b.height();
    // Integer division truncates toward zero in C++ as the table wants.
    const int midX = l + (w - kHandleSize) / 2;
    const int midY = t + (h - kHandleSize) / 2;
    // Handle codes run clockwise from 0 at the top-left corner. The even codes 0, 2, 4 and 6 are
    // corners and the odd codes 1, 3 and 5 are edge midpoints. Code 7 (the left midpoint) is also
    // what any other value gives.
    switch (code) {
    case 0: return {l - half, t - half};
    case 1: return {midX, t - half};
    case 2: return {l + w - half, t - half};
    case 3: return {l + w - half, midY};
    case 4: return {l + w - half, t + h - half};
    case 5: return {midX, t + h - half};
    case 6: return {l - half, t + h - half};
    default: return {l - half, midY};
    }
}

Qt::CursorShape HandleCursor(int code)
{
    switch (code) {
    case 0: case 4: return Qt::SizeFDiagCursor;
    case 2: case 6: return Qt::SizeBDiagCursor;
    case 1: case 5: return Qt::SizeVerCursor;
    default: return Qt::SizeHorCursor;
    }
}

bool HandleVisible(int code, int selected)
{
    // A single selected element shows all eight handles. Two or more show only the corners, and
    // none selected shows none.
    return selected == 1 || (selected >= 2 && code % 2 == 0);
}

bool ResizeDue(int dx, int dy)
{
    // A drag counts as a resize once either offset reaches the threshold in absolute value.
    return !(qAbs(dx) < kResizeThreshold && qAbs(dy) < kResizeThreshold);
}

ResizeStep ResizeByHandle(int code, const QRect& bounds, int dx, int dy)
{
    ResizeStep s{bounds, false, false};
    int l = bounds.x(), t = bounds.y(), w = bounds.width(), h = bounds.height();
    // A positive dx or dy moves an edge toward the left or top. For example, with the left handle,
    // w=20 and dx=5, l moves 5 to the left and w becomes 25. Each axis is refused as a whole when
    // its extent would fall below kMinResizeExtent, and tookX and tookY report which axes changed.
    auto leftEdge = [&] {
        if (w + dx >= kMinResizeExtent) { l -= dx; w += dx; s.tookX = true; }
    };
    auto rightEdge = [&] {
        if (w - dx >= kMinResizeExtent) { w -= dx; s.tookX = true; }
    };
    auto topEdge = [&] {
        if (h + dy >= kMinResizeExtent) { t -= dy; h += dy; s.tookY = true; }
    };
    auto bottomEdge = [&] {
        if (h - dy >= kMinResizeExtent) { h -= dy; s.tookY = true; }
    };
    switch (code) {
    case 0: leftEdge(); topEdge(); break;
    case 1: topEdge(); break;
    case 2: rightEdge(); topEdge(); break;
    case 3: rightEdge(); break;
    case 4: rightEdge(); bottomEdge(); break;
    case 5: bottomEdge(); break;
    case 6: leftEdge(); bottomEdge(); break;
    case 7: leftEdge(); break;
    default: break;
    }
    s.bounds = QRect(l, t, w, h);
    return s;
}

QRect Band(const QPoint& a, const QPoint& b)
{
    // Right and bottom exclusive, as the corner points themselves.
    return QRect(QPoint(qMin(a.x(), b.x()), qMin(a.y(), b.y())),
                 QSize(qAbs(a.x() - b.x()), qAbs(a.y() - b.y())));
}

bool BandTouches(const QRect& band, const QRect& bounds)
{
    // QRect::intersects is false for an empty rectangle, so a band with zero width or zero height
    // touches nothing.
    return band.intersects(bounds);
}

static bool inside(const QRect& band, int x, int y)
{
    // A point is inside when left <= x < right and top <= y < bottom.
    return x >= band.x() && x < band.x() + band.width()
        && y >= band.y() && y < band.y() + band.height();
}

bool BandHoldsCorner(const QRect& band, const QRect& bounds)
{
    // The second point tested is (x+width, y+height), one past the bottom-right pixel, which
    // matches the exclusive band edges.
    return inside(band, bounds.x(), bounds.y())
        || inside(band, bounds.x() + bounds.width(), bounds.y() + bounds.height());
}

PressAction DecidePress(PressTarget target, bool shift, bool ctrl, bool wasSelected)
{
    // Shift adds or removes the pressed element from the selection and does nothing on the panel
    // or the form.
    if (shift) {
        if (target != PressTarget::Element)
            return PressAction::Nothing;
        return wasSelected ? PressAction::Remove : PressAction::Add;
    }
    // Ctrl, or a press on the bare scene panel, starts a rubber band for any target.
    if (ctrl || target == PressTarget::ScenePanel)
        return PressAction::Band;
    if (target == PressTarget::DesignedForm)
        return PressAction::Nothing;
    // Pressing an element that is already selected moves the whole selection. Otherwise the
    // element is selected first and then moved.
    return wasSelected ? PressAction::MoveGroup : PressAction::SelectMove;
}

} // namespace DesignGeometry
