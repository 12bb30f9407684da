/*
 * Edits a TColorItems list in place. FillGrid rebuilds every row from the list. Selecting a cell
 * lays the colour combo or the spin box over it, loaded while m_loading is set. Each change an
 * editor makes is written into the selected item, and then the grid is refilled. The buttons call
 * ColorItemsEditing and reselect the index it returns. TColorItemsDialog owns a copy of a list,
 * runs the dialog on it with OnShow and OnClose around the modal run, and editColorItems copies
 * the result back only on OK.
 */
#include "editors/ColorItemsEditorDlg.h"

#include "editors/ColorComboBox.h"
#include "editors/ColorItemsEditing.h"
#include "editors/EditorPickers.h"
#include "graphics/ColorItem.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// This height is also the overlaid editors' height and the upward shift in placeEditor.
constexpr int kRowHeight = 17;
constexpr int kNumberWidth = 30;
constexpr int kColumnWidth = 80;
// Column 1 holds its colour as an int under this role, and the delegate reads it back.
constexpr int kColorRole = Qt::UserRole;

// The colour column: a rectangle inset by 2 pixels, gray frame, filled with the colour.
class ColorCellDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        // The text is cleared so the base class paints only the cell background and selection.
        QStyleOptionViewItem background = option;
        background.text.clear();
        QStyledItemDelegate::paint(painter, background, index);
        const QVariant value = index.data(kColorRole);
        // Cells without colour data get the background only.
        if (!value.isValid())
            return;
        const QRect box = option.rect.adjusted(2, 2, -3, -3);
        painter->save();
        painter->setPen(Qt::gray);
        painter->setBrush(toQColor(TColor(value.toInt())));
        painter->drawRect(box);
        painter->restore();
    }
};

} // namespace

TfrmDFColorItemsEditorDlg::TfrmDFColorItemsEditorDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("灯光颜色编辑器"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // The three columns are row number, colour and opacity. Rows are added by FillGrid.
    StringGrid1 = new QTableWidget(0, 3, this);
    StringGrid1->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("灯光颜色"), QStringLiteral("不透明度")});
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->verticalHeader()->setMinimumSectionSize(kRowHeight);
    StringGrid1->verticalHeader()->setDefaultSectionSize(kRowHeight);
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->horizontalHeader()->setHighlightSections(false);
    StringGrid1->setColumnWidth(0, kNumberWidth);
    StringGrid1->setColumnWidth(1, kColumnWidth);
    StringGrid1->setColumnWidth(2, kColumnWidth);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid has no editors of its own: all editing goes through cxColor and cxSpin laid over
    // the cell.
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setItemDelegateForColumn(1, new ColorCellDelegate(StringGrid1));
    // The width fits the three columns, the frame on both sides, a vertical scroll bar and 2 spare
    // pixels.
    StringGrid1->setFixedWidth(kNumberWidth + 2 * kColumnWidth + 2 * StringGrid1->frameWidth()
                               + StringGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2);
    // cellClicked is needed as well, because clicking the cell that is already current raises no
    // currentCellChanged.
    connect(StringGrid1, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { StringGrid1SelectCell(row, column); });
    connect(StringGrid1, &QTableWidget::cellClicked, this,
            [this](int row, int column) { StringGrid1SelectCell(row, column); });

    // The editors live on the grid's viewport, over the selected cell.
    cxColor = new TColorComboBox(StringGrid1->viewport());
    cxColor->hide();
    connect(cxColor, &TColorComboBox::ColorChanged, this, &TfrmDFColorItemsEditorDlg::cxColorChange);
    cxSpin = new QSpinBox(StringGrid1->viewport());
    cxSpin->setRange(0, 100);
    cxSpin->hide();
    // The filter turns Up and Down into row moves (see eventFilter).
    cxSpin->installEventFilter(this);
    connect(cxSpin, &QSpinBox::valueChanged, this, &TfrmDFColorItemsEditorDlg::cxSpinChange);

    btAdd = new QPushButton(QStringLiteral("添加(&A)"), this);
    btDelete = new QPushButton(QStringLiteral("删除(&D)"), this);
    btUp = new QPushButton(QStringLiteral("上移(&P)"), this);
    btDown = new QPushButton(QStringLiteral("下移(&N)"), this);
    btnOk = new QPushButton(QStringLiteral("确定(&O)"), this);
    btnCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    connect(btAdd, &QPushButton::clicked, this, &TfrmDFColorItemsEditorDlg::btAddClick);
    connect(btDelete, &QPushButton::clicked, this, &TfrmDFColorItemsEditorDlg::btDeleteClick);
    connect(btUp, &QPushButton::clicked, this, &TfrmDFColorItemsEditorDlg::btUpClick);
    connect(btDown, &QPushButton::clicked, this, &TfrmDFColorItemsEditorDlg::btDownClick);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // With auto-default off, no button becomes the default just by taking focus.
    for (QPushButton* button : {btAdd, btDelete, btUp, btDown, btnOk, btnCancel})
        button->setAutoDefault(false);

    auto* side = new QVBoxLayout;
    for (QPushButton* button : {btAdd, btDelete, btUp, btDown})
        side->addWidget(button);
    side->addStretch();
    side->addWidget(btnOk);
    side->addWidget(btnCancel);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(StringGrid1);
    layout->addLayout(side);
    resize(340, 300);
    // No list is set yet, so Delete starts disabled.
    updateButtons();
}

void TfrmDFColorItemsEditorDlg::SetColorItems(TColorItems* items)
{
    m_items = items;
    FillGrid();
}

int TfrmDFColorItemsEditorDlg::SelectedIndex() const
{
    const int row = StringGrid1->currentRow();
    // The index is -1 when there is no list, no current row, or the row is past the end of the
    // list.
    return m_items && row >= 0 && row < m_items->Count() ? row : -1;
}

void TfrmDFColorItemsEditorDlg::SelectIndex(int index, int column)
{
    StringGrid1->setCurrentCell(index, column);
    // This is called directly so the editor is shown even when the cell was already current and no
    // signal came.
    StringGrid1SelectCell(index, column);
}

void TfrmDFColorItemsEditorDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    cxColor->hide();
    cxSpin->hide();
    // The editors are hidden and the grid rebuilt because the list may have changed since
    // SetColorItems.
    FillGrid();
    updateButtons();
}

void TfrmDFColorItemsEditorDlg::FillGrid()
{
    const int count = m_items ? m_items->Count() : 0;
    // Signals are blocked so rebuilding the rows and restoring the current cell do not re-enter
    // StringGrid1SelectCell.
    const QSignalBlocker quiet(StringGrid1);
    const int current = StringGrid1->currentRow();
    const int column = StringGrid1->currentColumn();
    StringGrid1->setRowCount(count);
    for (int row = 0; row < count; ++row) {
        const TColorItem* item = m_items->Item(row);
        // Numbers are right-aligned in width 3: row 0 shows "  1".
        auto* number = new QTableWidgetItem(QStringLiteral("%1").arg(row + 1, 3));
        auto* color = new QTableWidgetItem;
        color->setData(kColorRole, item->Color());
        auto* alpha = new QTableWidgetItem(QString::number(item->Alpha()));
        StringGrid1->setItem(row, 0, number);
        StringGrid1->setItem(row, 1, color);
        StringGrid1->setItem(row, 2, alpha);
    }
    // The selection is restored only while its row still exists; a current column of -1 becomes
    // column 0.
    if (current >= 0 && current < count)
        StringGrid1->setCurrentCell(current, std::max(column, 0));
}

void TfrmDFColorItemsEditorDlg::placeEditor(QWidget* editor, int row, int column)
{
    // The rect is in viewport coordinates, which matches the editors' parent.
    QRect cell = StringGrid1->visualRect(StringGrid1->model()->index(row, column));
    // Near the bottom the editor moves up by a row rather than pass the grid's edge.
    if (cell.bottom() >= StringGrid1->viewport()->height())
        cell.translate(0, -kRowHeight - 1);
    // Every editor gets the fixed size kColumnWidth by kRowHeight, whatever the cell's real size.
    editor->setGeometry(cell.x(), cell.y(), kColumnWidth, kRowHeight);
}

void TfrmDFColorItemsEditorDlg::StringGrid1SelectCell(int row, int column)
{
    // Buttons are updated first so Delete follows the selection even when the row is invalid.
    updateButtons();
    if (!m_items || row < 0 || row >= m_items->Count()) {
        cxColor->hide();
        cxSpin->hide();
        return;
    }
    const TColorItem* item = m_items->Item(row);
    // Loading an editor never writes back into the item.
    m_loading = true;
    // Column 1 gets the colour combo. Any other column, the number column included, gets the spin
    // box placed over column 2.
    if (column == 1) {
        cxSpin->hide();
        cxColor->SetColor(item->Color());
        placeEditor(cxColor, row, 1);
        cxColor->show();
    } else {
        cxColor->hide();
        // An opacity above 100 is shown as 100.
        cxSpin->setValue(std::min(item->Alpha(), 100));
        placeEditor(cxSpin, row, 2);
        cxSpin->show();
        // Focus plus select-all lets typed digits replace the shown value.
        cxSpin->setFocus();
        cxSpin->selectAll();
    }
    m_loading = false;
}

void TfrmDFColorItemsEditorDlg::cxColorChange()
{
    const int index = SelectedIndex();
    if (m_loading || index < 0)
        return;
    // The change goes straight into the list being edited; a cancel of this dialog does not undo
    // it.
    m_items->Item(index)->SetColor(cxColor->Color());
    FillGrid();
}

void TfrmDFColorItemsEditorDlg::cxSpinChange()
{
    const int index = SelectedIndex();
    if (m_loading || index < 0)
        return;
    m_items->Item(index)->SetAlpha(cxSpin->value());
    FillGrid();
}

bool TfrmDFColorItemsEditorDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Up and down in the spin box walk the grid's rows instead of the value.
    if (watched == cxSpin && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            StringGrid1->setFocus();
            // A copy of the key goes to the grid, which moves the current row. Through
            // currentCellChanged this moves the spin box too. Returning true keeps the spin value
            // unchanged.
            QKeyEvent forwarded(QEvent::KeyPress, key->key(), key->modifiers());
            QApplication::sendEvent(StringGrid1, &forwarded);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmDFColorItemsEditorDlg::btAddClick()
{
    if (!m_items)
        return;
    const int index = ColorItemsEditing::addWhite(*m_items);
    FillGrid();
    // The new row's colour cell is selected and its popup opened, so the white item can be
    // recoloured at once.
    SelectIndex(index, 1);
    cxColor->showPopup();
}

void TfrmDFColorItemsEditorDlg::btDeleteClick()
{
    const int index = SelectedIndex();
    if (index < 0 || !ColorItemsEditing::canDelete(*m_items, index))
        return;
    // The current column is kept for the reselect, or column 1 when there is none.
    const int column = StringGrid1->currentColumn();
    const int next = ColorItemsEditing::deleteItem(*m_items, index);
    FillGrid();
    SelectIndex(next, column < 0 ? 1 : column);
}

void TfrmDFColorItemsEditorDlg::btUpClick()
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    const int column = StringGrid1->currentColumn();
    // At the top row moveUp returns the same index, and the row is simply reselected.
    const int next = ColorItemsEditing::moveUp(*m_items, index);
    FillGrid();
    SelectIndex(next, column);
}

void TfrmDFColorItemsEditorDlg::btDownClick()
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    const int column = StringGrid1->currentColumn();
    const int next = ColorItemsEditing::moveDown(*m_items, index);
    FillGrid();
    SelectIndex(next, column);
}

void TfrmDFColorItemsEditorDlg::updateButtons()
{
    // With index -1, canDelete is false, so Delete is disabled when nothing is selected.
    btDelete->setEnabled(m_items && ColorItemsEditing::canDelete(*m_items, SelectedIndex()));
}

// ---- TColorItemsDialog ----------------------------------------------------------------

TColorItemsDialog::TColorItemsDialog(QObject* owner)
    : QObject(owner), m_items(std::make_unique<TColorItems>())
{
}

// The destructor is defined where TColorItems is complete, which the unique_ptr needs in order to
// delete it.
TColorItemsDialog::~TColorItemsDialog() = default;

void TColorItemsDialog::SetColorItems(const TColorItems* items)
{
    // The values are copied, so the dialog edits its own list rather than the caller's.
    m_items->Assign(items);
}

void TColorItemsDialog::Assign(const TColorItemsDialog* source)
{
    // A null source or the dialog itself changes nothing.
    if (source && source != this)
        m_items->Assign(source->ColorItems());
}

void TColorItemsDialog::DoShow()
{
    if (OnShow)
        OnShow(this);
}

void TColorItemsDialog::DoClose()
{
    if (OnClose)
        OnClose(this);
}

bool TColorItemsDialog::Execute(QWidget* parent)
{
    // The dialog edits m_items directly, so the owned list keeps the edits even after Cancel.
    TfrmDFColorItemsEditorDlg dialog(parent);
    dialog.SetColorItems(m_items.get());
    DoShow();
    const bool ok = dialog.exec() == QDialog::Accepted;
    DoClose();
    return ok;
}

bool editColorItems(QWidget* parent, TColorItems& items)
{
    TColorItemsDialog dialog;
    dialog.SetColorItems(&items);
    if (!dialog.Execute(parent))
        return false;
    // The caller's list takes the edited copy only after OK.
    items.Assign(dialog.ColorItems());
    return true;
}
