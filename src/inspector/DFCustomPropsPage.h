#pragma once

#include "core/FontText.h"   // TColor
#include "inspector/DFPropsPageItem.h"

#include <QAbstractScrollArea>
#include <QPixmap>
#include <QPointer>
#include <QVector>

#include <utility>

class Prompts;
class TDFPropsPageInplaceEdit;

// A two-column grid showing a tree of rows: names on the left, values on the right,
// with an in-place editor on the current row. It knows nothing of properties; what a
// row means is decided by its row class and by the virtual operations below.
//
// Every cell is drawn into an off-screen pixmap of its size and then copied, so rows
// never flicker while they change.
class TDFCustomPropsPage : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TDFCustomPropsPage(QWidget* parent = nullptr);
    ~TDFCustomPropsPage() override;

    // Nested: the rows are rebuilt once, at the last EndUpdate, when a rebuild was
    // asked for meanwhile.
    void BeginUpdate();
    void EndUpdate();
    bool UpdatingRows() const { return m_updateCount > 0; }

    TDFPropsPageItems& Items() { return m_items; }
    int VisibleRowCount() const { return int(m_rows.size()); }
    // The row at a visible index, or none.
    TDFPropsPageItem* ItemAt(int rowIndex) const;
    void Expand(TDFPropsPageItem* item) { item->Expand(); }
    void Collapse(TDFPropsPageItem* item) { item->Collapse(); }

    // The current row (-1: none).
    int Row() const { return m_row; }
    TDFPropsPageItem* CurrentItem() const { return ItemAt(m_row); }
    void SetRow(int rowIndex);
    void SetCurrentItem(TDFPropsPageItem* item);

    int TopRow() const { return m_topRow; }
    void SetTopRow(int row);
    // Full rows that fit in the view.
    int VisibleRows() const;

    // Width of the name column, kept at least 40 pixels from either edge.
    int Splitter() const { return m_splitter; }
    void SetSplitter(int value);
    int RowHeight() const { return m_rowHeight; }

    TColor ValuesColor() const { return m_valuesColor; }
    void SetValuesColor(TColor value);

    // Where failures while applying a value are shown (may be null: not shown).
    void SetPrompts(Prompts* prompts) { m_prompts = prompts; }
    Prompts* GetPrompts() const { return m_prompts; }

    TDFPropsPageInplaceEdit* InplaceEditor() const { return m_editor; }
    // Applies the editor's text to the current row, then shows the row's value again.
    void CommitRow();
    // The value the row shows, as the editor starts with it.
    QString EditTextCache() const { return m_editText; }

    // The whole row's rectangle in viewport coordinates (empty when scrolled out).
    QRect RowRect(int rowIndex) const;
    QRect CellRect(int col, int rowIndex) const;
    // Renders one cell as the grid shows it (for tests and for the paint event).
    QPixmap RenderCell(int col, int rowIndex);

    // Hooks for the rows and the editor.
    void RequestRebuild();
    void ItemDestroyed(TDFPropsPageItem* item);
    QColor RowCaptionColor(TDFPropsPageItem* item) { return CaptionColor(item); }
    void RowDropDownList(TDFPropsPageItem* item, QStringList& list);
    QString RowCaptionText(TDFPropsPageItem* item);
    QString RowValueText(TDFPropsPageItem* item, const QString& raw);
    bool RowApplyValueText(TDFPropsPageItem* item, QString& text);
    void RowExpandedHook(TDFPropsPageItem* item) { RowExpanded(item); }
    void RowCollapsedHook(TDFPropsPageItem* item) { RowCollapsed(item); }
    // Runs `action` and shows a failure it throws on the error display.
    template <class F> bool Guarded(F&& action);
    // Double click in the value editor (Ctrl+Enter too).
    virtual void EditorDblClick();
    // The ellipsis or drop-down button of the value editor was pressed.
    virtual void EditorButtonClick();
    // Moves the current row by `delta`, clamped to the rows.
    void MoveRow(int delta);
    static QColor ToQColor(TColor color);

signals:
    void rowsRebuilt();

protected:
    virtual void AfterRowsRebuilt() {}
    virtual void DrawCaption(TDFPropsPageItem* item, QPainter& canvas, const QString& text,
                             const QRect& rect);
    virtual void DrawValue(TDFPropsPageItem* item, QPainter& canvas, const QString& text,
                           const QRect& rect);
    virtual std::unique_ptr<TDFPropsPageItem> CreateItem(TDFPropsPageItem* parent);
    virtual void RowExpanded(TDFPropsPageItem*) {}
    virtual void RowCollapsed(TDFPropsPageItem*) {}
    virtual QColor CaptionColor(TDFPropsPageItem* item);
    virtual void CaptionText(TDFPropsPageItem*, QString&) {}
    virtual void ValueText(TDFPropsPageItem*, QString&) {}
    virtual void ApplyValueText(TDFPropsPageItem*, QString&, bool&) {}
    // True when the list was supplied here.
    virtual bool DropDownList(TDFPropsPageItem*, QStringList&) { return false; }

    // Called when the selection moves to another row (after the old one was committed).
    virtual void RowSelected(TDFPropsPageItem*) {}
    // Makes `item` the current row once the rows being rebuilt are laid out (for
    // AfterRowsRebuilt, which may still open rows).
    void SelectAfterRebuild(TDFPropsPageItem* item);
    // Shows a failure on the error display.
    void ShowError(const QString& message);
    bool Destroying() const { return m_destroying; }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    friend class TDFPropsPageItems;
    friend class TDFPropsPageItem;

    void rebuildRows();
    void fontChanged();
    void addVisible(TDFPropsPageItem* item);
    void updateScrollBar();
    void clampTopRow();
    void syncEditor();
    void placeEditor();
    void paintNameCell(QPainter& p, TDFPropsPageItem* item, int rowIndex, const QRect& r);
    void paintValueCell(QPainter& p, TDFPropsPageItem* item, int rowIndex, const QRect& r);
    void paintRowFrame(QPainter& p, int col, int rowIndex, const QRect& r);
    void buildPattern();
    int rowAtY(int y) const;
    bool inSplitterZone(int x) const;
    void clampSplitter();

    TDFPropsPageItems m_items;
    QVector<TDFPropsPageItem*> m_rows;   // visible rows, depth first
    int m_updateCount = 0;
    bool m_rebuildPending = false;
    bool m_inRebuild = false;
    TDFPropsPageItem* m_pendingCurrent = nullptr;
    bool m_splitterDrag = false;
    int m_grabOffset = 0;
    bool m_destroying = false;
    bool m_editorUpdating = false;
    bool m_committing = false;
    TDFPropsPageItem* m_previousItem = nullptr;
    QString m_editText;
    TColor m_valuesColor = 0x00800000;   // navy
    QPixmap m_cell;
    QPixmap m_pattern;
    QColor m_patternColor;
    int m_row = -1;
    int m_topRow = 0;
    int m_splitter = 100;
    int m_rowHeight = 16;
    bool m_mouseSelecting = false;
    Prompts* m_prompts = nullptr;
    TDFPropsPageInplaceEdit* m_editor = nullptr;
};

// Holds a page's updates for a scope, also when a failure leaves it.
class TDFPropsPageUpdate {
public:
    explicit TDFPropsPageUpdate(TDFCustomPropsPage* page) : m_page(page) { m_page->BeginUpdate(); }
    ~TDFPropsPageUpdate() { m_page->EndUpdate(); }
    TDFPropsPageUpdate(const TDFPropsPageUpdate&) = delete;
    TDFPropsPageUpdate& operator=(const TDFPropsPageUpdate&) = delete;

private:
    TDFCustomPropsPage* m_page;
};

template <class F>
bool TDFCustomPropsPage::Guarded(F&& action)
{
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        ShowError(QString::fromUtf8(error.what()));
    }
    return false;
}
