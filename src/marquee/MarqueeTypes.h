#pragma once

#include "core/FontText.h"

#include <QString>
#include <QStringList>

struct TSettings;

// One prize of the credits: its title band and its winners' grid.
struct TMarqueeItem {
    QString title;
    QStringList names;
    QStringList images;   // photo path per winner, may be empty
    int cols = 1;
    int rows = 1;
    int titleHeight = 0;
    int rowHeight = 0;
    int columnWidth = 0;
    int overflow = 0;     // how far its text may paint above or below its band and rows
};

// How the credits look: copied from the settings when the window is shown, or set
// directly by the options preview.
struct TMarqueeOptions {
    int dispMode = 0;              // 0 text, 1 pictures
    TFontData titleFont;
    TFontData listFont;
    QString titleEffect;           // effect texts; empty: the default effect
    QString listEffect;
    TColor backColor = 0;
    int backAlpha = 0;
    TColor titleColor1 = 0;
    TColor titleColor2 = 0;
    int titleAlpha = 100;
    int titleStyle = 0;            // 0 horizontal, 1 vertical, 2 and 3 the same with colour 2 in the middle
    TColor listColor1 = 0;
    TColor listColor2 = 0;
    int listAlpha1 = 0;
    int listAlpha2 = 0;
    int listStyle = 0;             // cell fill pattern 0-4, others: no fill
    int listAlign = 0;             // 0 centre, 1 left, 2 right
    int listLayout = 0;            // 0 centre, 1 top, 2 bottom
    int maxCols = 5;
    int imageWidth = 320;          // photo column width; 0: the first photo's width
    int imageCaption = 0;          // 0 name under photo too, 1 name only without photo, 2 no photos
    QString topPicture;            // full paths; empty or missing: left out
    QString bottomPicture;

    // Photos are shown in picture mode unless the caption setting turns them off.
    bool showsPictures() const { return dispMode == 1 && imageCaption < 2; }
};

// The options of the settings record; the pictures are looked up in `customFolder`.
TMarqueeOptions marqueeOptionsFromSettings(const TSettings& settings, const QString& customFolder);
