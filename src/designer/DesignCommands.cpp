/*
 * Holds undo commands that add or remove a scene element, restore the saved published state of
 * elements, and restore the stacking order of the panel's children. Each command is pushed after
 * its change is already visible, and m_first makes the first redo skip the work. The one exception
 * is deletion, whose first redo is what takes the element off the scene. A removed element is
 * unparented and owned by its command through m_detached until attach() hands it back to the
 * panel. The DesignSceneHooks keep the designer's selection and input routing in step with these
 * moves.
 */
#include "designer/DesignCommands.h"

#include "designer/ElementState.h"
#include "rtti/StreamError.h"

// ---- presence -------------------------------------------------------------------

TElementPresenceCommand::TElementPresenceCommand(const QString& text, QWidget* panel,
                                                 QWidget* element, bool added,
                                                 DesignSceneHooks hooks)
    : m_panel(panel), m_element(element), m_added(added), m_hooks(std::move(hooks))
{
    setText(text);
}

// The destructor deletes the element only while it is detached. While the element is on the scene,
// m_detached is empty and the panel keeps ownership.
TElementPresenceCommand::~TElementPresenceCommand() = default;   // frees a detached element

void TElementPresenceCommand::undo()
{
    if (m_added)
        detach();
    else
        attach();
}

void TElementPresenceCommand::redo()
{
    if (m_first) {
        m_first = false;
        // A deletion is pushed before the element leaves: take it off now.
        if (!m_added)
            detach();
        return;
    }
    if (m_added)
        attach();
    else
        detach();
}

void TElementPresenceCommand::detach()
{
    if (!m_element || m_detached || !m_panel)
        return;
    // The element is dropped from the selection before it leaves, so nothing keeps showing it once
    // it is unparented.
    if (m_hooks.forget)
        m_hooks.forget(m_element);
    // Remember the neighbour in front, to come back at the same depth.
    m_above = nullptr;
    const QObjectList& siblings = m_panel->children();
    const qsizetype at = siblings.indexOf(m_element.data());
    // Qt keeps children in stacking order from back to front, so the first later sibling that is a
    // real element is the one directly in front. If the element is not found (at < 0), no loop
    // runs and m_above stays null.
    for (qsizetype i = at + 1; at >= 0 && i < siblings.size(); ++i)
        if (auto* w = qobject_cast<QWidget*>(siblings[i]);
            w && !w->isWindow() && (!m_hooks.isElement || m_hooks.isElement(w))) {
            m_above = w;
            break;
        }
    m_wasVisible = !m_element->isHidden();
    m_element->hide();
    m_element->setParent(nullptr);
    // From here on, the command owns the element until attach() releases it.
    m_detached.reset(m_element.data());
}

void TElementPresenceCommand::attach()
{
    if (!m_element || !m_detached || !m_panel)
        return;
    QWidget* element = m_detached.release();
    element->setParent(m_panel);
    // The element goes back under its former front neighbour only if that neighbour is still on
    // this panel. Otherwise it is placed on top.
    if (m_above && m_above->parentWidget() == m_panel)
        element->stackUnder(m_above);
    else
        element->raise();
    // A widget that has been re-parented stays hidden until shown, so the visibility saved by
    // detach() is applied again here.
    element->setVisible(m_wasVisible);
    if (m_hooks.adopt)
        m_hooks.adopt(element);
}

// ---- state ------------------------------------------------------------------------

TElementStateCommand::TElementStateCommand(const QString& text, QList<Change> changes)
    : m_changes(std::move(changes))
{
    setText(text);
}

QList<TElementStateCommand::Change>
TElementStateCommand::Since(const QList<QPair<QWidget*, ComponentNode>>& before)
{
    QList<Change> changes;
    for (const auto& [element, state] : before) {
        // A null pointer in the input list is skipped. An element whose state is unchanged gives
        // no entry, so an empty result means there is nothing to push.
        if (!element)
            continue;
        ComponentNode now = ElementState::Capture(element);
        // ComponentNode is compared only with ==, so a difference is tested as its negation.
        if (!(now == state))
            changes.append({element, state, std::move(now)});
    }
    return changes;
}

void TElementStateCommand::undo()
{
    apply(false);
}

void TElementStateCommand::redo()
{
    if (m_first) {
        m_first = false;
        return;
    }
    apply(true);
}

void TElementStateCommand::apply(bool after)
{
    for (const Change& c : std::as_const(m_changes)) {
        if (!c.element)
            continue;
        try {
            ElementState::Restore(c.element, after ? c.after : c.before);
        } catch (const StreamError&) {
            // Captured from this very element: it cannot fail to fit; skip if it does.
        }
        // The element is repainted even when the restore was skipped.
        c.element->update();
    }
}

// ---- stacking order -----------------------------------------------------------------

TZOrderCommand::TZOrderCommand(const QString& text, QWidget* panel,
                               QList<QPointer<QWidget>> before, QList<QPointer<QWidget>> after)
    : m_panel(panel), m_before(std::move(before)), m_after(std::move(after))
{
    setText(text);
}

QList<QPointer<QWidget>> TZOrderCommand::Order(const QWidget* panel)
{
    QList<QPointer<QWidget>> order;
    // Windows are left out, so the list holds only the panel's embedded widgets, in children()
    // order from back to front.
    for (QObject* child : panel->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow())
            order.append(w);
    return order;
}

void TZOrderCommand::undo()
{
    apply(m_before);
}

void TZOrderCommand::redo()
{
    if (m_first) {
        m_first = false;
        return;
    }
    apply(m_after);
}

void TZOrderCommand::apply(const QList<QPointer<QWidget>>& order)
{
    if (!m_panel)
        return;
    // Raising each widget in turn from back to front rebuilds the saved order. For [A, B, C], C
    // ends on top with B under it and A under B. A widget that has been freed or moved to another
    // parent is skipped.
    for (const QPointer<QWidget>& w : order)
        if (w && w->parentWidget() == m_panel)
            w->raise();
}
