/*
 * Drives the window's periodic work from one QTimer: each tick repaints the spectrum, lets the
 * idle lock count toward locking, and presses the draw key once an automatic stop is due.
 */
#include "mainwin/MainTimer.h"

#include "access/IdleLock.h"
#include "core/Settings.h"

MainTimer::MainTimer(const TSettings& settings, IdleLock& idleLock, Actions actions, QObject* parent)
    : QObject(parent), m_settings(settings), m_idleLock(idleLock), m_actions(std::move(actions))
{
    connect(&m_timer, &QTimer::timeout, this, &MainTimer::tick);
}

void MainTimer::start()
{
    // The interval is read only here, so a changed spectrum setting takes effect at the next
    // start().
    m_timer.start(intervalFor(m_settings.ShowFFTGraphic));
}

void MainTimer::tick()
{
    if (m_actions.repaintSpectrum)
        m_actions.repaintSpectrum();

    const bool locked = m_actions.screenLocked && m_actions.screenLocked();
    if (m_idleLock.tick(m_settings.AutoLockEnabled, m_settings.LockWaitTime, locked)
        && m_actions.lockScreen)
        m_actions.lockScreen();

    // Any action left empty is skipped rather than called.
    if (m_settings.AutoStopEnabled && m_actions.autoStopDue && m_actions.autoStopDue()
        && m_actions.pressDrawKey)
        m_actions.pressDrawKey();
}
