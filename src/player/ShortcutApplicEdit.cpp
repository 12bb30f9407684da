/*
 * Builds the shortcut application editor: a form for one new entry above a two-column list of
 * existing entries that can be dragged into a new order. SetLines fills the list from setting
 * lines through ShortcutApplicList, the add button hands the form's choices and the current rows
 * to ShortcutApplicList::checkAdd, and Lines turns the rows back into lines in list order. The
 * kind combo's index decides which argument widget is shown and which dialog the browse button
 * opens. TRowDragList only reports a drop as rowDropped, and MoveRow makes the move.
 */
#include "player/ShortcutApplicEdit.h"

#include "platform/Prompts.h"
#include "player/BassPlayerWindow.h"
#include "player/FileChooser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>

namespace {

// The five row icons, drawn here: template, picture, note, looping note, document.
QIcon drawIcon(int kind)
{
    // Each icon is painted on a transparent 16×16 pixmap, so only the drawn shapes cover the row's
    // background.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case 0:  // a scene: frame with a title bar
        p.setPen(QColor(40, 70, 140));
        p.setBrush(QColor(200, 220, 255));
        p.drawRect(1, 2, 13, 11);
        p.fillRect(2, 3, 12, 3, QColor(60, 100, 190));
        break;
    case 1:  // a picture: sky, sun and hill
        p.setPen(QColor(60, 90, 40));
        p.setBrush(QColor(170, 215, 255));
        p.drawRect(1, 2, 13, 11);
        p.setBrush(QColor(250, 200, 40));
        p.drawEllipse(QPointF(10.5, 5.5), 2, 2);
        p.setBrush(QColor(80, 160, 60));
        p.drawPolygon(QPolygonF({QPointF(2, 13), QPointF(7, 7), QPointF(13, 13)}));
        break;
    case 2:
    case 3: {  // a note, with a loop arrow for looping
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 30, 120));
        p.drawEllipse(QPointF(5, 12), 2.5, 2);
        p.fillRect(QRectF(6.6, 2, 1.4, 10), QColor(150, 30, 120));
        p.fillRect(QRectF(6.6, 2, 5, 1.6), QColor(150, 30, 120));
        if (kind == 3) {
            p.setPen(QPen(QColor(20, 130, 60), 1.4));
            p.setBrush(Qt::NoBrush);
            // Qt arc angles are in sixteenths of a degree: this draws a three-quarter arc starting
            // at the top.
            p.drawArc(QRectF(9, 7, 6, 7), 90 * 16, 270 * 16);
        }
        break;
    }
    // Every kind above 3 gets this document icon.
    default: {  // a document with a folded corner
        QPainterPath page;
        page.moveTo(3, 1);
        page.lineTo(10, 1);
        page.lineTo(13, 4);
        page.lineTo(13, 15);
        page.lineTo(3, 15);
        page.closeSubpath();
        p.setPen(QColor(90, 90, 90));
        p.setBrush(Qt::white);
        p.drawPath(page);
        p.drawLine(5, 7, 11, 7);
        p.drawLine(5, 10, 11, 10);
        break;
    }
    }
    return QIcon(pixmap);
}

}  // namespace

TRowDragList::TRowDragList(QWidget* parent) : QTreeWidget(parent)
{
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    // InternalMove lets the view start drags; dropEvent below decides what a drop actually does.
    setDragDropMode(QAbstractItemView::InternalMove);
}

void TRowDragList::dropEvent(QDropEvent* event)
{
    // With single selection, the current item is the row the drag started from; the target is the
    // row under the cursor.
    const QTreeWidgetItem* source = currentItem();
    const QTreeWidgetItem* target = itemAt(event->position().toPoint());
    event->ignore();  // the rows are moved here, never nested by the view
    // A drop on empty space or back onto the dragged row does nothing.
    if (!source || !target || source == target)
        return;
    // indexOfTopLevelItem takes a non-const pointer, hence the casts; both rows are top level,
    // because rows never nest.
    emit rowDropped(indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(source)),
                    indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(target)));
}

TfrmShortcutApplicEdit::TfrmShortcutApplicEdit(Prompts& prompts, FileChooser& files, QWidget* parent)
    : QDialog(parent), m_prompts(prompts), m_files(files)
{
    setObjectName(QStringLiteral("frmShortcutApplicEdit"));
    setWindowTitle(kCaption);
    setFixedSize(565, 336);
    // appendRow indexes this list by ShortcutApplicList::iconOf, so the icons must stay in
    // drawIcon's kind order 0..4.
    for (int kind = 0; kind < 5; ++kind)
        ImageList1 << drawIcon(kind);

    GroupBox1 = new QGroupBox(QStringLiteral("添加快捷应用"), this);
    GroupBox1->setGeometry(8, 4, 549, 108);
    Label1 = new QLabel(QStringLiteral("执行应用："), GroupBox1);
    Label1->setGeometry(12, 24, 70, 20);
    cbApplicType = new QComboBox(GroupBox1);
    cbApplicType->setGeometry(84, 22, 180, 22);
    cbApplicType->addItems(ShortcutApplicList::typeNames());
    // Index -1 leaves no kind chosen until SetApplicType or FormShow picks one.
    cbApplicType->setCurrentIndex(-1);
    Label2 = new QLabel(QStringLiteral("快捷键："), GroupBox1);
    Label2->setGeometry(290, 24, 60, 20);
    cbShortcut = new QComboBox(GroupBox1);
    cbShortcut->setGeometry(350, 22, 180, 22);
    cbShortcut->addItems(ShortcutApplicList::shortcutNames());
    cbShortcut->setMaxVisibleItems(12);
    // While this stays at -1, BitBtn1Click sends an empty shortcut.
    cbShortcut->setCurrentIndex(-1);
    Label3 = new QLabel(GroupBox1);
    Label3->setGeometry(12, 56, 70, 20);
    // cbApplicName and Edit1 share the same place; cbApplicTypeChange shows only one of them.
    cbApplicName = new QComboBox(GroupBox1);
    cbApplicName->setGeometry(84, 54, 446, 22);
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setGeometry(84, 54, 420, 22);
    SpeedButton1 = new QToolButton(GroupBox1);
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setGeometry(506, 54, 24, 22);
    CheckBox1 = new QCheckBox(QStringLiteral("循环播放(&L)"), GroupBox1);
    CheckBox1->setGeometry(84, 80, 150, 20);
    BitBtn1 = new QPushButton(QStringLiteral("加入(&A)"), GroupBox1);
    BitBtn1->setGeometry(450, 78, 80, 24);

    ListView1 = new TRowDragList(this);
    ListView1->setGeometry(8, 118, 549, 170);
    ListView1->setColumnCount(2);
    ListView1->setHeaderLabels({QStringLiteral("执行应用"), QStringLiteral("快捷键")});
    ListView1->setColumnWidth(0, 400);
    ListView1->setColumnWidth(1, 110);
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setStyleSheet(QStringLiteral("QTreeView::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }"));

    BitBtn2 = new QPushButton(QStringLiteral("删除(&D)"), this);
    BitBtn2->setGeometry(8, 300, 80, 26);
    BitBtn3 = new QPushButton(QStringLiteral("清空(&L)"), this);
    BitBtn3->setGeometry(96, 300, 80, 26);
    btOK = new QPushButton(QStringLiteral("确定(&O)"), this);
    btOK->setGeometry(389, 300, 80, 26);
    btOK->setDefault(true);
    BitBtn4 = new QPushButton(QStringLiteral("取消(&C)"), this);
    BitBtn4->setGeometry(477, 300, 80, 26);

    // The connections are made after setup, so the earlier addItems and setCurrentIndex calls do
    // not run the handlers.
    connect(cbApplicType, &QComboBox::currentIndexChanged, this, &TfrmShortcutApplicEdit::cbApplicTypeChange);
    connect(SpeedButton1, &QToolButton::clicked, this, &TfrmShortcutApplicEdit::SpeedButton1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmShortcutApplicEdit::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmShortcutApplicEdit::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TfrmShortcutApplicEdit::BitBtn3Click);
    connect(btOK, &QPushButton::clicked, this, &TfrmShortcutApplicEdit::btOKClick);
    // Cancel rejects at once, without the unadded-entry question that btOKClick asks.
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    connect(ListView1, &TRowDragList::rowDropped, this, &TfrmShortcutApplicEdit::MoveRow);
}

void TfrmShortcutApplicEdit::SetApplicType(int type)
{
    cbApplicType->setCurrentIndex(type);
}

void TfrmShortcutApplicEdit::SetLines(const QStringList& lines)
{
    // Clearing first makes a repeated call replace the rows instead of appending to them.
    ListView1->clear();
    for (const ShortcutApplicList::Row& row : ShortcutApplicList::rowsFromLines(lines))
        appendRow(row);
}

void TfrmShortcutApplicEdit::appendRow(const ShortcutApplicList::Row& row)
{
    auto* item = new QTreeWidgetItem(ListView1, {row.caption, row.shortcut});
    // Clearing ItemIsDropEnabled stops the view from treating a row as a parent to drop another
    // row into.
    item->setFlags(item->flags() & ~Qt::ItemIsDropEnabled);
    // A negative index leaves the row without an icon.
    const int icon = ShortcutApplicList::iconOf(row.caption);
    if (icon >= 0)
        item->setIcon(0, ImageList1[icon]);
}

QList<ShortcutApplicList::Row> TfrmShortcutApplicEdit::Rows() const
{
    QList<ShortcutApplicList::Row> rows;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = ListView1->topLevelItem(i);
        // Column 0 is the caption and column 1 the shortcut, as appendRow writes them.
        rows << ShortcutApplicList::Row{item->text(0), item->text(1)};
    }
    return rows;
}

QStringList TfrmShortcutApplicEdit::Lines() const
{
    return ShortcutApplicList::linesFromRows(Rows());
}

bool TfrmShortcutApplicEdit::Execute()
{
    return exec() == QDialog::Accepted;
}

void TfrmShortcutApplicEdit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FormShow runs on every showing, so reopening the dialog resets the form but keeps the list.
    FormShow();
}

void TfrmShortcutApplicEdit::FormShow()
{
    // -1 means SetApplicType chose nothing, so the first kind is used.
    if (cbApplicType->currentIndex() < 0)
        cbApplicType->setCurrentIndex(0);
    // Called directly because setCurrentIndex emits no change signal when the index is already the
    // same, and the labels and widgets must still match the kind.
    cbApplicTypeChange();
    Edit1->clear();
    cbApplicName->clear();
    cbApplicName->addItems(m_templateNames);
    // The names come from SetTemplateNames; none is preselected, so adding without choosing one
    // sends an empty template name.
    cbApplicName->setCurrentIndex(-1);
}

void TfrmShortcutApplicEdit::cbApplicTypeChange()
{
    const int type = cbApplicType->currentIndex();
    Label3->setText(ShortcutApplicList::argumentLabel(type));
    // Kind 0 takes a template name from the combo; the other kinds take a path in Edit1 with a
    // browse button, and only kind 2 shows the loop box.
    cbApplicName->setVisible(type == 0);
    Edit1->setVisible(type != 0);
    SpeedButton1->setVisible(type != 0);
    CheckBox1->setVisible(type == 2);
}

void TfrmShortcutApplicEdit::SpeedButton1Click()
{
    const int type = cbApplicType->currentIndex();
    QString file;
    // Kind 1 uses the picture dialog with its preview, kind 2 the player's audio filter, and any
    // other kind a filter of all files.
    if (type == 1)
        file = m_files.openPicture(this);
    else if (type == 2)
        file = m_files.openFile(this, TfrmBassPlayer::kAudioFilter);
    else
        file = m_files.openFile(this, QStringLiteral("*.*"));
    // A cancelled dialog keeps the text already in the box.
    if (!file.isEmpty())
        Edit1->setText(file);
}

void TfrmShortcutApplicEdit::BitBtn1Click()
{
    ShortcutApplicList::AddRequest request;
    request.type = cbApplicType->currentIndex();
    // A combo with no choice is sent as an empty string.
    request.templateName = cbApplicName->currentIndex() >= 0 ? cbApplicName->currentText() : QString();
    request.path = Edit1->text();
    request.loop = CheckBox1->isChecked();
    request.shortcut = cbShortcut->currentIndex() >= 0 ? cbShortcut->currentText() : QString();
    const ShortcutApplicList::AddCheck check = ShortcutApplicList::checkAdd(
        request, Rows(), [](const QString& path) { return QFileInfo(path).isFile(); });
    // A non-empty message means the entry is refused: focus goes to the field named by
    // check.focus, and the form keeps its input.
    if (!check.message.isEmpty()) {
        m_prompts.InfoBox(check.message, MessageIcon::Exclamation);
        switch (check.focus) {
        case ShortcutApplicList::Focus::Template: cbApplicName->setFocus(); break;
        case ShortcutApplicList::Focus::Path: Edit1->setFocus(); break;
        case ShortcutApplicList::Focus::Shortcut: cbShortcut->setFocus(); break;
        case ShortcutApplicList::Focus::None: break;
        }
        return;
    }
    // The row comes from checkAdd's result, not from the raw request.
    appendRow(check.row);
    // appendRow always adds at the end, so the last item is the new row.
    QTreeWidgetItem* added = ListView1->topLevelItem(ListView1->topLevelItemCount() - 1);
    ListView1->setCurrentItem(added);
    ListView1->scrollToItem(added);
    // Only the template, shortcut and path are cleared; the kind and the loop box keep their
    // values for the next entry.
    cbApplicName->setCurrentIndex(-1);
    cbShortcut->setCurrentIndex(-1);
    Edit1->clear();
}

void TfrmShortcutApplicEdit::BitBtn2Click()
{
    QTreeWidgetItem* selected = ListView1->currentItem();
    // A current item can remain after its selection is cleared, so both are tested.
    if (!selected || !selected->isSelected()) {
        m_prompts.InfoBox(QStringLiteral("请选择所要删除行！"), MessageIcon::Exclamation);
        return;
    }
    if (m_prompts.AskYesNo(QStringLiteral("确定删除当前记录？"), MessageIcon::Question))
        delete selected;
}

void TfrmShortcutApplicEdit::BitBtn3Click()
{
    if (m_prompts.AskYesNo(QStringLiteral("确定清除所有快捷应用？"), MessageIcon::Question))
        ListView1->clear();
}

void TfrmShortcutApplicEdit::btOKClick()
{
    // No path typed and no template chosen counts as nothing pending, even if a shortcut or the
    // loop box is set.
    if (Edit1->text().isEmpty() && cbApplicName->currentIndex() < 0) {
        accept();
        return;
    }
    // The form still holds an entry that was never added, which closing would lose.
    if (m_prompts.AskYesNo(QStringLiteral("当前快捷应用设置尚未加入列表中(请按\"加入\"按钮)，是否确定退出？"),
                           MessageIcon::Question))
        accept();
}

void TfrmShortcutApplicEdit::MoveRow(int from, int to)
{
    const int count = ListView1->topLevelItemCount();
    // Out-of-range indices and a move onto itself are ignored.
    if (from < 0 || to < 0 || from >= count || to >= count || from == to)
        return;
    // Taking the row first shifts later rows up one place, so inserting at `to` puts it at the
    // target's index: for rows A, B, C, moving 0 onto 2 gives B, C, A, and moving 2 onto 0 gives
    // C, A, B.
    QTreeWidgetItem* item = ListView1->takeTopLevelItem(from);
    ListView1->insertTopLevelItem(to, item);
    // The moved row stays current, so a delete that follows acts on it.
    ListView1->setCurrentItem(item);
}
