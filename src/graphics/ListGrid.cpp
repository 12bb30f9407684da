#include "graphics/ListGrid.h"

#include <algorithm>
#include <cmath>

namespace {

// The only column count that gives r rows at least n cells without a whole empty row
// or column is ceil(n / r), and only when the empty cells number fewer than the
// columns; every other pair fails. Returns 0 when r rows have no such grid.
int columnsFor(int n, int r)
{
    const int c = (n + r - 1) / r;
    return r * c - n < std::min(r, c) ? c : 0;
}

} // namespace

ListGrid SearchTextGrid(int n, int width, int height, int offsetX, int offsetY, int& points,
                        const std::function<QSizeF(int)>& measure)
{
    ListGrid grid;
    if (n <= 0)
        return grid;
    double bestScore = 100;
    int bestCells = n;
    for (;;) {
        const QSizeF sample = measure(points);
        const double tw = sample.width();
        const double th = std::max(0.1, sample.height());
        for (int r = 1; r <= n; ++r) {
            const int c = columnsFor(n, r);
            if (c == 0)
                continue;
            const double cw = std::max(0.1, double(width / c - 2 * offsetX));
            const double ch = std::max(0.1, double(height / r - 2 * offsetY));
            if (tw + 5 > cw || th > ch)
                continue;
            const double score = std::abs(cw / ch - tw / th);
            if (score < bestScore || r * c <= bestCells) {
                grid = {r, c};
                bestScore = score;
                bestCells = r * c;
            }
        }
        if (grid.cells() >= n)
            return grid;
        if (points <= 1)
            break;
        --points;
    }
    // Nothing fits even at 1 point: the fewest cells, then the best shape.
    const QSizeF sample = measure(points);
    const double ratio = sample.width() / std::max(0.1, sample.height());
    double best = -1;
    for (int r = 1; r <= n; ++r) {
        const int c = columnsFor(n, r);
        if (c == 0)
            continue;
        const double cw = std::max(0.1, double(width / c - 2 * offsetX));
        const double ch = std::max(0.1, double(height / r - 2 * offsetY));
        const double score = std::abs(cw / ch - ratio);
        if (best < 0 || r * c < grid.cells() || (r * c == grid.cells() && score < best)) {
            grid = {r, c};
            best = score;
        }
    }
    return grid;
}

ListGrid TextRowGrid(int n, int fontPixelHeight, int height)
{
    const int rowHeight = std::max(1, int(std::lrint(std::abs(fontPixelHeight) * 1.5)));
    ListGrid grid;
    grid.rows = std::max(1, height / rowHeight);
    grid.cols = (std::max(n, 1) - 1) / grid.rows + 1;
    return grid;
}

ListGrid SearchPictureGrid(int n, int width, int height, bool portrait)
{
    ListGrid grid;
    if (n <= 0)
        return grid;
    double across = portrait ? 0.4 : 0.7;   // lower bound of width / height
    double down = portrait ? 0.7 : 0.4;     // lower bound of height / width
    long long bestArea = 0;
    for (;;) {
        for (int r = 1; r <= n; ++r) {
            const int c = columnsFor(n, r);
            if (c == 0)
                continue;
            const int cw = std::max(1, width / c);
            const int ch = std::max(1, height / r);
            if (double(cw) / ch > across && double(ch) / cw > down
                && (long long)cw * ch > bestArea) {
                bestArea = (long long)cw * ch;
                grid = {r, c};
            }
        }
        if (grid.cells() >= n)
            return grid;
        across -= 0.1;
        down -= 0.1;
    }
}

ListGrid WithFixedCols(ListGrid grid, int n, int fixedCols)
{
    if (fixedCols == 0 || n <= 0)
        return grid;
    grid.cols = std::min(fixedCols, n);
    grid.rows = (n - 1) / grid.cols + 1;
    return grid;
}
