/*
 * Puts a borderless window over a second monitor and passes its key releases and its closing on as
 * signals. The free functions choose that monitor: they mark each screen's primary flag in system
 * order and take the first screen that is not the primary.
 */
#include "access/ExpandMonitor.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

TfrmExpandMonitor::TfrmExpandMonitor(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setAutoFillBackground(true);
}

void TfrmExpandMonitor::showOn(const QScreen& screen, const QColor& colour)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colour);
    setPalette(colours);
    show();
    // The window is shown before the geometry is set. The origin is the work area's top-left, but
    // the size is the full screen size, so on a monitor whose work area is inset the window
    // reaches past the screen's far edge.
    setGeometry(QRect(screen.availableGeometry().topLeft(), screen.geometry().size()));
}

void TfrmExpandMonitor::keyReleaseEvent(QKeyEvent* event)
{
    // A held key repeats its release; only the real one is a command.
    if (!event->isAutoRepeat())
        emit keyReleased(event->key(), event->modifiers());
}

void TfrmExpandMonitor::closeEvent(QCloseEvent* event)
{
    // The base handler decides whether the close is accepted; closed is emitted only when it is.
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

int extendedMonitorIndex(const QList<bool>& isPrimary)
{
    if (isPrimary.size() < 2)
        return -1;
    const qsizetype index = isPrimary.indexOf(false);
    // indexOf gives -1 when every flag is true, which maps to 0: {true, true} gives 0, and {true,
    // false, false} gives 1.
    return index < 0 ? 0 : int(index);
}

QScreen* extendedMonitor()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    QList<bool> isPrimary;
    for (const QScreen* screen : screens)
        isPrimary.append(screen == QGuiApplication::primaryScreen());
    const int index = extendedMonitorIndex(isPrimary);
    return index < 0 ? nullptr : screens.at(index);
}
