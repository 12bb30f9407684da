/*
 * Exercises the scene layout helpers, each a pure function of its arguments with no shared state.
 * defaultGeometry derives every element's rectangle from the screen size. backgroundFit maps a
 * background mode to stretch and fit flags. scaleBounds maps design-time bounds onto a target
 * size. displayWidens, widenedDisplay and coveredByDisplay decide when the prize display grows to
 * the frame and which elements it then hides. The expected values are traced by hand with
 * truncating integer arithmetic.
 */
#include "scene/SceneArrange.h"

#include <gtest/gtest.h>

#include <ostream>

// Defined at global scope beside QRect, so gtest finds this printer and shows failing rectangles
// as (x,y wxh).
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << '(' << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height() << ')';
}

using namespace SceneArrange;

TEST(SceneArrangeTest, DefaultGeometryFollowsTheFrame)
{
    // 1024 × 768: frame 853 × 558 at left 85 (all divisions truncate).
    const DefaultGeometry g = defaultGeometry(1024, 768);
    // Both screens give a frame 5/6 of their width, centred: (1024 − 853) / 2 = 85.5 truncates to
    // 85. The frame heights of 558 and 870 each leave 210 pixels.
    EXPECT_EQ(g.frame, QRect(85, 150, 853, 558));
    EXPECT_EQ(g.title, QRect(145, 160, 733, 52));
    EXPECT_EQ(g.closeButton, QRect(85 + 853 - 34 - 20, 168, 30, 30));
    // Display: left frame + 250, right edge frame right − 20, bottom 150 + fh − 85.
    EXPECT_EQ(g.display, QRect(335, 225, 918 - 335, 623 - 225));
    // The tips row starts 25 pixels below the display's bottom edge at 623.
    EXPECT_EQ(g.tips, QRect(115, 623 + 25, 630, 25));
    // The operation tips sit off-screen to the left.
    EXPECT_EQ(g.operatTips, QRect(-100, 0, 10, 10));
    EXPECT_EQ(g.prizeImage, QRect(115, 270, 210, 210));
    EXPECT_EQ(g.prizeName, QRect(115, 481, 210, 120));
    // The main button sits 190 pixels in from the frame's right edge and 75 up from its bottom,
    // which gives (748, 633).
    EXPECT_EQ(g.mainButton, QRect(85 + 853 - 190, 150 + 558 - 75, 145, 46));

    const DefaultGeometry wide = defaultGeometry(1920, 1080);
    EXPECT_EQ(wide.frame, QRect(160, 150, 1600, 870));
    // QRect::right() is left + width − 1, hence the + 1. The display again stops 20 pixels short
    // of the frame's right edge, here at 1740.
    EXPECT_EQ(wide.display.right() + 1, 160 + 1600 - 20);
}

// Mode 0 stretches, mode 1 neither stretches nor keeps proportions, and modes 2 and 3 keep
// proportions with fit modes 1 and 2. The unknown mode 9 falls back to mode 0's fit.
TEST(SceneArrangeTest, BackgroundFitByMode)
{
    struct Case {
        int mode;
        bool stretch, proportional;
        int fitMode;
    } cases[] = {{0, true, false, 0}, {1, false, false, 0}, {2, true, true, 1}, {3, true, true, 2},
                 {9, true, false, 0}};
    for (const Case& c : cases) {
        const BackgroundFit fit = backgroundFit(c.mode);
        EXPECT_EQ(fit.stretch, c.stretch) << c.mode;
        EXPECT_EQ(fit.proportional, c.proportional) << c.mode;
        EXPECT_EQ(fit.fitMode, c.fitMode) << c.mode;
    }
}

// From 1024 × 768 to 1920 × 1080 the factors are 1.875 and 1.40625, so 100 becomes 187, 300
// becomes 562 and 50 becomes 70. An oversized box is clamped to the panel. A flat button keeps
// height 0 and scales only its width. A zero design size returns the bounds unchanged, and a zero
// design height leaves the vertical values alone.
TEST(SceneArrangeTest, ScalesFromTheDesignSize)
{
    const QSize design(1024, 768), target(1920, 1080);
    struct Case {
        const char* what;
        QRect bounds;
        QSize design;
        bool autoSize, button;
        QRect expected;
    } cases[] = {
        // ×1.875 and ×1.40625, truncating.
        {"label", QRect(100, 200, 300, 50), design, false, false, QRect(187, 281, 562, 70)},
        {"self-sizing keeps its size", QRect(100, 200, 300, 50), design, true, false,
         QRect(187, 281, 300, 50)},
        {"never wider than the panel", QRect(0, 0, 2000, 900), design, false, false,
         QRect(0, 0, 1920, 1080)},
        // Slot 187..374 wide 187, height 70; width 100 × 70 / 50 = 140, centred: 187 + 23.
        {"button keeps its shape, centred", QRect(100, 100, 100, 50), design, false, true,
         QRect(210, 140, 140, 70)},
        {"flat button", QRect(10, 10, 80, 0), design, false, true, QRect(18, 14, 150, 0)},
        {"no design size", QRect(100, 200, 300, 50), QSize(0, 0), false, true,
         QRect(100, 200, 300, 50)},
        {"no design height", QRect(100, 200, 300, 50), QSize(1024, 0), false, false,
         QRect(187, 200, 562, 50)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scaleBounds(c.bounds, c.design, target, c.autoSize, c.button), c.expected) << c.what;
}

// The slot's left edge is 512 and its width 106. The height 71 and width 142 centre on 565, so x =
// 494.
TEST(SceneArrangeTest, ButtonStaysCentredWhenTheSceneShrinks)
{
    // 1920 × 1080 → 1024 × 768: the slot is narrower than the button at its new height.
    const QRect r = scaleBounds(QRect(960, 540, 200, 100), QSize(1920, 1080), QSize(1024, 768), false, true);
    const int slotLeft = 1024 * 960 / 1920, slotWidth = 1024 * 200 / 1920;
    EXPECT_EQ(r.height(), 768 * 100 / 1080);
    EXPECT_EQ(r.width(), 142);   // 200 × 71 / 100, rounded
    EXPECT_EQ(r.x() + r.width() / 2, slotLeft + slotWidth / 2);
}

// With expand 0 the display widens only for many prizes per round: more than 8 in image mode 0,
// more than 2 in mode 1. Expand 1 widens whenever the scene is neither ready nor locked, and
// expand 2 never widens.
TEST(SceneArrangeTest, DisplayWidensByModeAndCount)
{
    struct Case {
        int expand;
        bool ready, locked;
        int imageMode, perRound;
        bool widens;
    } cases[] = {
        {0, false, false, 0, 8, false}, {0, false, false, 0, 9, true},
        {0, false, false, 1, 2, false}, {0, false, false, 1, 3, true},
        {1, false, false, 0, 1, true},  {2, false, false, 1, 99, false},
        {1, true, false, 0, 50, false},  // ready never widens
        {1, false, true, 0, 50, false},  // locked in the designer
    };
    for (const Case& c : cases) {
        DisplayWidening w{c.expand, c.ready, c.locked, c.imageMode, c.perRound};
        EXPECT_EQ(displayWidens(w), c.widens)
            << c.expand << " ready " << c.ready << " locked " << c.locked << " mode " << c.imageMode
            << " per round " << c.perRound;
    }
}

// The left edge moves to 20 pixels inside the frame (105) and the right edge stays at 918, giving
// a width of 813.
TEST(SceneArrangeTest, WidenedBoundsReachTheFrameButNeverShrink)
{
    const QRect frame(85, 150, 853, 558);
    EXPECT_EQ(widenedDisplay(QRect(335, 225, 583, 398), frame), QRect(105, 225, 918 - 105, 398));
    // A template's display wider than the frame keeps its own edges.
    EXPECT_EQ(widenedDisplay(QRect(50, 225, 950, 398), frame), QRect(50, 225, 950, 398));
}

// The display is grown by 10 pixels on each side, to 95..927 by 215..632, and both of the
// element's corners must fall inside it. The element (94, …) starts one pixel too far left, and a
// bottom edge at 640 lies outside. Without a scene every element counts as covered; a ready scene
// covers nothing.
TEST(SceneArrangeTest, CoveredWhenBothCornersLieInsideTheEnlargedDisplay)
{
    const QRect display(105, 225, 813, 398);   // right 917, bottom 622
    struct Case {
        const char* what;
        QRect element;
        bool shown, ready, covered;
    } cases[] = {
        {"inside while rolling", QRect(115, 270, 210, 210), true, false, true},
        {"inside the 10 pixel margin", QRect(96, 216, 831, 416), true, false, true},
        {"one pixel beyond the margin", QRect(94, 216, 210, 210), true, false, false},
        {"bottom corner outside", QRect(115, 481, 210, 160), true, false, false},
        {"ready never covers", QRect(115, 270, 210, 210), true, true, false},
        {"no scene hides everything", QRect(0, 0, 1, 1), false, true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(coveredByDisplay(c.element, display, c.shown, c.ready), c.covered) << c.what;
}
