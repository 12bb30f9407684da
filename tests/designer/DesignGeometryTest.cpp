/*
 * Checks the designer's pure geometry and decision helpers: where the eight grab handles sit and
 * which cursor each one shows, when handles are visible for a given selection size, how a handle
 * drag resizes bounds, when a drag is large enough to act on, how a band picks elements, and what
 * a mouse press does. Each test walks a table of cases and streams the inputs into any failure
 * message. The tests share no state.
 */
#include "designer/DesignGeometry.h"

#include <gtest/gtest.h>

using namespace DesignGeometry;

TEST(DesignGeometry, HandlePositionsAroundBounds)
{
    // Handle codes run clockwise from the top-left corner, with even codes on corners. Each handle
    // is 8 pixels and centred on its point. For bounds (100,50,40,20), code 1 sits at x = 100 +
    // (40 - 8) / 2 = 116, and code 2 at x = 140 - 4 = 136.
    struct Case { QRect bounds; QPoint expected[8]; };
    const Case cases[] = {
        {QRect(100, 50, 40, 20),
         {{96, 46}, {116, 46}, {136, 46}, {136, 56}, {136, 66}, {116, 66}, {96, 66}, {96, 56}}},
        // Narrower than a handle: (3 - 8) / 2 truncates toward zero to -2, not -3.
        {QRect(10, 10, 3, 5),
         {{6, 6}, {8, 6}, {9, 6}, {9, 9}, {9, 11}, {8, 11}, {6, 11}, {6, 9}}},
    };
    for (const Case& c : cases)
        for (int code = 0; code < kHandleCount; ++code)
            EXPECT_EQ(HandlePosition(code, c.bounds), c.expected[code])
                << "bounds " << c.bounds.x() << "," << c.bounds.width() << " code " << code;
}

TEST(DesignGeometry, HandleCursorsAndVisibility)
{
    // Corners 0 and 4 share the forward-diagonal cursor and corners 2 and 6 share the backward
    // one. Edge handles get a vertical or horizontal cursor.
    const Qt::CursorShape cursors[8] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor,
                                        Qt::SizeBDiagCursor, Qt::SizeHorCursor,
                                        Qt::SizeFDiagCursor, Qt::SizeVerCursor,
                                        Qt::SizeBDiagCursor, Qt::SizeHorCursor};
    for (int code = 0; code < 8; ++code) {
        EXPECT_EQ(HandleCursor(code), cursors[code]) << code;
        // The second argument is the selection count. With none selected, no handle shows; with
        // one, all eight show; with two or more, only the even-coded corners show.
        EXPECT_FALSE(HandleVisible(code, 0)) << code;
        EXPECT_TRUE(HandleVisible(code, 1)) << code;
        // With a group only the corners show.
        EXPECT_EQ(HandleVisible(code, 2), code % 2 == 0) << code;
        EXPECT_EQ(HandleVisible(code, 5), code % 2 == 0) << code;
    }
}

// dx = reference X - mouse X: dragging right or down gives negative deltas.
TEST(DesignGeometry, ResizePerHandleAndDelta)
{
    const QRect b(100, 100, 50, 40);
    struct Case { int code; int dx; int dy; QRect expected; bool tookX; bool tookY; };
    // Each resize moves only the edges the handle owns. For code 0 with dx 5, the left edge goes
    // from 100 to 95 and the width from 50 to 55. Each axis is refused on its own: code 4 with
    // (49, 38) would leave a width of 1, so it keeps 50, while the height of 2 is accepted.
    const Case cases[] = {
        {0, 5, 3, QRect(95, 97, 55, 43), true, true},     // top-left pulled out
        {0, -10, -10, QRect(110, 110, 40, 30), true, true},
        {1, 7, 4, QRect(100, 96, 50, 44), false, true},   // top edge ignores dx
        {2, -6, 2, QRect(100, 98, 56, 42), true, true},   // right edge grows with -dx
        {3, -6, 9, QRect(100, 100, 56, 40), true, false},
        {4, 10, 10, QRect(100, 100, 40, 30), true, true}, // bottom-right pushed in
        {5, 3, -5, QRect(100, 100, 50, 45), false, true},
        {6, 4, -4, QRect(96, 100, 54, 44), true, true},
        {7, -20, 0, QRect(120, 100, 30, 40), true, false},
        // Refusals: nothing narrower or lower than 2 pixels, per axis.
        {7, -48, 0, QRect(148, 100, 2, 40), true, false},
        {7, -49, 0, b, false, false},
        {3, 49, 0, b, false, false},
        {4, 49, 38, QRect(100, 100, 50, 2), false, true},
        {0, -49, -39, b, false, false},
        {1, 0, -39, b, false, false},
    };
    for (const Case& c : cases) {
        const ResizeStep s = ResizeByHandle(c.code, b, c.dx, c.dy);
        EXPECT_EQ(s.bounds, c.expected) << "code " << c.code << " d " << c.dx << "," << c.dy;
        EXPECT_EQ(s.tookX, c.tookX) << "code " << c.code << " d " << c.dx << "," << c.dy;
        EXPECT_EQ(s.tookY, c.tookY) << "code " << c.code << " d " << c.dx << "," << c.dy;
    }
}

TEST(DesignGeometry, SmallHandleDragsWait)
{
    // A step is due once either delta reaches 2 in magnitude. A one-pixel wobble on both axes
    // still waits.
    EXPECT_FALSE(ResizeDue(0, 0));
    EXPECT_FALSE(ResizeDue(1, -1));
    EXPECT_FALSE(ResizeDue(-1, 1));
    EXPECT_TRUE(ResizeDue(2, 0));
    EXPECT_TRUE(ResizeDue(0, -2));
    EXPECT_TRUE(ResizeDue(-2, 1));
}

TEST(DesignGeometry, BandSelection)
{
    // The two points may come in any order. Here (50,40) and (10,80) normalise to left 10, top 40
    // and size 40 by 40.
    EXPECT_EQ(Band(QPoint(50, 40), QPoint(10, 80)), QRect(10, 40, 40, 40));
    const QRect band = Band(QPoint(0, 0), QPoint(100, 100));
    // The bottom-right corner counts as (x + width, y + height). So (-10,-10,10,10) has its corner
    // at the origin, inside the band, even though it does not intersect it.
    struct Case { QRect bounds; bool touches; bool holdsCorner; };
    const Case cases[] = {
        {QRect(10, 10, 20, 20), true, true},     // wholly inside
        {QRect(90, 90, 50, 50), true, true},     // top-left inside
        {QRect(-50, -50, 60, 60), true, true},   // bottom-right (10,10) inside
        {QRect(-20, 40, 200, 10), true, false},  // crosses the band, no corner inside
        {QRect(100, 0, 10, 10), false, false},   // starts on the band's right edge
        {QRect(-10, -10, 10, 10), false, true},  // bottom-right exactly at the origin
        {QRect(200, 200, 5, 5), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BandTouches(band, c.bounds), c.touches) << c.bounds.x() << "," << c.bounds.y();
        EXPECT_EQ(BandHoldsCorner(band, c.bounds), c.holdsCorner)
            << c.bounds.x() << "," << c.bounds.y();
    }
}

TEST(DesignGeometry, PressMatrix)
{
    using T = PressTarget;
    using A = PressAction;
    struct Case { T target; bool shift; bool ctrl; bool selected; A expected; };
    // Shift outranks Ctrl on an element, so a selected element is removed even with both held.
    // Ctrl alone always bands. A plain press on the designed form does nothing.
    const Case cases[] = {
        {T::Element, false, false, false, A::SelectMove},
        {T::Element, false, false, true, A::MoveGroup},
        {T::Element, false, true, false, A::Band},
        {T::Element, false, true, true, A::Band},
        {T::Element, true, false, false, A::Add},
        {T::Element, true, false, true, A::Remove},
        {T::Element, true, true, true, A::Remove},
        {T::ScenePanel, false, false, false, A::Band},
        {T::ScenePanel, false, true, false, A::Band},
        {T::ScenePanel, true, false, false, A::Nothing},
        {T::DesignedForm, false, false, false, A::Nothing},
        {T::DesignedForm, false, true, false, A::Band},
        {T::DesignedForm, true, false, false, A::Nothing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecidePress(c.target, c.shift, c.ctrl, c.selected), c.expected)
            << int(c.target) << c.shift << c.ctrl << c.selected;
}
