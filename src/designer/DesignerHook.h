#pragma once

#include "designer/BoundsCommand.h"
#include "designer/DesignGeometry.h"

#include <QList>
#include <QMenu>
#include <QRubberBand>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>

class Prompts;


class QUndoStack;
class TGrabHandle;
class TGrabHandleManager;

// The design controller: it receives every mouse and key input aimed at the scene's
// elements while designing, so the elements never react to input themselves. It keeps
// the selection, shows the grab handles, moves the selection with the mouse or the
// arrow keys, resizes an element by its handles and selects with a rubber band.
// Every move and resize is pushed on the undo stack it is given.
//
// The designed form is the designer window; the root container is the scene panel
// whose child widgets are the elements. Neither can ever be selected, moved or
// deleted.
class TDesignerHook : public QObject {
    Q_OBJECT
public:
    TDesignerHook(QWidget* designedForm, QWidget* rootContainer, QUndoStack* undoStack,
                  Prompts* prompts, QObject* parent = nullptr);
    ~TDesignerHook() override;

    QWidget* DesignedForm() const { return m_form; }
    QWidget* RootContainer() const { return m_root; }
    TGrabHandleManager* HandleManager() const { return m_handles.get(); }

    // Starts routing input to the controller and marks the elements as designed;
    // EndDesign undoes both. Elements added later are taken in by Adopt.
    void BeginDesign();
    void EndDesign();
    bool IsDesigning() const { return m_designing; }
    // Takes a newly added element into the design (its input is routed here).
    void Adopt(QWidget* element);

    // Selection.
    bool Select(QWidget* control);
    void Deselect(int index);
    void ClearSelection();
    void SelectOnly(QWidget* control);
    // Deselects the first selected element and frees it.
    void DeleteFirstSelected();
    // Deselects the first selected element and hands it over, still on the panel, to
    // the caller (who keeps it alive for undoing); null when nothing is selected.
    QWidget* DetachFirstSelected();
    void BringSelection(bool front);
    bool AnyLocked() const;
    void ShowHandles(bool show);
    void SetMoving(bool on);
    bool Moving() const { return m_moving; }
    bool Banding() const { return m_banding; }
    int SelectionCount() const { return int(m_selection.size()); }
    QWidget* SelectionItem(int index) const { return m_selection.value(index); }
    bool IsSelected(const QWidget* control) const;
    // Whether `control` is an element of the designed scene (not the panel, the form
    // or a grab handle).
    bool IsElement(const QWidget* control) const;

    // Set by any change of bounds (a move too); the window clears it on saving.
    bool Modified() const { return m_modified; }
    void SetModified(bool value) { m_modified = value; }

    void SetPopupMenu(QMenu* menu) { m_popup = menu; }
    // A picture covering the panel behind the elements (the scene background): input
    // on it counts as input on the bare panel, it is never selected, and a right
    // release on it opens the popup menu too.
    void SetBackground(QWidget* background);

    // Input handlers; points are in the sender's client coordinates, `global` in
    // screen coordinates.
    virtual void MouseDown(QWidget* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                           const QPoint& pos, const QPoint& global);
    virtual void MouseUp(QWidget* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                         const QPoint& pos, const QPoint& global);
    virtual void DblClick(QWidget* sender, Qt::MouseButton button);
    virtual void MouseMove(QWidget* sender, Qt::KeyboardModifiers shift, const QPoint& global);
    virtual void KeyDown(QWidget* sender, int key, Qt::KeyboardModifiers shift);

    // Handle drags (called by the grab handles).
    void HandleMouseDown(TGrabHandle* handle, const QPoint& global);
    void HandleMouseMove(TGrabHandle* handle, const QPoint& global);
    void HandleMouseUp(TGrabHandle* handle);

    // A name no other component has: `base` followed by the 32 hexadecimal digits
    // of a new GUID.
    static QString UniqueName(const QString& base);

    // Names of the undo commands.
    static QString MoveText();
    static QString ResizeText();
    // The question asked before resizing an auto-sized element.
    static QString AutoSizeQuestion();

signals:
    void DoubleClicked(QWidget* sender, Qt::MouseButton button);
    // Just before `control` joins the selection.
    void Selecting(QWidget* control);
    void SelectionEmpty();
    void SelectionChanged();
    // The bounds of elements changed (moved, resized, undone or redone).
    void DesignModified();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void pruneFreed(QObject* gone);

private:
    QWidget* elementOf(QObject* watched) const;
    bool isBackground(QObject* watched) const;
    void watch(QWidget* widget);
    void unwatch(QWidget* widget);
    void beginGesture();
    void endGesture(const QString& text);
    void finishBand(QWidget* sender);
    void pushBounds(const QString& text, QList<TBoundsCommand::Entry> entries, int mergeId);
    void ensureBandWidget();

    QPointer<QWidget> m_form;
    QPointer<QWidget> m_root;
    QPointer<QUndoStack> m_undo;
    Prompts* m_prompts;
    std::unique_ptr<TGrabHandleManager> m_handles;
    QList<QPointer<QWidget>> m_selection;
    QPointer<QMenu> m_popup;
    QPointer<QWidget> m_background;
    QPointer<QRubberBand> m_bandWidget;
    QList<TBoundsCommand::Entry> m_gesture;   // bounds before the running move or resize
    QPointer<QWidget> m_dragControl;
    QPoint m_lastMouse;
    QPoint m_bandOrigin;
    QPoint m_bandCorner;
    QWidget* m_bandSender = nullptr;
    bool m_moving = false;
    bool m_banding = false;
    bool m_designing = false;
    bool m_modified = false;
    bool m_cursorSet = false;   // the four-way cursor of a running move
};
