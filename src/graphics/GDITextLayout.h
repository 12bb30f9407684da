#pragma once

#include "core/FontText.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

class QPaintDevice;

// Where the lines (or, in vertical text, the characters) of a text go inside a layout
// rectangle, shared by drawing, outlining and measuring so the three always agree.

// Horizontal alignment: 0 left, 1 right, 2 centre. Vertical: 0 top, 1 centre, 2 bottom.
struct TextPlacement {
    int alignment = 0;
    int layout = 0;
    bool vertical = false;   // characters top to bottom, columns right to left
};

struct TextRun {
    QString text;
    QPointF origin;          // left end of the baseline
};

struct TextBlock {
    QList<TextRun> runs;
    QRectF bounds;           // the box the text occupies, padding included
};

// All off-screen drawing and measuring runs at 96 pixels per inch.
const QPaintDevice* MeasureDevice();

// The font of a text: face, style bits and an em height in pixels, whatever the
// resolution of the device it is used on. Fonts of 10 points or less draw without
// anti-aliasing.
QFont MakeQFont(const TFontData& font, qreal emPixels, const QPaintDevice* device);
// The em height of a font of the given size in points at 96 pixels per inch.
inline qreal EmPixelsOfPoints(int points) { return points * 96.0 / 72.0; }
// A font's size in points, whichever sign its height has.
int PointsOf(const TFontData& font);

// Lays the text out in the rectangle; a zero width or height leaves that direction
// unbounded (lines break only at line feeds). Lines wider than a bounded width wrap at
// blanks or between Chinese characters.
TextBlock LayoutText(const QString& text, const QFont& font, const QPaintDevice* device,
                     const QRectF& rect, const TextPlacement& placement);
