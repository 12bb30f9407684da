/*
 * Grab handles are small coloured squares that sit beside a target widget on the target's parent.
 * Each handle forwards mouse presses, moves and releases to the designer hook, which does the
 * resizing. The manager creates a target's handles in code order and keeps every handle in one
 * list. An entry leaves that list when the manager frees its handle, or when the handle is
 * destroyed some other way, for example together with its parent panel.
 */
#include "designer/GrabHandle.h"

#include "designer/DesignGeometry.h"
#include "designer/DesignerHook.h"

#include <QMouseEvent>
#include <QPainter>

TGrabHandle::TGrabHandle(TGrabHandleManager*, TDesignerHook* hook, QWidget* target, int code)
    : QWidget(target->parentWidget()), m_hook(hook), m_target(target), m_code(code)
{
    setFixedSize(DesignGeometry::kHandleSize, DesignGeometry::kHandleSize);
    hide();
}

void TGrabHandle::Place(int selected, const QColor& color)
{
    m_color = color;
    // Once the target is destroyed, the QPointer is null: the colour is still stored, but the
    // handle stays where it is.
    if (!m_target)
        return;
    move(DesignGeometry::HandlePosition(m_code, m_target->geometry()));
    // When more than one element is selected, the handle shows the plain arrow instead of the
    // resize cursor for its code.
    if (selected > 1)
        setCursor(Qt::ArrowCursor);
    else
        setCursor(DesignGeometry::HandleCursor(m_code));
    raise();
    update();
}

void TGrabHandle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
}

void TGrabHandle::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_hook->HandleMouseDown(this, event->globalPosition().toPoint());
}

void TGrabHandle::mouseMoveEvent(QMouseEvent* event)
{
    // Moves are forwarded whichever buttons are held, unlike presses and releases, which are
    // forwarded only for the left button.
    m_hook->HandleMouseMove(this, event->globalPosition().toPoint());
}

void TGrabHandle::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_hook->HandleMouseUp(this);
}

TGrabHandleManager::TGrabHandleManager(TDesignerHook* hook) : m_hook(hook) {}

TGrabHandleManager::~TGrabHandleManager()
{
    // The list is cleared first, so the destroyed-signal lambdas find nothing to remove while the
    // copy is being deleted.
    const QList<TGrabHandle*> handles = m_handles;
    m_handles.clear();
    qDeleteAll(handles);
}

void TGrabHandleManager::CreateHandles(QWidget* target)
{
    for (int code = 0; code < DesignGeometry::kHandleCount; ++code) {
        auto* handle = new TGrabHandle(this, m_hook, target, code);
        // The scene panel may go first and take its children with it.
        connect(handle, &QObject::destroyed, this,
                [this, handle] { m_handles.removeOne(handle); });
        m_handles.append(handle);
    }
}

void TGrabHandleManager::FreeHandles(QWidget* target)
{
    const QList<TGrabHandle*> doomed = HandlesOf(target);
    for (TGrabHandle* handle : doomed) {
        m_handles.removeOne(handle);
        // Disconnecting first means the destroyed lambda does not run removeOne again for a handle
        // that has already been taken out.
        handle->disconnect(this);
        delete handle;
    }
}

QList<TGrabHandle*> TGrabHandleManager::HandlesOf(const QWidget* target) const
{
    QList<TGrabHandle*> result;
    // Results keep the list's order, which is creation order.
    for (TGrabHandle* handle : m_handles)
        if (handle->Target() == target)
            result.append(handle);
    return result;
}
