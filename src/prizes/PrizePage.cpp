/*
 * Shows the page's own PrizeRows copy in a six-column tree and edits that copy in place. Each
 * button handler changes m_rows, rebuilds the tree through refresh and emits changed. Because
 * refresh recreates every item from m_rows, a tree index always equals a row index, and
 * selectedRow, the handlers and the drag code all rely on that. Adding and editing go through the
 * shared TfrmPrizeEdit dialog, which is first given the names of the other prizes. Dragging works
 * by watching left presses and releases on the tree's viewport.
 */
#include "prizes/PrizePage.h"

#include "platform/Prompts.h"
#include "prizes/PrizeEdit.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TPrizePage::TPrizePage(Prompts& prompts, TfrmPrizeEdit& editor, QWidget* parent)
    : QWidget(parent), m_prompts(prompts), m_editor(editor)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("奖项设置(请按奖品大小从上到下排序)"), this));
    auto* body = new QHBoxLayout;
    ListView1 = new QTreeWidget(this);
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setHeaderLabels({QStringLiteral("奖项名称"), QStringLiteral("中奖名额"), QStringLiteral("已抽取"),
                                QStringLiteral("每次抽取"), QStringLiteral("奖品名称"), QStringLiteral("奖品图片")});
    // There is one width per header label, so the loop count must stay equal to the six labels
    // above.
    const int widths[] = {120, 65, 55, 65, 120, 120};
    for (int i = 0; i < 6; ++i)
        ListView1->setColumnWidth(i, widths[i]);
    // Mouse events on a tree arrive at its viewport, not at the tree itself, so the drag filter
    // watches the viewport.
    ListView1->viewport()->installEventFilter(this);
    body->addWidget(ListView1, 1);

    auto* buttons = new QVBoxLayout;
    const auto add = [&](const QString& caption) {
        auto* b = new QPushButton(caption, this);
        buttons->addWidget(b);
        return b;
    };
    btNew = add(QStringLiteral("新增(&N)"));
    btEdit = add(QStringLiteral("修改(&E)"));
    btDelete = add(QStringLiteral("删除(&D)"));
    btClear = add(QStringLiteral("清空"));
    btUp = add(QStringLiteral("上移(&U)"));
    btDown = add(QStringLiteral("下移(&W)"));
    buttons->addStretch();
    body->addLayout(buttons);
    layout->addLayout(body);
    auto* warning = new QLabel(QStringLiteral("在抽奖过程中，请勿删除奖项和改变奖项排列顺序。"), this);
    warning->setStyleSheet(QStringLiteral("color: #c00000"));
    layout->addWidget(warning);

    connect(btNew, &QPushButton::clicked, this, [this] { btNewClick(); });
    connect(btEdit, &QPushButton::clicked, this, [this] { btEditClick(); });
    connect(btDelete, &QPushButton::clicked, this, [this] { btDeleteClick(); });
    connect(btClear, &QPushButton::clicked, this, [this] { btClearClick(); });
    connect(btUp, &QPushButton::clicked, this, [this] { btUpClick(); });
    connect(btDown, &QPushButton::clicked, this, [this] { btDownClick(); });
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, [this] { updateButtons(); });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { btEditClick(); });
    // No row is selected yet, so only New and Clear start enabled.
    updateButtons();
}

void TPrizePage::fill(const TPrizeTable& prizes)
{
    // Each row takes its table index as its origin here. refresh(0) then selects the first row, or
    // clears the selection when the table is empty.
    m_rows = rowsOfTable(prizes);
    m_editor.reloadLists();
    refresh(0);
}

int TPrizePage::selectedRow() const
{
    const QList<QTreeWidgetItem*> items = ListView1->selectedItems();
    return items.isEmpty() ? -1 : ListView1->indexOfTopLevelItem(items.first());
}

void TPrizePage::selectRow(int row)
{
    // Any position outside the tree, -1 included, clears the selection. Callers can therefore pass
    // -1 or an index that no longer exists.
    if (row < 0 || row >= ListView1->topLevelItemCount()) {
        ListView1->clearSelection();
    } else {
        QTreeWidgetItem* item = ListView1->topLevelItem(row);
        ListView1->setCurrentItem(item);
        item->setSelected(true);
        ListView1->scrollToItem(item);
    }
    // Selections made from code update the buttons too, not only those made with the mouse.
    updateButtons();
}

void TPrizePage::refresh(int select)
{
    // The tree is rebuilt from scratch so that item positions match m_rows positions exactly.
    ListView1->clear();
    for (const PrizeRow& row : m_rows)
        ListView1->addTopLevelItem(new QTreeWidgetItem(visibleRowTexts(row.prize)));
    selectRow(select);
}

void TPrizePage::updateButtons()
{
    const int row = selectedRow();
    btEdit->setEnabled(row >= 0);
    btDelete->setEnabled(row >= 0);
    btUp->setEnabled(row > 0);
    // Down needs a row below the selection: with 3 rows, only rows 0 and 1 enable it.
    btDown->setEnabled(row >= 0 && row < m_rows.size() - 1);
}

// With -1 nothing is skipped, so every name is returned. With a row, that prize's own name is left
// out, so an edited prize may keep its name.
QStringList TPrizePage::namesExcept(int row) const
{
    QStringList names;
    for (int i = 0; i < m_rows.size(); ++i)
        if (i != row)
            names << m_rows[i].prize.Name;
    return names;
}

void TPrizePage::btNewClick()
{
    TPrize empty;
    empty.Total = 0;
    m_editor.setMode(TfrmPrizeEdit::NewPrize);
    m_editor.setOtherNames(namesExcept(-1));
    m_editor.setPrize(empty);
    if (m_editor.exec() != QDialog::Accepted)
        return;
    // An added prize has no table position yet, so its origin is -1. It goes last and becomes the
    // selected row.
    m_rows.append({m_editor.prize(), -1});
    refresh(m_rows.size() - 1);
    emit changed();
}

void TPrizePage::btEditClick()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    m_editor.setMode(TfrmPrizeEdit::EditPrize);
    m_editor.setOtherNames(namesExcept(row));
    m_editor.setPrize(m_rows[row].prize);
    if (m_editor.exec() != QDialog::Accepted)
        return;
    // Only the prize is replaced. The origin stays, so the row still points at its position in the
    // table.
    m_rows[row].prize = m_editor.prize();
    refresh(row);
    emit changed();
}

void TPrizePage::btDeleteClick()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    if (!m_prompts.AskYesNo(QStringLiteral("确定删除奖项 \"") + m_rows[row].prize.Name + QStringLiteral("\"？")))
        return;
    m_rows.removeAt(row);
    // The selection keeps its index, or moves up when the last row was removed. Deleting row 2 of
    // 3 selects row 1; deleting the only row gives -1 and clears the selection.
    refresh(std::min(row, int(m_rows.size()) - 1));
    emit changed();
}

void TPrizePage::btClearClick()
{
    if (!m_prompts.AskYesNo(QStringLiteral("确定清空所有奖项？")))
        return;
    m_rows.clear();
    refresh(-1);
    emit changed();
}

void TPrizePage::btUpClick()
{
    const int row = selectedRow();
    if (row <= 0)
        return;
    // Swapping moves each row's origin along with its prize, and the selection follows the moved
    // row.
    m_rows.swapItemsAt(row, row - 1);
    refresh(row - 1);
    emit changed();
}

void TPrizePage::btDownClick()
{
    const int row = selectedRow();
    if (row < 0 || row >= m_rows.size() - 1)
        return;
    m_rows.swapItemsAt(row, row + 1);
    refresh(row + 1);
    emit changed();
}

void TPrizePage::dropRow(int source, int target)
{
    if (source == target || source < 0 || target < 0 || source >= m_rows.size() || target >= m_rows.size())
        return;
    // moveRow shifts the rows in between: with A, B, C, moving 0 onto 2 gives B, C, A, and row 2
    // stays selected.
    moveRow(m_rows, source, target);
    refresh(target);
    emit changed();
}

bool TPrizePage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ListView1->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                QTreeWidgetItem* item = ListView1->itemAt(mouse->position().toPoint());
                // A press on empty space records -1, so the release that follows moves nothing.
                m_dragSource = item ? ListView1->indexOfTopLevelItem(item) : -1;
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && m_dragSource >= 0) {
                QTreeWidgetItem* item = ListView1->itemAt(mouse->position().toPoint());
                const int target = item ? ListView1->indexOfTopLevelItem(item) : -1;
                const int source = m_dragSource;
                // The source is cleared on every left release that had one, whether or not a move
                // follows.
                m_dragSource = -1;
                if (target >= 0 && target != source) {
                    dropRow(source, target);
                    // Returning true consumes the release, so the tree does not act on it after
                    // its items were rebuilt.
                    return true;
                }
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
