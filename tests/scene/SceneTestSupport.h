#pragma once

// A scene object on its own application folder: real database file, real prize file,
// the real rolling display and widgets on an offscreen host window, a seeded random
// source, a clock that moves only when told, and scripted prompts.

#include "core/AppFolders.h"
#include "core/IniFilesEx.h"
#include "core/PrizeFile.h"
#include "core/Settings.h"
#include "core/SysPublic.h"
#include "db/DrawDatabase.h"
#include "draw/DrawContext.h"
#include "draw/DrawStatus.h"
#include "draw/SceneForm.h"
#include "graphics/GDICtrlsBase.h"
#include "marquee/MarqueeWinner.h"
#include "platform/Clock.h"
#include "platform/KeyboardState.h"
#include "platform/Prompts.h"
#include "platform/RandomSource.h"
#include "scene/GLSceneObject.h"

#include "../support/TaskRows.h"

#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '[' << list.join(QStringLiteral("|")).toStdString() << ']';
}
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << '(' << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height() << ')';
}

class SceneFixture : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TSettings settings;
    TPrizeTable prizes;
    std::unique_ptr<TIniFileEx> prizeStore;
    DrawDatabase database;
    ShellState shell;
    TDrawStatus status;
    SeededRandomSource random{20240611};
    FakeClock clock;
    FakeKeyboardState keyboard;
    ScriptedPrompts prompts;
    std::unique_ptr<QWidget> host;
    std::unique_ptr<TfrmMarqueeWinner> winnerWindow;
    std::unique_ptr<TSceneObject> scene;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        appFolders() = AppFolders(dir.path());
        ASSERT_TRUE(appFolders().createFolders());
        prizeStore = std::make_unique<TIniFileEx>(appFolders().prizesFile());
        database.open(appFolders().databaseFile());
        settings.SceneTemplate.clear();
        settings.BackgroundPicture.clear();
        host = std::make_unique<QWidget>();
        host->resize(1024, 768);
    }

    void TearDown() override
    {
        scene.reset();
        winnerWindow.reset();
    }

    DrawContext context()
    {
        return DrawContext{settings, prizes, *prizeStore, database.connection(), shell, status,
                           appFolders(), random, clock, keyboard, prompts};
    }

    // The scene on the host, with a credits window, arranged once.
    TSceneObject& makeScene()
    {
        winnerWindow = std::make_unique<TfrmMarqueeWinner>(
            MarqueeContext{settings, prizes, database.connection(), appFolders(), nullptr});
        scene = std::make_unique<TSceneObject>(host.get(), context(), nullptr, winnerWindow.get());
        scene->applyAppearance(true);
        return *scene;
    }

    void useTemplate(const QString& name)
    {
        settings.SceneTemplate = name;
        scene->setTemplateName(name);
    }

    QString templatePath(const QString& name) const { return appFolders().templatesFolder() + name; }

    TPrize& addPrize(const QString& name, int total, int perRound)
    {
        TPrize prize;
        prize.Name = name;
        prize.PrizeName = name + QStringLiteral("礼品");
        prize.Total = total;
        prize.EachDraw = perRound;
        prize.Group_ID = 1;
        prizes.append(prize);
        return prizes.last();
    }

    void addUsers(int count) { TaskRows::addUsers(database.connection(), count); }
    int winnerCount(int prizeId) { return TaskRows::winnerCount(database.connection(), prizeId); }

    // A built-in element by its name.
    template <typename T = QWidget>
    T* builtin(const char* name) const
    {
        for (QWidget* w : scene->builtins())
            if (w->objectName() == QLatin1String(name))
                return qobject_cast<T*>(w);
        return nullptr;
    }

    // A control on the scene panel by its name (built-in or decorative).
    template <typename T = TAGraphicControl>
    T* control(const QString& name) const
    {
        return scene->panel()->findChild<T*>(name, Qt::FindDirectChildrenOnly);
    }

    // Starts a roll and lets the clock pass the minimum intervals around it.
    void pressAfter(double seconds)
    {
        clock.advanceSeconds(seconds);
        scene->press();
    }
};
