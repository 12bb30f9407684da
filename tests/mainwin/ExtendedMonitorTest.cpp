// The main window's screens: the scene moved onto an extended monitor and back, and the
// switch between a bordered window and the borderless full screen. The program is built
// twice, once over one simulated screen and once over two (SORTIVO_TEST_SCREENS), since
// the platform's screens are fixed when the application starts.

#include "MainTestSupport.h"

#include "access/ExpandMonitor.h"
#include "draw/SceneForm.h"
#include "graphics/GDICtrlsLabels.h"
#include "graphics/GDICtrlsPictures.h"
#include "mainwin/BottomBar.h"
#include "mainwin/TaskMenu.h"
#include "menus/pngMenu.h"
#include "scene/GLSceneObject.h"

#include <QFile>
#include <QImage>
#include <QScreen>
#include <QTemporaryFile>

// Prints rectangles in failure messages as (x, y w×h).
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << '(' << r.x() << ", " << r.y() << ' ' << r.width() << 'x' << r.height() << ')';
}

namespace {

// These rectangles match the screens written by screenConfig: the second sits to the right of the
// primary, starting at x 1920.
const QRect kPrimary(0, 0, 1920, 1080);
const QRect kSecond(1920, 0, 1280, 720);

class ScreensTest : public MainWindowFixture {
protected:
    TSceneForm& engine() { return window->scene().engine(); }

    // An ASSERT here ends only this helper, not the calling test, which carries on after a fatal
    // failure.
    void openSmallTask()
    {
        addPrize(QStringLiteral("一等奖"), 2, 1);
        addUsers(20);
        start();
        type(Qt::Key_O, Qt::ControlModifier);
        ASSERT_TRUE(window->scene().sceneShown());
    }

    // Every top-level widget is scanned, so only visible monitor windows count, and a second
    // visible one would show up.
    QList<TfrmExpandMonitor*> visibleMonitorWindows() const
    {
        QList<TfrmExpandMonitor*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* monitor = qobject_cast<TfrmExpandMonitor*>(w); monitor && monitor->isVisible())
                found << monitor;
        return found;
    }

    // The scene lives in the main window, covering it, behind the bar.
    void expectSceneInMainWindow()
    {
        QWidget* panel = window->scene().panel();
        EXPECT_EQ(window->scene().host(), window.get());
        EXPECT_EQ(panel->parentWidget(), window.get());
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->geometry(), window->rect());
        EXPECT_FALSE(window->extendedMonitorOn());
        EXPECT_FALSE(window->placeholder().isVisible());
        EXPECT_EQ(window->taskMenu().menu()->parentWidget(), window.get());
        const QObjectList children = window->children();
        // Qt keeps children in stacking order, so a later index means the bar is stacked above the
        // scene panel.
        EXPECT_GT(children.indexOf(&window->bottomBar()), children.indexOf(panel));
    }
};

#if SORTIVO_TEST_SCREENS == 2

TEST_F(ScreensTest, ExtendedMonitorCarriesTheSceneToTheSecondScreenAndBack)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    ASSERT_EQ(QGuiApplication::primaryScreen(), screens[0]);
    ASSERT_EQ(screens[1]->geometry(), kSecond);

    openSmallTask();
    ASSERT_EQ(window->geometry(), kPrimary);
    expectSceneInMainWindow();
    // A background named by its full path, as a shortcut application may set it.
    const QString background = dir.filePath(QStringLiteral("hall.png"));
    // The background file has to exist before it is named, so that the placeholder's picture can
    // show it.
    ASSERT_TRUE(QImage(16, 9, QImage::Format_RGB32).save(background));
    window->scene().setBackgroundName(background);

    window->setExtendedMonitor(true);
    // Events are processed so that the move to the second screen completes before the checks.
    QApplication::processEvents();
    ASSERT_TRUE(window->extendedMonitorOn());
    auto* monitor = qobject_cast<TfrmExpandMonitor*>(window->scene().host());
    ASSERT_NE(monitor, nullptr);
    EXPECT_EQ(visibleMonitorWindows(), QList<TfrmExpandMonitor*>{monitor});
    EXPECT_TRUE(monitor->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(monitor->geometry(), kSecond);
    EXPECT_EQ(monitor->screen(), screens[1]);
    EXPECT_EQ(monitor->palette().color(QPalette::Window), QColor(128, 0, 0));
    QWidget* panel = window->scene().panel();
    EXPECT_EQ(panel->parentWidget(), monitor);
    EXPECT_TRUE(panel->isVisible());
    // The panel fills the monitor window from its origin, at the second screen's 1280×720 size.
    EXPECT_EQ(panel->geometry(), QRect(QPoint(0, 0), kSecond.size()));

    // The main window shows the stand-in, with the bar and the task menu on top of it.
    QWidget& placeholder = window->placeholder();
    EXPECT_TRUE(placeholder.isVisible());
    EXPECT_EQ(placeholder.geometry(), window->rect());
    const TALabel* notice = placeholder.findChild<TALabel*>();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->Caption(), QStringLiteral("[抽奖界面显示在扩展显示器中]"));
    // The notice is centred on the placeholder.
    EXPECT_EQ(notice->geometry().center(), placeholder.rect().center());
    const TAImage* picture = placeholder.findChild<TAImage*>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->PictureName(), background);
    EXPECT_EQ(picture->geometry(), placeholder.rect());
    TPNGMenu* menu = window->taskMenu().menu();
    EXPECT_EQ(menu->parentWidget(), &placeholder);
    EXPECT_TRUE(window->bottomBar().isVisible());
    EXPECT_GT(window->children().indexOf(&window->bottomBar()), window->children().indexOf(&placeholder));
    window->setTaskMenuVisible(true);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->geometry().bottom() + 1, window->height() - 41 + 3);
    window->setTaskMenuVisible(false);

    // The draw is run from the keyboard of the extended monitor's window.
    ASSERT_EQ(engine().state(), DrawState::Ready);
    // Keys go to the monitor window: Space starts the roll, tick advances it, and Space again ends
    // the round with one winner.
    type(Qt::Key_Space, Qt::NoModifier, monitor);
    EXPECT_EQ(engine().state(), DrawState::Rolling);
    engine().tick();
    type(Qt::Key_Space, Qt::NoModifier, monitor);
    EXPECT_EQ(engine().state(), DrawState::RoundDone);
    EXPECT_EQ(winnerCount(engine().prizeIndex()), 1);

    // Switching on again changes nothing.
    window->setExtendedMonitor(true);
    // The same monitor window stays the host, with no second visible window made.
    EXPECT_EQ(window->scene().host(), monitor);
    EXPECT_EQ(visibleMonitorWindows().size(), 1);

    window->setExtendedMonitor(false);
    QApplication::processEvents();
    expectSceneInMainWindow();
    EXPECT_FALSE(monitor->isVisible());
    EXPECT_TRUE(visibleMonitorWindows().isEmpty());
    EXPECT_TRUE(window->scene().sceneShown());
}

TEST_F(ScreensTest, ClosingTheMainWindowBringsTheSceneHome)
{
    start();
    window->setExtendedMonitor(true);
    ASSERT_TRUE(window->extendedMonitorOn());
    window->runCommand(MainCommand::Exit);
    EXPECT_FALSE(window->isVisible());
    // Exit returns the scene and the task menu to the main window before it closes, leaving no
    // monitor window visible.
    EXPECT_EQ(window->scene().host(), window.get());
    EXPECT_EQ(window->taskMenu().menu()->parentWidget(), window.get());
    EXPECT_TRUE(visibleMonitorWindows().isEmpty());
}

TEST_F(ScreensTest, MonitorWindowClosedByTheWindowManagerGivesTheSceneBack)
{
    openSmallTask();
    window->setExtendedMonitor(true);
    QWidget* monitor = window->scene().host();
    ASSERT_NE(monitor, window.get());
    // close() takes the same path as a user closing the monitor window from its frame.
    monitor->close();   // what the window manager's close button does
    QApplication::processEvents();
    expectSceneInMainWindow();
    EXPECT_FALSE(window->placeholder().isVisible());
    EXPECT_TRUE(visibleMonitorWindows().isEmpty());
    type(Qt::Key_Space);
    EXPECT_EQ(engine().state(), DrawState::Rolling);
    // It can be sent out again.
    window->setExtendedMonitor(true);
    // Sending the scene out again reuses the same monitor window object.
    EXPECT_EQ(window->scene().host(), monitor);
    EXPECT_TRUE(monitor->isVisible());
}

TEST_F(ScreensTest, WindowModeSwitchesBetweenABorderedMaximisedWindowAndTheFullScreen)
{
    start();
    ASSERT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    ASSERT_EQ(window->geometry(), kPrimary);

    // Ctrl+Return switches from the borderless full screen to a bordered, maximised window on the
    // primary screen.
    type(Qt::Key_Return, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(window->screen(), QGuiApplication::primaryScreen());
    // The frame covers the work area; the border takes its share of it.
    EXPECT_EQ(window->frameGeometry(), QGuiApplication::primaryScreen()->availableGeometry());
    EXPECT_NE(window->geometry(), window->frameGeometry());
    EXPECT_EQ(window->scene().panel()->size(), window->size());

    window->bottomBar().btWindowMode->Click();   // the bar's button does the same
    QApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(window->isMaximized());
    EXPECT_EQ(window->geometry(), kPrimary);
    EXPECT_EQ(window->scene().panel()->geometry(), window->rect());
    // Back in full screen, the bar spans the bottom 41 pixels, from y 1039.
    EXPECT_EQ(window->bottomBar().geometry(), QRect(0, kPrimary.height() - 41, kPrimary.width(), 41));
}

#else

TEST_F(ScreensTest, ExtendedMonitorOnASingleScreenLeavesTheSceneWhereItIs)
{
    // Built with one screen, switching the extended monitor on leaves the scene in the main
    // window.
    ASSERT_EQ(QGuiApplication::screens().size(), 1);
    openSmallTask();
    window->setExtendedMonitor(true);
    QApplication::processEvents();
    expectSceneInMainWindow();
    EXPECT_TRUE(visibleMonitorWindows().isEmpty());
    type(Qt::Key_Space);   // the scene still answers the main window's keys
    EXPECT_EQ(engine().state(), DrawState::Rolling);
    window->setExtendedMonitor(false);
    expectSceneInMainWindow();
}

#endif

// The simulated screens, in the offscreen platform's configuration format.
QByteArray screenConfig()
{
    QByteArray screens = R"({"name":"primary","x":0,"y":0,"width":1920,"height":1080,)"
                         R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1})";
    // SORTIVO_TEST_SCREENS is fixed at build time, so this build always writes either one screen
    // or two.
    if (SORTIVO_TEST_SCREENS == 2)
        screens += R"(,{"name":"second","x":1920,"y":0,"width":1280,"height":720,)"
                   R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1})";
    // The result is {"screens":[...]}, holding one screen object or two separated by a comma.
    return R"({"screens":[)" + screens + "]}";
}

} // namespace

int main(int argc, char** argv)
{
    // The temporary file stays open and alive until main returns, and the flush puts the contents
    // on disk before Qt reads them. Any failure returns 2 before Qt starts.
    QTemporaryFile config;
    if (!config.open() || config.write(screenConfig()) < 0 || !config.flush())
        return 2;
    // The platform and its screens are chosen when QApplication is built, so the variable must be
    // set before it.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
