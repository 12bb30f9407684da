/*
 * Renders the password prompt, the lock dialog, the splash, the tip wizard, the task-bar dialog
 * and a tip balloon to image files for a check by eye. It also asserts the few things that can be
 * tested in code: the masking of the password, the version colour on the splash, and that each
 * file was written. Each test stages the application folder and the CJK fonts first and stops
 * early if either setup fails. SettingsGuard restores the settings the tests change.
 */
#include "AccessTestSupport.h"

#include "access/InputLockPassword.h"
#include "access/InputPassword.h"
#include "access/Logo.h"
#include "access/OperatHelp.h"
#include "access/TaskBarAttrib.h"
#include "access/TipWizard.h"
#include "access/ToolTips.h"
#include "core/FontSubstitution.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Saves what the window shows for a look by eye; true when the picture was written.
bool saveShot(QWidget& window, const QString& name)
{
    // mkpath creates the folder and its parents and succeeds when the folder already exists, so
    // every shot has somewhere to go.
    QDir().mkpath(QStringLiteral(SORTIVO_SHOTS_DIR));
    return window.grab().save(QStringLiteral(SORTIVO_SHOTS_DIR "/") + name);
}

} // namespace

TEST(Screenshots, PasswordPromptLockDialogAndSplash)
{
    SettingsGuard guard;
    ASSERT_TRUE(useStagedAppFolder());
    ASSERT_TRUE(useCjkFonts());
    ScriptedPrompts prompts;

    settings().AdminPassword = adminHash();
    TfrmInputPassword prompt(prompts);
    prompt.setMode(PasswordMode::General);
    prompt.show();
    typeText(prompt.Edit1, QStringLiteral("secret"));
    // Six typed characters show as six stars, so the saved shot never shows the password text.
    EXPECT_EQ(prompt.Edit1->displayText(), QStringLiteral("******")) << "masked with stars";
    EXPECT_TRUE(saveShot(prompt, QStringLiteral("password-prompt.png")));

    settings().AdminPassword.clear();
    settings().UserPassword.clear();
    TfrmInputLockPassword lock(prompts);
    lock.show();
    EXPECT_TRUE(saveShot(lock, QStringLiteral("lock-dialog.png")));
    // Closed with done() so that the lock dialog does not stay open under the windows that follow.
    lock.done(QDialog::Accepted);

    TfrmLogo logo;
    logo.showNow();
    const QImage splash = logo.grab().toImage();
    EXPECT_EQ(splash.size(), logo.size());
    // The version text is drawn in its dark red over the picture.
    const QRect label = logo.Label1->geometry().intersected(logo.rect());
    bool versionDrawn = false;
    for (int y = label.top(); y <= label.bottom() && !versionDrawn; ++y)
        for (int x = label.left(); x <= label.right() && !versionDrawn; ++x) {
            const QColor c = splash.pixelColor(x, y);
            // A pixel counts when its red is within 19 of 0xA6 and its green and blue stay under
            // 30. The loops stop at the first such pixel.
            versionDrawn = std::abs(c.red() - 0xA6) < 20 && c.green() < 30 && c.blue() < 30;
        }
    EXPECT_TRUE(versionDrawn);
    EXPECT_TRUE(saveShot(logo, QStringLiteral("splash.png")));
}

TEST(Screenshots, TipWizardTaskBarDialogAndBalloon)
{
    SettingsGuard guard;
    ASSERT_TRUE(useStagedAppFolder());
    ASSERT_TRUE(useCjkFonts());

    TfrmOperatHelp help;
    TfrmTipWizard wizard(help);
    wizard.show();
    EXPECT_TRUE(saveShot(wizard, QStringLiteral("tip-wizard.png")));
    wizard.reject();

    TfrmTaskBarAttrib taskBar;
    taskBar.show();
    EXPECT_TRUE(saveShot(taskBar, QStringLiteral("taskbar-attrib.png")));
    taskBar.reject();

    TToolTips tips;
    QPushButton control(QStringLiteral("打印"));
    control.show();
    ShowTip(tips, &control, 1, QStringLiteral("系统没有默认打印机，请先安装打印机！"), 0);
    // balloon() hands out a const reference, but grab() is not a const method, hence the
    // const_cast.
    EXPECT_TRUE(saveShot(const_cast<Balloon&>(tips.balloon()), QStringLiteral("balloon.png")));
}
