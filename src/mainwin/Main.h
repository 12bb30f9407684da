#pragma once

#include "access/IdleLock.h"
#include "draw/DrawContext.h"
#include "mainwin/ShortcutApplications.h"
#include "mainwin/ShortcutDispatch.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

class AccessGate;
class MainTimer;
class QMenu;
class TALabel;
class TAImage;
class TBassPlay;
class TBottomBar;
class TSceneObject;
class TaskMenu;
class TfrmExpandMonitor;
class TfrmMarqueeWinner;
class TfrmTaskBarAttrib;

// What the main window works with: the draw's objects, the one player, the password
// questions, and the balloon to hide on a click.
struct MainWindowContext {
    DrawContext draw;
    TBassPlay* player = nullptr;          // null: no sound controls act
    AccessGate& access;
    std::function<void()> hideBalloon;    // may be empty
};

// The program's main window: a borderless full-screen window hosting the draw scene,
// with the bottom bar, the task menu, the key handling, the main timer and the
// extended monitor.
class TfrmMain final : public QWidget, private ShortcutApplicationTarget {
    Q_OBJECT
public:
    static inline const QString kCaption = QStringLiteral("朔岚全能抽奖软件");

    explicit TfrmMain(const MainWindowContext& context, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // Covers the whole screen, without a border, and shows.
    void showFullScreenNow();

    // The window's commands; unavailable ones (a window command whose window was not
    // given) are greyed and do nothing.
    void runCommand(MainCommand command);
    bool isCommandAvailable(MainCommand command) const;
    // Gives the window that a command opens (the list manager, the prize dialog, ...);
    // the command's menu items and bar button become available.
    void setCommandWindow(MainCommand command, std::function<void()> open);
    // One key release with its shift state (also from the winner and monitor windows).
    void handleKeyRelease(int key, Qt::KeyboardModifiers modifiers);

    // Ends the program through the normal shut-down, without questions: the exit
    // password is not asked and an open lock or prompt gives way (a termination signal).
    void endSession();
    bool endingSession() const { return m_endingSession; }

    // A message of the sound device, as a balloon at the bar's player button (or the
    // window when the button is hidden); it does not wait for the operator.
    void showSoundMessage(const QString& text);

    // For the options and taskbar dialogs.
    void applyBarPictures();
    void setPrizeNavigationVisible(bool visible);
    void setExtendedMonitor(bool on);
    bool extendedMonitorOn() const;

    // Shows or hides the task menu above the bar.
    void setTaskMenuVisible(bool visible);
    bool taskMenuVisible() const;

    // Closes the splash window before the help file opens.
    void setSplashCloser(std::function<void()> closeSplash) { m_closeSplash = std::move(closeSplash); }

    TSceneObject& scene() const { return *m_scene; }
    TBottomBar& bottomBar() const { return *m_bar; }
    TaskMenu& taskMenu() const { return *m_taskMenu; }
    QMenu& prizeChooser() const { return *m_prizeChooser; }
    QMenu& barMenu() const { return *m_barMenu; }
    TfrmMarqueeWinner& winnerWindow() const { return *m_winnerWindow; }
    MainTimer& mainTimer() const { return *m_timer; }
    IdleLock& idleLock() { return m_idleLock; }
    // The password questions, for the commands of other subsystems.
    AccessGate& accessGate() const { return m_ctx.access; }
    QWidget& placeholder() const { return *m_placeholder; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildBarMenu();
    void refreshCommandAvailability();
    void connectBar();
    void connectScene();
    void arrangeWindow();
    void raiseOverlays();
    void pressDrawKey();
    void showPrizeChooser();
    void choosePrize(int index);
    void toggleWindowMode();
    void toggleMute();
    void changeVolumeBy(float delta);
    void showVolume();
    void volumeMoved();
    void lockScreen();
    void showHelp();
    void exitProgram();
    void showTaskBarAttrib();
    void onInputMouseMove(const QPoint& globalPos);
    void onInputMousePress(const QPoint& globalPos);
    // Key handling: a release acts only when its press came to a window whose keys are
    // ours, with the key and shift state of that press.
    bool takesKeysFrom(const QWidget* window) const;
    void notePress(QObject* watched, const QKeyEvent& press);
    void actOnRelease(QObject* watched, const QKeyEvent& release);

    // ShortcutApplicationTarget
    void changeTemplate(const QString& name) override;
    void changeBackground(const QString& name) override;
    void playMusic(const QString& file, bool loop) override;
    void openFile(const QString& file) override;

    MainWindowContext m_ctx;
    IdleLock m_idleLock;
    TBottomBar* m_bar = nullptr;
    TaskMenu* m_taskMenu = nullptr;
    QMenu* m_prizeChooser = nullptr;
    QMenu* m_barMenu = nullptr;
    QWidget* m_placeholder = nullptr;
    TAImage* m_placeholderImage = nullptr;
    TALabel* m_placeholderLabel = nullptr;
    std::unique_ptr<TfrmMarqueeWinner> m_winnerWindow;
    std::unique_ptr<TfrmExpandMonitor> m_expandMonitor;
    std::unique_ptr<TfrmTaskBarAttrib> m_taskBarAttrib;
    std::unique_ptr<TSceneObject> m_scene;
    std::unique_ptr<MainTimer> m_timer;
    std::unique_ptr<QObject> m_activityFilter;
    struct PlayerState;
    std::unique_ptr<PlayerState> m_playerState;
    std::function<void()> m_closeSplash;
    std::map<MainCommand, std::function<void()>> m_commandWindows;
    bool m_updatingVolume = false;
    bool m_endingSession = false;
    struct PressedKey {
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        bool ours = false;
    };
    QHash<quint32, PressedKey> m_pressedKeys;   // by physical key
};
