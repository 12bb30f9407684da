/*
 * Builds the designer window's controls once: a horizontal bar holding two tool bars (the toolbox
 * of element kinds and the commands) and the context menu. Every button and menu item carries an
 * integer tag as a dynamic property. The toolbox buttons share one slot that reads the tag to pick
 * the element kind, and every menu item shares one slot that dispatches on it. Each command button
 * has its own slot. The menu's aboutToShow signal runs a handler before each opening.
 */
#include "designer/MainDesigner.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

// The window's controls: the cool bar with the toolbox and the commands, and the
// context menu, with their captions, hints, tags and shortcuts.


QToolButton* TfrmMainDesigner::addButton(QToolBar* bar, const char* name, const QString& caption,
                                         const QString& hint, int tag)
{
    // The button is parented to the bar, so Qt frees it with the bar. The tag stored under
    // TagProperty is what btLabelClick reads from the sender, so the toolbox buttons need distinct
    // tags; the command buttons, which have their own slots, all take 0.
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolTip(hint);
    button->setProperty(TagProperty, tag);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Keys go to the window (and so to the design controller), never to a button.
    button->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(button);
    return button;
}

void TfrmMainDesigner::buildCoolBar()
{
    // The bar is a plain child widget with its own layout. autoFillBackground makes it paint its
    // palette background instead of showing whatever lies beneath it.
    CoolBar1 = new QWidget(this);
    CoolBar1->setObjectName(QStringLiteral("CoolBar1"));
    CoolBar1->setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(CoolBar1);
    // No vertical margins, so the tool bars fill the bar's height.
    layout->setContentsMargins(4, 0, 4, 0);
    ToolBar1 = new QToolBar(CoolBar1);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar2 = new QToolBar(CoolBar1);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    layout->addWidget(ToolBar1);
    layout->addWidget(ToolBar2);
    // The stretch takes the spare width, so both tool bars stay packed at the left edge however
    // wide the full-screen window is.
    layout->addStretch(1);

    // A plain caption in front of the toolbox buttons; it has no tag and no slot.
    auto* caption = new QLabel(QStringLiteral("添加元件"), ToolBar1);
    ToolBar1->addWidget(caption);
    // Tags 1 to 5 are the element kinds. The Add submenu's items carry the same five tags, so a
    // toolbox button and its matching menu item carry the same kind.
    btLabel = addButton(ToolBar1, "btLabel", QStringLiteral("文字"), QStringLiteral("添加文字"), 1);
    btImage = addButton(ToolBar1, "btImage", QStringLiteral("图片"), QStringLiteral("添加图片"), 2);
    btMarqueeText = addButton(ToolBar1, "btMarqueeText", QStringLiteral("滚动文字"),
                              QStringLiteral("添加滚动文字"), 3);
    btColorLights = addButton(ToolBar1, "btColorLights", QStringLiteral("彩灯"),
                              QStringLiteral("添加彩灯"), 4);
    btCouplets = addButton(ToolBar1, "btCouplets", QStringLiteral("对联"), QStringLiteral("添加对联"), 5);
    // All five toolbox buttons go to one slot, which tells them apart only by the sender's tag.
    for (QToolButton* b : {btLabel, btImage, btMarqueeText, btColorLights, btCouplets})
        connect(b, &QToolButton::clicked, this, &TfrmMainDesigner::btLabelClick);

    // These buttons are wired one by one to their own slots below, so their tag 0 is never read by
    // btLabelClick.
    btEdit = addButton(ToolBar2, "btEdit", QStringLiteral("编辑"), QStringLiteral("编辑元件"), 0);
    btDelete = addButton(ToolBar2, "btDelete", QStringLiteral("删除"), QStringLiteral("删除元件"), 0);
    btCopy = addButton(ToolBar2, "btCopy", QStringLiteral("复制"), QStringLiteral("复制元件"), 0);
    btPaste = addButton(ToolBar2, "btPaste", QStringLiteral("粘贴"), QStringLiteral("粘贴元件"), 0);
    // An empty hint leaves these four buttons with no tool tip.
    btFront = addButton(ToolBar2, "btFront", QStringLiteral("置前"), QString(), 0);
    btBack = addButton(ToolBar2, "btBack", QStringLiteral("置后"), QString(), 0);
    btSave = addButton(ToolBar2, "btSave", QStringLiteral("保存"), QString(), 0);
    btExit = addButton(ToolBar2, "btExit", QStringLiteral("退出"), QString(), 0);
    connect(btEdit, &QToolButton::clicked, this, &TfrmMainDesigner::btEditClick);
    connect(btDelete, &QToolButton::clicked, this, &TfrmMainDesigner::btDeleteClick);
    connect(btCopy, &QToolButton::clicked, this, &TfrmMainDesigner::btCopyClick);
    connect(btPaste, &QToolButton::clicked, this, &TfrmMainDesigner::btPasteClick);
    connect(btFront, &QToolButton::clicked, this, &TfrmMainDesigner::btFrontClick);
    connect(btBack, &QToolButton::clicked, this, &TfrmMainDesigner::btBackClick);
    connect(btSave, &QToolButton::clicked, this, &TfrmMainDesigner::btSaveClick);
    connect(btExit, &QToolButton::clicked, this, &TfrmMainDesigner::btExitClick);
}

QAction* TfrmMainDesigner::addItem(QMenu* menu, const char* name, const QString& caption, int tag,
                                   const QKeySequence& shortcut)
{
    // The menu creates and owns the action. Its tag goes under the same TagProperty as the
    // buttons' tags, and every item is connected to mnEditClick, which dispatches on it.
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    item->setProperty(TagProperty, tag);
    // The default empty key sequence leaves an item with no shortcut.
    item->setShortcut(shortcut);
    // Shown in the menu; the window's key handler runs them.
    item->setShortcutContext(Qt::WidgetShortcut);
    connect(item, &QAction::triggered, this, &TfrmMainDesigner::mnEditClick);
    return item;
}

void TfrmMainDesigner::buildPopupMenu()
{
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    // Tags are grouped by tens: 11 to 15 for the editing items, 21 to 24 for delete, copy, paste
    // and paste attributes, and 31 to 34 for front, back, hide and lock. Only the items given a
    // key sequence here show a shortcut.
    mnEdit = addItem(m_popup, "mnEdit", QStringLiteral("编辑元件..."), 11, QKeySequence(Qt::CTRL | Qt::Key_E));
    mnTextEdit = addItem(m_popup, "mnTextEdit", QStringLiteral("修改文本..."), 12);
    mnImageEdit = addItem(m_popup, "mnImageEdit", QStringLiteral("选择图片..."), 13);
    mnFont = addItem(m_popup, "mnFont", QStringLiteral("设置字体格式"), 14);
    mnFontEffect = addItem(m_popup, "mnFontEffect", QStringLiteral("设置字体特效"), 15);
    m_popup->addSeparator();
    // The submenu is owned by m_popup. Its items are reached through mnLabel to mnCouplets, not
    // through a menu field.
    QMenu* add = m_popup->addMenu(QStringLiteral("添加元件"));
    add->setObjectName(QStringLiteral("mnAdd"));
    mnLabel = addItem(add, "mnLabel", QStringLiteral("文字"), 1);
    mnImage = addItem(add, "mnImage", QStringLiteral("图片"), 2);
    mnMarquee = addItem(add, "mnMarquee", QStringLiteral("滚动文字"), 3);
    mnLights = addItem(add, "mnLights", QStringLiteral("彩灯"), 4);
    mnCouplets = addItem(add, "mnCouplets", QStringLiteral("对联"), 5);
    mnDelete = addItem(m_popup, "mnDelete", QStringLiteral("删除元件"), 21, QKeySequence(Qt::Key_Delete));
    mnCopy = addItem(m_popup, "mnCopy", QStringLiteral("复制元件"), 22, QKeySequence(Qt::CTRL | Qt::Key_C));
    mnPaste = addItem(m_popup, "mnPaste", QStringLiteral("粘贴元件"), 23, QKeySequence(Qt::CTRL | Qt::Key_V));
    mnPasteAttrib = addItem(m_popup, "mnPasteAttrib", QStringLiteral("粘贴元件属性"), 24);
    m_popup->addSeparator();
    mnFront = addItem(m_popup, "mnFront", QStringLiteral("元件置前"), 31);
    mnBack = addItem(m_popup, "mnBack", QStringLiteral("元件置后"), 32);
    mnHide = addItem(m_popup, "mnHide", QStringLiteral("隐藏元件"), 33, QKeySequence(Qt::CTRL | Qt::Key_H));
    mnLocked = addItem(m_popup, "mnLocked", QStringLiteral("锁定元件"), 34, QKeySequence(Qt::CTRL | Qt::Key_L));
    // Only hide and lock are checkable. PopupMenu1Popup, connected to aboutToShow below, runs
    // before each opening and is where item states are set.
    mnHide->setCheckable(true);
    mnLocked->setCheckable(true);
    connect(m_popup, &QMenu::aboutToShow, this, &TfrmMainDesigner::PopupMenu1Popup);
}

