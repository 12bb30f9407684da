/*
 * Implements a two-column grid, names left and values right, as a scroll area that paints from
 * m_rows, a flat array of the visible items rebuilt from the item tree on request. One in-place
 * line editor sits over the current row's value cell; its text is kept in m_editText and written
 * to the item through CommitRow when the row is left or a list entry is accepted. BeginUpdate and
 * EndUpdate defer rebuilds, while the m_destroying, m_inRebuild, m_committing and m_editorUpdating
 * flags stop re-entrant calls from rebuilding, committing or reacting to the page's own changes.
 * Each cell is painted into one pixmap and copied onto the viewport.
 */
#include "inspector/DFCustomPropsPage.h"

#include "inspector/DFPropsPageInplaceEdit.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
constexpr int MinColumnWidth = 40;
constexpr int SplitterGrip = 4;
constexpr int IndentPerLevel = 10;
constexpr int GlyphWidth = 13;
constexpr int GlyphSize = 9;

// A row two levels deep is indented 20 pixels before its glyph.
int indentOf(const TDFPropsPageItem* item) { return item->Level() * IndentPerLevel; }
} // namespace

TDFCustomPropsPage::TDFCustomPropsPage(QWidget* parent)
    : QAbstractScrollArea(parent), m_items(this)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setSingleStep(1);
    m_editor = new TDFPropsPageInplaceEdit(this);
    m_editor->hide();
    connect(m_editor, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Text the page sets itself while m_editorUpdating is on is not treated as typing.
        if (m_editorUpdating)
            return;
        m_editText = text;
        TDFPropsPageItem* item = CurrentItem();
        // Auto-apply rows that are not read-only take each keystroke as the value at once; other
        // rows wait for CommitRow.
        if (item && item->AutoApply() && !item->ReadOnly())
            Guarded([&] { item->SetDisplayValue(text); });
    });
    connect(m_editor, &TDFPropsPageInplaceEdit::listAccepted, this, [this] {
        m_editText = m_editor->text();
        CommitRow();
    });
}

TDFCustomPropsPage::~TDFCustomPropsPage()
{
    // Set before anything is freed; rebuilds, commits and RequestRebuild check it and do nothing.
    m_destroying = true;
    // The editor goes first: losing the focus while the window closes would commit
    // into rows that are being freed.
    delete m_editor;
    m_editor = nullptr;
    m_items.FreeItems();
}

QColor TDFCustomPropsPage::ToQColor(TColor color)
{
    // TColor keeps red in the low byte, then green, then blue: 0x00112233 gives red 0x33, green
    // 0x22, blue 0x11.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// ---- rows ----

void TDFCustomPropsPage::BeginUpdate()
{
    ++m_updateCount;
}

void TDFCustomPropsPage::EndUpdate()
{
    // Updates nest: only the outermost EndUpdate rebuilds, and only if a rebuild was asked for
    // meanwhile. An extra EndUpdate at zero is ignored.
    if (m_updateCount > 0 && --m_updateCount == 0 && m_rebuildPending)
        rebuildRows();
}

void TDFCustomPropsPage::RequestRebuild()
{
    if (m_destroying)
        return;
    // During an update or a rebuild the request is only noted, and rebuildRows loops on it.
    if (m_updateCount > 0 || m_inRebuild) {
        m_rebuildPending = true;
        return;
    }
    rebuildRows();
}

void TDFCustomPropsPage::ItemDestroyed(TDFPropsPageItem* item)
{
    // The slot is cleared only when it still holds this item, since a rebuild may have given the
    // index to another row.
    if (item->m_rowIndex >= 0 && item->m_rowIndex < m_rows.size()
        && m_rows[item->m_rowIndex] == item)
        m_rows[item->m_rowIndex] = nullptr;
    if (m_previousItem == item)
        m_previousItem = nullptr;
    if (m_pendingCurrent == item)
        m_pendingCurrent = nullptr;
}

TDFPropsPageItem* TDFCustomPropsPage::ItemAt(int rowIndex) const
{
    return rowIndex >= 0 && rowIndex < m_rows.size() ? m_rows[rowIndex] : nullptr;
}

std::unique_ptr<TDFPropsPageItem> TDFCustomPropsPage::CreateItem(TDFPropsPageItem* parent)
{
    return std::make_unique<TDFPropsPageItem>(this, parent);
}

void TDFCustomPropsPage::addVisible(TDFPropsPageItem* item)
{
    // Rows are added depth-first, a parent and then its children if it is open, so the array
    // matches the order on screen.
    item->m_rowIndex = int(m_rows.size());
    m_rows.append(item);
    if (item->Expanded())
        for (int i = 0; i < item->Count(); ++i)
            addVisible(item->Items(i));
}

void TDFCustomPropsPage::rebuildRows()
{
    if (m_destroying)
        return;
    // What runs after the rows are rebuilt may open rows on its way (restoring a
    // selection); the array is then built again rather than recursively.
    m_inRebuild = true;
    do {
        m_rebuildPending = false;
        // Items dropped from the array report index -1, which SetCurrentItem and the pending
        // selection check.
        for (TDFPropsPageItem* item : std::as_const(m_rows))
            if (item)
                item->m_rowIndex = -1;
        m_rows.clear();
        for (int i = 0; i < m_items.Count(); ++i)
            addVisible(m_items.Items(i));
        AfterRowsRebuilt();
    } while (m_rebuildPending);
    m_inRebuild = false;
    // A selection asked for during the rebuild wins over the old position if its row is visible.
    if (m_pendingCurrent && m_pendingCurrent->RowIndex() >= 0)
        m_row = m_pendingCurrent->RowIndex();
    // Otherwise the old index is kept and clamped to the new array; an empty page has no current
    // row (-1).
    if (m_rows.isEmpty())
        m_row = -1;
    else
        m_row = std::clamp(m_row, 0, int(m_rows.size()) - 1);
    m_previousItem = CurrentItem();
    updateScrollBar();
    if (TDFPropsPageItem* chosen = std::exchange(m_pendingCurrent, nullptr)) {
        // A chosen row that is out of view becomes the top row.
        if (m_row < m_topRow || m_row >= m_topRow + VisibleRows())
            SetTopRow(m_row);
        RowSelected(chosen);
    }
    viewport()->update();
    syncEditor();
    emit rowsRebuilt();
}

void TDFCustomPropsPage::SelectAfterRebuild(TDFPropsPageItem* item)
{
    m_pendingCurrent = item;
}

void TDFCustomPropsPage::syncEditor()
{
    if (!m_editor)
        return;
    TDFPropsPageItem* item = CurrentItem();
    m_editorUpdating = true;
    if (!item) {
        m_editor->CloseUp(false);
        m_editor->Configure(TDFEditStyle::esSimple, true, false);
        m_editor->SetTextSilently(QString());
        m_editor->hide();
    } else {
        // The editor is reconfigured only when its style, read-only or list-only state differs,
        // and its text is set only when it differs.
        if (m_editor->EditStyle() != item->EditStyle() || m_editor->RowReadOnly() != item->ReadOnly()
            || m_editor->ListOnly() != item->ListOnly())
            m_editor->Configure(item->EditStyle(), item->ReadOnly(), item->ListOnly());
        const QString shown = item->DisplayValue();
        if (m_editor->text() != shown)
            m_editor->SetTextSilently(shown);
    }
    m_editorUpdating = false;
    // m_editText restarts from what the editor shows, so a commit without typing writes back the
    // shown value.
    m_editText = m_editor->text();
    placeEditor();
}

void TDFCustomPropsPage::placeEditor()
{
    if (!m_editor)
        return;
    const QRect cell = CellRect(1, m_row);
    // With no current row, or its cell out of view, the editor hides; focus moves to the page
    // first so it is not lost with the hidden editor.
    if (!CurrentItem() || cell.isEmpty()) {
        if (m_editor->hasFocus())
            setFocus();
        m_editor->hide();
        return;
    }
    m_editor->setGeometry(cell.x(), cell.y(), cell.width(), cell.height() - 2);
    if (!m_editor->isVisible()) {
        const bool focus = hasFocus() || viewport()->hasFocus();
        m_editor->show();
        if (focus)
            m_editor->setFocus();
    }
}

// ---- selection ----

void TDFCustomPropsPage::SetRow(int rowIndex)
{
    SetCurrentItem(ItemAt(rowIndex));
}

void TDFCustomPropsPage::SetCurrentItem(TDFPropsPageItem* item)
{
    // Nothing happens for null, for an item not among the visible rows, or for the current one.
    if (!item || item->RowIndex() < 0 || item == CurrentItem())
        return;
    // The row left is committed first; committing may rebuild the rows, so the new
    // row is looked up again by its identity afterwards.
    const int oldRow = m_row;
    CommitRow();
    // The commit may have rebuilt the rows and dropped this item; then the selection stays where
    // it is.
    if (item->RowIndex() < 0)
        return;
    m_row = item->RowIndex();
    // Scrolls as little as needed: with top 10 and 5 visible rows, row 17 makes 13 the top.
    if (m_row < m_topRow)
        SetTopRow(m_row);
    else if (m_row >= m_topRow + VisibleRows())
        SetTopRow(m_row - VisibleRows() + 1);
    // The frames around both the old and the new position change.
    for (int r : {oldRow - 1, oldRow, m_row - 1, m_row})
        viewport()->update(RowRect(r));
    m_previousItem = item;
    RowSelected(item);
    syncEditor();
}

void TDFCustomPropsPage::MoveRow(int delta)
{
    if (m_rows.isEmpty())
        return;
    SetRow(std::clamp(m_row + delta, 0, int(m_rows.size()) - 1));
}

void TDFCustomPropsPage::CommitRow()
{
    TDFPropsPageItem* item = CurrentItem();
    // A message box about a refused value takes the focus from the editor, which
    // commits again: that second commit must not apply (and refuse) the text again.
    if (!item || m_destroying || m_committing)
        return;
    // Copied first, because applying it may rebuild the rows, and syncEditor resets m_editText.
    const QString text = m_editText;
    m_editor->CloseUp(false);
    m_committing = true;
    Guarded([&] { item->SetDisplayValue(text); });
    m_committing = false;
    // Shown again also after a failure: the row keeps its value.
    item = CurrentItem();
    m_editorUpdating = true;
    m_editor->SetTextSilently(item ? item->DisplayValue() : QString());
    m_editorUpdating = false;
    m_editText = m_editor->text();
    if (item)
        viewport()->update(RowRect(m_row));
}

void TDFCustomPropsPage::EditorDblClick()
{
    if (TDFPropsPageItem* item = CurrentItem()) {
        Guarded([&] { item->EditDblClick(); });
        syncEditor();
        m_editor->selectAll();
    }
}

void TDFCustomPropsPage::EditorButtonClick()
{
    TDFPropsPageItem* item = CurrentItem();
    if (!item)
        return;
    // For pick lists the button opens or closes the list instead of calling the item.
    if (item->EditStyle() == TDFEditStyle::esPickList) {
        if (m_editor->ListVisible())
            m_editor->CloseUp(false);
        else
            m_editor->DropDown();
        return;
    }
    Guarded([&] { item->EditButtonClick(); });
    syncEditor();
}

void TDFCustomPropsPage::RowDropDownList(TDFPropsPageItem* item, QStringList& list)
{
    // The item's own list is used only when DropDownList returns false.
    if (!DropDownList(item, list))
        item->GetDropDownList(list);
}

QString TDFCustomPropsPage::RowCaptionText(TDFPropsPageItem* item)
{
    QString text = item->Caption();
    CaptionText(item, text);
    return text;
}

QString TDFCustomPropsPage::RowValueText(TDFPropsPageItem* item, const QString& raw)
{
    QString text = raw;
    ValueText(item, text);
    return text;
}

bool TDFCustomPropsPage::RowApplyValueText(TDFPropsPageItem* item, QString& text)
{
    bool handled = false;
    ApplyValueText(item, text, handled);
    return handled;
}

void TDFCustomPropsPage::ShowError(const QString& message)
{
    if (m_prompts)
        m_prompts->InfoBox(message, MessageIcon::Error);
    else
        qWarning("%s", qPrintable(message));
}

QColor TDFCustomPropsPage::CaptionColor(TDFPropsPageItem*)
{
    return palette().color(QPalette::WindowText);
}

// ---- geometry and scrolling ----

void TDFCustomPropsPage::SetSplitter(int value)
{
    const int width = viewport()->width();
    // Both columns keep at least 40 pixels: in a 300-pixel viewport the splitter stays within
    // 40..260.
    value = std::max(MinColumnWidth, std::min(value, width - MinColumnWidth));
    if (value == m_splitter)
        return;
    m_splitter = value;
    viewport()->update();
    placeEditor();
}

void TDFCustomPropsPage::clampSplitter()
{
    const int before = m_splitter;
    // Resetting first makes SetSplitter store the value and place the editor even when the clamped
    // value is unchanged.
    m_splitter = -1;   // force the store
    SetSplitter(before);
}

void TDFCustomPropsPage::SetValuesColor(TColor value)
{
    if (value == m_valuesColor)
        return;
    m_valuesColor = value;
    m_editor->Configure(m_editor->EditStyle(), m_editor->RowReadOnly(), m_editor->ListOnly());
    viewport()->update();
}

int TDFCustomPropsPage::VisibleRows() const
{
    // Only whole rows count: a 100-pixel viewport with 18-pixel rows shows 5.
    return std::max(0, viewport()->height() / m_rowHeight);
}

void TDFCustomPropsPage::SetTopRow(int row)
{
    // The top may not pass the point where the last row reaches the bottom: 30 rows with 5 visible
    // allow tops 0..25.
    const int maxTop = std::max(0, int(m_rows.size()) - VisibleRows());
    row = std::clamp(row, 0, maxTop);
    // The bar is compared too, so a stale bar value is corrected even when m_topRow is unchanged.
    if (row == m_topRow && verticalScrollBar()->value() == row)
        return;
    m_topRow = row;
    verticalScrollBar()->setValue(row);
    viewport()->update();
    placeEditor();
}

void TDFCustomPropsPage::clampTopRow()
{
    SetTopRow(m_topRow);
}

void TDFCustomPropsPage::updateScrollBar()
{
    const int visible = VisibleRows();
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(std::max(1, visible));
    bar->setRange(0, std::max(0, int(m_rows.size()) - visible));
    clampTopRow();
}

void TDFCustomPropsPage::scrollContentsBy(int, int)
{
    // The scroll bar sets m_topRow here; nothing is scrolled by pixels, the viewport is repainted
    // instead.
    m_topRow = verticalScrollBar()->value();
    viewport()->update();
    placeEditor();
}

QRect TDFCustomPropsPage::RowRect(int rowIndex) const
{
    // Rows above the top or past the end get an empty rectangle, which callers treat as not shown.
    if (rowIndex < m_topRow || rowIndex >= m_rows.size())
        return {};
    const int y = (rowIndex - m_topRow) * m_rowHeight;
    if (y >= viewport()->height())
        return {};
    return QRect(0, y, viewport()->width(), m_rowHeight);
}

QRect TDFCustomPropsPage::CellRect(int col, int rowIndex) const
{
    const QRect row = RowRect(rowIndex);
    if (row.isEmpty())
        return {};
    return col == 0 ? QRect(0, row.y(), m_splitter, m_rowHeight)
                    : QRect(m_splitter, row.y(), std::max(0, row.width() - m_splitter), m_rowHeight);
}

int TDFCustomPropsPage::rowAtY(int y) const
{
    if (y < 0)
        return -1;
    const int row = m_topRow + y / m_rowHeight;
    return row < m_rows.size() ? row : -1;
}

bool TDFCustomPropsPage::inSplitterZone(int x) const
{
    // The grip is the 4 pixels left of the splitter, the splitter itself included: a splitter at
    // 120 grips x 116..120.
    return x >= m_splitter - SplitterGrip && x <= m_splitter;
}

// ---- drawing ----

void TDFCustomPropsPage::buildPattern()
{
    const QColor background = palette().color(QPalette::Button);
    if (!m_pattern.isNull() && m_patternColor == background)
        return;
    // One pixel high, alternating dark and background, tiled as a brush for the dotted separator;
    // rebuilt only when the button colour changes.
    QImage image(8, 1, QImage::Format_RGB32);
    const QColor shadow = palette().color(QPalette::Dark);
    for (int x = 0; x < 8; ++x)
        image.setPixelColor(x, 0, x % 2 == 0 ? shadow : background);
    m_pattern = QPixmap::fromImage(image);
    m_patternColor = background;
}

QPixmap TDFCustomPropsPage::RenderCell(int col, int rowIndex)
{
    TDFPropsPageItem* item = ItemAt(rowIndex);
    const int width = col == 0 ? m_splitter : std::max(1, viewport()->width() - m_splitter);
    if (m_cell.size() != QSize(width, m_rowHeight))
        m_cell = QPixmap(width, m_rowHeight);
    const QRect r(0, 0, width, m_rowHeight);
    QPainter p(&m_cell);
    p.fillRect(r, palette().color(QPalette::Button));
    p.setFont(font());
    if (item) {
        // Under the visible editor the value is not drawn, only the frame.
        const bool underEditor = col == 1 && rowIndex == m_row && m_editor->isVisible();
        if (!underEditor) {
            if (col == 0)
                paintNameCell(p, item, rowIndex, r);
            else
                paintValueCell(p, item, rowIndex, r);
        }
        paintRowFrame(p, col, rowIndex, r);
    }
    p.end();
    return m_cell;
}

void TDFCustomPropsPage::paintNameCell(QPainter& p, TDFPropsPageItem* item, int, const QRect& r)
{
    const int indent = indentOf(item);
    if (item->Expandable()) {
        // A 9-pixel box with a minus, plus a vertical bar that makes it a plus while the row is
        // closed.
        const int x = indent + 2, y = 3;
        p.fillRect(x, y, GlyphSize, GlyphSize, Qt::white);
        p.setPen(Qt::black);
        p.drawRect(x, y, GlyphSize - 1, GlyphSize - 1);
        p.drawLine(x + 2, y + 4, x + 6, y + 4);
        if (!item->Expanded())
            p.drawLine(x + 4, y + 2, x + 4, y + 6);
    }
    DrawCaption(item, p, RowCaptionText(item), r);
}

void TDFCustomPropsPage::DrawCaption(TDFPropsPageItem* item, QPainter& canvas, const QString& text,
                                     const QRect& rect)
{
    canvas.setPen(CaptionColor(item));
    const int x = indentOf(item) + GlyphWidth;
    canvas.drawText(QRect(x, 1, rect.width() - x, rect.height() - 1),
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

void TDFCustomPropsPage::paintValueCell(QPainter& p, TDFPropsPageItem* item, int, const QRect& r)
{
    DrawValue(item, p, item->DisplayValue(), r);
}

void TDFCustomPropsPage::DrawValue(TDFPropsPageItem*, QPainter& canvas, const QString& text,
                                   const QRect& rect)
{
    canvas.setPen(ToQColor(m_valuesColor));
    canvas.drawText(QRect(1, 1, rect.width() - 1, rect.height() - 1),
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

void TDFCustomPropsPage::paintRowFrame(QPainter& p, int col, int rowIndex, const QRect& r)
{
    const QPalette& pal = palette();
    const int bottom = r.height() - 1;
    auto hline = [&](int y, const QColor& c) { p.fillRect(0, y, r.width(), 1, c); };
    // The row above the current one draws the dark top edge of the sunken frame, the current row
    // its light bottom edge and, in the name column, its dark left edge; other rows get the dotted
    // separator.
    if (rowIndex == m_row - 1) {
        hline(bottom - 1, pal.color(QPalette::Shadow));
        hline(bottom, pal.color(QPalette::Dark));
    } else if (rowIndex == m_row) {
        hline(bottom - 1, pal.color(QPalette::Light));
        hline(bottom, pal.color(QPalette::Midlight));
        if (col == 0) {
            p.fillRect(0, 0, 1, r.height(), pal.color(QPalette::Shadow));
            p.fillRect(1, 0, 1, r.height(), pal.color(QPalette::Dark));
        }
    } else {
        buildPattern();
        p.fillRect(QRect(0, bottom, r.width(), 1), QBrush(m_pattern));
    }
    if (col == 0) {
        // The 3-D divider between names and values.
        p.fillRect(r.width() - 2, 0, 1, r.height(), pal.color(QPalette::Dark));
        p.fillRect(r.width() - 1, 0, 1, r.height(), pal.color(QPalette::Light));
    }
}

void TDFCustomPropsPage::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    // One row more than VisibleRows covers a partly shown last row.
    const int last = std::min(int(m_rows.size()), m_topRow + VisibleRows() + 1);
    int y = 0;
    for (int row = m_topRow; row < last; ++row, y += m_rowHeight) {
        p.drawPixmap(0, y, RenderCell(0, row));
        p.drawPixmap(m_splitter, y, RenderCell(1, row));
    }
    // The space below the last row is filled here because the viewport does not fill its own
    // background.
    if (y < viewport()->height())
        p.fillRect(0, y, viewport()->width(), viewport()->height() - y,
                   palette().color(QPalette::Button));
}

// ---- events ----

void TDFCustomPropsPage::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    clampSplitter();
    updateScrollBar();
    placeEditor();
}

void TDFCustomPropsPage::fontChanged()
{
    // Row height is the font's line height plus 4 pixels.
    m_rowHeight = QFontMetrics(font()).height() + 4;
    m_editor->setFont(font());
    updateScrollBar();
    placeEditor();
    viewport()->update();
}

bool TDFCustomPropsPage::event(QEvent* event)
{
    // The font a page gets from its window counts as a font change.
    if (event->type() == QEvent::Polish && m_editor)
        fontChanged();
    return QAbstractScrollArea::event(event);
}

void TDFCustomPropsPage::changeEvent(QEvent* event)
{
    // Events that arrive while there is no editor are only passed on.
    if (!m_editor) {
    } else if (event->type() == QEvent::FontChange) {
        fontChanged();
    } else if (event->type() == QEvent::PaletteChange) {
        viewport()->update();
    }
    QAbstractScrollArea::changeEvent(event);
}

void TDFCustomPropsPage::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    if (inSplitterZone(pos.x())) {
        m_splitterDrag = true;
        // The offset keeps the splitter from jumping to the pointer while it is dragged.
        m_grabOffset = pos.x() - m_splitter;
        return;
    }
    const int row = rowAtY(pos.y());
    TDFPropsPageItem* item = ItemAt(row);
    if (!item)
        return;
    SetCurrentItem(item);
    if (pos.x() < m_splitter) {
        const int indent = indentOf(item);
        // A click in the glyph area toggles the row; a press anywhere in the name column starts
        // drag selection.
        if (item->Expandable() && pos.x() >= indent && pos.x() < indent + GlyphWidth)
            Guarded([&] { item->Toggle(); });
        m_mouseSelecting = true;
    }
    if (m_editor->isVisible())
        m_editor->setFocus();
}

void TDFCustomPropsPage::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (m_splitterDrag) {
        SetSplitter(pos.x() - m_grabOffset);
        return;
    }
    if (event->buttons() & Qt::LeftButton) {
        if (m_mouseSelecting)
            if (TDFPropsPageItem* item = ItemAt(rowAtY(pos.y())))
                SetCurrentItem(item);
        return;
    }
    viewport()->setCursor(inSplitterZone(pos.x()) ? Qt::SplitHCursor : Qt::ArrowCursor);
}

void TDFCustomPropsPage::mouseReleaseEvent(QMouseEvent*)
{
    m_splitterDrag = false;
    m_mouseSelecting = false;
}

void TDFCustomPropsPage::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // Double clicks that do not land on a name are handled as a single press.
    if (event->button() != Qt::LeftButton || inSplitterZone(pos.x()) || pos.x() >= m_splitter) {
        mousePressEvent(event);
        return;
    }
    TDFPropsPageItem* item = ItemAt(rowAtY(pos.y()));
    if (!item)
        return;
    // The second press of a double click on the glyph toggles like the first; on the
    // name it toggles too.
    SetCurrentItem(item);
    Guarded([&] { item->Toggle(); });
    if (m_editor->isVisible())
        m_editor->setFocus();
}

void TDFCustomPropsPage::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    // Each wheel event scrolls one row, whatever its size.
    if (delta != 0)
        SetTopRow(m_topRow + (delta > 0 ? -1 : 1));
    event->accept();
}

void TDFCustomPropsPage::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up: MoveRow(-1); break;
    case Qt::Key_Down: MoveRow(1); break;
    case Qt::Key_PageUp: MoveRow(-std::max(1, VisibleRows())); break;
    case Qt::Key_PageDown: MoveRow(std::max(1, VisibleRows())); break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    event->accept();
}

void TDFCustomPropsPage::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Focus given to the page passes on to the visible editor.
    if (m_editor && m_editor->isVisible())
        m_editor->setFocus();
}
