#pragma once

#include <QList>
#include <QWidget>

class QScreen;

// The borderless window that hosts the draw scene on an extended monitor. It has no
// controls; its key releases go to the main window's key handling.
class TfrmExpandMonitor final : public QWidget {
    Q_OBJECT
public:
    explicit TfrmExpandMonitor(QWidget* parent = nullptr);

    // Takes the colour, shows the window and covers the monitor: at the top-left of its
    // work area, with the monitor's full width and height.
    void showOn(const QScreen& screen, const QColor& colour);

signals:
    // For the main window's key handling: the key and its shift state.
    void keyReleased(int key, Qt::KeyboardModifiers modifiers);
    // The window was closed (by the program or the window manager): the scene it hosts
    // must go back to the main window.
    void closed();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

// Which of the monitors (given by their primary flags, in system order) shows the
// scene: the first that is not the primary, the first when all say primary; -1 with
// fewer than two monitors.
int extendedMonitorIndex(const QList<bool>& isPrimary);

// That monitor among the application's screens, or null on a single-monitor system.
QScreen* extendedMonitor();
