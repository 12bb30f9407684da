#pragma once

#include <QPoint>
#include <QRect>
#include <Qt>

// Widget-free geometry of the design controller: where the eight grab handles sit,
// what dragging one does to an element's bounds, and which elements a rubber band
// picks. Bounds are (left, top, width, height) as the elements store them.
namespace DesignGeometry {

constexpr int kHandleSize = 8;
constexpr int kHandleCount = 8;
// An element resized by a handle never gets narrower or lower than this.
constexpr int kMinResizeExtent = 2;
// A handle drag smaller than this on both axes waits for more movement.
constexpr int kResizeThreshold = 2;

// Top-left of handle `code` (0 top-left corner, clockwise to 7 left edge) around
// `bounds`.
QPoint HandlePosition(int code, const QRect& bounds);
// Resize cursor of handle `code`.
Qt::CursorShape HandleCursor(int code);
// Whether handle `code` shows when `selected` elements are selected: all eight for
// one element, the corners alone for more.
bool HandleVisible(int code, int selected);

struct ResizeStep {
    QRect bounds;       // the new bounds
    bool tookX = false; // the horizontal movement was applied (reference X moves on)
    bool tookY = false; // the vertical movement was applied (reference Y moves on)
};
// Whether a handle drag of (dx, dy) is large enough to act on.
bool ResizeDue(int dx, int dy);
// Dragging handle `code` with dx = reference X − mouse X, dy = reference Y − mouse Y.
// An axis that would leave the element below the minimum extent is refused.
ResizeStep ResizeByHandle(int code, const QRect& bounds, int dx, int dy);

// The rectangle spanned by two corners, smaller coordinates first.
QRect Band(const QPoint& origin, const QPoint& corner);
// A band started on the bare scene picks the elements it touches.
bool BandTouches(const QRect& band, const QRect& bounds);
// A band started on an element picks those with a corner (top-left or
// bottom-right) inside it.
bool BandHoldsCorner(const QRect& band, const QRect& bounds);

// What a mouse press does to the selection.
enum class PressTarget { Element, ScenePanel, DesignedForm };
enum class PressAction {
    Nothing,     // no change
    Band,        // clear the selection, start a rubber band
    SelectMove,  // select the element alone, start moving
    MoveGroup,   // keep the selection (it holds the element), start moving
    Add,         // add the element to the selection
    Remove,      // remove the element from the selection
};
PressAction DecidePress(PressTarget target, bool shift, bool ctrl, bool wasSelected);

} // namespace DesignGeometry
