/*
 * Test support shared by the decor tests. A gtest global environment installs the font
 * substitutions before the first test runs. MemoryOverlays swaps in an overlay factory whose
 * MemoryHost keeps each finished frame and its counters in the guard's OverlayLog, so tests can
 * read back what a tick showed. The default factory is restored when the guard is destroyed.
 * opaquePixels counts pixels whose alpha is above a threshold.
 */
#include "DecorSupport.h"

#include "core/FontSubstitution.h"

#include <gtest/gtest.h>

namespace {

class FontEnvironment : public ::testing::Environment {
public:
    // Chinese face names map onto installed fonts, as at start-up.
    void SetUp() override { InstallFontSubstitutions(); }
};
// Registering during static initialisation lets gtest run SetUp before the first test; gtest takes
// ownership of the environment object.
const auto* const kFonts = ::testing::AddGlobalTestEnvironment(new FontEnvironment);

class MemoryHost : public OverlayHost {
public:
    // created counts every host ever made and alive counts those not yet destroyed, so a test can
    // see an overlay being dropped and made again.
    MemoryHost(OverlayLog& log, bool keep, double intervalMs) : m_log(log), m_keep(keep), m_intervalMs(intervalMs)
    {
        ++m_log.created;
        ++m_log.alive;
    }
    ~MemoryHost() override { --m_log.alive; }
    QImage& BeginFrame(const QSize& size) override
    {
        // Each frame starts as a new, fully transparent image, so whatever is drawn after
        // BeginFrame is all the frame holds.
        m_frame = QImage(size, QImage::Format_ARGB32_Premultiplied);
        m_frame.fill(Qt::transparent);
        return m_frame;
    }
    void EndFrame() override
    {
        ++m_log.frames;
        m_log.last = m_frame;
    }
    void EndFrameChanged(const QRegion& changed) override
    {
        // A partial frame also counts in frames and becomes last, like a whole one.
        EndFrame();
        ++m_log.partialFrames;
        m_log.lastChange = changed;
    }
    QImage* ShownFrame(const QSize& size) override
    {
        // Hands back the kept frame only when keeping is on, a frame exists and its size matches
        // exactly; after a resize or before the first frame the caller gets null.
        return m_keep && !m_frame.isNull() && m_frame.size() == size ? &m_frame : nullptr;
    }
    double FrameIntervalMs() const override { return m_intervalMs; }

private:
    OverlayLog& m_log;
    bool m_keep;
    double m_intervalMs;
    QImage m_frame;
};

} // namespace

MemoryOverlays::MemoryOverlays(bool keepFrames, double frameIntervalMs)
{
    // The lambda captures this, so every host writes into this guard's m_log; a host still alive
    // after the guard is gone would write into a destroyed log.
    SetOverlayFactory([this, keepFrames, frameIntervalMs](QWidget*) {
        return std::make_unique<MemoryHost>(m_log, keepFrames, frameIntervalMs);
    });
}

MemoryOverlays::~MemoryOverlays()
{
    SetOverlayFactory({});
}

// The comparison is strict, so with the default 0 any pixel with nonzero alpha counts.
int opaquePixels(const QImage& image, int minAlpha)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > minAlpha)
                ++n;
    return n;
}
