#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <ostream>

class QWidget;

// Writes a PNG of one colour; false when it cannot be written.
bool writePicture(const QString& fileName, QSize size, QColor color);
// The widget as it shows on screen, children included.
QImage grabImage(QWidget* widget);
// How many pixels inside `area` pass the test.
int countPixels(const QImage& image, const QRect& area, const std::function<bool(QColor)>& test);
// Channels within `tolerance` of each other (alpha ignored).
bool near(QColor a, QColor b, int tolerance = 8);

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
