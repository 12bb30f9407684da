/*
 * Grid arithmetic for the lights. It gives a pattern value per cell, each cell's rectangle from
 * the pitch, and which caption character a cell shows. WrapCharIndex prepares the run position
 * that CharNumber uses.
 */
#include "graphics/ColorLightsLayout.h"

#include <algorithm>
#include <cmath>

namespace Lights {

namespace {

int mirrored(int i, int n)
{
    // Distance from the nearer end: n 6 gives 0, 1, 2, 2, 1, 0.
    return i < n / 2 ? i : n - i - 1;
}

} // namespace

int PatternValue(TTransformMode mode, int r, int s, int rows, int cols)
{
    const int C = cols;
    const int R = rows;
    switch (mode) {
    case tmLeftRight: return s;
    case tmTopBottom: return r;
    case tmLeftDiagonal: return r + s;
    // Adding C keeps the value non-negative, since s < C.
    case tmRightDiagonal: return C + r - s;
    case tmLeftRightMid: return mirrored(s, C);
    case tmTopBottomMid: return mirrored(r, R);
    case tmLeftDiagMid: return s < C / 2 ? r + s : C + r - s;
    case tmRightDiagMid: return s < C / 2 ? C + r - s : r + s;
    case tmAroundMid: return std::min(mirrored(s, C), mirrored(r, R));
    case tmDiagonalMid: {
        const int h = mirrored(s, C);
        return r < R / 2 ? r + h : R + h - r - 1;
    }
    case tmRandom: return 0;
    }
    return 0;
}

int EffectiveCols(TLightShape shape, int cols, int rows, int textLength)
{
    if (shape != lsStaticText || rows < 1)
        return cols;
    // Rows 2, cols 5 and text 13 give max(5, 7) = 7 columns.
    const int needed = std::max(cols, (textLength - 1) / rows + 1);
    // A long caption must not grow the grid past the cap.
    return std::max(1, std::min(needed, std::max(cols, kMaxLights / rows)));
}

QRectF CellRect(int r, int s, int rows, int cols, double width, double height, int border,
                int rowSpacing, int colSpacing)
{
    const double w0 = (width - 2.0 * border) / cols;
    const double h0 = (height - 2.0 * border) / rows;
    // Pitch (110 − 2·5) / 4 = 25 with colSpacing 4 puts column s at 25s + 7, 21 wide; abs keeps
    // the size non-negative when the spacing exceeds the pitch.
    return QRectF(s * w0 + border + colSpacing / 2.0, r * h0 + border + rowSpacing / 2.0,
                  std::abs(w0 - colSpacing), std::abs(h0 - rowSpacing));
}

int WrapCharIndex(int charIndex, int cols, int rows, int textLength)
{
    // In a 4 × 2 grid the index becomes −8; counting up from there, character 1 first reaches the
    // last cell at −7.
    return charIndex >= textLength ? -(cols * rows) : charIndex;
}

int CharNumber(TLightShape shape, int r, int s, int effectiveCols, int cols, int rows,
               int textLength, int charIndex)
{
    if (textLength <= 0)
        return 0;
    int n = r * effectiveCols + s + 1;
    // A grid holding at least two copies repeats static text: text 3 in 8 cells puts character 2
    // in cell 5.
    if (shape == lsDynamicText)
        n += charIndex;
    else if (cols * rows >= 2 * textLength)
        n = (n - 1) % textLength + 1;
    return n >= 1 && n <= textLength ? n : 0;
}

} // namespace Lights
