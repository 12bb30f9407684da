#include "graphics/FramePacer.h"

#include "platform/Clock.h"

#include <QCoreApplication>
#include <QScreen>

#include <cmath>

FramePacer& FramePacer::instance()
{
    static QPointer<FramePacer> pacer;
    if (!pacer)
        pacer = new FramePacer(QCoreApplication::instance());
    return *pacer;
}

FramePacer::FramePacer(QObject* parent)
    : QObject(parent), m_systemClock(std::make_unique<SystemClock>())
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &FramePacer::presentNow);
}

FramePacer::~FramePacer() = default;

qint64 FramePacer::nowUs() const
{
    return (m_clock ? m_clock : m_systemClock.get())->monotonicMs() * 1000;
}

double FramePacer::periodMs(const QWidget* widget) const
{
    if (m_fixedPeriodMs > 0)
        return m_fixedPeriodMs;
    const QScreen* screen = widget->screen();
    const double rate = screen ? screen->refreshRate() : 0;
    // An unknown or implausible rate counts as the common 60 Hz.
    return 1000.0 / (rate >= 20 && rate <= 1000 ? rate : 60.0);
}

void FramePacer::request(QWidget* widget, const QRegion& region)
{
    if (!widget || region.isEmpty())
        return;
    bool found = false;
    for (Pending& p : m_pending)
        if (p.widget == widget) {
            p.region += region;
            found = true;
            break;
        }
    if (!found)
        m_pending.push_back({widget, region});
    if (m_timer.isActive())
        return;
    const double period = periodMs(widget);
    const qint64 since = m_lastShownUs < 0 ? qint64(period * 1000) : nowUs() - m_lastShownUs;
    const double waitMs = period - since / 1000.0;
    // Even a frame that may go at once waits for the end of this pass of the event loop,
    // so the other frames of the same pass (all animations ticking together) join it.
    m_timer.start(waitMs <= 0 ? 0 : int(std::ceil(waitMs)));
}

void FramePacer::presentNow()
{
    m_timer.stop();
    m_lastShownUs = nowUs();
    const std::vector<Pending> shown = std::exchange(m_pending, {});
    for (const Pending& p : shown)
        if (p.widget)
            p.widget->update(p.region);
}
