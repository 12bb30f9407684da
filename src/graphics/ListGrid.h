#pragma once

#include <QSizeF>

#include <functional>

// How the rolling display divides its area into cells for N items. Pure arithmetic,
// shared by the display and its tests.

struct ListGrid {
    int rows = 1;
    int cols = 1;
    int cells() const { return rows * cols; }
    bool operator==(const ListGrid&) const = default;
};

// Text cells for 1..1000 items. Chooses, among the grids without an empty full row or
// column, one whose cells hold the sample text (width + 5, height) and whose shape best
// matches the text's, shrinking the font a point at a time until a grid has N cells.
// `points` is the font size in and out; `measure` gives the sample's size at a size.
// Below 1 point the search stops and keeps the smallest grid with enough cells.
ListGrid SearchTextGrid(int n, int width, int height, int offsetX, int offsetY, int& points,
                        const std::function<QSizeF(int points)>& measure);

// Text cells above 1000 items: rows of 1.5 font heights (rounded half to even) and as
// many columns as needed.
ListGrid TextRowGrid(int n, int fontPixelHeight, int height);

// Picture cells: the grid with the largest cells whose shape stays within bounds
// (wider for landscape, taller for a portrait first photo), relaxed until N cells fit.
ListGrid SearchPictureGrid(int n, int width, int height, bool portrait);

// A fixed column count (0: none) overrides the search.
ListGrid WithFixedCols(ListGrid grid, int n, int fixedCols);
