/*
 * Reuses one balloon for every tip. show() fills it, anchors it and restarts a single-shot timer
 * whose timeout hides it again. tipDisplayTime and ShowTip derive the display time, title and icon
 * from the text and the tip kind.
 */
#include "access/ToolTips.h"

#include "platform/Gbk.h"

#include <QCursor>
#include <QWidget>

#include <algorithm>

TToolTips::TToolTips(QObject* parent) : QObject(parent), m_balloon(std::make_unique<Balloon>())
{
    m_hideTimer.setSingleShot(true);
    // Single-shot, so each show() yields one hide; calling show() again restarts the countdown for
    // the replacing tip.
    connect(&m_hideTimer, &QTimer::timeout, this, &TToolTips::hide);
}

TToolTips::~TToolTips() = default;

void TToolTips::show(QWidget* control, const QString& title, Balloon::Icon icon,
                     const QString& text)
{
    m_balloon->setContent(icon, title, text);
    // The control's centre is converted to screen coordinates, the same space as QCursor::pos().
    const QPoint anchor = control ? control->mapToGlobal(control->rect().center()) : QCursor::pos();
    m_balloon->pointAt(anchor);
    m_balloon->show();
    m_balloon->raise();
    m_shown = true;
    m_hideTimer.start(m_displayTime);
}

void TToolTips::hide()
{
    m_hideTimer.stop();
    if (m_balloon->isVisible())
        m_balloon->hide();
    m_shown = false;
}

int tipDisplayTime(const QString& text, int timeMs)
{
    // 0 means derive the time. For example, 20 GBK bytes * 50 = 1000 ms, raised to 1500; 200 bytes
    // gives 10000, lowered to 8000. An explicit time is clamped as well.
    const qint64 time = timeMs != 0 ? timeMs : qint64(Gbk::byteLength(text)) * 50;
    return int(std::clamp<qint64>(time, 1500, 8000));
}

void ShowTip(TToolTips& tips, QWidget* control, int kind, const QString& text, int timeMs)
{
    const QString title = kind == 2 ? QStringLiteral("错误") : QStringLiteral("提示");
    // Any kind other than 1 or 2 gets the information icon.
    const Balloon::Icon icon = kind == 2   ? Balloon::Error
                               : kind == 1 ? Balloon::Warning
                                           : Balloon::Information;
    tips.setDisplayTime(tipDisplayTime(text, timeMs));
    tips.show(control, title, icon, text);
}
