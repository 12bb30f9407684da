#pragma once

#include <QImage>
#include <QStringList>

class QPagedPaintDevice;

// The winner window's history and picture tabs print without a report: lines of text,
// or the winner picture, on a device the system print dialog set up.

// Prints the lines in the device's default font from (200, 100) device pixels down,
// advancing by the font's line spacing on the device (so lines never overlap at a high
// resolution), with a new page when the next line would pass the page height less 100.
// Returns the pages printed (0 without lines: nothing is printed). Throws PrintError.
int printTextLines(const QStringList& lines, QPagedPaintDevice& device);

// Prints the picture from (20, 20), at the size it has on a screen of `screenDpi`
// pixels per inch, made smaller to fit the page when it is larger. Throws PrintError.
void printPicture(const QImage& picture, double screenDpi, QPagedPaintDevice& device);
