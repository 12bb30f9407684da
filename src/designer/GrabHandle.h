#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class TDesignerHook;
class TGrabHandleManager;

// One of the eight small squares around a selected element, a sibling of the element
// on the scene panel. Dragging it resizes the element (through the controller).
class TGrabHandle : public QWidget {
    Q_OBJECT
public:
    TGrabHandle(TGrabHandleManager* manager, TDesignerHook* hook, QWidget* target, int code);

    QWidget* Target() const { return m_target; }
    int Code() const { return m_code; }
    QColor Color() const { return m_color; }
    // Recolours and places the handle around its target (with the cursor for
    // `selected` elements) and brings it to the front.
    void Place(int selected, const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TDesignerHook* m_hook;
    QPointer<QWidget> m_target;
    int m_code;
    QColor m_color = Qt::magenta;
};

// Owns every grab handle that exists and knows the controller.
class TGrabHandleManager : public QObject {
    Q_OBJECT
public:
    explicit TGrabHandleManager(TDesignerHook* hook);
    ~TGrabHandleManager() override;

    TDesignerHook* Hook() const { return m_hook; }
    // Creates the eight handles of `target` (codes 0 to 7), hidden.
    void CreateHandles(QWidget* target);
    // Frees every handle whose target is `target`.
    void FreeHandles(QWidget* target);
    const QList<TGrabHandle*>& Handles() const { return m_handles; }
    // The handles of `target`, by code.
    QList<TGrabHandle*> HandlesOf(const QWidget* target) const;

private:
    TDesignerHook* m_hook;
    QList<TGrabHandle*> m_handles;
};
