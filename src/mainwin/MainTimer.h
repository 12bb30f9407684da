#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class IdleLock;
struct TSettings;

// The main window's timer: repaints the spectrum, locks the screen after the idle time
// and stops a roll at its automatic stop time. 100 ms while the spectrum shows, else
// 1000 ms. The actions are the window's; tests call tick() themselves.
class MainTimer final : public QObject {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> repaintSpectrum;
        std::function<bool()> screenLocked;
        std::function<void()> lockScreen;
        // A roll is running past its automatic stop time.
        std::function<bool()> autoStopDue;
        std::function<void()> pressDrawKey;
    };

    MainTimer(const TSettings& settings, IdleLock& idleLock, Actions actions,
              QObject* parent = nullptr);

    // Takes the interval from the spectrum setting and runs.
    void start();
    void stop() { m_timer.stop(); }
    int interval() const { return m_timer.interval(); }
    bool isActive() const { return m_timer.isActive(); }

    void tick();

    static int intervalFor(bool showSpectrum) { return showSpectrum ? 100 : 1000; }

private:
    const TSettings& m_settings;
    IdleLock& m_idleLock;
    Actions m_actions;
    QTimer m_timer;
};
