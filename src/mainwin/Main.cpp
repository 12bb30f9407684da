/*
 * Runs the frameless main window of the draw. It hosts the scene, the bottom bar, the task menu
 * and two popup menus, and sends every command through runCommand. Commands that open another
 * subsystem's window stay unavailable, with their controls greyed, until a function for them is
 * registered through setCommandWindow. Keys are taken by an application-wide event filter: presses
 * are recorded per physical key and releases become commands. The sound controls mirror the
 * player's volume and mute state, and the scene can move to an extended monitor while a
 * placeholder fills this window. The construction order matters: the winner window exists before
 * the scene that refers to it, and the scene is destroyed first.
 */
#include "mainwin/Main.h"

#include "access/ActivityFilter.h"
#include "access/ExpandMonitor.h"
#include "access/TaskBarAttrib.h"
#include "core/Settings.h"
#include "draw/SceneForm.h"
#include "graphics/GDICtrlsLabels.h"
#include "graphics/GDICtrlsPictures.h"
#include "mainwin/AccessGate.h"
#include "mainwin/BottomBar.h"
#include "mainwin/MainTimer.h"
#include "mainwin/PrizeChooser.h"
#include "mainwin/TaskMenu.h"
#include "mainwin/VirtualKeys.h"
#include "marquee/MarqueeWinner.h"
#include "media/BassPlayer.h"
#include "menus/pngMenu.h"
#include "platform/Prompts.h"
#include "platform/RandomSource.h"
#include "scene/GLSceneObject.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

// Used both for this window's background and for the extended monitor window.
const QColor kMaroon(128, 0, 0);

// The spectrum display's questions to the player.
class PlayerPlaybackState final : public PlaybackState {
public:
    // Adapts the player to the spectrum display's questions by reading its status and mute flag.
    explicit PlayerPlaybackState(TBassPlay& player) : m_player(player) {}
    bool IsPlaying() const override { return m_player.Status() == PlayStatus::Playing; }
    bool IsPaused() const override { return m_player.Status() == PlayStatus::Paused; }
    bool IsMuted() const override { return m_player.IsMuted(); }

private:
    TBassPlay& m_player;
};

void greyOut(QWidget* control, bool enabled)
{
    // A disabled control is also faded to 35% opacity. Enabling it removes the effect, and Qt
    // deletes the widget's previous effect whenever a new one is set.
    control->setEnabled(enabled);
    if (enabled) {
        control->setGraphicsEffect(nullptr);
    } else {
        auto* faded = new QGraphicsOpacityEffect(control);
        faded->setOpacity(0.35);
        control->setGraphicsEffect(faded);
    }
}

} // namespace

struct TfrmMain::PlayerState {
    // Made only when a player exists; its address is what the spectrum display receives.
    explicit PlayerState(TBassPlay& player) : state(player) {}
    PlayerPlaybackState state;
};

namespace {

// Commands that open a window of another subsystem.
bool opensWindow(MainCommand command)
{
    // Exactly these eleven commands need a registered open function before they can run.
    switch (command) {
    case MainCommand::NewTask:
    case MainCommand::AddedLottery:
    case MainCommand::AddTempPrize:
    case MainCommand::UndoWinners:
    case MainCommand::InvalidWinners:
    case MainCommand::PrintWinners:
    case MainCommand::Setup:
    case MainCommand::UserListEdit:
    case MainCommand::WinningListEdit:
    case MainCommand::ShowPlayer:
    case MainCommand::MusicOpen:
        return true;
    default:
        return false;
    }
}

} // namespace

bool TfrmMain::isCommandAvailable(MainCommand command) const
{
    // Commands outside the list are always available. The listed ones are available only once
    // registered. For example, Help is always available, while Setup is unavailable until its
    // function is registered.
    return !opensWindow(command) || m_commandWindows.count(command) > 0;
}

void TfrmMain::setCommandWindow(MainCommand command, std::function<void()> open)
{
    // Commands outside the list are ignored. An empty function unregisters the command, and the
    // controls are refreshed either way.
    if (!opensWindow(command))
        return;
    if (open)
        m_commandWindows[command] = std::move(open);
    else
        m_commandWindows.erase(command);
    refreshCommandAvailability();
}

void TfrmMain::refreshCommandAvailability()
{
    // Only these five task menu entries depend on registration.
    for (MainCommand c : {MainCommand::NewTask, MainCommand::AddedLottery, MainCommand::Setup,
                          MainCommand::UserListEdit, MainCommand::WinningListEdit})
        m_taskMenu->setCommandEnabled(c, isCommandAvailable(c));
    const std::pair<TAButton*, MainCommand> buttons[] = {
        {m_bar->btUndo, MainCommand::UndoWinners},
        {m_bar->btPrint, MainCommand::PrintWinners},
        {m_bar->btAddItem, MainCommand::AddTempPrize},
        {m_bar->btInvalid, MainCommand::InvalidWinners},
        {m_bar->btPlayer, MainCommand::ShowPlayer}};
    for (const auto& [button, command] : buttons)
        greyOut(button, isCommandAvailable(command));
    // Bar menu actions carry their command as data; separators have none and are skipped.
    for (QAction* action : m_barMenu->actions())
        if (action->data().isValid())
            action->setEnabled(isCommandAvailable(MainCommand(action->data().toInt())));
}

TfrmMain::TfrmMain(const MainWindowContext& context, QWidget* parent)
    : QWidget(parent), m_ctx(context), m_idleLock(context.draw.clock)
{
    TSettings& settings = m_ctx.draw.settings;
    // The random source is reseeded once for every main window.
    m_ctx.draw.random.reseed();
    if (m_ctx.player)
        m_playerState = std::make_unique<PlayerState>(*m_ctx.player);

    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(kCaption);
    setWindowFlag(Qt::FramelessWindowHint);
    setMinimumSize(450, 300);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kMaroon);
    setPalette(colours);
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(9);
    setFont(font);
    setFocusPolicy(Qt::StrongFocus);

    // The stand-in shown while the scene is on the extended monitor.
    m_placeholder = new QWidget(this);
    m_placeholder->setObjectName(QStringLiteral("ExpandPanel"));
    m_placeholder->hide();
    m_placeholderImage = new TAImage(m_placeholder);
    m_placeholderImage->SetStretch(true);
    m_placeholderLabel = new TALabel(m_placeholder);
    m_placeholderLabel->SetCaption(QStringLiteral("[抽奖界面显示在扩展显示器中]"));
    m_placeholderLabel->Font()->SetColor(0xFFFFFF);
    m_placeholderLabel->Font()->SetSize(40);
    m_placeholderLabel->SetAlignment(Vcl::taCenter);
    m_placeholderLabel->SetAutoSize(true);

    // The bar and the menus must exist before refreshCommandAvailability reads their controls.
    m_bar = new TBottomBar(this);
    m_taskMenu = new TaskMenu(this);
    m_prizeChooser = new QMenu(this);
    m_prizeChooser->setObjectName(QStringLiteral("PopupMenu1"));
    m_barMenu = new QMenu(this);
    m_barMenu->setObjectName(QStringLiteral("PopupMenu2"));
    buildBarMenu();

    // Nothing is registered yet, so all eleven window-opening commands start greyed out.
    refreshCommandAvailability();

    MarqueeContext marquee{settings, m_ctx.draw.prizes, m_ctx.draw.db, m_ctx.draw.folders,
                           m_ctx.player, &m_ctx.draw.prompts};
    // The winner window is built before the scene because the scene takes its pointer.
    m_winnerWindow = std::make_unique<TfrmMarqueeWinner>(marquee);
    m_winnerWindow->hide();
    m_expandMonitor = std::make_unique<TfrmExpandMonitor>();
    m_taskBarAttrib = std::make_unique<TfrmTaskBarAttrib>(this);

    applyBarPictures();
    m_scene = std::make_unique<TSceneObject>(this, m_ctx.draw, m_ctx.player, m_winnerWindow.get());
    m_scene->setTemplateName(settings.SceneTemplate);
    m_scene->setBackgroundName(settings.BackgroundPicture);
    m_scene->engine().setMainKeyText(VirtualKeys::shortcutToText(settings.ShortCutList.MainButton));
    connectBar();
    connectScene();
    setPrizeNavigationVisible(false);
    m_scene->applyAppearance(false);

    if (m_ctx.player) {
        // The volume never starts below 0.1: a saved volume of 0 starts at 0.1.
        m_ctx.player->SetVolume(std::max(settings.SoundVolume, 0.1f));
        connect(m_ctx.player, &TBassPlay::OnVolumeChange, this, &TfrmMain::showVolume);
        connect(m_ctx.player, &TBassPlay::OnMessage, this, &TfrmMain::showSoundMessage);
        showVolume();
    }
    applyBarPictures();
    // A bar shown on demand starts hidden.
    if (settings.HideTaskBar != 0)
        m_bar->hide();

    // The timer's actions call back into this window. The timer is stopped first in the
    // destructor.
    MainTimer::Actions actions;
    actions.repaintSpectrum = [this] { m_bar->fftGraphic->update(); };
    actions.screenLocked = [this] { return m_ctx.access.isLocked(); };
    actions.lockScreen = [this] { lockScreen(); };
    actions.autoStopDue = [this] { return m_scene->engine().autoStopDue(); };
    actions.pressDrawKey = [this] { pressDrawKey(); };
    m_timer = std::make_unique<MainTimer>(settings, m_idleLock, std::move(actions));
    m_timer->start();

    // The application-wide input hook: activity for the lock, clicks and moves for the
    // menu and the bar shown on demand.
    m_activityFilter = std::make_unique<ActivityFilter>(m_idleLock);
    // Both filters see every event in the application; this window's filter is removed again in
    // the destructor.
    qApp->installEventFilter(m_activityFilter.get());
    qApp->installEventFilter(this);
}

TfrmMain::~TfrmMain()
{
    // The filter goes first so that no event reaches a window that is being torn down.
    qApp->removeEventFilter(this);
    m_timer->stop();
    // The scene goes first: it refers to the winner window.
    m_scene.reset();
    m_winnerWindow.reset();
    m_expandMonitor.reset();
}

void TfrmMain::buildBarMenu()
{
    auto add = [this](const QString& caption, MainCommand command) {
        // The command is stored in the action's data so that refreshCommandAvailability can find
        // it later.
        QAction* action = m_barMenu->addAction(caption, this, [this, command] { runCommand(command); });
        action->setEnabled(isCommandAvailable(command));
        action->setData(int(command));
        return action;
    };
    add(QStringLiteral("打印中奖名单"), MainCommand::PrintWinners);
    add(QStringLiteral("撤消抽奖结果"), MainCommand::UndoWinners);
    add(QStringLiteral("作废中奖名额"), MainCommand::InvalidWinners);
    add(QStringLiteral("增加临时奖项"), MainCommand::AddTempPrize);
    m_barMenu->addSeparator();
    QAction* next = add(QStringLiteral("下一奖项"), MainCommand::NextPrize);
    QAction* prev = add(QStringLiteral("上一奖项"), MainCommand::PrevPrize);
    QAction* separator = m_barMenu->addSeparator();
    add(QStringLiteral("任务栏属性..."), MainCommand::TaskBarAttrib);
    connect(m_barMenu, &QMenu::aboutToShow, this, [this, next, prev, separator] {
        // isVisibleTo asks about visibility within the bar itself, so the answer holds even while
        // the bar is hidden. The separator follows the choose button.
        next->setVisible(m_bar->btNext->isVisibleTo(m_bar));
        prev->setVisible(m_bar->btPrev->isVisibleTo(m_bar));
        separator->setVisible(m_bar->btChoice->isVisibleTo(m_bar));
    });
    connect(m_bar, &TBottomBar::contextMenuRequested, m_barMenu,
            [this](const QPoint& at) { m_barMenu->popup(at); });
}

void TfrmMain::connectBar()
{
    // Each button runs its command through runCommand, so a click is subject to the same
    // availability check as a key or a menu entry.
    const std::pair<TAButton*, MainCommand> buttons[] = {
        {m_bar->btUndo, MainCommand::UndoWinners},   {m_bar->btPrint, MainCommand::PrintWinners},
        {m_bar->btAddItem, MainCommand::AddTempPrize}, {m_bar->btInvalid, MainCommand::InvalidWinners},
        {m_bar->btPrev, MainCommand::PrevPrize},     {m_bar->btChoice, MainCommand::ChoicePrize},
        {m_bar->btNext, MainCommand::NextPrize},     {m_bar->btMainButton, MainCommand::MainButton},
        {m_bar->btPlayer, MainCommand::ShowPlayer},  {m_bar->btWindowMode, MainCommand::WindowMode},
    };
    for (const auto& [button, command] : buttons)
        connect(button, &TAButton::clicked, this, [this, command] { runCommand(command); });
    connect(m_bar->btTaskMenu, &TAButton::clicked, this,
            [this] { setTaskMenuVisible(!taskMenuVisible()); });
    connect(m_bar->imgMute, &TClickImage::clicked, this, &TfrmMain::toggleMute);
    connect(m_bar->tbVolume, &TATrackBar::changed, this, &TfrmMain::volumeMoved);
    connect(m_taskMenu, &TaskMenu::triggered, this, &TfrmMain::runCommand);
    connect(m_prizeChooser, &QMenu::triggered, this,
            [this](QAction* action) { choosePrize(action->data().toInt()); });
    // Skin and hue changes are applied to the bar at once, while the dialog is still open.
    connect(m_taskBarAttrib.get(), &TfrmTaskBarAttrib::themeSkinChanged, this, &TfrmMain::applyBarPictures);
    connect(m_taskBarAttrib.get(), &TfrmTaskBarAttrib::themeSkinHueChanged, this, &TfrmMain::applyBarPictures);
    // On close the scene appearance is reapplied only when the skin changed. The bar is shown, the
    // timer started and the window laid out in every case.
    connect(m_taskBarAttrib.get(), &TfrmTaskBarAttrib::closed, this, [this](bool skinChanged) {
        if (skinChanged)
            m_scene->applyAppearance(true);
        applyBarPictures();
        m_bar->show();
        m_timer->start();
        arrangeWindow();
    });
}

void TfrmMain::connectScene()
{
    connect(m_scene.get(), &TSceneObject::operationTipChanged, this,
            [this](const QString& text) {
                // The caption is replaced first, then the fingerprint of the engine's last audit
                // record is shown beside it.
                m_bar->lbOperatTips->SetCaption(text);
                // The tip changes with every step of the draw: the fingerprint with it.
                m_bar->showRoundFingerprint(m_scene->engine().lastAuditHash());
            });
    connect(m_scene.get(), &TSceneObject::drawButtonCaptionChanged, this,
            [this](const QString& text) { m_bar->btMainButton->SetCaptionText(text); });
    connect(m_scene.get(), &TSceneObject::prizeNavigationVisibleChanged, this,
            &TfrmMain::setPrizeNavigationVisible);
    // The winner and monitor windows' keys are taken in the input hook, with their presses.
    connect(m_expandMonitor.get(), &TfrmExpandMonitor::closed, this, [this] { setExtendedMonitor(false); });
}

void TfrmMain::showFullScreenNow()
{
    // Uses the window's own screen, or the primary screen when it has none, and covers the whole
    // of its geometry.
    if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
    show();
    raise();
    activateWindow();
}

// ---- Bar, menu, layout -----------------------------------------------------------------

void TfrmMain::applyBarPictures()
{
    const TSettings& settings = m_ctx.draw.settings;
    m_bar->applyPictures(settings);
    m_taskMenu->applySkin(settings);
    // The spectrum is attached only when the setting is on and a player exists; otherwise it is
    // given nulls. m_playerState exists whenever the player does.
    const bool spectrum = settings.ShowFFTGraphic && m_ctx.player;
    m_bar->fftGraphic->SetPlayer(spectrum ? m_ctx.player : nullptr,
                                 spectrum ? &m_playerState->state : nullptr);
    if (m_ctx.player)
        m_bar->setMuted(m_ctx.player->IsMuted());
}

void TfrmMain::setPrizeNavigationVisible(bool visible)
{
    m_bar->setPrizeNavigationVisible(visible, m_ctx.draw.settings);
}

void TfrmMain::setTaskMenuVisible(bool visible)
{
    TPNGMenu* menu = m_taskMenu->menu();
    if (visible) {
        QWidget* owner = menu->parentWidget();
        // The menu is placed at the task button's x, against its owner's height and the bar's
        // height, and shown on top.
        m_taskMenu->place(m_bar->btTaskMenu->x(), owner->height(), m_bar->height());
        menu->show();
        menu->raise();
    } else {
        menu->hide();
    }
}

bool TfrmMain::taskMenuVisible() const
{
    return m_taskMenu->menu()->isVisible();
}

void TfrmMain::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrangeWindow();
}

void TfrmMain::arrangeWindow()
{
    // The placeholder fills the window, its label is centred, and the bar sits along the bottom at
    // its own height. For example, in a 1920×1080 window a 41-high bar sits at y = 1039.
    m_placeholder->setGeometry(rect());
    m_placeholderImage->setGeometry(m_placeholder->rect());
    m_placeholderLabel->move((width() - m_placeholderLabel->width()) / 2,
                             (height() - m_placeholderLabel->height()) / 2);
    m_bar->setGeometry(0, height() - m_bar->height(), width(), m_bar->height());
    TPNGMenu* menu = m_taskMenu->menu();
    m_taskMenu->place(m_bar->btTaskMenu->x(), menu->parentWidget()->height(), m_bar->height());
    // While the scene is hosted on the extended monitor, it is not laid out against this window.
    if (m_scene && m_scene->host() == this)
        m_scene->arrange();
    raiseOverlays();
}

void TfrmMain::raiseOverlays()
{
    // The menu is raised after the bar, so it ends up above it.
    m_bar->raise();
    m_taskMenu->menu()->raise();
}

// ---- Keys and commands -------------------------------------------------------------------

namespace {

// The physical key of a press or release: the scan code where the platform gives one
// (a shifted digit presses '!' and may release '1'), the key code otherwise.
quint32 physicalKey(const QKeyEvent& event)
{
    // A scan code is tagged with the top bit, which keeps it apart from Qt key codes. For example,
    // scan code 2 becomes 0x80000002. When there is no scan code, the key code is used as is.
    return event.nativeScanCode() != 0 ? (0x80000000u | event.nativeScanCode()) : quint32(event.key());
}

} // namespace

bool TfrmMain::takesKeysFrom(const QWidget* window) const
{
    return window == this || window == m_winnerWindow.get() || window == m_expandMonitor.get();
}

void TfrmMain::notePress(QObject* watched, const QKeyEvent& press)
{
    // Auto-repeated presses are skipped, so a held key is recorded once.
    if (press.isAutoRepeat() || !watched->isWidgetType())
        return;
    // A press travels up to the window through its parents; each sees the same window.
    const QWidget* window = static_cast<QWidget*>(watched)->window();
    // A later press of the same physical key replaces the entry; ours records whether the press
    // happened in a window that takes keys.
    m_pressedKeys.insert(physicalKey(press), PressedKey{press.key(), press.modifiers(), takesKeysFrom(window)});
}

void TfrmMain::actOnRelease(QObject* watched, const QKeyEvent& release)
{
    // A held key repeats its release; only the real one is a command.
    if (release.isAutoRepeat() || !watched->isWidgetType() || !takesKeysFrom(static_cast<QWidget*>(watched)))
        return;
    const auto pressed = m_pressedKeys.constFind(physicalKey(release));
    if (pressed == m_pressedKeys.constEnd())
        return;   // pressed before this window took keys, or its press was consumed
    const PressedKey press = pressed.value();
    // The entry is removed, so a stray second release finds nothing.
    m_pressedKeys.erase(pressed);
    // The Escape that closed a menu or a prompt was pressed there: its release is no
    // command here. The shift state is the press's: a quick typist lets go of Ctrl
    // before the letter.
    if (press.ours)
        handleKeyRelease(press.key, press.modifiers);
}

void TfrmMain::handleKeyRelease(int key, Qt::KeyboardModifiers modifiers)
{
    const TSettings& settings = m_ctx.draw.settings;
    const TShortCut shortcut = VirtualKeys::shortcutFor(key, modifiers);
    KeyDispatchState state;
    // F1 toggles the bar only in hide mode 2. A key that maps to no command is offered to the
    // shortcut applications instead.
    state.f1TogglesTaskBar = settings.HideTaskBar == 2;
    state.winnerWindowVisible = m_scene->winnerWindowVisible();
    const MainCommand command = dispatchKey(shortcut, settings.ShortCutList, state);
    if (command != MainCommand::None)
        runCommand(command);
    else
        ShortcutApplications::run(settings.ShortCutApplic, shortcut, *this);
}

void TfrmMain::runCommand(MainCommand command)
{
    // Unregistered window-opening commands stop here, which guarantees that the lookup with at()
    // below finds its entry.
    if (!isCommandAvailable(command))
        return;
    TBassPlay* player = m_ctx.player;
    switch (command) {
    case MainCommand::None: break;
    case MainCommand::ToggleTaskBar:
        // When the bar reappears, it and the task menu are raised above the scene.
        m_bar->setVisible(!m_bar->isVisible());
        if (m_bar->isVisible())
            raiseOverlays();
        break;
    case MainCommand::PauseWinners: m_winnerWindow->TogglePause(); break;
    case MainCommand::CloseWinners: m_scene->closeWinnerWindow(); break;
    case MainCommand::MainButton: pressDrawKey(); break;
    case MainCommand::OpenTask:
        m_scene->openTask();
        raiseOverlays();
        break;
    case MainCommand::CloseTask:
        if (m_scene->sceneShown())
            m_scene->closeScene();
        break;
    case MainCommand::ShowWinners:
        if (!m_scene->winnerWindowVisible())
            m_scene->showWinnerWindow();
        break;
    case MainCommand::Minimizate: showMinimized(); break;
    case MainCommand::CloseSoft:
        // The soft close asks for confirmation; Exit does not.
        if (m_ctx.draw.prompts.AskYesNo(QStringLiteral("确定退出抽奖系统？"), MessageIcon::Question))
            exitProgram();
        break;
    case MainCommand::Exit: exitProgram(); break;
    case MainCommand::LockScreen: lockScreen(); break;
    case MainCommand::MusicPlayPause:
        if (player) {
            if (player->IsPlaying())
                player->Pause();
            else
                player->Resume();
        }
        break;
    case MainCommand::MusicStop:
        if (player)
            player->Stop();
        break;
    // Each step is 0.1 and clamped to 0..1, so 0.95 + 0.1 gives 1.0.
    case MainCommand::IncVolume: changeVolumeBy(0.1f); break;
    case MainCommand::DecVolume: changeVolumeBy(-0.1f); break;
    case MainCommand::Mute: toggleMute(); break;
    case MainCommand::WindowMode: toggleWindowMode(); break;
    case MainCommand::PrevPrize:
        // Previous, next and choose act only while their buttons are visible in the bar, so keys
        // and the bar menu follow the buttons.
        if (m_bar->btPrev->isVisibleTo(m_bar))
            m_scene->previousPrize();
        break;
    case MainCommand::NextPrize:
        if (m_bar->btNext->isVisibleTo(m_bar))
            m_scene->nextPrize();
        break;
    case MainCommand::ChoicePrize:
        if (m_bar->btChoice->isVisibleTo(m_bar))
            showPrizeChooser();
        break;
    case MainCommand::Help: showHelp(); break;
    case MainCommand::TaskBarAttrib: showTaskBarAttrib(); break;
    case MainCommand::NewTask:
    case MainCommand::AddedLottery:
    case MainCommand::AddTempPrize:
    case MainCommand::Setup:
    case MainCommand::UserListEdit:
    case MainCommand::WinningListEdit:
    case MainCommand::ShowPlayer:
    case MainCommand::MusicOpen:
    case MainCommand::UndoWinners:
    case MainCommand::PrintWinners:
    case MainCommand::InvalidWinners:
        m_commandWindows.at(command)();
        break;
    }
}

void TfrmMain::pressDrawKey()
{
    // The draw key does nothing while no scene is shown.
    if (m_scene->sceneShown())
        m_scene->press();
}

void TfrmMain::showPrizeChooser()
{
    PrizeChooser::fill(*m_prizeChooser, m_ctx.draw.prizes, m_scene->engine().prizeIndex());
    const QSize size = m_prizeChooser->sizeHint();
    // Shifting up by the menu's own height puts its bottom edge at the button's top. A 200-high
    // menu opens 200 pixels above the button.
    const QPoint above = m_bar->btChoice->mapToGlobal(QPoint(0, -size.height()));
    m_prizeChooser->popup(above);
}

void TfrmMain::choosePrize(int index)
{
    // Out-of-range indices are ignored. The engine is reset only when a different prize is chosen.
    if (index < 0 || index >= m_ctx.draw.prizes.size())
        return;
    if (index != m_scene->engine().prizeIndex())
        m_scene->engine().resetToReady();
    m_scene->selectPrize(index);
}

void TfrmMain::toggleWindowMode()
{
    // A frameless window becomes a framed, maximised one; a framed one goes back to frameless and
    // fills its screen.
    if (windowFlags().testFlag(Qt::FramelessWindowHint)) {
        setWindowFlag(Qt::FramelessWindowHint, false);
        showMaximized();
    } else {
        setWindowFlag(Qt::FramelessWindowHint, true);
        showNormal();
        showFullScreenNow();
    }
}

// ---- Sound ---------------------------------------------------------------------------

void TfrmMain::toggleMute()
{
    if (m_ctx.player)
        m_ctx.player->SetMuted(!m_ctx.player->IsMuted());
}

void TfrmMain::changeVolumeBy(float delta)
{
    // Without a player this does nothing.
    if (m_ctx.player)
        m_ctx.player->SetVolume(std::clamp(m_ctx.player->Volume() + delta, 0.f, 1.f));
}

void TfrmMain::showVolume()
{
    TATrackBar* bar = m_bar->tbVolume;
    m_updatingVolume = true;
    // Maps the 0..1 volume onto the track bar's span. With Min 0 and Max 100, a volume of 0.5
    // gives position 50. The flag keeps volumeMoved from writing the value straight back to the
    // player.
    bar->SetPosition(int(std::lrint(m_ctx.player->Volume() * float(bar->Max() - bar->Min()))));
    m_updatingVolume = false;
    m_bar->setMuted(m_ctx.player->IsMuted());
}

void TfrmMain::volumeMoved()
{
    if (m_updatingVolume || !m_ctx.player)
        return;
    const TATrackBar* bar = m_bar->tbVolume;
    // The inverse of showVolume: position 30 on a 0..100 bar sets a volume of 0.3.
    m_ctx.player->SetVolume(float(bar->Position()) / float(bar->Max() - bar->Min()));
}

void TfrmMain::showSoundMessage(const QString& text)
{
    // The message appears at the player button when it is visible, otherwise at the window.
    QWidget* anchor = m_bar->btPlayer->isVisible() ? static_cast<QWidget*>(m_bar->btPlayer) : this;
    m_ctx.draw.prompts.ShowTip(anchor, 1, text);
}

// ---- Lock, help, closing --------------------------------------------------------------

void TfrmMain::lockScreen()
{
    m_ctx.access.lockScreen();
    // The idle countdown starts again after a manual lock.
    m_idleLock.restart();
}

void TfrmMain::showHelp()
{
    const QString file = m_ctx.draw.folders.helpFile();
    if (!QFileInfo::exists(file)) {
        m_ctx.draw.prompts.InfoBox(QStringLiteral("找不到帮助文件！"));
        return;
    }
    // Before the help opens, the splash is closed and stay-on-top is dropped. A help window that
    // is already open and visible is raised instead of being opened a second time.
    if (m_closeSplash)
        m_closeSplash();
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        setWindowFlag(Qt::WindowStaysOnTopHint, false);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowTitle() == QStringLiteral("抽奖软件帮助")) {
            window->raise();
            window->activateWindow();
            return;
        }
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

void TfrmMain::exitProgram()
{
    // The scene is closed only when the close was accepted; closeEvent can refuse it.
    if (close())
        m_scene->closeScene();
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    // The exit password is asked only when the settings require it and the session is not ending.
    // A wrong or cancelled password keeps the window open.
    if (!m_endingSession && m_ctx.draw.settings.ExitAuthenticate
        && !m_ctx.access.askPassword(PasswordMode::General)) {
        event->ignore();
        return;
    }
    setExtendedMonitor(false);
    setTaskMenuVisible(false);
    m_winnerWindow->hide();
    // The program ends with its main window: a help picture or a tip left open would
    // keep it running unseen.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible())
            window->hide();
    event->accept();
}

void TfrmMain::endSession()
{
    // The flag lets closeEvent skip the exit password during the shut-down that follows.
    m_endingSession = true;
    // Every event loop ends, the lock's and a prompt's too; the program's own shut-down
    // follows the main loop.
    QCoreApplication::exit(0);
}

void TfrmMain::showTaskBarAttrib()
{
    m_taskBarAttrib->exec();
}

// ---- Extended monitor -------------------------------------------------------------------

bool TfrmMain::extendedMonitorOn() const
{
    // The extended monitor counts as on whenever the scene is hosted anywhere but this window.
    return m_scene->host() != this;
}

void TfrmMain::setExtendedMonitor(bool on)
{
    TPNGMenu* menu = m_taskMenu->menu();
    if (on) {
        m_placeholderLabel->show();
        QScreen* screen = extendedMonitor();
        // Nothing more happens when no extended screen exists or the scene is already there.
        if (!screen || extendedMonitorOn())
            return;
        m_expandMonitor->showOn(*screen, kMaroon);
        m_scene->setHost(m_expandMonitor.get());
        // The extended monitor is rarely the main window's size: lay the scene out anew.
        m_scene->arrange();
        // As the scene takes it: a bare name is a picture of the media folder.
        const QString background = m_scene->backgroundName();
        // An empty or absolute background is used as is; a bare name such as "bg.jpg" becomes the
        // media folder followed by that name.
        m_placeholderImage->SetPictureName(background.isEmpty() || QFileInfo(background).isAbsolute()
                                               ? background
                                               : m_ctx.draw.folders.mediaFolder() + background);
        m_placeholder->show();
        // The task menu moves onto the placeholder so it still shows over it. Turning the monitor
        // off gives the menu back to this window.
        menu->setParent(m_placeholder);
        arrangeWindow();
    } else if (extendedMonitorOn()) {
        // The scene comes home before the monitor window closes, then the placeholder hides and
        // the layout is redone.
        m_scene->setHost(this);
        m_expandMonitor->close();
        m_placeholder->hide();
        menu->setParent(this);
        arrangeWindow();
    }
}

// ---- Shortcut applications --------------------------------------------------------------

void TfrmMain::changeTemplate(const QString& name)
{
    // Used by the shortcut applications; the bar and menu are raised again afterwards so they stay
    // above the scene.
    m_scene->setTemplateName(name);
    m_scene->applyAppearance(true);
    raiseOverlays();
}

void TfrmMain::changeBackground(const QString& name)
{
    m_scene->setBackgroundName(name);
    m_scene->applyAppearance(true);
    raiseOverlays();
}

void TfrmMain::playMusic(const QString& file, bool loop)
{
    // Without a player the request is dropped.
    if (m_ctx.player)
        m_ctx.player->PlayFile(file, loop);
}

void TfrmMain::openFile(const QString& file)
{
    // A local file, never a URL or a command line.
    QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

// ---- The input hook ------------------------------------------------------------------

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    // The filter only observes: every event still goes on to its target.
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Only left and right presses count; both can close the task menu and the balloon.
        if (mouse->button() == Qt::LeftButton || mouse->button() == Qt::RightButton)
            onInputMousePress(mouse->globalPosition().toPoint());
        break;
    }
    case QEvent::MouseMove:
        if (watched->isWidgetType())
            onInputMouseMove(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        break;
    case QEvent::KeyPress:
        notePress(watched, *static_cast<QKeyEvent*>(event));
        break;
    case QEvent::KeyRelease:
        actOnRelease(watched, *static_cast<QKeyEvent*>(event));
        break;
    default:
        break;
    }
    // The base result is returned, so the event is never consumed here.
    return QWidget::eventFilter(watched, event);
}

void TfrmMain::onInputMousePress(const QPoint& globalPos)
{
    TPNGMenu* menu = m_taskMenu->menu();
    if (menu->isVisible()) {
        const QWidget* owner = menu->parentWidget();
        // A press on the task button itself is left alone. Otherwise the menu would hide here and
        // the button's click would open it again at once.
        const bool inMenu = menu->geometry().contains(owner->mapFromGlobal(globalPos));
        const bool onButton = m_bar->btTaskMenu->geometry().contains(m_bar->mapFromGlobal(globalPos));
        if (!inMenu && !onButton)
            menu->hide();
    }
    // Any left or right press anywhere hides the balloon when a hook for it exists.
    if (m_ctx.hideBalloon)
        m_ctx.hideBalloon();
}

void TfrmMain::onInputMouseMove(const QPoint& globalPos)
{
    // In hide mode 1 the bar shows while the pointer is in the bottom strip of bar height. In a
    // 1080-high window with a 41-high bar, that is y > 1039. The bar hides elsewhere unless the
    // task menu is open.
    if (m_ctx.draw.settings.HideTaskBar != 1)
        return;
    const int y = mapFromGlobal(globalPos).y();
    if (y > height() - m_bar->height()) {
        if (!m_bar->isVisible()) {
            m_bar->show();
            raiseOverlays();
        }
    } else if (!taskMenuVisible()) {
        m_bar->hide();
    }
}
