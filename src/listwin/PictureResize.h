#pragma once

#include <QImage>
#include <QSize>

// How to resize the photos of a list (the picture size dialog's choice).
struct ResizeChoice {
    bool bySize = true;            // target box in pixels, else a percentage
    int width = 480, height = 360;
    bool keepProportions = true;
    int percent = 50;
    bool toBmp = false;
};

// The new size of a picture: a percentage of each side (rounded half to even), exactly
// the target box, or the largest size of the picture's aspect ratio inside the box.
// Each side stays at least one pixel.
QSize resizedSize(const QSize& original, const ResizeChoice& choice);

// The picture drawn scaled onto a 32-bit ARGB bitmap of the new size.
QImage resizedPicture(const QImage& picture, const ResizeChoice& choice);
