/*
 * Drives the designer window through its toolbar, popup menu, keys and mouse, and checks the
 * scene, selection, dialogs, prompts and saved template that result. Most tests open the designer,
 * add elements through scripted dialogs, run a command and check element properties, positions,
 * depth order and button states. Other tests call the name and placement rules of
 * DesignerPlacement directly, then check the designer keeps them. Saving, exiting and a run
 * through execute are checked for their questions, the Saved flag and the file written.
 */
#include "DesignerTestSupport.h"

#include "designer/DesignerPlacement.h"
#include "designer/GrabHandle.h"
#include "graphics/ColorLights.h"
#include "graphics/GDICtrlsButton.h"
#include "graphics/GDICtrlsLabels.h"
#include "graphics/GDICtrlsPictures.h"
#include "graphics/MarqueeText.h"
#include "platform/Gbk.h"
#include "scene/SceneTemplateFile.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

namespace {

// Flattens a menu into rows: "-" for a separator, a submenu as its text with its items' name, text
// and tag in brackets, and any other item as name, text, tag and portable shortcut. An item
// without a shortcut leaves a trailing space.
QStringList menuLayout(const QMenu* menu)
{
    QStringList rows;
    for (const QAction* item : menu->actions()) {
        if (item->isSeparator()) {
            rows << QStringLiteral("-");
        } else if (item->menu()) {
            QStringList sub;
            for (const QAction* s : item->menu()->actions())
                sub << QStringLiteral("%1 %2 %3").arg(s->objectName(), s->text()).arg(s->property("tag").toInt());
            rows << item->text() + QStringLiteral("[") + sub.join(QStringLiteral(", ")) + QStringLiteral("]");
        } else {
            rows << QStringLiteral("%1 %2 %3 %4").arg(item->objectName(), item->text())
                        .arg(item->property("tag").toInt())
                        .arg(item->shortcut().toString(QKeySequence::PortableText));
        }
    }
    return rows;
}

} // namespace

class MainDesignerTest : public DesignerFixture {};

TEST_F(MainDesignerTest, CommandBarAndMenuCarryTheirCaptionsHintsTagsAndShortcuts)
{
    // Each toolbar button's name, caption, tooltip and "tag" property. Tags 1 to 5 are the element
    // kinds that AddElement takes; the other buttons carry 0.
    struct Row { QToolButton* button; const char* name; const char* caption; const char* hint; int tag; };
    const Row rows[] = {
        {designer->btLabel, "btLabel", "文字", "添加文字", 1},
        {designer->btImage, "btImage", "图片", "添加图片", 2},
        {designer->btMarqueeText, "btMarqueeText", "滚动文字", "添加滚动文字", 3},
        {designer->btColorLights, "btColorLights", "彩灯", "添加彩灯", 4},
        {designer->btCouplets, "btCouplets", "对联", "添加对联", 5},
        {designer->btEdit, "btEdit", "编辑", "编辑元件", 0},
        {designer->btDelete, "btDelete", "删除", "删除元件", 0},
        {designer->btCopy, "btCopy", "复制", "复制元件", 0},
        {designer->btPaste, "btPaste", "粘贴", "粘贴元件", 0},
        {designer->btFront, "btFront", "置前", "", 0},
        {designer->btBack, "btBack", "置后", "", 0},
        {designer->btSave, "btSave", "保存", "", 0},
        {designer->btExit, "btExit", "退出", "", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.button->objectName(), QLatin1String(r.name));
        EXPECT_EQ(r.button->text(), QString::fromUtf8(r.caption));
        EXPECT_EQ(r.button->toolTip(), QString::fromUtf8(r.hint));
        EXPECT_EQ(r.button->property("tag").toInt(), r.tag);
    }
    EXPECT_EQ(designer->windowTitle(), QStringLiteral("抽奖界面设计"));
    // The popup menu's items and tags. These tags are the numbers that other tests pass to
    // Dispatch.
    EXPECT_EQ(menuLayout(designer->PopupMenu1()),
              (QStringList{
                  QStringLiteral("mnEdit 编辑元件... 11 Ctrl+E"),
                  QStringLiteral("mnTextEdit 修改文本... 12 "),
                  QStringLiteral("mnImageEdit 选择图片... 13 "),
                  QStringLiteral("mnFont 设置字体格式 14 "),
                  QStringLiteral("mnFontEffect 设置字体特效 15 "),
                  QStringLiteral("-"),
                  QStringLiteral("添加元件[mnLabel 文字 1, mnImage 图片 2, mnMarquee 滚动文字 3, "
                                 "mnLights 彩灯 4, mnCouplets 对联 5]"),
                  QStringLiteral("mnDelete 删除元件 21 Del"),
                  QStringLiteral("mnCopy 复制元件 22 Ctrl+C"),
                  QStringLiteral("mnPaste 粘贴元件 23 Ctrl+V"),
                  QStringLiteral("mnPasteAttrib 粘贴元件属性 24 "),
                  QStringLiteral("-"),
                  QStringLiteral("mnFront 元件置前 31 "),
                  QStringLiteral("mnBack 元件置后 32 "),
                  QStringLiteral("mnHide 隐藏元件 33 Ctrl+H"),
                  QStringLiteral("mnLocked 锁定元件 34 Ctrl+L"),
              }));
}

TEST_F(MainDesignerTest, ShowingStartsACleanDesignOnItsOwnScene)
{
    // The setting is given a value before open so the test can check the designer leaves it
    // unchanged.
    settings.SceneTemplate = QStringLiteral("现场模板");
    open();
    EXPECT_TRUE(hook().IsDesigning());
    EXPECT_EQ(hook().SelectionCount(), 0);
    for (QToolButton* b : {designer->btDelete, designer->btCopy, designer->btFront,
                           designer->btBack, designer->btSave, designer->btPaste})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // A new template starts with the two title labels; the cool bar sits in front.
    EXPECT_NE(panel()->findChild<TALabel*>(QStringLiteral("MainTitle")), nullptr);
    // The cool bar spans the bottom 44 pixels of the 1024x768 window. Being the last child puts it
    // on top of its siblings.
    EXPECT_EQ(designer->CoolBar1->geometry(), QRect(0, 768 - 44, 1024, 44));
    EXPECT_EQ(designer->children().last(), designer->CoolBar1);
    // The sample texts show while designing.
    EXPECT_EQ(static_cast<TBLabel*>(builtin("LabelTitle"))->StoredCaption(),
              QStringLiteral("正在抽取三等奖"));
    // The template path is the templates folder plus the name, with nothing added.
    EXPECT_EQ(designer->TemplatePath(), appFolders().templatesFolder() + QStringLiteral("新模板"));
    EXPECT_EQ(settings.SceneTemplate, QStringLiteral("现场模板"));
}

TEST_F(MainDesignerTest, AddingEachKindAppliesItsSettings)
{
    open();
    struct Row {
        int kind;
        const char* className;
        const char* cname;
        const char* name;
        QString dialogCall;       // what the dialog was asked, empty: no dialog
        std::function<void(QWidget*)> check;
    };
    // The picture name must be exactly the path the dialog returned.
    const QString chosen = appFolders().mediaFolder() + QStringLiteral("logo.png");
    // The label, marquee and couplets take these texts in order; the lights ask no dialog.
    dialogs.texts = {QStringLiteral("{主标题}"), QStringLiteral("欢迎光临"), QStringLiteral("万事如意")};
    dialogs.pictures = {chosen};
    const Row rows[] = {
        {1, "TALabel", "文字", "ALabel1", QStringLiteral("EditText:"), [](QWidget* w) {
             auto* e = qobject_cast<TALabel*>(w);
             EXPECT_EQ(e->StoredCaption(), QStringLiteral("{主标题}"));
             EXPECT_TRUE(e->AutoSize());
             EXPECT_EQ(e->Font()->Size(), 30);
             EXPECT_EQ(e->Font()->Color(), TColor(0xFFFFFF));
         }},
        {2, "TAImage", "图片", "AImage1", QStringLiteral("ChoosePicture:"), [&](QWidget* w) {
             auto* e = qobject_cast<TAImage*>(w);
             EXPECT_EQ(e->PictureName(), chosen);
             EXPECT_TRUE(e->AutoSize());
             EXPECT_TRUE(e->Stretch());
             EXPECT_TRUE(e->Proportional());
         }},
        {3, "TAMarqueeText", "滚动文字", "AMarqueeText1", QStringLiteral("EditText:滚动文字"), [](QWidget* w) {
             auto* e = qobject_cast<TAMarqueeText*>(w);
             EXPECT_EQ(e->StoredCaption(), QStringLiteral("欢迎光临"));
             EXPECT_EQ(e->Font()->Size(), 30);
             EXPECT_EQ(e->Font()->Color(), TColor(0xFFFFFF));
             EXPECT_EQ(e->MarqueeLace()->Width(), 2);
         }},
        {4, "TAColorLights", "彩灯", "AColorLights1", QString(), [](QWidget* w) {
             EXPECT_NE(qobject_cast<TAColorLights*>(w), nullptr);
         }},
        {5, "TACouplets", "对联", "ACouplets1", QStringLiteral("EditText:新春大吉鸿运开"), [](QWidget* w) {
             auto* e = qobject_cast<TACouplets*>(w);
             EXPECT_EQ(e->StoredCaption(), QStringLiteral("万事如意"));
             EXPECT_TRUE(e->AutoSize());
             EXPECT_EQ(e->Font()->Size(), 35);
             EXPECT_EQ(e->Font()->Color(), TColor(0x005CC5FC));
             EXPECT_TRUE(e->Font()->Style().testFlag(Vcl::fsBold));
             EXPECT_TRUE(e->Effect()->Shadow()->Enabled());
             EXPECT_EQ(e->Effect()->Shadow()->OffsetX(), 3);
             EXPECT_EQ(e->Effect()->Shadow()->OffsetY(), 2);
             EXPECT_TRUE(e->OutLineVisible());
             EXPECT_EQ(e->OutLineColor(), TColor(0x0000FFFF));
         }},
    };
    // The first element lands at (200,300) and each later one at (20,20) further on.
    QPoint expected(200, 300);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.className);
        dialogs.calls.clear();
        designer->AddElement(r.kind);
        ASSERT_EQ(hook().SelectionCount(), 1);
        QWidget* w = hook().SelectionItem(0);
        EXPECT_STREQ(w->metaObject()->className(), r.className);
        EXPECT_EQ(w->objectName(), QLatin1String(r.name));
        EXPECT_EQ(qobject_cast<TAGraphicControl*>(w)->CName(), QString::fromUtf8(r.cname));
        EXPECT_EQ(w->parentWidget(), panel());
        EXPECT_EQ(w->pos(), expected);
        EXPECT_TRUE(qobject_cast<TAGraphicControl*>(w)->Designing());
        QStringList calls;
        if (!r.dialogCall.isEmpty())
            calls << r.dialogCall;
        calls << QStringLiteral("ShowInspector");
        // The calls must be exactly the kind's dialog, if it has one, followed by ShowInspector.
        EXPECT_EQ(dialogs.calls, calls);
        r.check(w);
        EXPECT_TRUE(designer->btSave->isEnabled());
        EXPECT_TRUE(designer->btDelete->isEnabled());
        expected += QPoint(20, 20);
    }
}

TEST_F(MainDesignerTest, CancelledDialogsAddNothing)
{
    open();
    const qsizetype before = panel()->children().size();
    // No texts or pictures are scripted, so every dialog cancels. Each number is both added and
    // dispatched, and afterwards nothing is added, placement is still home and Save stays
    // disabled.
    for (int kind : {1, 2, 3, 5, 6, 10}) {
        designer->AddElement(kind);
        designer->Dispatch(kind);
    }
    EXPECT_EQ(panel()->children().size(), before);
    EXPECT_EQ(designer->NextPlacement(), QPoint(200, 300));
    EXPECT_FALSE(designer->btSave->isEnabled());
}

TEST_F(MainDesignerTest, NamesTakeTheNextFreeNumberOfTheClass)
{
    struct Row { const char* cls; QStringList taken; const char* name; };
    // The leading letter of the class name is dropped and the smallest number not taken is
    // appended, with names compared regardless of case. A gap is filled (ALabel2 taken gives
    // ALabel1), and a base longer than 20 characters is cut to 20 ("AVeryLongClassNameBe").
    const Row rows[] = {
        {"TALabel", {}, "ALabel1"},
        {"TALabel", {QStringLiteral("ALabel1")}, "ALabel2"},
        {"TALabel", {QStringLiteral("alabel1"), QStringLiteral("ALABEL2")}, "ALabel3"},
        {"TALabel", {QStringLiteral("ALabel2")}, "ALabel1"},
        {"TAVeryLongClassNameBeyondTwenty", {}, "AVeryLongClassNameBe1"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(DesignerPlacement::UniqueComponentName(QLatin1String(r.cls), r.taken),
                  QLatin1String(r.name));

    open();
    EXPECT_EQ(addLabel(QStringLiteral("一"))->objectName(), QStringLiteral("ALabel1"));
    EXPECT_EQ(addLabel(QStringLiteral("二"))->objectName(), QStringLiteral("ALabel2"));
    designer->btCopyClick();
    designer->btPasteClick();
    EXPECT_EQ(designer->Selection().value(0)->objectName(), QStringLiteral("ALabel3"));
}

TEST_F(MainDesignerTest, PlacementStepsAndWrapsWithinTheWindow)
{
    struct Row { QPoint at; QSize window; QPoint next; };
    // The point steps by (20,20) while the stepped point stays within width-100 and height-100,
    // and otherwise returns to (200,300). For example, 904+20=924 fits a width of 1024, while
    // 905+20=925 does not. In a 300x500 window, 220 is already past 200, so the point never leaves
    // home.
    const Row rows[] = {
        {{200, 300}, {1024, 768}, {220, 320}},
        {{904, 300}, {1024, 768}, {924, 320}},     // x reaches width - 100: still inside
        {{905, 300}, {1024, 768}, {200, 300}},     // beyond: home again
        {{200, 648}, {1024, 768}, {220, 668}},
        {{200, 649}, {1024, 768}, {200, 300}},
        {{200, 300}, {300, 500}, {200, 300}},      // a small window never leaves home
    };
    for (const Row& r : rows)
        EXPECT_EQ(DesignerPlacement::Advance(r.at, r.window), r.next);

    open();
    QList<QPoint> placed;
    for (int i = 0; i < 6; ++i)
        placed << addLabel(QString::number(i))->pos();
    // The six labels take five steps of (20,20) from the first, giving (100,100).
    EXPECT_EQ(placed.last() - placed.first(), QPoint(100, 100));
}

TEST_F(MainDesignerTest, SystemElementsRefuseDeleteAndCopyButHideAndLock)
{
    open();
    // The built-in title can be selected, but delete and copy refuse with an info box each and
    // leave the clipboard empty; hide and lock still work, and hide toggles.
    auto* title = qobject_cast<TAGraphicControl*>(builtin("LabelTitle"));
    ASSERT_TRUE(hook().Select(title));
    designer->btDeleteClick();
    designer->btCopyClick();
    EXPECT_EQ(prompts.calls,
              (QStringList{QStringLiteral("InfoBox:不能删除系统元件\"抽奖标题\"，如果不需要显示请隐藏该元件！"),
                           QStringLiteral("InfoBox:不能复制系统元件，只允许复制自定义元件！")}));
    EXPECT_EQ(title->parentWidget(), panel());
    EXPECT_FALSE(designer->CanPaste());
    designer->Dispatch(33);
    designer->Dispatch(34);
    EXPECT_FALSE(title->UserVisible());
    EXPECT_TRUE(title->Locked());
    designer->Dispatch(33);
    EXPECT_TRUE(title->UserVisible());
}

TEST_F(MainDesignerTest, DeleteAsksAndTakesOnlyTheFirstSelected)
{
    open();
    QWidget* a = addLabel(QStringLiteral("甲"));
    QWidget* b = addLabel(QStringLiteral("乙"));
    // b is selected first, so delete concerns b. Answering No keeps it; answering Yes then removes
    // only b, and a remains selected with its eight handles.
    hook().SelectOnly(b);
    hook().Select(a);
    prompts.yesNoAnswers = {false};
    designer->btDeleteClick();
    EXPECT_EQ(prompts.calls.last(), QStringLiteral("AskYesNo:确认删除当前\"文字\"元件？"));
    EXPECT_EQ(b->parentWidget(), panel());

    dialogs.calls.clear();
    prompts.yesNoAnswers = {true};
    designer->btDeleteClick();
    EXPECT_NE(b->parentWidget(), panel());
    EXPECT_EQ(a->parentWidget(), panel());
    EXPECT_EQ(designer->Selection(), QList<QWidget*>{a});
    EXPECT_TRUE(dialogs.calls.contains(QStringLiteral("CloseInspector")));
    EXPECT_EQ(panel()->findChildren<TGrabHandle*>().size(), 8);
}

TEST_F(MainDesignerTest, PastePositionsStepFromTheCopyAndKeepTheStoredOneAfterReshowing)
{
    open();
    QWidget* a = addLabel(QStringLiteral("甲"));
    // The copy records (400,200), and each paste steps (20,20) from the one before it.
    a->move(400, 200);
    designer->btCopyClick();
    EXPECT_TRUE(designer->btPaste->isEnabled());
    designer->btPasteClick();
    EXPECT_EQ(designer->Selection().value(0)->pos(), QPoint(420, 220));
    designer->btPasteClick();
    EXPECT_EQ(designer->Selection().value(0)->pos(), QPoint(440, 240));
    auto* pasted = qobject_cast<TALabel*>(designer->Selection().value(0));
    EXPECT_EQ(pasted->StoredCaption(), QStringLiteral("甲"));
    EXPECT_EQ(pasted->CName(), QStringLiteral("文字"));

    // Closed and shown again: the clipboard stays, the first paste lands where the
    // copied element was stored, the next steps by 20.
    designer->FormClose();
    open();
    EXPECT_TRUE(designer->btPaste->isEnabled());
    designer->btPasteClick();
    EXPECT_EQ(designer->Selection().value(0)->pos(), QPoint(400, 200));
    designer->btPasteClick();
    EXPECT_EQ(designer->Selection().value(0)->pos(), QPoint(460, 260));
}

TEST_F(MainDesignerTest, PasteAttributesKeepsPlaceAndClassOnly)
{
    open();
    auto* a = qobject_cast<TALabel*>(addLabel(QStringLiteral("甲")));
    a->Font()->SetSize(50);
    a->SetAlignment(Vcl::taCenter);
    designer->btCopyClick();
    auto* b = qobject_cast<TALabel*>(addLabel(QStringLiteral("乙")));
    b->move(600, 100);
    dialogs.texts << QStringLiteral("滚");
    designer->AddElement(3);
    QWidget* marquee = designer->Selection().value(0);
    const QPoint marqueeAt = marquee->pos();
    // The clipboard holds label a, with b and the marquee selected. Paste attributes gives b a's
    // font, alignment and caption but keeps its place and name; the marquee, of another class,
    // keeps its own.
    hook().SelectOnly(b);
    hook().Select(marquee);
    designer->Dispatch(24);
    EXPECT_EQ(b->pos(), QPoint(600, 100));
    EXPECT_EQ(b->Font()->Size(), 50);
    EXPECT_EQ(b->Alignment(), Vcl::taCenter);
    EXPECT_EQ(b->StoredCaption(), QStringLiteral("甲"));
    EXPECT_EQ(b->objectName(), QStringLiteral("ALabel2"));
    EXPECT_EQ(marquee->pos(), marqueeAt);
    EXPECT_EQ(qobject_cast<TAMarqueeText*>(marquee)->StoredCaption(), QStringLiteral("滚"));
}

TEST_F(MainDesignerTest, FrontKeepsSceneButtonsOnTopAndBackKeepsTheBackgroundBehind)
{
    open();
    QWidget* a = addLabel(QStringLiteral("甲"));
    auto order = [this] {
        QList<QWidget*> list;
        for (QObject* c : panel()->children())
            if (auto* w = qobject_cast<QWidget*>(c); w && !qobject_cast<TGrabHandle*>(w))
                list << w;
        return list;
    };
    // a is lowered to the bottom first. Front then puts it above the display list but below the
    // scene's main and close buttons.
    a->lower();
    designer->btFrontClick();
    const QList<QWidget*> front = order();
    const qsizetype at = front.indexOf(a);
    EXPECT_GT(at, front.indexOf(builtin("TextImageList")));
    EXPECT_LT(at, front.indexOf(builtin("MainButton")));
    EXPECT_LT(at, front.indexOf(builtin("CloseButton")));

    // Back puts a at index 1, just above the background. The background is index 0 and is marked
    // as not part of the template.
    designer->btBackClick();
    const QList<QWidget*> back = order();
    EXPECT_EQ(back.indexOf(a), 1);
    EXPECT_TRUE(back.first()->property(SceneTemplateFile::kNotInTemplate).toBool());
    // Handles stay in front of everything.
    EXPECT_TRUE(qobject_cast<TGrabHandle*>(panel()->children().last()));
}

TEST_F(MainDesignerTest, CommandsEditTheFirstSelectedElementOfTheirClass)
{
    open();
    auto* label = qobject_cast<TALabel*>(addLabel(QStringLiteral("旧")));
    dialogs.calls.clear();
    dialogs.texts << QStringLiteral("新");
    // Tag 12 opens EditText with the label's current caption as preset and stores the text the
    // dialog returns.
    designer->Dispatch(12);
    EXPECT_EQ(label->StoredCaption(), QStringLiteral("新"));
    EXPECT_EQ(dialogs.calls.first(), QStringLiteral("EditText:旧"));

    dialogs.font = [](TFont& f) { f.SetName(QStringLiteral("黑体")); f.SetSize(44); return true; };
    designer->Dispatch(14);
    EXPECT_EQ(label->Font()->Name(), QStringLiteral("黑体"));
    EXPECT_EQ(label->Font()->Size(), 44);

    dialogs.effect = [](TFont& f, TAEffect& e) {
        e.Outline()->SetEnabled(true);
        f.SetSize(99);    // the command applies the effect only
        return true;
    };
    designer->Dispatch(15);
    EXPECT_TRUE(label->Effect()->Outline()->Enabled());
    // The size the effect dialog set is discarded; the size from the font command stays.
    EXPECT_EQ(label->Font()->Size(), 44);

    // A picture command on a label does nothing and asks nothing.
    dialogs.calls.clear();
    // Tag 13 is the picture command, which asks nothing when the selection is a label.
    designer->Dispatch(13);
    EXPECT_TRUE(dialogs.calls.isEmpty());

    dialogs.pictures << QStringLiteral("a.png");
    designer->AddElement(2);
    dialogs.pictures << QStringLiteral("b.png");
    // With the new image selected, the dialog opens with its current picture a.png, and the
    // returned file replaces it.
    designer->Dispatch(13);
    EXPECT_EQ(qobject_cast<TAImage*>(designer->Selection().value(0))->PictureName(),
              QStringLiteral("b.png"));
    EXPECT_EQ(dialogs.calls.last(), QStringLiteral("ChoosePicture:a.png"));
}

TEST_F(MainDesignerTest, MenuStatesFollowTheFirstSelectedElement)
{
    open();
    dialogs.pictures << QStringLiteral("a.png");
    designer->AddElement(2);
    QWidget* image = designer->Selection().value(0);
    QWidget* label = addLabel(QStringLiteral("甲"));
    designer->btCopyClick();   // clipboard: a label
    struct Row {
        const char* what;
        QWidget* first;
        bool text, picture, font, hidden, locked, pasteAttrib, enabled;
    };
    // The lights are locked and hidden so their row can check that the hide and lock items show as
    // checked.
    auto* lights = [&] { designer->AddElement(4); return designer->Selection().value(0); }();
    qobject_cast<TAGraphicControl*>(lights)->SetLocked(true);
    qobject_cast<TAGraphicControl*>(lights)->SetUserVisible(false);
    // Each row selects only the given element (null selects nothing) and gives the expected
    // visibility of the text, picture and font items, the check marks, and whether paste
    // attributes and the editing items are enabled.
    const Row rows[] = {
        {"nothing", nullptr, false, false, false, false, false, false, false},
        {"label", label, true, false, true, false, false, true, true},
        {"picture", image, false, true, false, false, false, false, true},
        {"lights", lights, true, false, false, true, true, false, true},
        {"built-in label", builtin("PrizeName"), false, false, true, false, false, false, true},
        {"display", builtin("TextImageList"), false, false, false, false, false, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        hook().SelectOnly(r.first);
        // The signal is emitted directly, so the designer updates the item states without the menu
        // being shown.
        emit designer->PopupMenu1()->aboutToShow();
        EXPECT_EQ(designer->mnTextEdit->isVisible(), r.text);
        EXPECT_EQ(designer->mnImageEdit->isVisible(), r.picture);
        EXPECT_EQ(designer->mnFont->isVisible(), r.font);
        EXPECT_EQ(designer->mnFontEffect->isVisible(), r.font);
        EXPECT_EQ(designer->mnHide->isChecked(), r.hidden);
        EXPECT_EQ(designer->mnLocked->isChecked(), r.locked);
        EXPECT_EQ(designer->mnPasteAttrib->isEnabled(), r.pasteAttrib);
        for (QAction* item : {designer->mnDelete, designer->mnCopy, designer->mnFront,
                              designer->mnBack, designer->mnHide, designer->mnLocked})
            EXPECT_EQ(item->isEnabled(), r.enabled) << item->objectName().toStdString();
        // Paste stays enabled in every row because a label was copied beforehand.
        EXPECT_TRUE(designer->mnPaste->isEnabled());
    }
}

TEST_F(MainDesignerTest, KeysRunTheMenuItemsTheirShortcutsName)
{
    open();
    QWidget* a = addLabel(QStringLiteral("甲"));
    // Key events are sent straight to the designer window, as if typed there.
    auto press = [this](int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(designer.get(), &e);
    };
    dialogs.calls.clear();
    press(Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(dialogs.calls, QStringList{QStringLiteral("ShowInspector")});
    press(Qt::Key_H, Qt::ControlModifier);
    EXPECT_FALSE(qobject_cast<TAGraphicControl*>(a)->UserVisible());
    press(Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(qobject_cast<TAGraphicControl*>(a)->Locked());
    // The second Ctrl+L clears the lock again before the copy and paste.
    press(Qt::Key_L, Qt::ControlModifier);
    press(Qt::Key_C, Qt::ControlModifier);
    press(Qt::Key_V, Qt::ControlModifier);
    QWidget* copy = designer->Selection().value(0);
    EXPECT_EQ(copy->objectName(), QStringLiteral("ALabel2"));
    press(Qt::Key_Right);   // the design controller moves the selection
    // The copy is pasted at a's position plus (20,20); the right arrow then moves it one more
    // pixel, giving (21,20).
    EXPECT_EQ(copy->pos(), a->pos() + QPoint(21, 20));
    prompts.yesNoAnswers = {true};
    press(Qt::Key_Delete);
    EXPECT_EQ(prompts.calls.last(), QStringLiteral("AskYesNo:确认删除当前\"文字\"元件？"));
    EXPECT_EQ(copy->parentWidget(), nullptr);
    // Ctrl+Z and Ctrl+Y undo and redo the deletion.
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(copy->parentWidget(), panel());
    press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(copy->parentWidget(), nullptr);
    hook().SelectOnly(a);
    press(Qt::Key_Escape);
    EXPECT_EQ(hook().SelectionCount(), 0);
    // A key no top-level item carries does nothing; nor do the submenu's.
    const qsizetype children = panel()->children().size();
    // Ctrl+Q is carried by no top-level item, so the panel must stay the same.
    press(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(panel()->children().size(), children);
}

TEST_F(MainDesignerTest, TheSceneBackgroundAndPanelAreNeverSelected)
{
    open();
    QWidget* a = addLabel(QStringLiteral("甲"));
    QWidget* background = nullptr;
    // The background is found through its not-in-template property. Neither it nor the panel may
    // be selected.
    for (QObject* c : panel()->children())
        if (c->property(SceneTemplateFile::kNotInTemplate).toBool())
            background = qobject_cast<QWidget*>(c);
    ASSERT_NE(background, nullptr);
    EXPECT_FALSE(hook().Select(background));
    EXPECT_FALSE(hook().Select(panel()));
    // A click on the background clears the selection and starts no move.
    const QPoint at = background->mapToGlobal(QPoint(5, 5));
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(at), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(background, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(at), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(background, &up);
    EXPECT_EQ(hook().SelectionCount(), 0);
    EXPECT_FALSE(hook().Moving());
    // The background still fills the panel, and the label is still on it.
    EXPECT_EQ(background->geometry(), panel()->rect());
    EXPECT_EQ(a->parentWidget(), panel());
    // A double click on it opens the inspector.
    dialogs.calls.clear();
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(background, &dbl);
    EXPECT_EQ(dialogs.calls, QStringList{QStringLiteral("ShowInspector")});
    // So does one on an element.
    const QPoint onA = a->mapToGlobal(QPoint(3, 3));
    QMouseEvent dblA(QEvent::MouseButtonDblClick, QPointF(3, 3), QPointF(onA), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(a, &dblA);
    // The double click on the element adds a second ShowInspector entry.
    EXPECT_EQ(dialogs.calls.size(), 2);
}

TEST_F(MainDesignerTest, SaveWritesTheTemplateWithoutSampleTexts)
{
    open();
    addLabel(QStringLiteral("{主标题}"));
    designer->btSaveClick();
    EXPECT_TRUE(designer->Saved());
    EXPECT_FALSE(designer->btSave->isEnabled());
    const QByteArray bytes = fileBytes(designer->TemplatePath());
    ASSERT_FALSE(bytes.isEmpty());
    // The parsed z-order names the new label. Each sample text must be absent from the file,
    // checked both as GBK bytes and as UTF-8 bytes.
    const SceneTemplateContent content = SceneTemplateFile::parse(bytes);
    EXPECT_TRUE(content.zOrder.contains(QStringLiteral("ALabel1")));
    // The built-in elements show sample texts while designing; none is stored.
    for (const char* sample : {"正在抽取三等奖", "奖品：精美礼品", "三等奖名额10名",
                               "(显示区域)", "[默认图片]"}) {
        EXPECT_FALSE(bytes.contains(Gbk::encode(QString::fromUtf8(sample)))) << sample;
        EXPECT_FALSE(bytes.contains(QByteArray(sample))) << sample;
    }
    // The handles are no part of the template and are still in front.
    EXPECT_EQ(content.panel.children.size(), 3u);   // the two titles and the label
}

TEST_F(MainDesignerTest, AFailedSaveKeepsSaveEnabledAndTheSavedFlagClear)
{
    // A folder stands where the file should go.
    ASSERT_TRUE(QDir(appFolders().templatesFolder()).mkpath(QStringLiteral("目录")));
    struct Row { const char* name; const char* message; };
    const Row rows[] = {
        {"../外面", "InfoBox:模板名称无效：../外面"},
        {"目录", "InfoBox:无法保存文件"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        open(QString::fromUtf8(r.name));
        addLabel(QStringLiteral("甲"));
        prompts.calls.clear();
        designer->btSaveClick();
        ASSERT_EQ(prompts.calls.size(), 1);
        EXPECT_TRUE(prompts.calls.first().startsWith(QString::fromUtf8(r.message)))
            << prompts.calls.first().toStdString();
        EXPECT_TRUE(designer->btSave->isEnabled());
        EXPECT_FALSE(designer->Saved());
        EXPECT_FALSE(QFile::exists(appFolders().appFolder() + QStringLiteral("外面")));

        // Exit with Yes: the save fails again and the window stays, with the design.
        prompts.yesNoCancelAnswers = {PromptAnswer::Yes};
        designer->btExitClick();
        EXPECT_TRUE(designer->Designing());
        designer->FormClose();
    }
}

TEST_F(MainDesignerTest, ExitAsksOnlyWhenThereIsSomethingToSave)
{
    struct Row { bool change; QList<PromptAnswer> answers; bool asked; bool closed; bool saved; };
    // Each row gives whether to change the design, the scripted exit answers, and whether the
    // question is asked, the window closes and the file is saved. An unchanged design closes
    // without asking; Cancel keeps it open; No closes unsaved; Yes saves, then closes.
    const Row rows[] = {
        {false, {}, false, true, false},
        {true, {PromptAnswer::Cancel}, true, false, false},
        {true, {PromptAnswer::No}, true, true, false},
        {true, {PromptAnswer::Yes}, true, true, true},
    };
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(n);
        // Each row uses its own template name, so a file from an earlier row does not count.
        open(QStringLiteral("模板%1").arg(n++));
        if (r.change)
            addLabel(QStringLiteral("甲"));
        prompts.calls.clear();
        prompts.yesNoCancelAnswers = r.answers;
        designer->btExitClick();
        EXPECT_EQ(prompts.calls.contains(QStringLiteral("AskYesNoCancel:是否保存当前更改内容？")), r.asked);
        EXPECT_EQ(!designer->Designing(), r.closed);
        EXPECT_EQ(designer->Saved(), r.saved);
        EXPECT_EQ(QFile::exists(designer->TemplatePath()), r.saved);
        designer->FormClose();
    }
}

TEST_F(MainDesignerTest, AMoveMarksTheDesignModified)
{
    open();
    QWidget* a = addLabel(QStringLiteral("甲"));
    designer->btSaveClick();
    ASSERT_FALSE(designer->btSave->isEnabled());
    hook().SelectOnly(a);
    // A keyboard move after the save enables Save again, so exit asks.
    hook().KeyDown(designer.get(), Qt::Key_Down, Qt::NoModifier);
    EXPECT_TRUE(designer->btSave->isEnabled());
    prompts.yesNoCancelAnswers = {PromptAnswer::Cancel};
    designer->btExitClick();
    EXPECT_EQ(prompts.calls.last(), QStringLiteral("AskYesNoCancel:是否保存当前更改内容？"));
}

TEST_F(MainDesignerTest, ClosingClearsTheInspectorBeforeTheElementsGo)
{
    open();
    QPointer<QWidget> a = addLabel(QStringLiteral("甲"));
    bool elementsAlive = false;
    // The hook records, at the moment the inspector is cleared, whether the label and scene still
    // exist. After exit the label is gone and the hook is null, and the clear call comes before
    // the close call.
    dialogs.onClear = [&] { elementsAlive = !a.isNull() && designer->Scene() != nullptr; };
    dialogs.calls.clear();
    prompts.yesNoCancelAnswers = {PromptAnswer::No};
    designer->btExitClick();
    EXPECT_TRUE(elementsAlive);
    EXPECT_EQ(dialogs.calls, (QStringList{QStringLiteral("ClearInspector"), QStringLiteral("CloseInspector")}));
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(designer->Hook(), nullptr);
}

TEST_F(MainDesignerTest, ARunReturnsWhetherTheTemplateWasSaved)
{
    struct Row { bool change; PromptAnswer answer; bool saved; };
    const Row rows[] = {
        {false, PromptAnswer::No, false},
        {true, PromptAnswer::No, false},
        {true, PromptAnswer::Yes, true},
    };
    for (const Row& r : rows) {
        prompts.yesNoCancelAnswers = {r.answer};
        // execute does not return while the window is open, so the change and the exit are queued
        // with a zero-delay timer that runs once it is showing.
        QTimer::singleShot(0, designer.get(), [&] {
            if (r.change)
                addLabel(QStringLiteral("甲"));
            designer->btExitClick();
        });
        EXPECT_EQ(designer->execute(QStringLiteral("运行"), QString()), r.saved);
        EXPECT_FALSE(designer->isVisible());
        EXPECT_FALSE(designer->Designing());
    }
    // Closed from outside, the window asks as Exit does; Cancel keeps it open.
    QTimer::singleShot(0, designer.get(), [&] {
        addLabel(QStringLiteral("乙"));
        // The first close answers Cancel and the window stays visible; the second answers No and
        // ends the run unsaved.
        prompts.yesNoCancelAnswers = {PromptAnswer::Cancel, PromptAnswer::No};
        designer->close();
        EXPECT_TRUE(designer->isVisible());
        designer->close();
    });
    EXPECT_FALSE(designer->execute(QStringLiteral("运行"), QString()));
    EXPECT_FALSE(designer->isVisible());
}
