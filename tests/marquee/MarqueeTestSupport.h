#pragma once

#include "core/AppFolders.h"
#include "core/PrizeFile.h"
#include "core/Settings.h"
#include "db/DrawDatabase.h"
#include "graphics/GDIColor.h"
#include "marquee/MarqueeWinner.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

// A draw task in a temporary application folder: its database, settings and prizes.
struct MarqueeTask {
    MarqueeTask();

    TPrize& addPrize(const QString& name, const QString& goods, int total = 10, int drawn = 0);
    void addUser(const QString& number, const QString& imageFile);
    void addWinner(int prizeId, const QString& number, bool invalid = false);
    // `count` winners of the prize numbered from `first`: "A001", "A002", ...
    void addWinners(int prizeId, int count, int first = 1);

    MarqueeContext context(TBassPlay* player = nullptr, Prompts* prompts = nullptr);

    QTemporaryDir dir;
    AppFolders folders;
    DrawDatabase db;
    TSettings settings;
    TPrizeTable prizes;
};

// An effect text without shadow or outline at the given opacity (0: the text is not seen).
QString plainEffect(int alpha = 100);
// Writes a solid picture and returns its path.
QString writePicture(const QString& path, const QSize& size, const QColor& color);
// The colour of a pixel, unpremultiplied.
QColor pixelAt(const QImage& image, int x, int y);
// Colours equal within a small rounding tolerance per channel (alpha included).
bool near(const QColor& a, const QColor& b, int tolerance = 3);
// The number of pixels of the rectangle whose colour is near `color`.
int countNear(const QImage& image, const QRect& rect, const QColor& color, int tolerance = 40);
