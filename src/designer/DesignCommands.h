#pragma once

#include "rtti/ComponentNode.h"

#include <QList>
#include <QPointer>
#include <QUndoCommand>
#include <QWidget>

#include <functional>
#include <memory>

// The designer's undoable changes besides moves and resizes (TBoundsCommand). Each is
// pushed after its change was made, so its first redo does nothing. Elements freed
// meanwhile are skipped.

// Hooks of the designer that the commands call when they take an element out of the
// scene or put it back.
struct DesignSceneHooks {
    std::function<void(QWidget*)> forget;    // drop it from the selection and the inspector
    std::function<void(QWidget*)> adopt;     // route its input to the design controller
    std::function<bool(const QWidget*)> isElement;   // a scene element (not a grab handle)
};

// An element put on the scene (added, pasted) or taken off it (deleted). Taken off,
// the element lives on inside the command, so undoing a deletion brings back the very
// element, in its place in the stacking order.
class TElementPresenceCommand : public QUndoCommand {
public:
    TElementPresenceCommand(const QString& text, QWidget* panel, QWidget* element, bool added,
                            DesignSceneHooks hooks);
    ~TElementPresenceCommand() override;

    void undo() override;
    void redo() override;

    QWidget* Element() const { return m_element; }

private:
    void attach();
    void detach();

    QPointer<QWidget> m_panel;
    QPointer<QWidget> m_element;
    std::unique_ptr<QWidget> m_detached;   // owned while off the scene
    QPointer<QWidget> m_above;             // the sibling just in front of it
    bool m_wasVisible = true;
    bool m_added;
    bool m_first = true;
    DesignSceneHooks m_hooks;
};

// Published properties of elements changed (text, picture, font, effect, hidden,
// locked, attributes pasted, an inspector edit): the whole state before and after.
class TElementStateCommand : public QUndoCommand {
public:
    struct Change {
        QPointer<QWidget> element;
        ComponentNode before;
        ComponentNode after;
    };
    TElementStateCommand(const QString& text, QList<Change> changes);

    void undo() override;
    void redo() override;

    // A change of each element from `before` to its present state; empty when
    // nothing differs.
    static QList<Change> Since(const QList<QPair<QWidget*, ComponentNode>>& before);

private:
    void apply(bool after);

    QList<Change> m_changes;
    bool m_first = true;
};

// The stacking order of the scene panel's children changed (front, back).
class TZOrderCommand : public QUndoCommand {
public:
    TZOrderCommand(const QString& text, QWidget* panel, QList<QPointer<QWidget>> before,
                   QList<QPointer<QWidget>> after);

    void undo() override;
    void redo() override;

    // The panel's children, back to front.
    static QList<QPointer<QWidget>> Order(const QWidget* panel);

private:
    void apply(const QList<QPointer<QWidget>>& order);

    QPointer<QWidget> m_panel;
    QList<QPointer<QWidget>> m_before;
    QList<QPointer<QWidget>> m_after;
    bool m_first = true;
};
