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
};

// Installs a memory overlay for the lifetime of the guard (the default again after).
class MemoryOverlays {
public:
    MemoryOverlays();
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
