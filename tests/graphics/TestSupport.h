#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <functional>

// A transparent 32-bit canvas at 96 dpi, as the controls draw off screen.
QImage blankImage(int width, int height, QColor fill = Qt::transparent);
// Number of pixels for which the test holds.
int countPixels(const QImage& image, const std::function<bool(QColor)>& test);
// The smallest rectangle holding every pixel that is not fully transparent.
QRect paintedBounds(const QImage& image);
// True when red, green and blue are each within `tolerance` of the expected colour.
bool near(QColor actual, QColor expected, int tolerance = 40);

#include <QString>
#include <ostream>

// Readable QStrings in test failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

class QWidget;
// What a (shown) control paints, on a transparent canvas of its size.
QImage paintControl(QWidget& control);
