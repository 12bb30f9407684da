#pragma once

#include <gtest/gtest.h>

#include "core/AppFolders.h"
#include "core/Settings.h"
#include "platform/Prompts.h"

#include <QString>
#include <QWidget>

#include <functional>

// Keeps the process-wide settings record and folder layout as they were before a test.
class SettingsGuard {
public:
    SettingsGuard() : m_settings(settings()), m_folders(appFolders()) {}
    ~SettingsGuard()
    {
        settings() = m_settings;
        appFolders() = m_folders;
    }

private:
    TSettings m_settings;
    AppFolders m_folders;
};

// Hashes made once per run: making one costs a noticeable fraction of a second.
const QString& adminHash();   // of "Adm1n!"
const QString& userHash();    // of "用户pw"

// Runs `script` on the next modal window once it is up, so a test never blocks on a
// modal run. A window the script leaves open is rejected after a few seconds, so a
// failing script fails the test instead of hanging it.
void onNextModal(std::function<void(QWidget*)> script);

// Types the text into the widget one character at a time, as key presses carrying the
// character (QTest's key clicks know only ASCII).
void typeText(QWidget* widget, const QString& text);

// Processes events until `done` is true or about two seconds have passed.
bool waitUntil(const std::function<bool()>& done);

// Points the folder layout at the staged application folder with the real pictures.
// Points the folders at the staged application folder; fails, naming the missing file,
// when the build has not staged it.
::testing::AssertionResult useStagedAppFolder();
// Maps the Chinese face names onto the installed CJK font; fails, in one line, when
// none is installed.
::testing::AssertionResult useCjkFonts();
