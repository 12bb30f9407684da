#include "graphics/ListGrid.h"

#include <gtest/gtest.h>

namespace {

struct TextGridCase {
    const char* name;
    int n;
    int fixedCols;
    QSizeF sample;        // measured sample text (any size)
    ListGrid expected;
};

// The sample measures the same at every size, so no font step is needed.
ListGrid textGrid(const TextGridCase& c, int width = 1500, int height = 600)
{
    int points = 40;
    const ListGrid g = SearchTextGrid(c.n, width, height, 0, 0, points,
                                      [&](int) { return c.sample; });
    EXPECT_EQ(points, 40) << c.name;
    return WithFixedCols(g, c.n, c.fixedCols);
}

TEST(TextGrid, TableOfCases)
{
    const TextGridCase cases[] = {
        {"one item", 1, 0, {100, 40}, {1, 1}},
        // Every exact grid that fits is accepted, so the one with most rows wins.
        {"12 items, all exact grids fit", 12, 0, {100, 40}, {12, 1}},
        // 12 rows of 50 pixels are too low for the text: 6 × 2 is the tallest fit.
        {"12 items, text 60 high", 12, 0, {100, 60}, {6, 2}},
        {"12 items, fixed 5 columns", 12, 5, {100, 40}, {3, 5}},
        {"12 items, fixed columns above the count", 12, 20, {100, 40}, {1, 12}},
        // 7 items: 4 × 2 has one empty cell (fewer than its 2 columns); it fits, but
        // an exact 7 × 1 fits too and 8 cells never beat 7 on count.
        {"7 items", 7, 0, {200, 40}, {7, 1}},
    };
    for (const TextGridCase& c : cases)
        EXPECT_EQ(textGrid(c), c.expected) << c.name;
}

TEST(TextGrid, GridsWithAnEmptyRowOrColumnAreNeverChosen)
{
    // 5 items in a tall narrow area: 3 × 2 leaves one cell (< 2 columns) and is fine;
    // 2 × 3 would too; 4 × 2 would leave a whole row empty.
    for (int n = 1; n <= 60; ++n) {
        int points = 20;
        const ListGrid g = SearchTextGrid(n, 800, 800, 0, 0, points,
                                          [](int p) { return QSizeF(p * 2.0, p); });
        EXPECT_GE(g.cells(), n);
        EXPECT_LT(g.cells() - n, std::min(g.rows, g.cols)) << n;
    }
}

TEST(TextGrid, ShrinksTheFontUntilTheItemsFit)
{
    // 100 items in 1500 × 600; the sample is 10 pixels per point wide (plus 5 of room)
    // and 1.4 high. The largest size each grid of 100 holds, by hand:
    //   rows × cols  cell      wide (10p + 5 ≤ cell)  high (1.4p ≤ cell)  size
    //   15 × 7       214 × 40  20                     28                   20
    //   17 × 6       250 × 35  24                     25                   24
    //   20 × 5       300 × 30  29                     21                   21
    //   25 × 4       375 × 24  37                     17                   17
    // (16 × 7, 18 × 6 and 19 × 6 leave a whole row empty.) So 24 points, 17 × 6.
    int points = 40;
    int measured = 0;
    const ListGrid g = SearchTextGrid(100, 1500, 600, 0, 0, points, [&](int p) {
        ++measured;
        return QSizeF(p * 10.0, p * 1.4);
    });
    EXPECT_EQ(points, 24);
    EXPECT_EQ(g, (ListGrid{17, 6}));
    EXPECT_EQ(measured, 40 - 24 + 1);   // one measure per size tried, 40 down to 24
}

TEST(TextGrid, StopsAtOnePointWhenNothingEverFits)
{
    // Offsets larger than the area: no cell can hold text at any size.
    int points = 30;
    const ListGrid g = SearchTextGrid(12, 300, 200, 400, 400, points,
                                      [](int p) { return QSizeF(p * 3.0, p * 1.2); });
    EXPECT_EQ(points, 1);
    EXPECT_EQ(g.cells(), 12);   // the smallest grid with enough cells
}

TEST(TextRowGrid, RowHeightIsOneAndAHalfFontHeightsRoundedHalfToEven)
{
    // 15 × 1.5 = 22.5 → 22: 20 rows of 2000 items make 100 columns.
    EXPECT_EQ(TextRowGrid(2000, 15, 450), (ListGrid{20, 100}));
    // 5 × 1.5 = 7.5 → 8.
    EXPECT_EQ(TextRowGrid(3000, 5, 600), (ListGrid{75, 40}));
    // A font taller than the area still gives one row.
    EXPECT_EQ(TextRowGrid(1500, 40, 30), (ListGrid{1, 1500}));
}

TEST(PictureGrid, PortraitFirstPhotoPrefersTallCells)
{
    EXPECT_EQ(SearchPictureGrid(4, 1200, 600, false), (ListGrid{2, 2}));
    EXPECT_EQ(SearchPictureGrid(4, 1200, 600, true), (ListGrid{1, 4}));
    EXPECT_EQ(SearchPictureGrid(1, 1200, 600, false), (ListGrid{1, 1}));
}

TEST(PictureGrid, AlwaysFindsEnoughCells)
{
    for (int n : {1, 2, 3, 7, 10, 33, 100, 250}) {
        for (bool portrait : {false, true}) {
            const ListGrid g = SearchPictureGrid(n, 1500, 600, portrait);
            EXPECT_GE(g.cells(), n);
            EXPECT_LT(g.cells() - n, std::min(g.rows, g.cols));
        }
    }
}

} // namespace
