#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QUndoCommand>
#include <QWidget>

// One undoable change of element bounds (a move or a resize, possibly with the
// auto-size switched off), recorded after the gesture applied it: the first redo
// does nothing. Elements freed meanwhile are skipped.
class TBoundsCommand : public QUndoCommand {
public:
    struct Entry {
        QPointer<QWidget> control;
        QRect before;
        QRect after;
        bool autoSizeBefore = false;   // TAGraphicControl::AutoSize, when it is one
        bool autoSizeAfter = false;
    };
    // `mergeId` >= 0 lets consecutive commands of that kind on the same elements
    // join (arrow-key steps); -1 never merges.
    TBoundsCommand(const QString& text, QList<Entry> entries, int mergeId = -1);

    void undo() override;
    void redo() override;
    int id() const override { return m_mergeId; }
    bool mergeWith(const QUndoCommand* other) override;

    const QList<Entry>& Entries() const { return m_entries; }

private:
    void apply(bool after);

    QList<Entry> m_entries;
    int m_mergeId;
    bool m_applied = true;
};
