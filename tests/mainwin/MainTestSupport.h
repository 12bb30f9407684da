/*
 * Builds each main-window test on its own temporary application folder, with settings reset and
 * the three music entries emptied, a prize store on the folder's prizes file, an opened database
 * and a player whose device is already initialised. The window does not exist until start() builds
 * it from a DrawContext over those members, so a test can change settings or add prizes and users
 * first. Key helpers deliver events synchronously through QApplication, and TearDown destroys the
 * window before closing the database it was given.
 */
#pragma once

// The main window on its own application folder: real prize and settings files, a real
// SQLite database, a player on an offline output, a clock that moves only when told,
// scripted prompts and scripted password answers.

#include "core/AppFolders.h"
#include "core/IniFilesEx.h"
#include "core/PrizeFile.h"
#include "core/Settings.h"
#include "core/SysPublic.h"
#include "db/DrawDatabase.h"
#include "draw/DrawStatus.h"
#include "graphics/SceneClasses.h"
#include "mainwin/AccessGate.h"
#include "mainwin/Main.h"
#include "media/BassPlayer.h"
#include "media/OfflineAudioOutput.h"
#include "platform/Clock.h"
#include "platform/KeyboardState.h"
#include "platform/Prompts.h"
#include "platform/RandomSource.h"
#include "rtti/ComponentClassRegistry.h"

#include "../support/TaskRows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Lets googletest print QString values in its failure messages, quoted and converted to UTF-8.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
// Prints a list as its items joined by bars inside brackets, so a list of a and b shows as [a|b].
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '[' << list.join(QStringLiteral("|")).toStdString() << ']';
}

// Access gate that shows nothing: it counts password questions and screen locks, and never reports
// a locked screen.
class ScriptedAccess final : public AccessGate {
public:
    QList<bool> passwordAnswers;    // unscripted questions are refused
    int passwordQuestions = 0;
    int locks = 0;

    bool askPassword(PasswordMode) override
    {
        ++passwordQuestions;
        // Each question consumes one scripted answer. Once the list is empty every further
        // question is refused, and it is still counted.
        return !passwordAnswers.isEmpty() && passwordAnswers.takeFirst();
    }
    void lockScreen() override { ++locks; }
    bool isLocked() const override { return false; }
};

class MainWindowFixture : public ::testing::Test {
protected:
    // Scene classes are registered in the global registry once for the whole suite, and
    // unregistered after its last test.
    static void SetUpTestSuite() { RegisterSceneClasses(ComponentClassRegistry::instance()); }
    static void TearDownTestSuite() { UnregisterSceneClasses(ComponentClassRegistry::instance()); }

    QTemporaryDir dir;
    // A reference to the global settings, which SetUp overwrites with defaults so no test sees
    // another test's changes.
    TSettings& settings = ::settings();
    TPrizeTable prizes;
    std::unique_ptr<TIniFileEx> prizeStore;
    DrawDatabase database;
    ShellState shell;
    TDrawStatus status;
    // A fixed seed, so every run draws the same winners.
    SeededRandomSource random{20240102};
    FakeClock clock;
    FakeKeyboardState keyboard;
    ScriptedPrompts prompts;
    ScriptedAccess access;
    std::unique_ptr<TBassPlay> player;
    std::unique_ptr<TfrmMain> window;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Points the global folders at the temporary directory before anything opens a file
        // through them.
        appFolders() = AppFolders(dir.path());
        ASSERT_TRUE(appFolders().createFolders());
        settings = TSettings();
        settings.StartMusic.clear();
        settings.EndMusic.clear();
        settings.WinnerMusic.clear();
        prizeStore = std::make_unique<TIniFileEx>(appFolders().prizesFile());
        database.open(appFolders().databaseFile());
        // The offline output lets the player open a device without real sound hardware.
        player = std::make_unique<TBassPlay>(std::make_unique<OfflineAudioOutput>());
        player->InitDevice();
    }

    void TearDown() override
    {
        // The window goes first because its context holds the database connection that is closed
        // next.
        window.reset();
        database.close();
    }

    TfrmMain& start()
    {
        // Builds and shows the window only on the first call. Later calls return the same window,
        // so a test that needs new start-up settings resets window first.
        if (!window) {
            DrawContext draw{settings, prizes, *prizeStore, database.connection(), shell, status,
                             appFolders(), random, clock, keyboard, prompts};
            window = std::make_unique<TfrmMain>(MainWindowContext{draw, player.get(), access, {}});
            window->showFullScreenNow();
            // Handles the events queued by showing the window before the test inspects it.
            QApplication::processEvents();
        }
        return *window;
    }

    TPrize& addPrize(const QString& name, int total, int perRound)
    {
        TPrize prize;
        prize.Name = name;
        prize.PrizeName = name + QStringLiteral("礼品");
        prize.Total = total;
        prize.EachDraw = perRound;
        prizes.append(prize);
        // The store is rewritten after every addition, so its file always holds all prizes added
        // so far.
        savePrizes(*prizeStore, prizes);
        // The reference points into prizes, and a later addPrize may move that element.
        return prizes.last();
    }

    void addUsers(int count) { TaskRows::addUsers(database.connection(), count); }
    int winnerCount(int prizeId) { return TaskRows::winnerCount(database.connection(), prizeId); }

    // A key pressed or released on a window, as the platform delivers it.
    static void keyEvent(QWidget* target, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers)
    {
        QKeyEvent event(type, key, modifiers);
        QApplication::sendEvent(target, &event);
    }
    // A key typed on a window (the main window by default): its press, then its release.
    void type(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QWidget* target = nullptr)
    {
        // With no target the key goes to the main window, so start() must already have run.
        keyEvent(target ? target : window.get(), QEvent::KeyPress, key, modifiers);
        keyEvent(target ? target : window.get(), QEvent::KeyRelease, key, modifiers);
    }
};
