/*
 * Implements the winner list manager dialog: a filter row, four stacked pages switched by a bottom
 * tab bar, and a vertical toolbar of mark, export, print and exit actions. Every filter change
 * goes through reloadWinners(), which reloads m_rows from the database and rebuilds the tree
 * model. Each model cell carries its row's position in m_rows, and currentWinner() follows that
 * position back to the entry the mark actions edit. The picture is rendered from the same rows
 * only when its page is shown or it is exported; m_pictureStale tracks whether it needs redrawing.
 * m_changed records void changes, and the caller reads it after the dialog closes.
 */
#include "winners/WinnerListEdit.h"

#include "core/FileError.h"
#include "core/Settings.h"
#include "core/SysPublic.h"
#include "db/DbError.h"
#include "platform/Prompts.h"
#include "winners/NonWinnerModel.h"
#include "winners/ThumbnailDelegate.h"
#include "winners/WinnerExport.h"
#include "winners/WinnerPicture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The column order must match the header labels in buildListPage() and the order in which
// fillListModel() appends cells.
enum Column { RowNo, PrizeCol, ItemCol, NumberCol, MemoCol, ImageCol, BatchCol, TimeCol, ReceiveCol, InvalidCol,
              ColumnCount };
constexpr int kRowIndexRole = Qt::UserRole + 2;   // position in rows(), on every cell of a winner

// Pre-broken lines for the narrow side note on the history page; the empty entries become blank
// lines once the list is joined with newlines.
const QStringList kHistoryNote{
    QString(), QStringLiteral("“重新开始抽奖任"), QStringLiteral("务”会删除当前中"), QStringLiteral("奖名单，并不影响"),
    QStringLiteral("中奖历史记录"), QString(), QStringLiteral("相反“清空历史记"), QStringLiteral("录”只会清除中奖"),
    QStringLiteral("历史记录，不会删"), QStringLiteral("除当前中奖名单。"), QString(), QStringLiteral("“中奖历史记录”"),
    QStringLiteral("只保留最近2000行"), QStringLiteral("的数据")};

// The default file asker; name is the suggested file and filter is the list of file types.
QString defaultAsk(QWidget* parent, const QString& title, const QString& filter, const QString& name)
{
    return QFileDialog::getSaveFileName(parent, title, name, filter);
}

} // namespace

TfrmWinnerListEdit::TfrmWinnerListEdit(const DrawContext& context, QWidget* parent)
    : QDialog(parent), m_ctx(context)
{
    setWindowTitle(QStringLiteral("中奖名单管理"));
    resize(1000, 640);
    // File choices go through m_askFile so the asker can be replaced; askFile() returns an empty
    // name when it is unset.
    m_askFile = [this](const QString& t, const QString& f, const QString& n) { return defaultAsk(this, t, f, n); };

    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("选择奖项："), this));
    cbPrize = new QComboBox(this);
    cbPrize->setMinimumWidth(160);
    filters->addWidget(cbPrize);
    filters->addWidget(new QLabel(QStringLiteral("批次："), this));
    cbBatchNo = new QComboBox(this);
    filters->addWidget(cbBatchNo);
    CheckBox2 = new QCheckBox(QStringLiteral("按奖项名称分组显示"), this);
    CheckBox2->setChecked(true);
    CheckBox1 = new QCheckBox(QStringLiteral("不显示已作废记录"), this);
    CheckBox3 = new QCheckBox(QStringLiteral("不显示已领奖记录"), this);
    filters->addWidget(CheckBox2);
    filters->addWidget(CheckBox1);
    filters->addWidget(CheckBox3);
    filters->addStretch(1);
    left->addLayout(filters);

    m_pages = new QStackedWidget(this);
    left->addWidget(m_pages, 1);
    TabSet1 = new QTabBar(this);
    TabSet1->setShape(QTabBar::RoundedSouth);
    // The tab order must match the order of the pages added by the build calls below and the Tab
    // values, because currentChanged casts the index straight to Tab.
    for (const char* caption : {" 列表模式 ", " 图片模式 ", "查看未中奖名单", "中奖历史记录"})
        TabSet1->addTab(QString::fromUtf8(caption));
    left->addWidget(TabSet1);
    outer->addLayout(left, 1);

    auto* bar = new QToolBar(this);
    bar->setOrientation(Qt::Vertical);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tbInvalid = bar->addAction(QStringLiteral("名额作废"), this, &TfrmWinnerListEdit::tbInvalidClick);
    tbUnInvalid = bar->addAction(QStringLiteral("取消作废"), this, &TfrmWinnerListEdit::tbUnInvalidClick);
    tbReceive = bar->addAction(QStringLiteral("领奖标记"), this, &TfrmWinnerListEdit::tbReceiveClick);
    tbExport = bar->addAction(QStringLiteral("导出数据"), this, &TfrmWinnerListEdit::tbExportClick);
    tbPrint = bar->addAction(QStringLiteral("打印"), this, [this] {
        if (m_print)
            m_print(*this);
    });
    tbExit = bar->addAction(QStringLiteral("退出"), this, &QDialog::accept);
    // Print stays hidden until setPrinter() supplies a printer.
    tbPrint->setVisible(false);
    outer->addWidget(bar);

    buildListPage();
    buildPicturePage();
    buildNonWinnerPage();
    buildHistoryPage();

    // Picking a prize resets the round filter to its first entry before reloading.
    connect(cbPrize, &QComboBox::activated, this, [this] {
        cbBatchNo->setCurrentIndex(0);
        reloadWinners();
    });
    connect(cbBatchNo, &QComboBox::activated, this, &TfrmWinnerListEdit::reloadWinners);
    // Switching grouping on or off also resets the round filter before reloading.
    connect(CheckBox2, &QCheckBox::clicked, this, [this] {
        cbBatchNo->setCurrentIndex(0);
        reloadWinners();
    });
    connect(CheckBox1, &QCheckBox::clicked, this, &TfrmWinnerListEdit::reloadWinners);
    connect(CheckBox3, &QCheckBox::clicked, this, &TfrmWinnerListEdit::reloadWinners);
    connect(TabSet1, &QTabBar::currentChanged, this, [this](int tab) { setTab(Tab(tab)); });
}

TfrmWinnerListEdit::~TfrmWinnerListEdit() = default;

void TfrmWinnerListEdit::setPrinter(std::function<void(TfrmWinnerListEdit&)> print)
{
    m_print = std::move(print);
    tbPrint->setVisible(bool(m_print));
}

void TfrmWinnerListEdit::buildListPage()
{
    m_model = new QStandardItemModel(this);
    m_model->setHorizontalHeaderLabels({QString(), QStringLiteral("奖项名称"), QStringLiteral("奖品"),
                                        QStringLiteral("中奖者"), QStringLiteral("备注"), QStringLiteral("图片"),
                                        QStringLiteral("批次"), QStringLiteral("中奖时间"), QStringLiteral("领奖"),
                                        QStringLiteral("作废")});
    m_list = new QTreeView(this);
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The image column draws thumbnails from the path stored under ImageFileRole; the delegate is
    // also given Error.png from the systems folder.
    m_list->setItemDelegateForColumn(ImageCol, new ThumbnailDelegate(m_ctx.folders.systemsFolder()
                                                                         + QStringLiteral("Error.png"), m_list));
    m_list->setIconSize(QSize(32, 32));
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setUniformRowHeights(false);
    const std::pair<Column, int> widths[] = {{RowNo, 60}, {PrizeCol, 130}, {ItemCol, 110}, {NumberCol, 110},
                                             {MemoCol, 110}, {ImageCol, 36}, {BatchCol, 40}, {TimeCol, 150},
                                             {ReceiveCol, 40}, {InvalidCol, 40}};
    for (const auto& [column, width] : widths)
        m_list->header()->resizeSection(column, width);
    connect(m_list, &QWidget::customContextMenuRequested, this, &TfrmWinnerListEdit::showListMenu);
    // When the current row moves, the mark actions are enabled or disabled to suit the new winner.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TfrmWinnerListEdit::updateMarkButtons);
    // Ticking a receive box in the model lands in receiveTicked(); fillListModel() sets m_filling
    // so that its own check states are ignored.
    connect(m_model, &QStandardItemModel::itemChanged, this, &TfrmWinnerListEdit::receiveTicked);
    m_pages->addWidget(m_list);
}

void TfrmWinnerListEdit::buildPicturePage()
{
    m_pictureBox = new QScrollArea(this);
    m_pictureLabel = new QLabel(m_pictureBox);
    m_pictureLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pictureLabel->setCursor(Qt::OpenHandCursor);
    // The label's mouse events go through eventFilter(), which drag-scrolls the picture.
    m_pictureLabel->installEventFilter(this);
    m_pictureBox->setWidget(m_pictureLabel);
    m_pages->addWidget(m_pictureBox);
}

void TfrmWinnerListEdit::buildNonWinnerPage()
{
    m_nonWinners = new NonWinnerModel(m_ctx.db, this);
    m_nonWinnerView = new QTableView(this);
    m_nonWinnerView->setModel(m_nonWinners);
    m_nonWinnerView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_nonWinnerView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_nonWinnerView->verticalHeader()->setFixedWidth(40);
    m_nonWinnerView->verticalHeader()->setDefaultSectionSize(36);
    m_nonWinnerView->horizontalHeader()->resizeSection(0, 180);
    m_nonWinnerView->horizontalHeader()->resizeSection(1, 240);
    m_nonWinnerView->horizontalHeader()->resizeSection(2, 140);
    m_nonWinnerView->setItemDelegateForColumn(NonWinnerModel::ImageColumn,
                                              new ThumbnailDelegate(m_ctx.folders.systemsFolder()
                                                                        + QStringLiteral("Error.png"),
                                                                    m_nonWinnerView));
    m_pages->addWidget(m_nonWinnerView);
}

void TfrmWinnerListEdit::buildHistoryPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QHBoxLayout(page);
    m_history = new QPlainTextEdit(page);
    m_history->setReadOnly(true);
    m_history->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(m_history, 1);
    auto* side = new QVBoxLayout;
    auto* clear = new QPushButton(QStringLiteral("清空历史记录"), page);
    connect(clear, &QPushButton::clicked, this, &TfrmWinnerListEdit::btClearHistoryClick);
    side->addWidget(clear);
    auto* note = new QPlainTextEdit(page);
    note->setReadOnly(true);
    note->setPlainText(kHistoryNote.join(QLatin1Char('\n')));
    note->setFixedWidth(140);
    side->addWidget(note, 1);
    layout->addLayout(side);
    m_pages->addWidget(page);
}

void TfrmWinnerListEdit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Every showing resets the controls and reloads, so the reused dialog never shows data left
    // from its previous run.
    FormShow();
}

void TfrmWinnerListEdit::FormShow()
{
    // m_changed starts false on each showing and only setMark() sets it, when a void mark changes.
    m_changed = false;
    int maxBatch = 0;
    try {
        // If the read fails, maxBatch stays at 0 and the round box offers only its all entry.
        maxBatch = WinnerList::maxBatchNo(m_ctx.db);
    } catch (const DbError& e) {
        reportDbError(e.message());
    }
    cbPrize->clear();
    cbPrize->addItem(QStringLiteral("[全部奖项]"));
    // Combo entry i+1 is prize i, which leaves entry 0 free to stand for all prizes.
    for (const TPrize& p : m_ctx.prizes)
        cbPrize->addItem(p.Name);
    cbBatchNo->clear();
    cbBatchNo->addItem(QStringLiteral("[全部]"));
    // Rounds are listed from 1 to maxBatch, so each combo index equals its round number.
    for (int n = 1; n <= maxBatch; ++n)
        cbBatchNo->addItem(QStringLiteral("第%1批").arg(n));
    cbPrize->setCurrentIndex(0);
    cbBatchNo->setCurrentIndex(0);
    reloadWinners();
    refreshTab();
}

WinnerFilter TfrmWinnerListEdit::filter() const
{
    WinnerFilter f;
    // Entry 0 is the all-prizes entry and leaves prize empty; any other entry filters on its shown
    // name against the stored Prize column.
    if (cbPrize->currentIndex() > 0)
        f.prize = cbPrize->currentText();
    // The combo index is the round number, with 0 meaning all rounds; an empty combo reports -1,
    // which is clamped to 0. For example, index 3 filters on BatchNo 3.
    f.batchNo = std::max(0, cbBatchNo->currentIndex());
    f.includeInvalid = !CheckBox1->isChecked();
    f.hideReceived = CheckBox3->isChecked();
    return f;
}

bool TfrmWinnerListEdit::grouped() const
{
    // Grouping applies only when all prizes are listed; a single prize is shown flat even when the
    // box is ticked.
    return CheckBox2->isChecked() && cbPrize->currentIndex() <= 0;
}

void TfrmWinnerListEdit::reloadWinners()
{
    const WinnerEntry* current = currentWinner();
    // The current winner's id is kept across the rebuild because every model index is replaced; 0
    // stands for no selection.
    const qint64 keep = current ? current->id : 0;
    try {
        m_rows = WinnerList::load(m_ctx.db, filter());
    } catch (const DbError& e) {
        // On a read failure the list is emptied rather than left holding stale rows.
        m_rows.clear();
        reportDbError(e.message());
    }
    fillListModel();
    if (keep)
        selectWinner(keep);
    // The void column is hidden when void records are filtered out.
    m_list->setColumnHidden(InvalidCol, CheckBox1->isChecked());
    // The picture is only marked stale here; it is redrawn when its page is current, or on export
    // through picture().
    m_pictureStale = true;
    if (currentTab() == PictureTab || currentTab() == HistoryTab)
        refreshTab();
    updateMarkButtons();
}

void TfrmWinnerListEdit::fillListModel()
{
    // m_filling makes receiveTicked() ignore the itemChanged signals raised when the check states
    // are set below.
    m_filling = true;
    m_model->removeRows(0, m_model->rowCount());
    const bool group = grouped();
    QStandardItem* parent = m_model->invisibleRootItem();
    int groupPrize = 0;
    bool first = true;
    int rowNo = 0;
    const QBrush tipBase = palette().toolTipBase();
    for (int i = 0; i < static_cast<int>(m_rows.size()); ++i) {
        const WinnerEntry& w = m_rows[i];
        // Rows arrive ordered by PrizeID, so each prize opens one heading, and the first row
        // always opens one. For example, prize ids 0, 0, 2 give two headings, with rows numbered
        // 1, 2 and then 1.
        if (group && (first || w.prizeId != groupPrize)) {
            auto* heading = new QStandardItem(WinnerList::groupHeader(m_ctx.prizes, w.prizeId, w.prize));
            heading->setEditable(false);
            QFont bold = heading->font();
            bold.setBold(true);
            heading->setFont(bold);
            m_model->appendRow(heading);
            // The heading spans all the columns of its row.
            m_list->setFirstColumnSpanned(heading->row(), QModelIndex(), true);
            parent = heading;
            groupPrize = w.prizeId;
            first = false;
            rowNo = 0;
        }
        QList<QStandardItem*> cells;
        // Row numbers restart at 1 under each heading; without grouping they run from 1 to n over
        // the whole list.
        cells << new QStandardItem(QString::number(++rowNo)) << new QStandardItem(w.prize)
              << new QStandardItem(w.prizeName) << new QStandardItem(w.number) << new QStandardItem(w.memo)
              << new QStandardItem() << new QStandardItem(QString::number(w.batchNo))
              << new QStandardItem(w.dateTime) << new QStandardItem() << new QStandardItem();
        cells[ImageCol]->setData(w.imageFile, ThumbnailDelegate::ImageFileRole);
        cells[ReceiveCol]->setCheckable(true);
        cells[ReceiveCol]->setCheckState(w.receive ? Qt::Checked : Qt::Unchecked);
        // The void cell shows a check state but is not made checkable, so the receive box is the
        // only one the operator can tick.
        cells[InvalidCol]->setCheckState(w.invalid ? Qt::Checked : Qt::Unchecked);
        for (QStandardItem* cell : cells) {
            // Every cell, not just the first, carries the row position, so currentWinner() works
            // whichever column is current.
            cell->setData(i, kRowIndexRole);
            // The receive cell keeps its default flags plus the checkable flag, so the operator
            // can tick it.
            if (cell != cells[ReceiveCol])
                cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // Void colouring takes precedence over received colouring when both apply.
            if (w.invalid) {
                cell->setBackground(QColor(Qt::yellow));
                cell->setForeground(QColor(Qt::black));
            } else if (w.receive) {
                cell->setBackground(tipBase);
                cell->setForeground(QColor(Qt::red));
            }
        }
        parent->appendRow(cells);
    }
    // Tree decoration only matters in grouped mode; everything is expanded so that no winner stays
    // hidden under a collapsed heading.
    m_list->setRootIsDecorated(group);
    m_list->expandAll();
    m_filling = false;
}

bool TfrmWinnerListEdit::selectWinner(qint64 id)
{
    for (int i = 0; i < static_cast<int>(m_rows.size()); ++i) {
        if (m_rows[i].id != id)
            continue;
        // Searches column 0 recursively, headings' children included, for the first cell that
        // holds position i.
        const QModelIndexList at = m_model->match(m_model->index(0, 0), kRowIndexRole, i, 1,
                                                  Qt::MatchExactly | Qt::MatchRecursive);
        if (at.isEmpty())
            return false;
        m_list->setCurrentIndex(at.first());
        return true;
    }
    // Also false when the id is not among the loaded rows, for example after the new filter drops
    // it.
    return false;
}

const WinnerEntry* TfrmWinnerListEdit::currentWinner() const
{
    // Heading rows carry no row position, so a current heading yields null.
    const QVariant index = m_list->currentIndex().data(kRowIndexRole);
    if (!index.isValid())
        return nullptr;
    const int i = index.toInt();
    return i >= 0 && i < static_cast<int>(m_rows.size()) ? &m_rows[i] : nullptr;
}

void TfrmWinnerListEdit::updateMarkButtons()
{
    const WinnerEntry* w = currentWinner();
    // Void and unvoid are offered only when they would change the mark; receive toggles in either
    // case.
    tbInvalid->setEnabled(w && !w->invalid);
    tbUnInvalid->setEnabled(w && w->invalid);
    tbReceive->setEnabled(w != nullptr);
}

TfrmWinnerListEdit::Tab TfrmWinnerListEdit::currentTab() const
{
    // A bar with no tabs reports -1, which is clamped to the list tab.
    return Tab(std::max(0, TabSet1->currentIndex()));
}

void TfrmWinnerListEdit::setTab(Tab tab)
{
    if (TabSet1->currentIndex() != tab) {
        TabSet1->setCurrentIndex(tab);   // comes back here through the signal
        return;
    }
    m_pages->setCurrentIndex(tab);
    for (QAction* mark : {tbInvalid, tbUnInvalid, tbReceive})
        mark->setVisible(tab == ListTab);
    refreshTab();
}

void TfrmWinnerListEdit::refreshTab()
{
    switch (currentTab()) {
    // reloadWinners() keeps the list page current, so it needs nothing here.
    case ListTab: break;
    case PictureTab:
        if (m_pictureStale)
            rebuildPicture();
        break;
    case NonWinnerTab: {
        // The wait cursor is restored on both paths so that the override stays balanced.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            m_nonWinners->reload();
        } catch (const DbError& e) {
            QApplication::restoreOverrideCursor();
            reportDbError(e.message());
            return;
        }
        QApplication::restoreOverrideCursor();
        break;
    }
    case HistoryTab:
        // The history text comes from the shared shell lines, not from the database.
        m_history->setPlainText(m_ctx.shell.historyLines.join(QLatin1Char('\n')));
        break;
    }
}

const QImage& TfrmWinnerListEdit::picture()
{
    // Renders on demand, so an export from any page gets a picture that matches the current rows.
    if (m_pictureStale)
        rebuildPicture();
    return m_picture;
}

void TfrmWinnerListEdit::rebuildPicture()
{
    WinnerPictureInput input;
    input.rows = &m_rows;
    input.prizes = &m_ctx.prizes;
    // The width is the scroll viewport less 25 pixels, but never below 200: a 600-pixel viewport
    // gives 575, a 180-pixel one gives 200.
    input.width = std::max(200, m_pictureBox->viewport()->width() - 25);
    // Captions are dropped only when both settings equal 1.
    input.captions = !(m_ctx.settings.LotteryDispMode == 1 && m_ctx.settings.WinnerListImageCaption == 1);
    input.photoPath = [](const QString& stored) { return PhotoPath(stored); };
    input.errorImage = m_ctx.folders.systemsFolder() + QStringLiteral("Error.png");
    m_picture = WinnerPicture::render(input);
    m_pictureLabel->setPixmap(QPixmap::fromImage(m_picture));
    m_pictureLabel->resize(m_picture.size());
    m_pictureStale = false;
}

bool TfrmWinnerListEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pictureLabel) {
        // The cast is used only in the mouse cases below.
        auto* mouse = static_cast<QMouseEvent*>(event);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (mouse->button() == Qt::LeftButton) {
                m_dragging = true;
                // Global positions keep the delta steady while the label scrolls under the cursor.
                m_dragFrom = mouse->globalPosition().toPoint();
                m_pictureLabel->setCursor(Qt::ClosedHandCursor);
            }
            break;
        case QEvent::MouseMove:
            if (m_dragging) {
                const QPoint now = mouse->globalPosition().toPoint();
                const QPoint delta = now - m_dragFrom;
                // The anchor moves on every event, so each move scrolls by its own step. Dragging
                // right by 10 pixels lowers the horizontal value by 10, so the picture follows the
                // mouse.
                m_dragFrom = now;
                m_pictureBox->horizontalScrollBar()->setValue(m_pictureBox->horizontalScrollBar()->value() - delta.x());
                m_pictureBox->verticalScrollBar()->setValue(m_pictureBox->verticalScrollBar()->value() - delta.y());
            }
            break;
        case QEvent::MouseButtonRelease:
            // Release ends a drag whichever button is let go.
            m_dragging = false;
            m_pictureLabel->setCursor(Qt::OpenHandCursor);
            break;
        default: break;
        }
    }
    // Events are always passed on, so the label still receives them.
    return QDialog::eventFilter(watched, event);
}

void TfrmWinnerListEdit::setMark(bool invalid)
{
    const WinnerEntry* w = currentWinner();
    // Nothing happens when the winner is already in the wanted state.
    if (!w || w->invalid == invalid)
        return;
    // The question names the winner's shown number, which already carries any void or added-draw
    // mark.
    const QString question = QStringLiteral("确认") + (invalid ? QStringLiteral("作废记录\"") : QStringLiteral("取消作废\""))
                             + w->number + QStringLiteral("\"？");
    if (!m_ctx.prompts.AskYesNo(question))
        return;
    try {
        WinnerList::setInvalid(m_ctx.db, w->id, invalid);
    } catch (const DbError& e) {
        reportDbError(e.message());
        return;
    }
    // m_changed tells WinnerCommands::winnerList() to refresh the scene after the dialog closes.
    // reloadWinners() then replaces m_rows, so w must not be used after it.
    m_changed = true;
    reloadWinners();
}

void TfrmWinnerListEdit::tbInvalidClick() { setMark(true); }
void TfrmWinnerListEdit::tbUnInvalidClick() { setMark(false); }

void TfrmWinnerListEdit::tbReceiveClick()
{
    const WinnerEntry* w = currentWinner();
    if (!w)
        return;
    // Confirmation is asked only when removing a received mark; setting one goes straight through.
    if (w->receive && !m_ctx.prompts.AskYesNo(QStringLiteral("确认取消已领奖标记？")))
        return;
    try {
        WinnerList::setReceive(m_ctx.db, w->id, !w->receive);
    } catch (const DbError& e) {
        reportDbError(e.message());
        return;
    }
    // Receive changes leave m_changed alone, so they cause no scene refresh.
    reloadWinners();
}

void TfrmWinnerListEdit::receiveTicked(QStandardItem* item)
{
    if (m_filling || item->column() != ReceiveCol)
        return;
    const int i = item->data(kRowIndexRole).toInt();
    if (i < 0 || i >= static_cast<int>(m_rows.size()))
        return;
    const bool on = item->checkState() == Qt::Checked;
    try {
        WinnerList::setReceive(m_ctx.db, m_rows[i].id, on);
    } catch (const DbError& e) {
        // Even after a failed write, the reload below restores the tick from the database.
        reportDbError(e.message());
    }
    // Queued: the model is still inside the change that called us.
    QMetaObject::invokeMethod(this, &TfrmWinnerListEdit::reloadWinners, Qt::QueuedConnection);
}

QString TfrmWinnerListEdit::askFile(const QString& filter, const QString& name)
{
    // An unset asker gives an empty name, which every export case treats as cancelled.
    return m_askFile ? m_askFile(QStringLiteral("导出文件"), filter, name) : QString();
}

void TfrmWinnerListEdit::tbExportClick()
{
    const QString tables = QStringLiteral("Excel文件(*.xls);;Excel 2007文件(*.xlsx);;文本文件(*.txt)");
    try {
        // What is exported follows the current page: the list uses the filter, the picture page
        // saves the rendered image, and the other pages export their own data.
        switch (currentTab()) {
        case ListTab: {
            const QString file = askFile(tables, QStringLiteral("中奖名单.xls"));
            if (!file.isEmpty())
                WinnerExport::exportWinners(m_ctx.db, filter(), file);
            break;
        }
        case PictureTab: {
            const QString file = askFile(QStringLiteral("BMP文件(*.bmp);;JPG文件(*.jpg);;PNG文件(*.png)"),
                                         QStringLiteral("中奖名单.bmp"));
            // Picture saving reports failure through its return value; the table and text exports
            // throw FileError or DbError, which are caught below.
            if (!file.isEmpty() && !WinnerPicture::save(picture(), file))
                m_ctx.prompts.InfoBox(QStringLiteral("文件 \"%1\" 保存失败！").arg(file), MessageIcon::Error);
            break;
        }
        case NonWinnerTab: {
            const QString file = askFile(tables, QStringLiteral("未中奖名单.xls"));
            if (!file.isEmpty())
                WinnerExport::exportNonWinners(m_ctx.db, file);
            break;
        }
        case HistoryTab: {
            const QString file = askFile(QStringLiteral("文本文件(*.txt)"), QStringLiteral("中奖历史记录.txt"));
            if (!file.isEmpty())
                SaveHistoryLines(m_history->toPlainText().split(QLatin1Char('\n')), file);
            break;
        }
        }
    } catch (const FileError& e) {
        m_ctx.prompts.InfoBox(e.message(), MessageIcon::Error);
    } catch (const DbError& e) {
        reportDbError(e.message());
    }
}

void TfrmWinnerListEdit::btClearHistoryClick()
{
    if (!m_ctx.prompts.AskYesNo(QStringLiteral("确认清空所有中奖历史记录？(清空后当前中奖名单数据还存在)")))
        return;
    // The view, the shared lines and the history file are all emptied; the current winners table
    // is left untouched.
    m_history->clear();
    m_ctx.shell.historyLines.clear();
    try {
        SaveHistoryLines(m_ctx.shell.historyLines, m_ctx.folders.historyFile());
    } catch (const FileError& e) {
        m_ctx.prompts.InfoBox(e.message(), MessageIcon::Error);
    }
}

void TfrmWinnerListEdit::showListMenu(const QPoint& pos)
{
    QMenu menu(this);
    const WinnerEntry* w = currentWinner();
    QAction* receive = menu.addAction(QStringLiteral("领奖标记"), this, &TfrmWinnerListEdit::tbReceiveClick);
    receive->setCheckable(true);
    receive->setChecked(w && w->receive);
    receive->setEnabled(w != nullptr);
    // The menu's mark entries copy the toolbar's enabled state, which updateMarkButtons() keeps in
    // step with the current row.
    menu.addAction(QStringLiteral("名额作废"), this, &TfrmWinnerListEdit::tbInvalidClick)->setEnabled(tbInvalid->isEnabled());
    menu.addAction(QStringLiteral("取消作废"), this, &TfrmWinnerListEdit::tbUnInvalidClick)->setEnabled(tbUnInvalid->isEnabled());
    menu.addAction(QStringLiteral("导出数据"), this, &TfrmWinnerListEdit::tbExportClick);
    QAction* print = menu.addAction(QStringLiteral("打印名单"), this, [this] {
        if (m_print)
            m_print(*this);
    });
    print->setEnabled(bool(m_print));
    menu.addSeparator();
    for (QCheckBox* box : {CheckBox2, CheckBox1, CheckBox3}) {
        // click() is used rather than setChecked() so the box emits clicked and its reload handler
        // runs.
        QAction* toggle = menu.addAction(box->text(), this, [box] { box->click(); });
        toggle->setCheckable(true);
        toggle->setChecked(box->isChecked());
    }
    // exec() blocks until the menu closes; the menu lives on the stack and is destroyed when this
    // call ends.
    menu.exec(m_list->viewport()->mapToGlobal(pos));
}

void TfrmWinnerListEdit::reportDbError(const QString& message)
{
    // Every database failure in the dialog ends in this one error box.
    m_ctx.prompts.InfoBox(message, MessageIcon::Error);
}
