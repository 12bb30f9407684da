#pragma once

#include "graphics/ColorLightsTypes.h"

#include <QRectF>

// The arithmetic of the light grid, free of any widget: which colour step a cell takes,
// where its cell lies, and which character of the text it shows.
namespace Lights {

// No more lights than this in one grid.
constexpr int kMaxLights = 1000;

// The pattern value of cell (row, col) in a grid of rows × cols; the cell shows colour
// (Phase + value) mod count. tmRandom has no fixed value: callers draw one per frame.
int PatternValue(TTransformMode mode, int row, int col, int rows, int cols);

// Columns actually laid out: static text widens the grid so the whole text fits, but
// never beyond kMaxLights cells.
int EffectiveCols(TLightShape shape, int cols, int rows, int textLength);

// The cell of (row, col): the grid pitch less the spacing, centred in its pitch.
QRectF CellRect(int row, int col, int rows, int cols, double width, double height,
                int border, int rowSpacing, int colSpacing);

// Whether a cell is drawn when only the outer ring shows.
inline bool OnOuterRing(int row, int col, int rows, int cols)
{
    return row == 0 || col == 0 || row == rows - 1 || col == cols - 1;
}

// The 1-based character of the text a text cell shows, or 0 for none. `charIndex` is the
// run position of dynamic text; the caller wraps it first with WrapCharIndex.
int CharNumber(TLightShape shape, int row, int col, int effectiveCols, int cols, int rows,
               int textLength, int charIndex);
// Dynamic text that ran off the grid re-enters from its end.
int WrapCharIndex(int charIndex, int cols, int rows, int textLength);

} // namespace Lights
