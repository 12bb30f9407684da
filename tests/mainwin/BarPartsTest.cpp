/*
 * Tests parts of the main window's bar on their own. PrizeChooser captions and the prize menu it
 * fills are checked first. TBottomBar is checked for control placement at two widths and for
 * visibility under the navigation flag and settings. The remaining tests cover the bar-text colour
 * and skin-hue helpers, and the task menu's item order, placement above the bar and command
 * signal.
 */
#include "core/Settings.h"
#include "mainwin/BottomBar.h"
#include "mainwin/PrizeChooser.h"
#include "mainwin/TaskMenu.h"
#include "menus/Menubar.h"
#include "menus/pngMenu.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

// Readable failures for rectangles.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}
QT_END_NAMESPACE

namespace {

// Accumul holds how many of the prize's places have already been drawn.
TPrize prize(const QString& name, int total, int drawn)
{
    TPrize p;
    p.Name = name;
    p.Total = total;
    p.Accumul = drawn;
    return p;
}

TEST(PrizeChooser, CaptionsShowWhatIsLeft)
{
    // Total 5 with 2 drawn leaves 3. A prize whose drawn count reaches or exceeds its total reads
    // 已抽完.
    EXPECT_EQ(PrizeChooser::caption(prize(QStringLiteral("一等奖"), 5, 2)), QStringLiteral("一等奖 5名 (剩余3名)"));
    EXPECT_EQ(PrizeChooser::caption(prize(QStringLiteral("二等奖"), 10, 0)), QStringLiteral("二等奖 10名 (剩余10名)"));
    EXPECT_EQ(PrizeChooser::caption(prize(QStringLiteral("三等奖"), 3, 3)), QStringLiteral("三等奖 3名 (已抽完)"));
    // More drawn than the total (an added draw) still reads as finished.
    EXPECT_EQ(PrizeChooser::caption(prize(QStringLiteral("特等奖"), 1, 2)), QStringLiteral("特等奖 1名 (已抽完)"));
    // Names are shown as typed, markers and all.
    EXPECT_EQ(PrizeChooser::caption(prize(QStringLiteral("%1号奖"), 4, 1)), QStringLiteral("%1号奖 4名 (剩余3名)"));
    // %1 and %2 in a name stay literal, so the caption is not built by substituting into the prize
    // name.
    EXPECT_EQ(PrizeChooser::caption(prize(QStringLiteral("奖%2%1"), 2, 0)), QStringLiteral("奖%2%1 2名 (剩余2名)"));
}

TEST(PrizeChooser, OneCheckableItemPerPrizeWithTheCurrentChecked)
{
    const TPrizeTable prizes{prize(QStringLiteral("A"), 1, 0), prize(QStringLiteral("B"), 2, 2),
                             prize(QStringLiteral("C"), 3, 1)};
    QMenu menu;
    // The leftover action must be gone after fill, which leaves exactly one item per prize.
    menu.addAction(QStringLiteral("left over from last time"));
    PrizeChooser::fill(menu, prizes, 1);
    const QList<QAction*> items = menu.actions();
    ASSERT_EQ(items.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items[i]->text(), PrizeChooser::caption(prizes[i]));
        // Each item carries its prize index as data, and only the current index, 1, is checked.
        EXPECT_EQ(items[i]->data().toInt(), i);
        EXPECT_EQ(items[i]->isChecked(), i == 1);
    }
}

TEST(BottomBar, ControlsTakeTheirPlacesForTheBarWidth)
{
    TBottomBar bar;
    bar.show();
    bar.resize(1920, TBottomBar::DefaultHeight);
    struct Place {
        QWidget* control;
        QRect expected;
    };
    // The left controls sit at fixed x positions. The right group is placed from the right edge:
    // btWindowMode at 1880 is 40 pixels in from 1920.
    const Place places[] = {
        {bar.btTaskMenu, QRect(5, 2, 145, 38)},   // centred (41 - 38) div 2, plus 1
        {bar.btUndo, QRect(170, 5, 32, 32)},
        {bar.btPrint, QRect(210, 5, 32, 32)},
        {bar.btAddItem, QRect(250, 5, 32, 32)},
        {bar.btInvalid, QRect(290, 5, 32, 32)},
        {bar.btPrev, QRect(340, 5, 32, 32)},
        {bar.btChoice, QRect(380, 5, 32, 32)},
        {bar.btNext, QRect(420, 5, 32, 32)},
        {bar.lbOperatTips, QRect(470, 5, 170, 33)},
        {bar.btMainButton, QRect(650, 5, 65, 30)},
        {bar.lbFingerprint, QRect(725, 5, 80, 33)},
        {bar.tbVolume, QRect(1640, 0, 60, 41)},
        {bar.imgMute, QRect(1710, 0, 40, 41)},
        {bar.btPlayer, QRect(1750, 0, 40, 50)},
        {bar.fftGraphic, QRect(1800, 6, 72, 24)},
        {bar.btWindowMode, QRect(1880, 6, 36, 24)},
    };
    for (const Place& p : places)
        EXPECT_EQ(p.control->geometry(), p.expected) << p.control->objectName().toStdString()
                                                     << " " << p.control->toolTip().toStdString();
    // The right-hand controls follow a narrower window.
    bar.resize(800, TBottomBar::DefaultHeight);
    // At 800 wide, each right-hand control moves left by the 1120-pixel difference: 1640 − 1120 =
    // 520 and 1880 − 1120 = 760.
    EXPECT_EQ(bar.tbVolume->geometry(), QRect(520, 0, 60, 41));
    EXPECT_EQ(bar.btWindowMode->geometry(), QRect(760, 6, 36, 24));
    EXPECT_EQ(bar.btUndo->toolTip(), QStringLiteral("撤消抽奖结果"));
    EXPECT_EQ(bar.btChoice->toolTip(), QStringLiteral("转到指定奖项"));
}

TEST(BottomBar, NavigationTipAndButtonFollowFlagsAndSettings)
{
    TSettings settings;
    TBottomBar bar;
    bar.show();
    struct Case {
        bool navigation, hideTips, hideButton, hideSound;
    };
    // The cases check that without navigation the tips and main button stay hidden whatever the
    // settings say, while the sound controls follow HideSoundButton alone.
    const Case cases[] = {{true, false, false, false}, {true, true, false, true},
                          {true, false, true, false},  {false, false, false, true}};
    for (const Case& c : cases) {
        settings.HideOperatTips = c.hideTips;
        settings.HideOperatButton = c.hideButton;
        settings.HideSoundButton = c.hideSound;
        bar.setPrizeNavigationVisible(c.navigation, settings);
        bar.applyPictures(settings);
        EXPECT_EQ(bar.btPrev->isVisible(), c.navigation);
        EXPECT_EQ(bar.btNext->isVisible(), c.navigation);
        EXPECT_EQ(bar.btChoice->isVisible(), c.navigation);
        EXPECT_EQ(bar.lbOperatTips->isVisible(), c.navigation && !c.hideTips);
        EXPECT_EQ(bar.btMainButton->isVisible(), c.navigation && !c.hideButton);
        EXPECT_EQ(bar.tbVolume->isVisible(), !c.hideSound);
        EXPECT_EQ(bar.imgMute->isVisible(), !c.hideSound);
        EXPECT_EQ(bar.btPlayer->isVisible(), !c.hideSound);
    }
}

TEST(BottomBar, TextTurnsBlackOnLightTints)
{
    // Tints below 30 give white text and 30 or above give black. skinHue maps negatives up by 256
    // (−1 to 255, −128 to 128) and leaves 0 to 128 as they are.
    EXPECT_EQ(barTextColor(-128), 0xFFFFFF);
    EXPECT_EQ(barTextColor(29), 0xFFFFFF);
    EXPECT_EQ(barTextColor(30), 0x000000);
    EXPECT_EQ(barTextColor(128), 0x000000);
    EXPECT_EQ(skinHue(0), 0);
    EXPECT_EQ(skinHue(-1), 255);
    EXPECT_EQ(skinHue(128), 128);
    EXPECT_EQ(skinHue(-128), 128);
}

TEST(TaskMenu, ItemsInOrderAboveTheBar)
{
    QWidget owner;
    owner.resize(1920, 1080);
    TaskMenu menu(&owner);
    QStringList captions;
    for (TMenubar* item : menu.items())
        captions << item->Caption();
    // "-" captions are the separators between groups of items.
    EXPECT_EQ(captions, (QStringList{"打开当前抽奖任务", "重新开始抽奖任务", "补抽中奖名额...",
                                     "显示中奖名单", "-", "系统选项设置", "抽奖名单管理",
                                     "中奖名单管理", "-", "帮助和支持", "锁定屏幕", "退出系统"}));
    // Ten items and two separators end 375 pixels below the menu's top.
    const QList<TMenubar*> items = menu.items();
    EXPECT_EQ(items.last()->geometry().bottom() + 1, 375);

    menu.place(5, 1080, 41);
    // The menu is placed at x 5 and y 1080 − 41 − 390 + 3 = 652, above a 41-pixel bar on a
    // 1080-high owner.
    EXPECT_EQ(menu.menu()->pos(), QPoint(5, 1080 - 41 - 390 + 3));

    QList<MainCommand> fired;
    QObject::connect(&menu, &TaskMenu::triggered, [&](MainCommand c) { fired << c; });
    owner.show();
    menu.menu()->show();
    // Clicking an item emits triggered with that item's command and hides the menu.
    menu.item(MainCommand::LockScreen)->Click();
    EXPECT_EQ(fired, QList<MainCommand>{MainCommand::LockScreen});
    EXPECT_FALSE(menu.menu()->isVisible());   // the menu closes before the command runs
    // items[4] is the first "-" entry in the caption list.
    items[4]->Click();                        // a separator does nothing
    EXPECT_EQ(fired.size(), 1);
}

} // namespace
