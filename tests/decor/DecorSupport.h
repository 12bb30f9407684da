#pragma once

#include "graphics/OverlayHost.h"

#include <QImage>
#include <QString>

#include <ostream>

// An overlay that keeps its frames in memory, so a test sees what a tick showed.
struct OverlayLog {
    int created = 0;
    int alive = 0;
    int frames = 0;
    QImage last;
    int partialFrames = 0;   // frames said to change only in part
    QRegion lastChange;      // where the last of them changed
};

// Installs a memory overlay for the lifetime of the guard (the default again after).
// `keepFrames`: the overlay keeps the frame it shows, as the scene's does, so a control
// may redraw only what changed in it. `frameIntervalMs`: how often it shows a frame at
// most, as a screen's refresh limits the scene's.
class MemoryOverlays {
public:
    explicit MemoryOverlays(bool keepFrames = false, double frameIntervalMs = 0);
    ~MemoryOverlays();
    const OverlayLog& log() const { return m_log; }

private:
    OverlayLog m_log;
};

// Number of pixels of the image whose alpha is above `minAlpha`.
int opaquePixels(const QImage& image, int minAlpha = 0);

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
