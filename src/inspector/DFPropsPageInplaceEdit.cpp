/*
 * Implements the in-place line editor of a property page, its right-hand button and a frameless
 * drop-down list window. Configure adapts the editor to the current row's style. A button press
 * goes to the page's EditorButtonClick. DropDown fills the list from the page's RowDropDownList,
 * sizes and places it, and installs an application-wide event filter so that a press elsewhere
 * closes it. CloseUp hides the list and removes the filter; when accepting, it copies the current
 * entry into the text and emits listAccepted. While the list is open, the arrow keys and Enter act
 * on it; otherwise they move between rows and commit.
 */
#include "inspector/DFPropsPageInplaceEdit.h"

#include "inspector/DFCustomPropsPage.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>

// The button at the editor's right end: an ellipsis for a dialog, an arrow for a list.
class TDFPropsPageEditButton : public QWidget {
public:
    // The button is a child of the editor, so it moves and is freed with it.
    explicit TDFPropsPageEditButton(TDFPropsPageInplaceEdit* editor) : QWidget(editor), m_editor(editor)
    {
        setCursor(Qt::ArrowCursor);
        // With NoFocus, clicking the button leaves the focus in the editor; otherwise
        // focusOutEvent would close the list and commit the row.
        setFocusPolicy(Qt::NoFocus);
    }
    // Configure sets this for pick-list rows: it chooses the arrow over the three dots.
    bool arrow = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QStyleOptionButton option;
        option.initFrom(this);
        // The button draws sunken from press until mouse release clears m_down.
        option.state |= m_down ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawControl(QStyle::CE_PushButtonBevel, &option, &p, this);
        p.setPen(palette().color(QPalette::ButtonText));
        if (arrow) {
            QStyleOption a;
            a.initFrom(this);
            // The arrow is inset 5px at the sides and 4px at the top and bottom so it sits inside
            // the bevel.
            a.rect = rect().adjusted(5, 4, -5, -4);
            style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &a, &p, this);
        } else {
            // Three dots, as an ellipsis button shows them.
            const int y = height() / 2 + 1;
            // The dots sit at the centre and 4px to either side. For a 20px width, x is 6, 10 and
            // 14, each dot 2x2 pixels.
            for (int x = width() / 2 - 4; x <= width() / 2 + 4; x += 4)
                p.fillRect(x, y, 2, 2, palette().color(QPalette::ButtonText));
        }
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        m_down = true;
        update();
        // The action fires on press, not on release; release only redraws.
        m_editor->ButtonPressed();
    }
    // A double click acts as one press.
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        m_down = false;
        update();
    }

private:
    TDFPropsPageInplaceEdit* m_editor;
    bool m_down = false;
};

// Entries measured and drawn by the row.
class TDFOwnerDrawDelegate : public QStyledItemDelegate {
public:
    // While null, the delegate paints and sizes entries like a plain delegate. DropDown sets it
    // only for rows whose values are owner-drawn.
    TDFPropsPageItem* row = nullptr;
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        if (!row) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        // The background and pen are set before the row draws, so a row that draws only text still
        // shows selection colours. save/restore keeps the row's painter changes out of the next
        // entry.
        painter->fillRect(option.rect, option.palette.color(selected ? QPalette::Highlight
                                                                     : QPalette::Base));
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        row->DrawListEntry(index.data().toString(), *painter, option.rect, selected);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (row) {
            // The measuring hooks need a QPainter to read the font from; a 1x1 image provides one
            // without drawing anything visible.
            QImage scratch(1, 1, QImage::Format_RGB32);
            QPainter canvas(&scratch);
            canvas.setFont(option.font);
            // The hooks adjust the default hint in place; the base row leaves it unchanged.
            int height = size.height(), width = size.width();
            row->MeasureListEntryHeight(index.data().toString(), canvas, height);
            row->MeasureListEntryWidth(index.data().toString(), canvas, width);
            size = QSize(width, height);
        }
        return size;
    }
};

// The drop-down list: a frameless window that never takes the focus, so typing and the
// keys stay with the editor.
class TDFPropsPageDropList : public QListWidget {
public:
    explicit TDFPropsPageDropList(TDFPropsPageInplaceEdit* editor)
        : QListWidget(nullptr), m_editor(editor)
    {
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
                       | Qt::WindowStaysOnTopHint);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFocusPolicy(Qt::NoFocus);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Owner-drawn rows may give each entry its own height.
        setUniformItemSizes(false);
        delegate = new TDFOwnerDrawDelegate(this);
    }
    TDFOwnerDrawDelegate* delegate;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QListWidget::mouseReleaseEvent(event);
        // Only a release over an entry accepts. A release on the empty space below the last entry
        // leaves the list open.
        if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()))
            m_editor->CloseUp(true);
    }

private:
    TDFPropsPageInplaceEdit* m_editor;
};

TDFPropsPageInplaceEdit::TDFPropsPageInplaceEdit(TDFCustomPropsPage* page)
    : QLineEdit(page->viewport()), m_page(page)
{
    setFrame(false);
    m_button = new TDFPropsPageEditButton(this);
    m_button->hide();
    m_list = new TDFPropsPageDropList(this);
    applyColors();
}

TDFPropsPageInplaceEdit::~TDFPropsPageInplaceEdit()
{
    // Removing the filter covers an editor destroyed while its list is open.
    qApp->removeEventFilter(this);
    delete m_list;
}

QWidget* TDFPropsPageInplaceEdit::Button() const { return m_button; }
QListWidget* TDFPropsPageInplaceEdit::DropList() const { return m_list; }
bool TDFPropsPageInplaceEdit::ListVisible() const { return m_list->isVisible(); }

void TDFPropsPageInplaceEdit::Configure(TDFEditStyle style, bool readOnly, bool listOnly)
{
    // The list is closed without accepting first, so a list opened for the previous row cannot
    // write its entry into the new one.
    CloseUp(false);
    m_style = style;
    m_readOnly = readOnly;
    m_listOnly = listOnly;
    setReadOnly(readOnly);
    m_button->arrow = style == TDFEditStyle::esPickList;
    m_button->setVisible(style != TDFEditStyle::esSimple);
    // The right margin reserves the button width plus 2px, so text does not run under the button.
    setTextMargins(0, 0, style != TDFEditStyle::esSimple ? ButtonWidth + 2 : 0, 0);
    placeButton();
    applyColors();
    m_button->update();
}

void TDFPropsPageInplaceEdit::applyColors()
{
    QPalette pal = palette();
    const bool editable = !m_readOnly;
    const QPalette& grid = m_page->palette();
    // Read-only rows use the grid's Button colour as background and the page's ValuesColor for
    // text; editable rows use the grid's Base and Text colours.
    pal.setColor(QPalette::Base, editable ? grid.color(QPalette::Base) : grid.color(QPalette::Button));
    pal.setColor(QPalette::Text, editable ? grid.color(QPalette::Text)
                                          : TDFCustomPropsPage::ToQColor(m_page->ValuesColor()));
    setPalette(pal);
}

void TDFPropsPageInplaceEdit::SetTextSilently(const QString& text)
{
    // Updating() exposes this flag so handlers of text changes can tell a programmatic set from
    // typing.
    m_updating = true;
    setText(text);
    m_updating = false;
}

void TDFPropsPageInplaceEdit::placeButton()
{
    // The button sits flush right at full height; this is redone on each Configure and resize.
    m_button->setGeometry(width() - ButtonWidth, 0, ButtonWidth, height());
}

void TDFPropsPageInplaceEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    placeButton();
}

void TDFPropsPageInplaceEdit::ButtonPressed()
{
    m_page->EditorButtonClick();
}

void TDFPropsPageInplaceEdit::DropDown()
{
    TDFPropsPageItem* row = m_page->CurrentItem();
    // With no current row, or with the list already open, nothing is refilled.
    if (!row || m_list->isVisible())
        return;
    QStringList entries;
    m_page->RowDropDownList(row, entries);
    m_list->clear();
    m_list->setFont(font());
    // The delegate gets the row only if the row draws its own values; otherwise it gets null, so
    // entries paint as plain text.
    m_list->delegate->row = row->OwnerDrawValues() ? row : nullptr;
    m_list->setItemDelegate(m_list->delegate);
    m_list->addItems(entries);
    // As wide as the editor, widened to the widest entry.
    const QFontMetrics fm(font());
    int width = this->width();
    int height = 0;
    QStyleOptionViewItem option;
    option.font = font();
    for (int i = 0; i < entries.size(); ++i) {
        const QSize hint = m_list->delegate->sizeHint(option, m_list->model()->index(i, 0));
        // The width is the largest of the editor width, each text width plus 8px, and each
        // delegate hint. For example, an editor of 150 and a widest text of 180 give 188.
        width = std::max({width, fm.horizontalAdvance(entries[i]) + 8, hint.width()});
        // Only the first MaxDropDownRows entries count toward the height; the rest scroll. For
        // example, 20 entries of 18px give 12*18 + 4 = 220.
        if (i < MaxDropDownRows)
            height += hint.height();
    }
    // An empty list still gets 20px. Otherwise 4px is added to the sum.
    height = entries.isEmpty() ? 20 : height + 4;
    if (entries.size() > MaxDropDownRows)
        width += m_list->verticalScrollBar()->sizeHint().width();
    m_list->setVerticalScrollBarPolicy(entries.size() > MaxDropDownRows ? Qt::ScrollBarAlwaysOn
                                                                        : Qt::ScrollBarAlwaysOff);
    // If the current text matches an entry exactly, that entry is preselected and scrolled into
    // view.
    const int current = entries.indexOf(text());
    if (current >= 0) {
        m_list->setCurrentRow(current);
        m_list->scrollToItem(m_list->item(current));
    }
    // Below the editor, or above it when it would pass the bottom of the screen.
    QPoint at = mapToGlobal(QPoint(0, this->height()));
    const QScreen* screen = this->screen();
    // Flipped, the list's bottom edge meets the editor's top edge.
    if (screen && at.y() + height > screen->geometry().bottom())
        at = mapToGlobal(QPoint(0, -height));
    m_list->setGeometry(at.x(), at.y(), width, height);
    m_list->show();
    // The filter is application-wide, so a press on any widget reaches eventFilter while the list
    // is open.
    qApp->installEventFilter(this);
}

void TDFPropsPageInplaceEdit::CloseUp(bool accept)
{
    // A closed list returns at once, so repeated calls from Configure, Escape and focus loss do
    // nothing.
    if (!m_list->isVisible())
        return;
    qApp->removeEventFilter(this);
    m_list->hide();
    if (accept && m_list->currentItem()) {
        // setText, unlike SetTextSilently, leaves m_updating false.
        setText(m_list->currentItem()->text());
        emit listAccepted();
    }
}

bool TDFPropsPageInplaceEdit::eventFilter(QObject* watched, QEvent* event)
{
    // While the list is open, a press anywhere but on the list or the button closes it
    // without accepting.
    if (event->type() == QEvent::MouseButtonPress && m_list->isVisible()) {
        QWidget* w = qobject_cast<QWidget*>(watched);
        if (w && w != m_button && w != m_list && !m_list->isAncestorOf(w))
            CloseUp(false);
    }
    // The filter never consumes an event.
    return false;
}

void TDFPropsPageInplaceEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (m_list->isVisible()) {
        switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down: {
            const int step = key == Qt::Key_Up ? -1 : 1;
            // The new row is clamped to the list. With no current row (-1), Down goes to 0.
            const int row = std::clamp(m_list->currentRow() + step, 0, m_list->count() - 1);
            m_list->setCurrentRow(row);
            return;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
            CloseUp(true);
            return;
        default:
            break;
        }
    }
    // These keys apply when the list is closed, or for keys the open list does not handle.
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter commits the row. Ctrl+Enter then also acts as a double-click; plain Enter selects
        // all, ready for new typing.
        m_page->CommitRow();
        if (mods & Qt::ControlModifier)
            m_page->EditorDblClick();
        else
            selectAll();
        return;
    case Qt::Key_Escape: {
        CloseUp(false);
        TDFPropsPageItem* row = m_page->CurrentItem();
        // Escape restores the row's shown value, with the flag set as in SetTextSilently.
        // textEdited is then emitted explicitly, so whatever reacts to typing sees the restored
        // text.
        m_updating = true;
        setText(row ? row->DisplayValue() : QString());
        m_updating = false;
        emit textEdited(text());
        selectAll();
        return;
    }
    case Qt::Key_Up:
        m_page->MoveRow(-1);
        return;
    case Qt::Key_Down:
        // Alt+Down opens the list only on pick-list rows. On other rows it is swallowed and does
        // not move to the next row.
        if (mods & Qt::AltModifier) {
            if (m_style == TDFEditStyle::esPickList)
                DropDown();
            return;
        }
        m_page->MoveRow(1);
        return;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (!m_listOnly && hasSelectedText()) {
            // A selection that already touches that end collapses onto it.
            const int start = selectionStart();
            const int end = start + int(selectedText().size());
            if (key == Qt::Key_Home && start == 0) {
                setCursorPosition(0);
                return;
            }
            if (key == Qt::Key_End && end == text().size()) {
                setCursorPosition(int(text().size()));
                return;
            }
        }
        break;
    default:
        break;
    }
    // On a list-only row nothing else reaches the editor, so nothing can be typed.
    if (m_listOnly)
        return;
    QLineEdit::keyPressEvent(event);
}

void TDFPropsPageInplaceEdit::mousePressEvent(QMouseEvent* event)
{
    // A click in the editor closes an open list without accepting, before the normal cursor
    // handling.
    if (m_list->isVisible())
        CloseUp(false);
    QLineEdit::mousePressEvent(event);
}

void TDFPropsPageInplaceEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    // The line edit handles the double-click first; the page action follows.
    m_page->EditorDblClick();
}

void TDFPropsPageInplaceEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    CloseUp(false);
    // Focus leaving the grid commits the row; moving inside the grid commits on the
    // row change instead.
    QWidget* next = QApplication::focusWidget();
    // focusWidget is null when the focus leaves the application, which also commits the row.
    if (!next || (next != m_page && !m_page->isAncestorOf(next)))
        m_page->CommitRow();
}
