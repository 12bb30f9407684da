/*
 * Keeps the rectangles and auto-size switches of a group of elements from before and after one
 * move or resize, so the change can be undone and redone. The first redo is skipped because the
 * gesture has already moved the elements. undo clears m_applied so that a later redo applies the
 * "after" state again. mergeWith joins consecutive commands that share a non-negative id and the
 * same elements into one step.
 */
#include "designer/BoundsCommand.h"

#include "graphics/GDICtrlsBase.h"

TBoundsCommand::TBoundsCommand(const QString& text, QList<Entry> entries, int mergeId)
    : m_entries(std::move(entries)), m_mergeId(mergeId)
{
    setText(text);
}

void TBoundsCommand::undo()
{
    apply(false);
    m_applied = false;
}

void TBoundsCommand::redo()
{
    // m_applied starts out true, so this early return only takes effect for the push that follows
    // the gesture.
    if (m_applied)
        return;   // pushed after the gesture already made the change
    apply(true);
    m_applied = true;
}

void TBoundsCommand::apply(bool after)
{
    for (const Entry& e : m_entries) {
        if (!e.control)
            continue;
        // Only TAGraphicControl elements have an auto-size switch. Other widgets just get their
        // rectangle.
        if (auto* element = qobject_cast<TAGraphicControl*>(e.control.data()))
            element->SetAutoSize(after ? e.autoSizeAfter : e.autoSizeBefore);
        e.control->setGeometry(after ? e.after : e.before);
    }
}

bool TBoundsCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = dynamic_cast<const TBoundsCommand*>(other);
    if (!next || next->m_mergeId != m_mergeId || m_mergeId < 0
        || next->m_entries.size() != m_entries.size())
        return false;
    // Both commands must list the same elements in the same order, because the entries are paired
    // by position.
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].control != next->m_entries[i].control)
            return false;
    // The merged command keeps its own "before" and takes the newer "after". For example, three
    // 1-pixel arrow steps become one undo that moves the element back 3 pixels.
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        m_entries[i].after = next->m_entries[i].after;
        m_entries[i].autoSizeAfter = next->m_entries[i].autoSizeAfter;
    }
    return true;
}
