/*
 * Builds a designer window over a throwaway application folder, so each test drives the real
 * scene, database and prize file while dialogs and prompts answer from scripts. SetUp points the
 * folders that appFolders() hands out at a temporary directory and creates them. It then opens the
 * prize store and the database there, clears the template and background settings, and builds the
 * designer with a context made of the fixture's own members. A test calls open before acting
 * through the designer and its hook, then checks the calls recorded by ScriptedDialogs and the
 * prompts.
 */
#pragma once

// The designer window on its own application folder (real database and prize files,
// real scene and elements on an offscreen window), with scripted prompts and dialogs.

#include "core/AppFolders.h"
#include "core/IniFilesEx.h"
#include "core/PrizeFile.h"
#include "core/Settings.h"
#include "core/SysPublic.h"
#include "db/DrawDatabase.h"
#include "designer/DesignerDialogs.h"
#include "designer/DesignerHook.h"
#include "designer/MainDesigner.h"
#include "draw/DrawContext.h"
#include "draw/DrawStatus.h"
#include "graphics/GDIEffect.h"
#include "graphics/TFont.h"
#include "platform/Clock.h"
#include "platform/KeyboardState.h"
#include "platform/Prompts.h"
#include "platform/RandomSource.h"
#include "scene/GLSceneObject.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

// These overloads let gtest print the values in failed expectations: a string in quotes, a list as
// its items joined by '|' in brackets, a point as (x,y).
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '[' << list.join(QStringLiteral("|")).toStdString() << ']';
}
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << '(' << p.x() << ',' << p.y() << ')'; }

// Answers of the dialogs, and a record of every call in order.
class ScriptedDialogs final : public DesignerDialogs {
public:
    QStringList calls;              // "EditText:<preset>", "ChoosePicture:<preset>", "ShowInspector", ...
    QStringList texts;              // texts confirmed in the text dialog (none left: Cancel)
    QStringList pictures;           // files chosen
    std::function<bool(TFont&)> font;                   // null: Cancel
    std::function<bool(TFont&, TAEffect&)> effect;      // null: Cancel
    std::function<void()> onClear;  // runs when the inspector is told to drop its elements

    // The preset text is recorded before it is replaced, so each entry shows what the dialog
    // opened with. Each confirmed call takes the next scripted text in order; an empty queue acts
    // as Cancel and leaves the text unchanged.
    bool EditText(QWidget*, QString& text) override
    {
        calls << QStringLiteral("EditText:") + text;
        if (texts.isEmpty())
            return false;
        text = texts.takeFirst();
        return true;
    }
    // Works like EditText: the preset file name is recorded, the next scripted file is consumed,
    // and an empty queue cancels.
    bool ChoosePicture(QWidget*, QString& fileName) override
    {
        calls << QStringLiteral("ChoosePicture:") + fileName;
        if (pictures.isEmpty())
            return false;
        fileName = pictures.takeFirst();
        return true;
    }
    // The record carries the font's name and size as they were handed in. With no script set the
    // dialog cancels; otherwise the script may change the font, and its return value is the
    // answer.
    bool ChooseFont(QWidget*, TFont& f) override
    {
        calls << QStringLiteral("ChooseFont:%1 %2").arg(f.Name()).arg(f.Size());
        return font && font(f);
    }
    bool EditFontEffect(QWidget*, TFont& f, TAEffect& e) override
    {
        calls << QStringLiteral("EditFontEffect");
        return effect && effect(f, e);
    }
    void ShowInspector() override { calls << QStringLiteral("ShowInspector"); }
    void CloseInspector() override { calls << QStringLiteral("CloseInspector"); }
    // onClear runs after the call is recorded, so a test can look at the scene at the moment the
    // inspector is told to drop its elements.
    void ClearInspector() override
    {
        calls << QStringLiteral("ClearInspector");
        if (onClear)
            onClear();
    }
    void SelectionChanged() override {}
};

class DesignerFixture : public ::testing::Test {
protected:
    // Every application folder lies under this directory, which is removed when the fixture is
    // destroyed.
    QTemporaryDir dir;
    TSettings settings;
    TPrizeTable prizes;
    std::unique_ptr<TIniFileEx> prizeStore;
    DrawDatabase database;
    ShellState shell;
    TDrawStatus status;
    // A fixed seed makes random choices repeat from run to run.
    SeededRandomSource random{7};
    FakeClock clock;
    FakeKeyboardState keyboard;
    ScriptedPrompts prompts;
    ScriptedDialogs dialogs;
    // The designer is declared last, so it is destroyed before the objects its context refers to;
    // TearDown resets it even earlier.
    std::unique_ptr<TfrmMainDesigner> designer;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // appFolders() is assigned through, so every path it gives out afterwards lies under the
        // temporary directory; the prize file and database must be opened after this.
        appFolders() = AppFolders(dir.path());
        ASSERT_TRUE(appFolders().createFolders());
        prizeStore = std::make_unique<TIniFileEx>(appFolders().prizesFile());
        database.open(appFolders().databaseFile());
        // Both settings are cleared so no preset template or background carries into the designer;
        // a test may set them again before open.
        settings.SceneTemplate.clear();
        settings.BackgroundPicture.clear();
        // The designer is built last because context() dereferences prizeStore and takes the open
        // database's connection.
        designer = std::make_unique<TfrmMainDesigner>(context(), &dialogs);
        // The cool bar and placement tests rely on this 1024x768 size.
        designer->resize(1024, 768);
    }

    void TearDown() override { designer.reset(); }

    DrawContext context()
    {
        // A fresh DrawContext is built on each call, from references to fixture members that
        // outlive the designer.
        return DrawContext{settings, prizes, *prizeStore, database.connection(), shell, status,
                           appFolders(), random, clock, keyboard, prompts};
    }

    // Opens the designer on `name` in the templates folder.
    void open(const QString& name = QStringLiteral("新模板"))
    {
        // The name is set and the background cleared before FormShow, so the design starts from
        // them. A test may open again after FormClose.
        designer->SetTemplateName(name);
        designer->SetBackgroundName(QString());
        designer->FormShow();
        designer->show();
    }

    TDesignerHook& hook() { return *designer->Hook(); }
    QWidget* panel() { return designer->Scene()->panel(); }

    QWidget* builtin(const char* name)
    {
        // Returns the built-in scene element with this object name, or null when none matches.
        for (QWidget* w : designer->Scene()->builtins())
            if (w->objectName() == QLatin1String(name))
                return w;
        return nullptr;
    }

    // Adds a label through the toolbox with the given text.
    QWidget* addLabel(const QString& text)
    {
        // The text is queued for the EditText dialog, then kind 1 is added (the label button's
        // tag). When the dialog confirms, the new label is the first selected widget.
        dialogs.texts << text;
        designer->AddElement(1);
        return designer->Selection().value(0);
    }

    QByteArray fileBytes(const QString& path)
    {
        QFile file(path);
        // An unreadable file yields an empty array, so a missing file and an empty file look the
        // same.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};
