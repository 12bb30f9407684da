/*
 * Drives the fixture's main window with synthetic key and mouse events, then checks its draw
 * state, bottom bar, task menu, volume, prize chooser, credits, prompts and password questions.
 * Rolls are advanced by calling engine().tick(), and timed behaviour by moving the fake clock and
 * ticking the main timer by hand, so no test waits on real time. The last group builds the whole
 * ProgramShell on a fresh folder, checks what it writes and shows, and resets the global settings
 * at the end.
 */
#include "MainTestSupport.h"

#include "access/IdleLock.h"
#include "access/OperatHelp.h"
#include "draw/SceneForm.h"
#include "graphics/GDICtrlsLabels.h"
#include "mainwin/BottomBar.h"
#include "mainwin/MainTimer.h"
#include "mainwin/TaskMenu.h"
#include "marquee/MarqueeWinner.h"
#include "menus/Menubar.h"
#include "menus/pngMenu.h"
#include "scene/GLSceneObject.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

namespace {

class MainWindowTest : public MainWindowFixture {
protected:
    // Valid only after start(), once the window and its scene exist.
    TSceneForm& engine() { return window->scene().engine(); }

    // Two prizes of one winner a round over twenty participants, the scene opened with
    // Ctrl+O.
    void openSmallTask()
    {
        // One winner a round, with two and three winners in all, so the two prizes take five
        // rounds together.
        addPrize(QStringLiteral("一等奖"), 2, 1);
        addPrize(QStringLiteral("二等奖"), 3, 1);
        addUsers(20);
        start();
        type(Qt::Key_O, Qt::ControlModifier);
        ASSERT_TRUE(window->scene().sceneShown());
    }

    void moveMouseTo(int y)
    {
        // Only the height matters for the bar, so the x coordinate is fixed.
        const QPoint local(200, y);
        QMouseEvent move(QEvent::MouseMove, local, window->mapToGlobal(local), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &move);
    }

    QStringList visibleTopLevels() const
    {
        QStringList names;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                names << QString::fromLatin1(w->metaObject()->className()) + ":" + w->windowTitle();
        // Sorted, so comparisons do not depend on the order topLevelWidgets returns.
        names.sort();
        return names;
    }
};

TEST_F(MainWindowTest, WindowIsABorderlessMaroonScreenWithTheBarInFront)
{
    start();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("朔岚全能抽奖软件"));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(window->minimumSize(), QSize(450, 300));
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(128, 0, 0));
    // Full screen: the window covers exactly its screen's geometry.
    EXPECT_EQ(window->geometry(), window->screen()->geometry());
    const TBottomBar& bar = window->bottomBar();
    EXPECT_TRUE(bar.isVisible());
    // A 41-pixel strip across the bottom: on a 768-pixel-high window it spans y 727 to 767.
    EXPECT_EQ(bar.geometry(), QRect(0, window->height() - 41, window->width(), 41));
    // The bar is the front-most child apart from the (hidden) task menu.
    const QObjectList children = window->children();
    const int barIndex = int(children.indexOf(const_cast<TBottomBar*>(&bar)));
    const int panelIndex = int(children.indexOf(window->scene().panel()));
    // A later index among the children means the bar is stacked above the scene panel.
    EXPECT_GT(barIndex, panelIndex);
    EXPECT_FALSE(bar.btPrev->isVisible());   // no scene yet, no prize navigation
}

TEST_F(MainWindowTest, SpacePausesTheCreditsWhileTheyShowAndDrawsOtherwise)
{
    // Both actions share one key, so Space has to decide between them by whether the credits are
    // showing.
    ASSERT_EQ(settings.ShortCutList.MainButton, settings.ShortCutList.PauseWinners);
    openSmallTask();
    EXPECT_TRUE(window->bottomBar().btNext->isVisible());
    EXPECT_EQ(engine().state(), DrawState::Ready);
    type(Qt::Key_Space);
    EXPECT_EQ(engine().state(), DrawState::Rolling);

    type(Qt::Key_W, Qt::ControlModifier);   // the winner list
    ASSERT_TRUE(window->scene().winnerWindowVisible());
    TfrmMarqueeWinner& credits = window->winnerWindow();
    // At most 40 steps, until the credits have scrolled past position 20 and are visibly moving.
    for (int i = 0; i < 40 && credits.ScrollPos() <= 20; ++i)
        credits.ScrollStep();
    ASSERT_GT(credits.ScrollPos(), 20);
    ASSERT_TRUE(credits.IsScrolling());
    const DrawState before = engine().state();
    type(Qt::Key_Space);
    EXPECT_FALSE(credits.IsScrolling());
    // Pausing the credits leaves the draw where it was.
    EXPECT_EQ(engine().state(), before);
    type(Qt::Key_Space);
    EXPECT_TRUE(credits.IsScrolling());

    type(Qt::Key_Escape);   // closes the credits, not the scene
    EXPECT_FALSE(window->scene().winnerWindowVisible());
}

TEST_F(MainWindowTest, F1TogglesTheBarOnlyWithHideTaskBar2)
{
    settings.HideTaskBar = 2;
    start();
    const TBottomBar& bar = window->bottomBar();
    EXPECT_FALSE(bar.isVisible());
    type(Qt::Key_F1);
    EXPECT_TRUE(bar.isVisible());
    type(Qt::Key_F1);
    EXPECT_FALSE(bar.isVisible());

    // After the setting changes on the running window, F1 no longer shows the bar.
    settings.HideTaskBar = 0;
    type(Qt::Key_F1);
    EXPECT_FALSE(bar.isVisible());
}

TEST_F(MainWindowTest, BarShownOnDemandFollowsTheMouseUnlessTheMenuIsOpen)
{
    settings.HideTaskBar = 1;
    start();
    const TBottomBar& bar = window->bottomBar();
    const int h = window->height();
    EXPECT_FALSE(bar.isVisible());
    // The trigger line lies between h - 41 and h - 40: on a 768-pixel window, y 727 keeps the bar
    // hidden and y 728 shows it.
    moveMouseTo(h - 41);   // the row just above the bar's area
    EXPECT_FALSE(bar.isVisible());
    moveMouseTo(h - 40);
    EXPECT_TRUE(bar.isVisible());
    moveMouseTo(h - 1);
    EXPECT_TRUE(bar.isVisible());
    moveMouseTo(h / 2);
    EXPECT_FALSE(bar.isVisible());

    moveMouseTo(h - 5);
    // While the task menu is open, moving the mouse away does not hide the bar.
    window->setTaskMenuVisible(true);
    moveMouseTo(h / 2);
    EXPECT_TRUE(bar.isVisible());
    window->setTaskMenuVisible(false);
    moveMouseTo(h / 2);
    EXPECT_FALSE(bar.isVisible());

    // With the setting at 0, moving the mouse away no longer hides a shown bar.
    settings.HideTaskBar = 0;
    window->bottomBar().show();
    moveMouseTo(h / 2);
    EXPECT_TRUE(bar.isVisible());
}

TEST_F(MainWindowTest, ClicksOutsideTheTaskMenuCloseIt)
{
    start();
    window->setTaskMenuVisible(true);
    const TPNGMenu* menu = window->taskMenu().menu();
    ASSERT_TRUE(menu->isVisible());
    // The menu overlaps the bar by three pixels: with a window 768 high the bar starts at 727 and
    // the menu's last row is 729.
    EXPECT_EQ(menu->geometry().bottom() + 1, window->height() - 41 + 3);

    // Sends a press only; the menu closes on the press, with no release needed.
    auto click = [&](QWidget* target, QPoint local) {
        QMouseEvent press(QEvent::MouseButtonPress, local, target->mapToGlobal(local), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    };
    click(window->taskMenu().menu(), QPoint(5, 5));    // inside the menu
    EXPECT_TRUE(menu->isVisible());
    click(window.get(), QPoint(window->width() / 2, 50));
    EXPECT_FALSE(menu->isVisible());

    // The menu button toggles it.
    window->bottomBar().btTaskMenu->Click();
    EXPECT_TRUE(menu->isVisible());
    window->bottomBar().btTaskMenu->Click();
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(MainWindowTest, RollStopsByItselfAtTheAutoStopTime)
{
    settings.AutoStopEnabled = true;
    settings.AutoStopTime = QTime(0, 0, 5);
    openSmallTask();
    // The main timer fires once a second.
    EXPECT_EQ(window->mainTimer().interval(), 1000);
    type(Qt::Key_Space);
    ASSERT_EQ(engine().state(), DrawState::Rolling);
    engine().tick();
    // 4.9 seconds is under the five-second limit, so the roll goes on; 200 ms more makes 5.1
    // seconds and ends the round with the one winner it draws.
    clock.advanceMs(4900);
    window->mainTimer().tick();
    EXPECT_EQ(engine().state(), DrawState::Rolling);
    clock.advanceMs(200);
    window->mainTimer().tick();
    EXPECT_EQ(engine().state(), DrawState::RoundDone);
    EXPECT_EQ(winnerCount(engine().prizeIndex()), 1);
}

TEST_F(MainWindowTest, TheBarShowsEachRoundsFingerprintBesideTheTipUntilTheNextRoll)
{
    openSmallTask();
    TBottomBar& bar = window->bottomBar();
    EXPECT_FALSE(bar.lbFingerprint->isVisible());
    for (int round = 0; round < 2; ++round) {
        type(Qt::Key_Space);
        ASSERT_EQ(engine().state(), DrawState::Rolling);
        EXPECT_FALSE(bar.lbFingerprint->isVisible());
        engine().tick();
        type(Qt::Key_Space);
        ASSERT_NE(engine().state(), DrawState::Rolling);
        // The newest audit row; the bar shows the first eight characters of its hash, and the hint
        // shows the whole hash.
        Statement last = database.connection().prepare(
            QStringLiteral("SELECT Hash FROM AuditTrail ORDER BY Seq DESC LIMIT 1"));
        ASSERT_TRUE(last.step());
        const QString hash = last.columnText(0);
        EXPECT_TRUE(bar.lbFingerprint->isVisible());
        EXPECT_EQ(bar.roundFingerprint(), hash.left(8));
        EXPECT_EQ(bar.lbFingerprint->Caption(), QStringLiteral(" 本轮指纹\n ") + hash.left(8));
        EXPECT_EQ(bar.lbFingerprint->Hint(), QStringLiteral("审计记录 ") + hash);
        // A picture of the bar is saved for each round only when the environment variable names a
        // folder.
        const QByteArray shots = qgetenv("SORTIVO_SHOTS");
        if (!shots.isEmpty())
            bar.grab().save(QString::fromUtf8(shots) + QStringLiteral("/bar-fingerprint-%1.png").arg(round));
        // After the first round, Space moves on to the next prize, and the loop's next check shows
        // the old fingerprint hidden only once the new roll starts.
        if (round == 0)
            type(Qt::Key_Space);   // to the next prize: the fingerprint stays until its roll
    }
    // The tips hidden by the settings hide it too.
    settings.HideOperatTips = true;
    bar.applyPictures(settings);
    EXPECT_FALSE(bar.lbFingerprint->isVisible());
}

TEST_F(MainWindowTest, RollKeepsRollingWithoutAutoStop)
{
    openSmallTask();
    type(Qt::Key_Space);
    engine().tick();
    // Without auto-stop, even a minute of clock time leaves the roll running.
    clock.advanceSeconds(60);
    window->mainTimer().tick();
    EXPECT_EQ(engine().state(), DrawState::Rolling);
}

TEST_F(MainWindowTest, ShortcutApplicationWithAMissingTemplateShowsTheDefaultTitles)
{
    // A template of our own, with a banner and without the default titles.
    start();
    QWidget* panel = window->scene().panel();
    // Removes the default labels, so the saved template can be told apart from the default one.
    qDeleteAll(panel->findChildren<TALabel*>(QString(), Qt::FindDirectChildrenOnly));
    auto* banner = new TALabel(panel);
    banner->setObjectName(QStringLiteral("Banner"));
    banner->SetCaption(QStringLiteral("年会"));
    window->scene().saveTemplate(appFolders().templatesFolder() + QStringLiteral("T1"));
    // Destroys the window so the next start() builds a new one that reads the changed settings.
    window.reset();

    settings.SceneTemplate = QStringLiteral("T1");
    // Binds F5 to switching to a template that was never saved.
    settings.ShortCutApplic = {QStringLiteral("更换模板:没有这个模板=F5")};
    start();
    panel = window->scene().panel();
    EXPECT_NE(panel->findChild<TALabel*>(QStringLiteral("Banner")), nullptr);
    EXPECT_EQ(panel->findChild<TALabel*>(QStringLiteral("MainTitle")), nullptr);

    type(Qt::Key_F5);
    EXPECT_EQ(window->scene().templateName(), QStringLiteral("没有这个模板"));
    // The switch changes only the scene; the saved setting keeps the template it had.
    EXPECT_EQ(settings.SceneTemplate, QStringLiteral("T1"));   // the setting stays
    EXPECT_EQ(panel->findChild<TALabel*>(QStringLiteral("Banner")), nullptr);
    const auto* title = panel->findChild<TALabel*>(QStringLiteral("MainTitle"));
    ASSERT_NE(title, nullptr);
    // The title keeps its placeholder as the stored caption.
    EXPECT_EQ(title->StoredCaption(), QStringLiteral("{主标题}"));
    EXPECT_NE(panel->findChild<TALabel*>(QStringLiteral("SubTitle")), nullptr);
    // The bar stays in front of the rebuilt scene.
    EXPECT_GT(window->children().indexOf(&window->bottomBar()), window->children().indexOf(panel));
}

TEST_F(MainWindowTest, IdleScreenLocksAfterTheWaitTimeButNeverWithZero)
{
    settings.AutoLockEnabled = true;
    // A zero wait time turns locking off: five hours of clock time lock nothing.
    settings.LockWaitTime = QTime(0, 0, 0);
    start();
    for (int i = 0; i < 5; ++i) {
        clock.advanceSeconds(3600);
        window->mainTimer().tick();
    }
    EXPECT_EQ(access.locks, 0);

    settings.LockWaitTime = QTime(0, 10, 0);
    // Restarts the idle count after the wait time changes.
    window->idleLock().restart();
    clock.advanceSeconds(300);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    // At 300 s the key press resets the idle count; the tick at 600 s sees only 300 s of idleness,
    // and the one at 1200 s sees 900 s, past the 10-minute limit.
    QApplication::sendEvent(window.get(), &press);   // activity through the input hook
    clock.advanceSeconds(300);
    window->mainTimer().tick();
    EXPECT_EQ(access.locks, 0);                       // the activity postponed it
    clock.advanceSeconds(600);
    window->mainTimer().tick();
    EXPECT_EQ(access.locks, 1);
}

TEST_F(MainWindowTest, CommandsWithoutTheirWindowsAreGreyAndDoNothing)
{
    openSmallTask();
    type(Qt::Key_Space);
    engine().tick();
    type(Qt::Key_Space);
    ASSERT_EQ(engine().state(), DrawState::RoundDone);
    const int winners = winnerCount(engine().prizeIndex());
    const QStringList windowsBefore = visibleTopLevels();

    // Keys of commands whose windows do not exist. None of them, nor the five bar buttons below,
    // may prompt, ask for a password, change the draw or winners, or open a window.
    const std::pair<int, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_N, Qt::ControlModifier},      {Qt::Key_A, Qt::ControlModifier},
        {Qt::Key_T, Qt::ControlModifier},      {Qt::Key_U, Qt::ControlModifier},
        {Qt::Key_V, Qt::ControlModifier},      {Qt::Key_P, Qt::ControlModifier},
        {Qt::Key_X, Qt::ControlModifier},      {Qt::Key_C, Qt::ControlModifier},
        {Qt::Key_Z, Qt::ControlModifier},      {Qt::Key_PageUp, Qt::ControlModifier},
        {Qt::Key_Insert, Qt::ControlModifier},
    };
    for (const auto& [key, modifiers] : keys)
        type(key, modifiers);
    for (TAButton* b : {window->bottomBar().btUndo, window->bottomBar().btPrint,
                        window->bottomBar().btAddItem, window->bottomBar().btInvalid,
                        window->bottomBar().btPlayer})
        b->Click();
    EXPECT_TRUE(prompts.calls.isEmpty()) << prompts.calls.join('|').toStdString();
    EXPECT_EQ(access.passwordQuestions, 0);
    EXPECT_EQ(engine().state(), DrawState::RoundDone);
    EXPECT_EQ(winnerCount(engine().prizeIndex()), winners);
    EXPECT_EQ(visibleTopLevels(), windowsBefore);

    for (TAButton* b : {window->bottomBar().btUndo, window->bottomBar().btPrint,
                        window->bottomBar().btAddItem, window->bottomBar().btInvalid,
                        window->bottomBar().btPlayer})
        EXPECT_FALSE(b->isEnabled()) << b->toolTip().toStdString();
    for (MainCommand c : {MainCommand::NewTask, MainCommand::AddedLottery, MainCommand::Setup,
                          MainCommand::UserListEdit, MainCommand::WinningListEdit})
        EXPECT_FALSE(window->taskMenu().item(c)->isEnabled());
    for (MainCommand c : {MainCommand::OpenTask, MainCommand::ShowWinners, MainCommand::Help,
                          MainCommand::LockScreen, MainCommand::Exit})
        EXPECT_TRUE(window->taskMenu().item(c)->isEnabled());
    int disabledBarItems = 0;
    for (QAction* a : window->barMenu().actions())
        if (!a->isSeparator() && !a->isEnabled())
            ++disabledBarItems;
    // Exactly four of the bar menu's non-separator items are greyed.
    EXPECT_EQ(disabledBarItems, 4);
}

TEST_F(MainWindowTest, VolumeBarMuteAndKeysMoveThePlayersVolume)
{
    settings.SoundVolume = 0.05f;
    start();
    // 0.05 is raised to 0.1 at start, and the bar shows volume in tenths, so its position is 1.
    EXPECT_FLOAT_EQ(player->Volume(), 0.1f);   // raised at start
    TATrackBar* volume = window->bottomBar().tbVolume;
    EXPECT_EQ(volume->Position(), 1);
    volume->SetPosition(7);
    EXPECT_FLOAT_EQ(player->Volume(), 0.7f);
    type(Qt::Key_Up, Qt::ControlModifier);
    // A tolerance is used because 0.7 plus 0.1 is not exact in float.
    EXPECT_NEAR(player->Volume(), 0.8f, 1e-6);
    EXPECT_EQ(volume->Position(), 8);
    type(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(player->IsMuted());
    EXPECT_TRUE(window->bottomBar().muted());
    EXPECT_TRUE(window->bottomBar().imgMute->PictureName().endsWith(QStringLiteral("muted.png")));
    // Muting sets the bar to 0, and unmuting restores the 0.8 volume it had.
    EXPECT_EQ(volume->Position(), 0);
    window->bottomBar().imgMute->clicked();
    EXPECT_NEAR(player->Volume(), 0.8f, 1e-6);
    EXPECT_TRUE(window->bottomBar().imgMute->PictureName().endsWith(QStringLiteral("Sound.png")));
    // Twelve steps down from 0.8 would go below zero; the volume stops at 0.
    for (int i = 0; i < 12; ++i)
        type(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(player->Volume(), 0.f);
}

TEST_F(MainWindowTest, PrizeChooserSelectsAPrize)
{
    openSmallTask();
    const int first = engine().prizeIndex();
    // With two prizes, the one not selected is 1 - first.
    const int other = 1 - first;
    type(Qt::Key_G, Qt::ControlModifier);
    QMenu& chooser = window->prizeChooser();
    ASSERT_EQ(chooser.actions().size(), 2);
    // Each entry shows the prize's name, its total and how many are left.
    EXPECT_EQ(chooser.actions()[0]->text(), QStringLiteral("一等奖 2名 (剩余2名)"));
    EXPECT_EQ(chooser.actions()[1]->text(), QStringLiteral("二等奖 3名 (剩余3名)"));
    EXPECT_TRUE(chooser.actions()[first]->isChecked());
    EXPECT_FALSE(chooser.actions()[other]->isChecked());
    chooser.actions()[other]->trigger();
    chooser.hide();
    EXPECT_EQ(engine().prizeIndex(), other);
    const int previous = engine().previousPrizeIndex();
    // Ctrl+Left returns to the prize that was selected before the chooser changed it.
    type(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(engine().prizeIndex(), previous);
}

TEST_F(MainWindowTest, ReleaseActsOnlyWhenItsPressCameToTheDrawWindows)
{
    openSmallTask();
    QDialog prompt;   // stands for a message box or a password prompt
    prompt.show();
    struct Case {
        const char* where;
        QWidget* pressedOn;
        bool closesTheScene;
    };
    const Case cases[] = {
        {"prize chooser", &window->prizeChooser(), false},
        {"prompt", &prompt, false},
        {"credits window", &window->winnerWindow(), true},
        {"main window", window.get(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Reopens the scene when the case before closed it.
        if (!window->scene().sceneShown())
            type(Qt::Key_O, Qt::ControlModifier);
        ASSERT_TRUE(window->scene().sceneShown());
        // The Escape that dismisses a popup is pressed there; its release reaches the
        // main window.
        keyEvent(c.pressedOn, QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        keyEvent(window.get(), QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        EXPECT_EQ(window->scene().sceneShown(), !c.closesTheScene);
    }
    // A release without any press (the key went down before the window took keys).
    type(Qt::Key_O, Qt::ControlModifier);
    // A release with no matching press is ignored, so the scene stays open.
    keyEvent(window.get(), QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_TRUE(window->scene().sceneShown());
}

TEST_F(MainWindowTest, ShortcutTakesItsShiftStateFromTheKeysOwnPress)
{
    addPrize(QStringLiteral("一等奖"), 2, 1);
    addUsers(20);
    start();
    // Ctrl let go just before the letter, as a quick typist or xdotool does.
    keyEvent(window.get(), QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    // Ctrl is down when O is pressed, so the shortcut fires even though Ctrl is released before O.
    keyEvent(window.get(), QEvent::KeyPress, Qt::Key_O, Qt::ControlModifier);
    keyEvent(window.get(), QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    keyEvent(window.get(), QEvent::KeyRelease, Qt::Key_O, Qt::NoModifier);
    EXPECT_TRUE(window->scene().sceneShown());

    // Ctrl pressed after the letter went down does not make it a shortcut.
    keyEvent(window.get(), QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape was pressed without Ctrl, so it acts as plain Escape and closes the scene, even
    // though Ctrl is down at its release.
    keyEvent(window.get(), QEvent::KeyRelease, Qt::Key_Escape, Qt::ControlModifier);
    EXPECT_FALSE(window->scene().sceneShown());
}

TEST_F(MainWindowTest, ExitAsksForThePasswordAndCloseSoftAsksFirst)
{
    settings.ExitAuthenticate = true;
    start();
    // No yes/no answer is scripted, so the question is answered No and no password is asked.
    type(Qt::Key_Q, Qt::ControlModifier);   // answered No
    EXPECT_EQ(prompts.calls, QStringList{QStringLiteral("AskYesNo:确定退出抽奖系统？")});
    EXPECT_EQ(access.passwordQuestions, 0);
    EXPECT_TRUE(window->isVisible());

    prompts.yesNoAnswers = {true};
    type(Qt::Key_Q, Qt::ControlModifier);   // Yes, then a wrong password
    EXPECT_EQ(access.passwordQuestions, 1);
    EXPECT_TRUE(window->isVisible());

    access.passwordAnswers = {true};
    // The command run directly asks for a password again, and this time it is accepted.
    window->runCommand(MainCommand::Exit);
    EXPECT_EQ(access.passwordQuestions, 2);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, ExitLeavesNoWindowOfTheProgramOpen)
{
    start();
    TfrmOperatHelp help;   // the tip wizard's picture help, left open
    help.show();
    // Exit also closes other windows of the program that are still open.
    window->runCommand(MainCommand::Exit);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(help.isVisible());
    EXPECT_TRUE(visibleTopLevels().isEmpty()) << visibleTopLevels().join('|').toStdString();
}

TEST_F(MainWindowTest, HelpWithoutItsFileSaysSo)
{
    start();
    // The temporary folder holds no help file.
    window->runCommand(MainCommand::Help);
    EXPECT_EQ(prompts.calls, QStringList{QStringLiteral("InfoBox:找不到帮助文件！")});
}

TEST_F(MainWindowTest, SampleTaskIsDrawnToTheCreditsWithSpace)
{
    // Accepting the wizard creates a sample task, since the folder has no prizes.
    prompts.wizardAnswers = {true};
    start();
    type(Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(prompts.calls, QStringList{QStringLiteral("TipWizard")});
    ASSERT_FALSE(prizes.isEmpty());
    ASSERT_TRUE(window->scene().sceneShown());

    bool creditsAtTheEnd = false;
    // At most 400 steps. Credits shown before every prize is finished are closed with Escape, a
    // closed scene is reopened, and otherwise a running roll is ticked and Space is pressed.
    for (int step = 0; step < 400 && !creditsAtTheEnd; ++step) {
        if (window->scene().winnerWindowVisible()) {
            creditsAtTheEnd = engine().allFinished();
            if (!creditsAtTheEnd)
                type(Qt::Key_Escape);
        } else if (!window->scene().sceneShown()) {
            type(Qt::Key_O, Qt::ControlModifier);
        } else {
            if (engine().state() == DrawState::Rolling)
                engine().tick();
            type(Qt::Key_Space);
        }
    }
    ASSERT_TRUE(creditsAtTheEnd);
    EXPECT_TRUE(window->winnerWindow().isVisible());
    const QByteArray history = [] {
        QFile file(appFolders().historyFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    EXPECT_FALSE(history.isEmpty());
    // When the draw ends, every prize has drawn its whole total.
    for (int i = 0; i < prizes.size(); ++i) {
        EXPECT_EQ(winnerCount(i), prizes[i].Total) << prizes[i].Name.toStdString();
        EXPECT_EQ(prizes[i].Accumul, prizes[i].Total);
    }
}

} // namespace

// ---- The program's start-up and shut-down ---------------------------------------------

#include "access/Balloon.h"
#include "access/PasswordHash.h"
#include "mainwin/Startup.h"

#include <QFileInfo>

namespace {

TEST(ProgramShell, StartsOnAFreshFolderAndShutsDownWritingEverything)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    appFolders() = AppFolders(dir.path());
    ASSERT_TRUE(appFolders().createFolders());
    {
        // The inner scope makes the shell's destructor run before the files are checked.
        ProgramShell shell(std::make_unique<OfflineAudioOutput>());
        TfrmMain& window = shell.mainWindow();
        EXPECT_EQ(window.windowTitle(), QStringLiteral("朔岚全能抽奖软件"));
        EXPECT_TRUE(QFileInfo::exists(appFolders().databaseFile()));
        // A password from an older settings file, still plain.
        settings().UserPassword = QStringLiteral("plain-old");
        QPointer<QWidget> main(&window);
        shell.shutDown();
        // The QPointer turns null once the window is deleted, which shows that shutDown deleted
        // it.
        EXPECT_TRUE(main.isNull());   // the windows went first
        EXPECT_TRUE(PasswordHash::isHashed(settings().UserPassword));
        // Shut-down turns the plain password into a hash that still matches it.
        EXPECT_TRUE(PasswordHash::matches(QStringLiteral("plain-old"), settings().UserPassword));
    }
    EXPECT_TRUE(QFileInfo::exists(appFolders().sortivoIniFile()));
    EXPECT_TRUE(QFileInfo::exists(appFolders().configFile()));
    EXPECT_TRUE(QFileInfo::exists(appFolders().prizesFile()));
    // Puts the global settings back to defaults for the tests that follow.
    settings() = TSettings();
}

// An output whose device cannot be opened.
class NoDeviceOutput final : public AudioOutput {
public:
    // Opening always fails with NoDriver, whatever the arguments.
    DeviceError open(int, AudioRenderer*) override { return DeviceError::NoDriver; }
    void close() override {}
    bool isOpen() const override { return false; }
};

TEST(ProgramShell, SoundDeviceFailureIsShownOnceTheWindowIsUp)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    appFolders() = AppFolders(dir.path());
    ASSERT_TRUE(appFolders().createFolders());
    auto balloonTexts = [] {
        QStringList texts;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* balloon = qobject_cast<Balloon*>(w); balloon && balloon->isVisible())
                texts << balloon->title() + QLatin1Char(':') + balloon->text();
        return texts;
    };
    {
        ProgramShell shell(std::make_unique<NoDeviceOutput>());
        // The failure is held back until the window is up.
        EXPECT_TRUE(balloonTexts().isEmpty());
        // With no login password set, showAndLogin returns at once.
        ASSERT_TRUE(shell.showAndLogin());   // no login password: nothing waits
        EXPECT_EQ(balloonTexts(), QStringList{QStringLiteral("提示:") + DeviceErrorMessage(DeviceError::NoDriver)});
        shell.shutDown();
    }
    settings() = TSettings();
}

TEST(ProgramShell, SavesWhatTheShutDownSavesWhileRunningOn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    appFolders() = AppFolders(dir.path());
    ASSERT_TRUE(appFolders().createFolders());
    {
        ProgramShell shell(std::make_unique<OfflineAudioOutput>());
        // Nothing has written the config file yet, so the files found below come from saveStores.
        ASSERT_FALSE(QFileInfo::exists(appFolders().configFile()));
        EXPECT_TRUE(shell.saveStores());   // after a fault, with the program running on
        for (const QString& file : {appFolders().configFile(), appFolders().sortivoIniFile(), appFolders().prizesFile()})
            EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
        shell.shutDown();
        // After shutDown, saveStores writes nothing and returns false.
        EXPECT_FALSE(shell.saveStores()) << "nothing is written after the shut-down";
    }
    settings() = TSettings();
}

} // namespace
