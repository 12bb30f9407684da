/*
 * Runs the list-management window: a table of lists with a picture button and preview on the left,
 * the records of the current list in a table backed by UserRecordsModel, and toolbars and menus
 * that start record, import, export, generation, zone, clear, locate and picture commands. The
 * constructor builds PhotoFolder, ListRecords, PhotoCommands and the model in that order, each
 * using the ones before it, and owns the sub-dialogs for the window's life. Choosing a list
 * reloads the model; most commands then set the changed flag and reload the records keeping the
 * row. Photo paths a command touches gather in m_changedPhotos.
 */
#include "listwin/ListDataEdit.h"

#include "core/FileError.h"
#include "core/IniError.h"
#include "core/IniFilesEx.h"
#include "core/Settings.h"
#include "core/SysPublic.h"
#include "db/DrawDatabase.h"
#include "graphics/GDICtrlsPictures.h"
#include "graphics/PhotoCache.h"
#include "lists/ListExport.h"
#include "lists/ListImport.h"
#include "lists/ListLocate.h"
#include "listwin/GenerateNumber.h"
#include "listwin/ListDataClearDialog.h"
#include "listwin/ListRecords.h"
#include "listwin/ListWindowDialogs.h"
#include "listwin/LocateDialog.h"
#include "listwin/LotteryMode.h"
#include "listwin/PhotoFolder.h"
#include "listwin/UpdateZoneNo.h"
#include "listwin/UserRecordsModel.h"
#include "listwin/XLSImportSetup.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The busy cursor for the length of a scope.
struct BusyCursor {
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    // Qt stacks override cursors, so nested BusyCursor scopes restore one level each.
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

// The "图片" cell: white, with the photo (or the error picture) stretched over it.
class ThumbnailDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Cells without a thumbnail image get the default painting, text included.
        const QImage image = index.data(UserRecordsModel::ThumbnailRole).value<QImage>();
        if (image.isNull()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        painter->fillRect(option.rect, Qt::white);
        // The one-pixel inset keeps the cell border visible; the image is stretched to the cell,
        // not kept in proportion.
        painter->drawImage(option.rect.adjusted(1, 1, -1, -1), image);
    }
};

// Adds a toolbar action whose trigger calls handler, with the connection tied to receiver; the
// action is returned so menus can share it.
QAction* addCommand(QToolBar* bar, const QString& caption, QObject* receiver,
                    std::function<void()> handler)
{
    QAction* action = bar->addAction(caption);
    QObject::connect(action, &QAction::triggered, receiver, [handler = std::move(handler)] { handler(); });
    return action;
}

} // namespace

TfrmListDataEdit::TfrmListDataEdit(const ListWindowContext& context, QWidget* parent)
    : QDialog(parent), m_ctx(context)
{
    setWindowTitle(QStringLiteral("抽奖名单管理"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    resize(1100, 700);
    Database& db = m_ctx.database.connection();
    // Each helper is handed the ones built before it, so this order cannot change.
    m_photos = std::make_unique<PhotoFolder>(db, m_ctx.folders.photoFolder());
    m_records = std::make_unique<ListRecords>(db, m_ctx.prompts, *m_photos);
    m_pictures = std::make_unique<PhotoCommands>(db, m_ctx.prompts, *m_photos, *m_records);
    m_model = std::make_unique<UserRecordsModel>(db, *m_records, *m_photos,
                                                 m_ctx.folders.systemsFolder() + QStringLiteral("Error.png"));
    // The sub-dialogs are built once and keep their field values between uses.
    m_generate = std::make_unique<TfrmGenerateNumber>(db, m_ctx.prompts, this);
    m_zones = std::make_unique<TfrmUpdateZoneNo>(db, m_ctx.prompts, this);
    m_locate = std::make_unique<TfrmLocateDialog>(this);
    m_clear = std::make_unique<TfrmListDataClearDialog>(m_ctx.prompts, this);
    m_importSetup = std::make_unique<TfrmXLSImportSetup>(m_ctx.prompts, this);
    buildWidgets();
    buildCommands();
}

TfrmListDataEdit::~TfrmListDataEdit()
{
    // The views go before the model they show.
    delete gridUsers;
    gridUsers = nullptr;
}

void TfrmListDataEdit::buildWidgets()
{
    MainMenu = new QMenuBar(this);
    tbGroups = new QToolBar(this);
    tbGroups->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tbRecords = new QToolBar(this);
    tbRecords->setOrientation(Qt::Vertical);
    tbRecords->setToolButtonStyle(Qt::ToolButtonTextOnly);

    // One column; loadGroups stores each list's ID in the item's UserRole data.
    gridGroups = new QTableWidget(0, 1, this);
    gridGroups->setHorizontalHeaderLabels({QStringLiteral("抽奖名单组")});
    gridGroups->horizontalHeader()->setStretchLastSection(true);
    gridGroups->verticalHeader()->hide();
    gridGroups->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridGroups->setSelectionMode(QAbstractItemView::SingleSelection);
    gridGroups->setEditTriggers(QAbstractItemView::NoEditTriggers);

    btPicture = new QToolButton(this);
    btPicture->setText(QStringLiteral("设置抽奖图片"));
    btPicture->setPopupMode(QToolButton::InstantPopup);
    btPicture->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btPicture->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // The caption sits behind the preview and shows when there is no picture.
    auto* previewPanel = new QWidget(this);
    previewPanel->setMinimumHeight(160);
    auto* previewStack = new QGridLayout(previewPanel);
    previewStack->setContentsMargins(0, 0, 0, 0);
    lbPreviewCaption = new QLabel(previewPanel);
    lbPreviewCaption->setAlignment(Qt::AlignCenter);
    lbPreviewCaption->setFrameShape(QFrame::StyledPanel);
    imgPreview = new TAImage(previewPanel);
    imgPreview->SetStretch(true);
    imgPreview->SetProportional(true);
    previewStack->addWidget(lbPreviewCaption, 0, 0);
    // Both widgets share one grid cell, the image added last and so drawn over the caption.
    previewStack->addWidget(imgPreview, 0, 0);
    StatusBar = new QLabel(this);

    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(gridGroups, 2);
    leftLayout->addWidget(btPicture);
    leftLayout->addWidget(previewPanel, 1);
    leftLayout->addWidget(StatusBar);

    gridUsers = new QTableView(this);
    gridUsers->setModel(m_model.get());
    // The delegate is parented to the table and goes with it.
    gridUsers->setItemDelegateForColumn(UserRecordsModel::PictureColumn, new ThumbnailDelegate(gridUsers));
    gridUsers->verticalHeader()->setDefaultSectionSize(36);
    gridUsers->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    gridUsers->verticalHeader()->setFixedWidth(40);
    // 40 pixels hold four digits; a longer list widens the indicator to its last number.
    auto fitIndicator = [this] {
        QFont bold = gridUsers->verticalHeader()->font();
        bold.setBold(true);
        // The bold width of the row count plus 12 pixels of margin: if "12345" measures 45 pixels,
        // the header becomes 57 wide.
        const int digits = QFontMetrics(bold).horizontalAdvance(QString::number(m_model->rowCount()));
        gridUsers->verticalHeader()->setFixedWidth(std::max(40, digits + 12));
    };
    // Recomputed when the model is reset or gains rows.
    connect(m_model.get(), &QAbstractItemModel::modelReset, this, fitIndicator);
    connect(m_model.get(), &QAbstractItemModel::rowsInserted, this, fitIndicator);
    gridUsers->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    gridUsers->setSelectionBehavior(QAbstractItemView::SelectItems);
    gridUsers->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing any key on a cell starts editing it, as well as double-click and the edit key.
    gridUsers->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                               | QAbstractItemView::AnyKeyPressed);
    gridUsers->setColumnWidth(UserRecordsModel::NumberColumn, 200);
    gridUsers->setColumnWidth(UserRecordsModel::MemoColumn, 200);
    gridUsers->setColumnWidth(UserRecordsModel::PictureColumn, 60);
    gridUsers->setColumnWidth(UserRecordsModel::ImageFileColumn, 160);
    gridUsers->setColumnWidth(UserRecordsModel::ZoneColumn, 60);
    gridUsers->horizontalHeader()->setStretchLastSection(true);
    // Lets eventFilter handle Escape and Down before the table does.
    gridUsers->installEventFilter(this);
    gridUsers->setContextMenuPolicy(Qt::CustomContextMenu);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
    lbRecordStatus = new QLabel(this);

    auto* middle = new QWidget(this);
    auto* middleLayout = new QVBoxLayout(middle);
    middleLayout->setContentsMargins(0, 0, 0, 0);
    middleLayout->addWidget(gridUsers, 1);
    middleLayout->addWidget(ProgressBar1);
    middleLayout->addWidget(lbRecordStatus);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(left);
    splitter->addWidget(middle);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({240, 760});
    auto* body = new QHBoxLayout;
    body->addWidget(splitter, 1);
    body->addWidget(tbRecords);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(MainMenu);
    layout->addWidget(tbGroups);
    layout->addLayout(body, 1);

    // While loadGroups fills the table, cell changes are ignored; loadGroups calls groupChanged
    // itself once it is done.
    connect(gridGroups, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_loadingGroups)
            groupChanged();
    });
    connect(gridGroups, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        // In-place renaming stays on until the window is shown again.
        gridGroups->setEditTriggers(QAbstractItemView::AllEditTriggers);
        if (QTableWidgetItem* item = gridGroups->item(row, 0))
            gridGroups->editItem(item);
    });
    // An edited list name is written to the database at once; changes made while loadGroups runs
    // are skipped.
    connect(gridGroups, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_loadingGroups)
            return;
        try {
            Statement update = m_ctx.database.connection().prepare(
                QStringLiteral("UPDATE [Group] SET GroupName = :name WHERE Group_ID = :id"));
            update.bind(":name", item->text());
            update.bind(":id", item->data(Qt::UserRole).toInt());
            update.run();
            listChanged();
        } catch (const DbError& e) {
            showError(e.message());
        }
    });
    // Moving to another row updates the position line and the photo preview.
    connect(gridUsers->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        refreshStatus();
        refreshPreview();
    });
    // Edits stored by the model mark the window changed and refresh what depends on the current
    // record.
    connect(m_model.get(), &UserRecordsModel::recordsChanged, this, [this] {
        listChanged();
        refreshStatus();
        refreshPreview();
    });
    // A reset, such as a list switch or reload, changes the record count shown.
    connect(m_model.get(), &QAbstractItemModel::modelReset, this, [this] { refreshStatus(); });
}

void TfrmListDataEdit::buildCommands()
{
    // The list toolbar and its menu.
    QMenu* groupMenu = MainMenu->addMenu(QStringLiteral("名单组(&G)"));
    // Each entry pairs a caption with a member function; the pointer is copied into the lambda so
    // each action calls its own handler.
    for (auto [caption, handler] : std::initializer_list<std::pair<QString, void (TfrmListDataEdit::*)()>>{
             {QStringLiteral("新建名单"), &TfrmListDataEdit::tbNewGroupClick},
             {QStringLiteral("删除名单"), &TfrmListDataEdit::tbDeleteGroupClick},
             {QStringLiteral("名单改名"), &TfrmListDataEdit::tbRenameGroupClick}}) {
        groupMenu->addAction(addCommand(tbGroups, caption, this, [this, h = handler] { (this->*h)(); }));
    }

    // The record toolbar; all but "退出" also form the data menu and the grid's menu.
    QMenu* dataMenu = MainMenu->addMenu(QStringLiteral("数据(&D)"));
    GridMenu = new QMenu(this);
    for (auto [caption, handler] : std::initializer_list<std::pair<QString, void (TfrmListDataEdit::*)()>>{
             {QStringLiteral("新增记录"), &TfrmListDataEdit::tbAppendClick},
             {QStringLiteral("删除记录"), &TfrmListDataEdit::tbDeleteClick},
             {QStringLiteral("清空数据"), &TfrmListDataEdit::tbClearClick},
             {QStringLiteral("导入数据"), &TfrmListDataEdit::tbImportClick},
             {QStringLiteral("生成号码"), &TfrmListDataEdit::tbGenerateClick},
             {QStringLiteral("导出数据 "), &TfrmListDataEdit::tbExportClick},
             {QStringLiteral("查找记录"), &TfrmListDataEdit::tbLocateClick},
             {QStringLiteral("设置区号"), &TfrmListDataEdit::tbZoneClick},
             {QStringLiteral("合并备注"), &TfrmListDataEdit::tbMergeClick}}) {
        // One action object serves the toolbar, the data menu and the grid's menu, so its state
        // applies in all three.
        QAction* action = addCommand(tbRecords, caption, this, [this, h = handler] { (this->*h)(); });
        dataMenu->addAction(action);
        GridMenu->addAction(action);
    }
    tbRecords->addSeparator();
    // "退出" is on the toolbar only and closes the window through the close event checks.
    addCommand(tbRecords, QStringLiteral("退出"), this, [this] { tbExitClick(); });

    // The picture menu, by code.
    PictureMenu = new QMenu(QStringLiteral("抽奖图片(&P)"), this);
    // Each picture action passes its code to PictureMenuClick, where the switch chooses the
    // command.
    auto picture = [this](int code, const QString& caption) {
        QAction* action = PictureMenu->addAction(caption);
        connect(action, &QAction::triggered, this, [this, code] { PictureMenuClick(code); });
        return action;
    };
    picture(1, QStringLiteral("导入抽奖图片文件"));
    picture(2, QStringLiteral("导入抽奖图片文件夹"));
    PictureMenu->addSeparator();
    picture(3, QStringLiteral("调整图片大小..."));
    picture(4, QStringLiteral("转换图片格式..."));
    PictureMenu->addSeparator();
    picture(5, QStringLiteral("更换当前记录图片"));
    acClearPicture = picture(7, QStringLiteral("清除当前记录图片"));
    acSavePicture = picture(8, QStringLiteral("图片另存为"));
    // Clearing and saving a picture are enabled only when the current record, or row -1 when none,
    // has a stored image name.
    connect(PictureMenu, &QMenu::aboutToShow, this, [this] {
        const bool hasPhoto = !m_model->recordAt(currentRow()).imageName().isEmpty();
        acClearPicture->setEnabled(hasPhoto);
        acSavePicture->setEnabled(hasPhoto);
    });
    MainMenu->addMenu(PictureMenu);
    btPicture->setMenu(PictureMenu);
    GridMenu->addSeparator();
    QMenu* gridPictures = GridMenu->addMenu(QStringLiteral("抽奖图片"));
    // The grid's picture submenu holds the same actions as PictureMenu.
    gridPictures->addActions(PictureMenu->actions());
    // Forwarding aboutToShow lets the submenu enable and disable the shared actions just as the
    // main picture menu does.
    connect(gridPictures, &QMenu::aboutToShow, PictureMenu, &QMenu::aboutToShow);
    connect(gridUsers, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { GridMenu->popup(gridUsers->viewport()->mapToGlobal(pos)); });
    imgPreview->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(imgPreview, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PictureMenu->popup(imgPreview->mapToGlobal(pos)); });
}

// ---- showing and closing ------------------------------------------------------------

void TfrmListDataEdit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Shows from the window system, such as restoring a minimized window, keep the current state;
    // only a show by the program resets it.
    if (event->spontaneous())
        return;
    m_newGroup = false;
    m_changed = false;
    m_changedPhotos.clear();
    lbPreviewCaption->clear();
    // Turns off the in-place renaming a double-click on a list may have switched on.
    gridGroups->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ProgressBar1->hide();
    // Reselects the list that was current by its ID; on the first show the ID is 0 and the first
    // row is chosen.
    loadGroups(currentGroupId());
}

// A pending appended row is offered to the model for posting; if posting does not succeed, the
// window stays open.
bool TfrmListDataEdit::canClose()
{
    if (!m_model->hasPending())
        return true;
    // A pending row is posted; one without a number keeps the window open.
    return m_model->postPending() == PostOutcome::Posted;
}

void TfrmListDataEdit::closeEvent(QCloseEvent* event)
{
    if (!canClose()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape on the dialog and the cancel path go through reject, so they pass the same pending-row
// check as closing.
void TfrmListDataEdit::reject()
{
    if (canClose())
        QDialog::reject();
}

void TfrmListDataEdit::tbExitClick()
{
    close();
}

bool TfrmListDataEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == gridUsers && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int row = currentRow();
        // Escape drops an appended row that was never stored; Down on the last row
        // appends one.
        if (key->key() == Qt::Key_Escape && m_model->hasPending()) {
            m_model->cancelPending();
            return true;
        }
        // With an empty list and no current cell, row is -1 and rowCount() - 1 is -1, so Down
        // appends the first row.
        if (key->key() == Qt::Key_Down && row == m_model->rowCount() - 1 && !m_model->hasPending()) {
            tbAppendClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- lists ------------------------------------------------------------------------------

void TfrmListDataEdit::loadGroups(int selectId)
{
    // The flag mutes the table's change signals while its rows are rebuilt.
    m_loadingGroups = true;
    const QList<ListGroup> groups = m_records->groups();
    gridGroups->setRowCount(int(groups.size()));
    int selectRow = 0;
    for (int i = 0; i < groups.size(); ++i) {
        auto* item = new QTableWidgetItem(groups[i].name);
        item->setData(Qt::UserRole, groups[i].id);
        gridGroups->setItem(i, 0, item);
        // A list not found leaves selectRow at 0, the first list.
        if (groups[i].id == selectId)
            selectRow = i;
    }
    m_loadingGroups = false;
    // groupChanged runs even when there are no lists; the current ID is then 0.
    if (!groups.isEmpty())
        gridGroups->setCurrentCell(selectRow, 0);
    groupChanged();
}

int TfrmListDataEdit::currentGroupId() const
{
    const QTableWidgetItem* item = gridGroups->item(gridGroups->currentRow(), 0);
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void TfrmListDataEdit::selectGroup(int groupId)
{
    for (int i = 0; i < gridGroups->rowCount(); ++i)
        if (gridGroups->item(i, 0)->data(Qt::UserRole).toInt() == groupId)
            gridGroups->setCurrentCell(i, 0);
}

// When the model already shows the current list and holds no pending row, only a reload keeping
// the row is needed. Otherwise a pending row is posted or, if that fails, dropped, and the model
// switches list.
void TfrmListDataEdit::groupChanged()
{
    if (m_model->groupId() == currentGroupId() && m_model->groupId() != 0 && !m_model->hasPending()) {
        reloadRecords(currentRow());
        return;
    }
    if (m_model->hasPending() && m_model->postPending() != PostOutcome::Posted)
        m_model->cancelPending();
    std::unique_ptr<BusyCursor> busy;
    // After a list has been created, switches show no busy cursor until the window is shown again
    // and m_newGroup is reset.
    if (!m_newGroup)
        busy = std::make_unique<BusyCursor>();
    m_model->setGroup(currentGroupId());
    selectRow(0);
    refreshStatus();
    refreshPreview();
}

void TfrmListDataEdit::tbNewGroupClick()
{
    try {
        // A result of 0 means no list was created and nothing changes.
        if (const int id = m_records->newGroup()) {
            m_newGroup = true;
            listChanged();
            loadGroups(id);
            gridGroups->setFocus();
        }
    } catch (const DbError& e) {
        showError(e.message());
    }
}

void TfrmListDataEdit::tbDeleteGroupClick()
{
    if (gridGroups->rowCount() == 0)
        return;
    try {
        // The list is identified by its ID and its displayed name.
        const ListGroup group{currentGroupId(), gridGroups->item(gridGroups->currentRow(), 0)->text()};
        if (m_records->deleteGroup(group)) {
            listChanged();
            // After a deletion the first remaining list is selected.
            loadGroups(0);
        }
    } catch (const DbError& e) {
        showError(e.message());
    }
}

void TfrmListDataEdit::tbRenameGroupClick()
{
    if (gridGroups->rowCount() == 0)
        return;
    try {
        const ListGroup group{currentGroupId(), gridGroups->item(gridGroups->currentRow(), 0)->text()};
        if (m_records->renameGroup(group)) {
            listChanged();
            loadGroups(group.id);
        }
    } catch (const DbError& e) {
        showError(e.message());
    }
}

// ---- records ------------------------------------------------------------------------------

int TfrmListDataEdit::currentRow() const
{
    const QModelIndex index = gridUsers->currentIndex();
    // -1 when the table has no current cell.
    return index.isValid() ? index.row() : -1;
}

void TfrmListDataEdit::selectRow(int row)
{
    // Out-of-range rows, such as -1 from a failed lookup, are ignored.
    if (row < 0 || row >= m_model->rowCount())
        return;
    // Keeps the current column, or column 0 when no cell is current.
    const int column = std::max(0, gridUsers->currentIndex().column());
    gridUsers->setCurrentIndex(m_model->index(row, column));
    gridUsers->scrollTo(m_model->index(row, column));
}

QString TfrmListDataEdit::statusText() const
{
    return lbRecordStatus->text();
}

void TfrmListDataEdit::refreshStatus()
{
    const int row = currentRow();
    // The position shown is 1-based, and 0 when no row is current.
    lbRecordStatus->setText(ListRecords::statusText(m_model->rowCount(), row >= 0 ? row + 1 : 0));
}

void TfrmListDataEdit::refreshPreview()
{
    // Clears the picture, tooltip and size first, so an early return leaves nothing from the
    // previous record.
    imgPreview->SetPicture(QImage());
    imgPreview->setToolTip(QString());
    StatusBar->clear();
    const UserRecord record = m_model->recordAt(currentRow());
    const QString path = m_photos->path(record.imageName());
    if (record.imageName().isEmpty()) {
        lbPreviewCaption->setText(QStringLiteral("(无图片)"));
        return;
    }
    // An image name that yields no path is reported like a missing file.
    const QImage picture = path.isEmpty() ? QImage() : QImage(path);
    if (picture.isNull()) {
        lbPreviewCaption->setText(QStringLiteral("(图片文件不存在)"));
        return;
    }
    lbPreviewCaption->clear();
    imgPreview->SetPicture(picture);
    StatusBar->setText(QStringLiteral("(图片宽度：%1  高度：%2)").arg(picture.width()).arg(picture.height()));
    // The tooltip shows the file path, then the size text on the next line.
    imgPreview->setToolTip(QStringLiteral("文件：") + path + QLatin1Char('\r') + StatusBar->text());
}

void TfrmListDataEdit::reloadRecords(int keepRow)
{
    m_model->reload();
    // keepRow is clamped to the new row count: 12 after a reload to 10 rows selects row 9, and -1
    // selects row 0.
    selectRow(std::clamp(keepRow, 0, std::max(0, m_model->rowCount() - 1)));
    refreshStatus();
    refreshPreview();
}

void TfrmListDataEdit::listChanged()
{
    // Only sets the flag; showEvent clears it again.
    m_changed = true;
}

void TfrmListDataEdit::notePhoto(const QString& storedName)
{
    // Paths go into a set, so each file is noted once; names that yield no path are skipped.
    const QString path = m_photos->path(storedName);
    if (!path.isEmpty())
        m_changedPhotos.insert(path);
}

void TfrmListDataEdit::notePhotosOfList(int groupId)
{
    // The distinct, non-empty image names of one list; bulk picture commands call this before and
    // after their run so old and new files are both noted.
    Statement q = m_ctx.database.connection().prepare(
        QStringLiteral("SELECT DISTINCT ImageFile FROM Users WHERE Group_ID = :g AND ImageFile <> ''"));
    q.bind(":g", groupId);
    while (q.step())
        notePhoto(q.columnText(0));
}

void TfrmListDataEdit::showError(const QString& text)
{
    m_ctx.prompts.InfoBox(text, MessageIcon::Error);
}

void TfrmListDataEdit::tbAppendClick()
{
    // The model returns the index of the new row, and editing starts in its number column.
    const int row = m_model->appendRow();
    gridUsers->setFocus();
    gridUsers->setCurrentIndex(m_model->index(row, UserRecordsModel::NumberColumn));
    gridUsers->scrollToBottom();
}

void TfrmListDataEdit::tbDeleteClick()
{
    const int row = currentRow();
    // Id 0 means no stored record, such as an unposted row or no current row, so nothing is
    // deleted.
    const qint64 id = m_model->idAt(row);
    if (id == 0)
        return;
    try {
        const QString image = m_model->recordAt(row).imageName();
        // The preview lets go of the photo before its file may go.
        imgPreview->SetPicture(QImage());
        if (m_records->deleteRecord(id)) {
            notePhoto(image);
            listChanged();
            reloadRecords(row);
        }
    } catch (const DbError& e) {
        showError(e.message());
    }
}

void TfrmListDataEdit::tbClearClick()
{
    // Called with an empty list, the command does nothing.
    const qint64 count = m_model->recordCount();
    if (count == 0)
        return;
    m_clear->setGroup(currentGroupId(), count);
    if (!m_ctx.dialogs.run(*m_clear))
        return;
    const ListClear::Request request = m_clear->request();
    const int group = currentGroupId();
    imgPreview->SetPicture(QImage());
    try {
        // The list's photos are noted before their records are gone.
        notePhotosOfList(group);
        ListClear::Outcome outcome;
        {
            // The busy cursor covers only the clear itself, not the reload or any message.
            BusyCursor busy;
            outcome = ListClear::clearRecords(m_ctx.database, request, m_photos->folder());
        }
        listChanged();
        reloadRecords(0);
        // A non-empty compactError is shown after the reload; the clear itself has already taken
        // effect.
        if (!outcome.compactError.isEmpty())
            showError(outcome.compactError);
    } catch (const DbError& e) {
        // After a failure the grid is reloaded to show what the database now holds.
        reloadRecords(currentRow());
        showError(e.message());
        return;
    }
    // When clearing the list removed prize designations, the prizes are saved and their file
    // updated before the operator is told.
    if (ListClear::dropDesignations(m_ctx.prizes, m_ctx.designationIndex)) {
        try {
            savePrizes(m_ctx.prizeStore, m_ctx.prizes);
            m_ctx.prizeStore.updateFile();
        } catch (const IniError& e) {
            showError(QString::fromUtf8(e.what()));
        }
        m_ctx.prompts.InfoBox(ListClear::kDesignationsCleared);
    }
}

void TfrmListDataEdit::tbImportClick()
{
    const QString file = m_ctx.dialogs.importFile(this);
    if (file.isEmpty())
        return;
    ListImporter importer(m_ctx.database.connection(), currentGroupId());
    importer.askDuplicate = [this](const QString& number) {
        // Yes skips every duplicate, No marks it, and any other answer cancels the import.
        switch (m_ctx.prompts.AskYesNoCancel(ListImporter::duplicateQuestion(number))) {
        case PromptAnswer::Yes: return DuplicateAnswer::SkipAll;
        case PromptAnswer::No: return DuplicateAnswer::Mark;
        default: return DuplicateAnswer::Cancel;
        }
    };
    // The first progress call starts the bar with the total; started lives in the mutable lambda
    // between calls.
    importer.progress = [this, started = false](qint64 done, qint64 total) mutable {
        if (!started) {
            begin(total);
            started = true;
        }
        advanceTo(done);
        return true;
    };
    ImportResult result;
    bool failed = false;
    QString error;
    try {
        // A .txt file, in any letter case, imports as text; any other file goes through the table
        // setup dialog.
        if (QFileInfo(file).suffix().toLower() == QLatin1String("txt")) {
            result = importer.importText(file);
        } else {
            // Returning here before any progress call needs no end(), because only the first
            // callback shows the bar.
            if (!m_importSetup->open(file))
                return;
            if (!m_ctx.dialogs.run(*m_importSetup) || !m_importSetup->table()) {
                return;
            }
            BusyCursor busy;
            result = importer.importTable(file, *m_importSetup->table(), m_importSetup->columns());
        }
    } catch (const ImportError& e) {
        failed = true;
        error = e.message();
    } catch (const DbError& e) {
        failed = true;
        error = e.message();
    }
    // The bar is hidden and the grid reloaded after both success and failure, so the grid shows
    // whatever reached the database.
    end();
    listChanged();
    reloadRecords(currentRow());
    if (failed) {
        showError(error);
        return;
    }
    if (const QString report = result.report(); !report.isEmpty())
        m_ctx.prompts.InfoBox(report);
    // A successful import switches the lottery to text mode.
    switchMode(TextLottery);
}

void TfrmListDataEdit::tbGenerateClick()
{
    m_generate->setGroup(currentGroupId());
    const bool ok = m_ctx.dialogs.run(*m_generate);
    // Records appended before a failed run still count as a change, even when the dialog was not
    // accepted.
    if (m_generate->appended() > 0)
        listChanged();
    if (!ok)
        return;
    reloadRecords(currentRow());
    switchMode(TextLottery);
}

void TfrmListDataEdit::tbExportClick()
{
    const QString file = m_ctx.dialogs.exportFile(this);
    if (file.isEmpty())
        return;
    try {
        BusyCursor busy;
        // The bar's total is the model's record count; the export callback passes only the done
        // count on.
        begin(m_model->recordCount());
        const bool written = ListExport::exportList(m_ctx.database.connection(), currentGroupId(), file,
                                                    [this](qint64 done, qint64) {
                                                        advanceTo(done);
                                                        return true;
                                                    });
        end();
        // A false result skips the completion message.
        if (!written)
            return;
    } catch (const FileError& e) {
        end();
        showError(e.message());
        return;
    } catch (const DbError& e) {
        end();
        showError(e.message());
        return;
    }
    m_ctx.prompts.InfoBox(ListExport::kDone);
}

void TfrmListDataEdit::tbLocateClick()
{
    if (!m_ctx.dialogs.run(*m_locate))
        return;
    const auto found = ListLocate::locate(m_ctx.database.connection(), currentGroupId(), m_locate->text());
    // The found record is mapped to its row in the model; a record the model does not hold counts
    // as not found.
    const int row = found ? m_model->rowOfId(found->id) : -1;
    if (row < 0) {
        m_ctx.prompts.InfoBox(ListLocate::kNotFound);
        return;
    }
    selectRow(row);
}

void TfrmListDataEdit::tbZoneClick()
{
    if (m_model->recordCount() == 0)
        return;
    // The zone dialog gets the list and its record count as its row limit.
    m_zones->setGroup(currentGroupId(), m_model->recordCount());
    if (!m_ctx.dialogs.run(*m_zones))
        return;
    listChanged();
    reloadRecords(currentRow());
}

void TfrmListDataEdit::tbMergeClick()
{
    try {
        BusyCursor busy;
        // A false result leaves the grid as it is, with no change recorded.
        if (!m_records->mergeMemos(currentGroupId()))
            return;
    } catch (const DbError& e) {
        showError(e.message());
        return;
    }
    listChanged();
    reloadRecords(currentRow());
}

// ---- pictures -------------------------------------------------------------------------------

void TfrmListDataEdit::PictureMenuClick(int code)
{
    const int row = currentRow();
    // The current record is read once, before any command changes the model.
    const UserRecord current = m_model->recordAt(row);
    switch (code) {
    case 1:
        addPictures(m_ctx.dialogs.openPictures(this, true), 0);
        break;
    case 2: {
        const QString folder = m_ctx.dialogs.pictureFolder(this);
        if (folder.isEmpty())
            return;
        QStringList names;
        // ListFolder fills names relative to the folder, so each is joined to it to make a full
        // path.
        ListFolder(names, folder, ListPictures);
        QStringList files;
        for (const QString& name : names)
            files << QDir(folder).filePath(name);
        addPictures(files, 0);
        break;
    }
    case 3:
        resizePictures(false);
        break;
    case 4: {
        const QString extension = m_ctx.dialogs.pictureFormat(this);
        if (extension.isEmpty())
            return;
        // Photos are noted before and after conversion, catching both old and new file names.
        notePhotosOfList(currentGroupId());
        // As in deleting a record, the preview lets go of the photo before its file may change.
        imgPreview->SetPicture(QImage());
        {
            BusyCursor busy;
            m_pictures->convertAll(currentGroupId(), extension, this);
        }
        notePhotosOfList(currentGroupId());
        listChanged();
        reloadRecords(row);
        break;
    }
    case 5: {
        const QStringList files = m_ctx.dialogs.openPictures(this, false);
        if (files.isEmpty())
            return;
        notePhoto(current.imageName());
        // Only the first chosen file is used; with no stored record the id becomes -1, which
        // addPictures still treats as a replacement.
        addPictures(files.mid(0, 1), current.id != 0 ? current.id : -1);
        break;
    }
    case 7:
        // Needs a stored record that has a photo.
        if (current.id == 0 || current.imageName().isEmpty())
            return;
        try {
            if (m_pictures->clearPhoto(current.id)) {
                listChanged();
                // Only the changed row is refreshed, not the whole model.
                m_model->refreshRow(row);
                refreshPreview();
            }
        } catch (const DbError& e) {
            showError(e.message());
        }
        break;
    case 8: {
        if (current.imageName().isEmpty())
            return;
        const QString target = m_ctx.dialogs.savePictureFile(
            this, current.number, QFileInfo(current.imageName()).suffix());
        // An empty target skips the save.
        if (!target.isEmpty())
            m_pictures->savePhotoAs(current.id, target);
        break;
    }
    default:
        break;
    }
}

void TfrmListDataEdit::addPictures(const QStringList& files, qint64 replaceId)
{
    if (files.isEmpty())
        return;
    // A pending appended row is posted or dropped before pictures add or change records.
    if (m_model->hasPending() && m_model->postPending() != PostOutcome::Posted)
        m_model->cancelPending();
    PhotoCommands::AddResult result;
    {
        BusyCursor busy;
        // Any non-zero replaceId replaces with the first file, -1 becoming ID 0; 0 adds every file
        // as new records.
        if (replaceId != 0)
            result = m_pictures->replacePicture(currentGroupId(), std::max<qint64>(0, replaceId), files.first());
        else
            result = m_pictures->addPictures(currentGroupId(), files, this);
    }
    if (result.added > 0) {
        listChanged();
        m_model->reload();
        // Selects the last record added or changed and notes its photo path.
        selectRow(m_model->rowOfId(result.lastId));
        notePhoto(m_model->recordAt(currentRow()).imageName());
    }
    refreshStatus();
    refreshPreview();
    // When the last picture counts as large and the operator agrees, resizing runs with toBmp set.
    if (result.lastId != 0 && m_pictures->isLarge(result.lastId)
        && m_ctx.prompts.AskYesNo(PhotoCommands::kLargeQuestion))
        resizePictures(true);
    // The lottery switches to picture mode whenever files were given, whether or not any were
    // added.
    switchMode(PictureLottery);
}

void TfrmListDataEdit::resizePictures(bool toBmp)
{
    const auto choice = m_ctx.dialogs.resizeChoice(this, toBmp);
    // An empty choice means the resize was cancelled.
    if (!choice)
        return;
    const int row = currentRow();
    notePhotosOfList(currentGroupId());
    // The preview lets go of the current photo before the files are resized.
    imgPreview->SetPicture(QImage());
    {
        BusyCursor busy;
        m_pictures->resizeAll(currentGroupId(), *choice, this);
    }
    notePhotosOfList(currentGroupId());
    listChanged();
    reloadRecords(row);
}

void TfrmListDataEdit::switchMode(int mode)
{
    SwitchLotteryMode(mode, m_ctx.settings, m_ctx.prompts, gridGroups, m_ctx.rebuildScene);
}

// ---- progress -------------------------------------------------------------------------------

void TfrmListDataEdit::begin(qint64 total)
{
    m_progress.begin(total);
    // The range is at least 0 to 1, since a 0 to 0 range would turn the bar into a busy indicator.
    ProgressBar1->setRange(0, std::max(1, m_progress.maximum()));
    ProgressBar1->setValue(0);
    ProgressBar1->show();
}

void TfrmListDataEdit::step(qint64 index)
{
    // The bar and the repaint follow only when m_progress reports a move.
    if (m_progress.step(index)) {
        ProgressBar1->setValue(m_progress.position());
        // The window keeps painting during a long run; the operator's input waits.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void TfrmListDataEdit::advanceTo(qint64 done)
{
    // Same as step, but driven by an absolute count of done items.
    if (m_progress.moveTo(done)) {
        ProgressBar1->setValue(m_progress.position());
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void TfrmListDataEdit::end()
{
    // Only hides the bar; the next begin resets its range and value.
    ProgressBar1->hide();
}
