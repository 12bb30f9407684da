/*
 * Marks idle-lock activity on key presses and mouse moves, then returns the base filter's answer,
 * so no event is swallowed.
 */
#include "access/ActivityFilter.h"

#include "access/IdleLock.h"

#include <QEvent>

ActivityFilter::ActivityFilter(IdleLock& idleLock, QObject* parent)
    : QObject(parent), m_idleLock(idleLock)
{
}

bool ActivityFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseMove)
        m_idleLock.markActivity();
    return QObject::eventFilter(watched, event);
}
