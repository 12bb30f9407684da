/*
 * Tests for TPNGMenu, the skinned popup menu, and its TMenubar items. The fixture points
 * appFolders at a temporary folder, clears the theme skins, selects skin 0, and creates a 400x500
 * owner widget holding the menu. writeSkin puts a Menu.png background and a Menubar.png highlight
 * into the default skin folder, which ApplySkin then reads. Hover is simulated by sending enter
 * and leave events straight to an item. Results are judged from pixels grabbed from the menu and
 * cut to the item's rectangle.
 */
#include "menus/pngMenu.h"

#include "MenusTestSupport.h"

#include "core/AppFolders.h"
#include "core/Settings.h"
#include "core/SysPublic.h"

#include <QDir>
#include <QEnterEvent>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// These are the colours written into the skin pictures. Checks compare them at tolerance 0, so
// drawing must reproduce them exactly.
const QColor kMenuColor(240, 220, 180);
const QColor kHighlightColor(200, 30, 30);
// This is the highlight colour turned by hue 85 of 255, a third of the circle.
const QColor kHighlightAtHue85(30, 200, 30);

// The task menu's items in the main window's order.
const QStringList kTaskItems{"打开当前抽奖任务", "重新开始抽奖任务", "补抽中奖名额...", "显示中奖名单", "-", "系统选项设置",
                             "抽奖名单管理",     "中奖名单管理",     "-",               "帮助和支持",   "锁定屏幕", "退出系统"};

// A pixel counts as white text only when every channel is above 235, which rules out the menu and
// highlight colours.
bool isWhite(QColor c)
{
    return c.red() > 235 && c.green() > 235 && c.blue() > 235;
}

class PngMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Folders, skin list and skin choice are process-wide, so they are reset to give every
        // test the same start.
        ASSERT_TRUE(m_appDir.isValid());
        appFolders() = AppFolders(m_appDir.path());
        themeSkins().clear();
        settings().ThemeSkin = 0;
        ASSERT_TRUE(QDir().mkpath(appFolders().defaultSkinFolder()));
        m_owner = std::make_unique<QWidget>();
        m_owner->resize(400, 500);
        // The menu is a child of m_owner and is deleted with it. m_owner is declared after
        // m_appDir, so it is destroyed before the folder is removed.
        m_menu = new TPNGMenu(m_owner.get());
        m_owner->show();
    }

    void writeSkin(QColor menu = kMenuColor)
    {
        // The menu picture has the menu's own 265x390 size, and the highlight has an item's
        // 221x34.
        ASSERT_TRUE(writePicture(menuPicture(), {265, 390}, menu));
        ASSERT_TRUE(writePicture(appFolders().defaultSkinFolder() + "Menubar.png", {221, 34}, kHighlightColor));
    }
    static QString menuPicture() { return appFolders().defaultSkinFolder() + "Menu.png"; }

    QList<TMenubar*> addTaskItems()
    {
        QList<TMenubar*> items;
        for (const QString& caption : kTaskItems) {
            items << new TMenubar(caption);
            m_menu->AddItem(items.back());
        }
        return items;
    }

    static void hover(QWidget* item)
    {
        // Local, window and screen positions are all (5, 5), inside the item, so no real mouse is
        // needed.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(item, &enter);
    }
    static void unhover(QWidget* item)
    {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(item, &leave);
    }

    // The item's area as drawn over the menu picture.
    QImage itemImage(QWidget* item) { return grabImage(m_menu).copy(item->geometry()); }

    QTemporaryDir m_appDir;
    std::unique_ptr<QWidget> m_owner;
    TPNGMenu* m_menu = nullptr;
};

TEST_F(PngMenuTest, StartsAtTheOwnersTopWithTheSideCaptionAlongTheLeftEdge)
{
    EXPECT_EQ(m_menu->parentWidget(), m_owner.get());
    // The menu sits at the owner's top-left at 265x390 even before any skin is applied.
    EXPECT_EQ(m_menu->geometry(), QRect(0, 0, 265, 390));
    EXPECT_TRUE(m_menu->isVisible());
    EXPECT_EQ(m_menu->SideCaptionRect(), QRect(2, 0, 32, 374));
    EXPECT_FALSE(m_menu->SideCaption().isEmpty());
    EXPECT_EQ(m_menu->ItemCount(), 0);
}

TEST_F(PngMenuTest, ItemsStackFromTheTopAndSeparatorsAreTenPixelsHigh)
{
    const QList<TMenubar*> items = addTaskItems();
    ASSERT_EQ(m_menu->ItemCount(), 12);

    // Items start 15 pixels down at x 33, each 221 wide. A separator is 10 high and any other
    // caption 34.
    int top = 15;
    for (int i = 0; i < items.size(); ++i) {
        const int height = kTaskItems[i] == "-" ? 10 : 34;
        EXPECT_EQ(items[i]->geometry(), QRect(33, top, 221, height)) << kTaskItems[i].toStdString();
        EXPECT_EQ(m_menu->Item(i), items[i]);
        top += height;
    }
    // Ten items and two separators end 15 + 10 × 34 + 2 × 10 pixels down, inside the menu.
    EXPECT_EQ(top, 375);
    EXPECT_LE(items.back()->geometry().bottom(), m_menu->height());
}

TEST_F(PngMenuTest, InsertedItemJoinsTheMenuAtItsIndex)
{
    auto* first = new TMenubar("甲");
    auto* last = new TMenubar("乙");
    auto* custom = new QWidget;
    custom->resize(50, 20);
    m_menu->AddItem(first);
    m_menu->AddItem(last);
    // Inserting at index 1 reparents the plain widget into the menu and pushes the rest down:
    // custom goes to 15 + 34 = 49 and last to 49 + 20 = 69.
    m_menu->InsertItem(1, custom);

    EXPECT_EQ(custom->parentWidget(), m_menu);
    EXPECT_EQ(m_menu->Item(1), custom);
    EXPECT_EQ(first->geometry(), QRect(33, 15, 221, 34));
    EXPECT_EQ(custom->geometry(), QRect(33, 49, 221, 20));  // other controls keep their height
    EXPECT_EQ(last->geometry(), QRect(33, 69, 221, 34));

    // An item deleted by its owner drops out; the next insertion closes the gap.
    delete custom;
    EXPECT_EQ(m_menu->ItemCount(), 2);
    // Layout is redone on insertion, so last moves up from 69 to 49 once the deleted widget's 20
    // pixels are gone.
    m_menu->AddItem(new TMenubar("丙"));
    EXPECT_EQ(last->geometry().top(), 49);
}

TEST_F(PngMenuTest, ItemsShowAndHideWithTheMenuEvenWhenAddedWhileItWasHidden)
{
    m_menu->hide();
    auto* item = new TMenubar("系统选项设置");
    m_menu->AddItem(item);
    // An item added to a hidden menu stays hidden, then follows the menu on show and hide.
    EXPECT_FALSE(item->isVisible());
    m_menu->show();
    EXPECT_TRUE(item->isVisible());
    m_menu->hide();
    EXPECT_FALSE(item->isVisible());
}

TEST_F(PngMenuTest, OpensInFrontOfWhatTheOwnerShowsAboveIt)
{
    m_menu->hide();
    auto* overlay = new QWidget(m_owner.get());  // e.g. the scene's animation layer, made later
    overlay->setGeometry(m_owner->rect());
    overlay->show();
    // A sibling made after the menu sits above it, so showing the menu must raise it.
    ASSERT_EQ(m_owner->childAt(100, 100), overlay);

    m_menu->show();
    EXPECT_EQ(m_owner->childAt(100, 100), m_menu);
}

TEST_F(PngMenuTest, ApplySkinGivesTheMenuAndItsItemsTheSkinPictures)
{
    writeSkin();
    const QList<TMenubar*> items = addTaskItems();
    m_menu->ApplySkin();

    EXPECT_EQ(m_menu->BackgroundPicture(), menuPicture());
    for (TMenubar* item : items)
        EXPECT_EQ(item->HotPicture(), appFolders().defaultSkinFolder() + "Menubar.png");
    // The menu picture fills the menu; nothing lights up yet.
    const QImage menu = grabImage(m_menu);
    // The point (150, 5) lies above the first item, where only the menu picture shows.
    EXPECT_TRUE(near(menu.pixelColor(150, 5), kMenuColor, 0));
    EXPECT_EQ(countPixels(menu, menu.rect(), [](QColor c) { return near(c, kHighlightColor, 0); }), 0);
}

TEST_F(PngMenuTest, HoverLightsTheItemAndColoursItsText)
{
    writeSkin();
    const QList<TMenubar*> items = addTaskItems();
    m_menu->ApplySkin();
    m_menu->SetFontColor(Qt::white);
    TMenubar* item = items[5];

    // The text area starts 20 pixels in. The first 20 columns show the highlight picture alone.
    const QRect textArea(20, 0, 201, 34);
    const auto whiteText = [&] { return countPixels(itemImage(item), textArea, isWhite); };
    const auto highlight = [&] { return countPixels(itemImage(item), QRect(0, 0, 20, 34), [](QColor c) { return near(c, kHighlightColor, 0); }); };
    EXPECT_EQ(whiteText(), 0);
    EXPECT_EQ(highlight(), 0);

    hover(item);
    EXPECT_TRUE(item->MouseInside());
    EXPECT_GT(whiteText(), 30);
    // The whole 20x34 strip, 680 pixels, takes the highlight colour.
    EXPECT_EQ(highlight(), 20 * 34);

    unhover(item);
    EXPECT_FALSE(item->MouseInside());
    EXPECT_EQ(whiteText(), 0);
    EXPECT_EQ(highlight(), 0);
}

TEST_F(PngMenuTest, WithoutAHighlightFileOnlyTheTextColourShowsTheMouse)
{
    ASSERT_TRUE(writePicture(menuPicture(), {265, 390}, kMenuColor));
    auto* item = new TMenubar("中奖名单管理");
    m_menu->AddItem(item);
    m_menu->ApplySkin();
    m_menu->SetFontColor(Qt::white);

    hover(item);
    const QImage image = itemImage(item);
    EXPECT_GT(countPixels(image, QRect(20, 0, 201, 34), isWhite), 30);
    // With no Menubar.png, the left strip of the lit item still shows the menu picture.
    EXPECT_TRUE(near(image.pixelColor(5, 17), kMenuColor, 0));
}

TEST_F(PngMenuTest, ClickHidesTheMenuBeforeTheCommandRuns)
{
    const QList<TMenubar*> items = addTaskItems();
    int runs = 0;
    bool menuVisibleWhileRunning = true;
    // The handler records whether the menu was still visible when the command ran.
    QObject::connect(items[0], &TMenubar::OnClick, [&] {
        ++runs;
        menuVisibleWhileRunning = m_menu->isVisible();
    });

    QTest::mouseClick(items[0], Qt::LeftButton, {}, QPoint(40, 17));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(menuVisibleWhileRunning);
    EXPECT_FALSE(m_menu->isVisible());
}

TEST_F(PngMenuTest, PressThenReleaseOutsideOrWithTheRightButtonRunsNothing)
{
    auto* item = new TMenubar("锁定屏幕");
    m_menu->AddItem(item);
    int runs = 0;
    QObject::connect(item, &TMenubar::OnClick, [&] { ++runs; });

    QTest::mousePress(item, Qt::LeftButton, {}, QPoint(40, 17));
    // The release at y 60 falls outside the 34-high item, so the press does not count as a click.
    QTest::mouseRelease(item, Qt::LeftButton, {}, QPoint(40, 60));
    QTest::mouseClick(item, Qt::RightButton, {}, QPoint(40, 17));
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(m_menu->isVisible());
}

TEST_F(PngMenuTest, SeparatorDrawsAWhiteLineAndLeavesTheMenuOpenWhenClicked)
{
    writeSkin();
    const QList<TMenubar*> items = addTaskItems();
    m_menu->ApplySkin();
    TMenubar* separator = items[4];
    ASSERT_TRUE(separator->IsSeparator());

    hover(separator);
    const QImage image = itemImage(separator);
    // The line runs along the middle row from x 1 to width − 10; nothing else is drawn.
    EXPECT_EQ(countPixels(image, QRect(1, 5, 211, 1), isWhite), 211);
    // The whole item holds exactly those 211 white pixels, so hovering draws no highlight or text
    // on a separator.
    EXPECT_EQ(countPixels(image, image.rect(), isWhite), 211);

    QTest::mouseClick(separator, Qt::LeftButton, {}, QPoint(40, 5));
    EXPECT_TRUE(m_menu->isVisible());
}

TEST_F(PngMenuTest, DisabledItemRunsNothingAndItsTextStaysGreyUnderTheMouse)
{
    writeSkin();
    auto* item = new TMenubar("补抽中奖名额...");
    m_menu->AddItem(item);
    m_menu->ApplySkin();
    m_menu->SetFontColor(Qt::white);
    // The item is disabled after SetFontColor, so grey must win over the colour that was set.
    item->setEnabled(false);
    int runs = 0;
    QObject::connect(item, &TMenubar::OnClick, [&] { ++runs; });

    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(40, 17));
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(m_menu->isVisible());

    hover(item);
    const QImage image = itemImage(item);
    const QRect caption(20, 0, 201, 34);
    EXPECT_EQ(countPixels(image, caption, isWhite), 0);
    // The caption must be neither white nor near black; it must be a grey with close channels and
    // red between 90 and 200.
    EXPECT_EQ(countPixels(image, caption, [](QColor c) { return c.red() < 40 && c.green() < 40 && c.blue() < 40; }), 0);
    EXPECT_GT(countPixels(image, caption, [](QColor c) {
        return qAbs(c.red() - c.green()) < 12 && qAbs(c.green() - c.blue()) < 12 && c.red() > 90 && c.red() < 200;
    }), 30);
}

TEST_F(PngMenuTest, HueTintsTheMenuPictureAndEveryItem)
{
    writeSkin(QColor(255, 0, 0));
    const QList<TMenubar*> items = addTaskItems();
    m_menu->ApplySkin();
    // Hue 85 of 255 is a third of a turn: the red menu picture turns green, and each item is given
    // the same hue.
    m_menu->SetHue(85);

    for (TMenubar* item : items)
        EXPECT_EQ(item->Hue(), 85);
    EXPECT_TRUE(near(grabImage(m_menu).pixelColor(150, 5), QColor(0, 255, 0), 0));
    hover(items[0]);
    // The highlight picture is tinted too, so (200, 30, 30) becomes (30, 200, 30).
    EXPECT_TRUE(near(itemImage(items[0]).pixelColor(5, 17), kHighlightAtHue85, 0));

    // Hue 0 again draws the pictures exactly as they are.
    m_menu->SetHue(0);
    EXPECT_TRUE(near(grabImage(m_menu).pixelColor(150, 5), QColor(255, 0, 0), 0));
    EXPECT_TRUE(near(itemImage(items[0]).pixelColor(5, 17), kHighlightColor, 0));
}

TEST_F(PngMenuTest, RepeatingTheHueReloadsNothing)
{
    writeSkin(QColor(255, 0, 0));
    m_menu->ApplySkin();
    m_menu->SetHue(85);
    // The picture changes on disk; only a real change of hue reads it again.
    ASSERT_TRUE(writePicture(menuPicture(), {265, 390}, QColor(0, 0, 255)));

    // With the same hue nothing is read, so the menu stays green even though the file is now blue.
    m_menu->SetHue(85);
    EXPECT_TRUE(near(grabImage(m_menu).pixelColor(150, 5), QColor(0, 255, 0), 0));
    m_menu->SetHue(170);
    EXPECT_TRUE(near(grabImage(m_menu).pixelColor(150, 5), QColor(0, 255, 0), 0));  // blue turned two thirds
}

TEST_F(PngMenuTest, ReopenedMenuShowsNoItemStillLit)
{
    writeSkin();
    const QList<TMenubar*> items = addTaskItems();
    m_menu->ApplySkin();
    hover(items[1]);
    QTest::mouseClick(items[1], Qt::LeftButton, {}, QPoint(40, 17));
    // The click hid the menu while the mouse was still inside item 1.
    ASSERT_FALSE(m_menu->isVisible());

    m_menu->show();
    // No leave event arrived, so showing the menu again must clear the hover state.
    EXPECT_FALSE(items[1]->MouseInside());
    EXPECT_EQ(countPixels(itemImage(items[1]), QRect(0, 0, 20, 34), [](QColor c) { return near(c, kHighlightColor, 0); }), 0);
}

TEST_F(PngMenuTest, ItemDefaultsToSeventyFiveByThirtyFourInBoldType)
{
    for (const bool is96Dpi : {true, false}) {
        // The DPI flag is global and picks 14 or 12 point. It is set back to true afterwards for
        // the tests that follow.
        shellState().screenIs96Dpi = is96Dpi;
        TMenubar item("帮助和支持");
        EXPECT_EQ(item.size(), QSize(75, 34));
        EXPECT_TRUE(item.font().bold());
        EXPECT_EQ(item.font().pointSize(), is96Dpi ? 14 : 12);
    }
    shellState().screenIs96Dpi = true;
}

} // namespace
