/*
 * Tests the lock window that keeps the program covered until a password is entered. Wrong or empty
 * entries are refused with a retry message and cleared, and Escape and the close command are
 * ignored while locked. The right system or user password unlocks, emits unlocked and accepts the
 * dialog. Without any password the hint shows and only an empty entry unlocks; the lock and the
 * password prompt both stay above other topmost windows.
 */
#include "AccessTestSupport.h"

#include "access/InputLockPassword.h"
#include "access/InputPassword.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The record that ScriptedPrompts keeps for each refused entry.
const QString Retry = QStringLiteral("InfoBox:密码错误，请重新输入！");

} // namespace

TEST(InputLockPassword, OnlyTheRightPasswordClosesItWhileOneIsSet)
{
    SettingsGuard guard;
    // The legacy user password is stored as typed, not hashed, and still matches.
    const struct {
        const char* name;
        QString admin, user;
        QString right;
    } cases[] = {
        {"both set", adminHash(), userHash(), QStringLiteral("用户pw")},
        {"only the system password", adminHash(), QString(), QStringLiteral("Adm1n!")},
        {"only a legacy user password", QString(), QStringLiteral("open"), QStringLiteral("open")},
    };
    ScriptedPrompts prompts;
    // One dialog serves all cases; the prompts and the signal spy are cleared for each case, so
    // the counts stay per case.
    TfrmInputLockPassword dialog(prompts);
    QSignalSpy unlocked(&dialog, &TfrmInputLockPassword::unlocked);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings().AdminPassword = c.admin;
        settings().UserPassword = c.user;
        prompts.calls.clear();
        unlocked.clear();

        dialog.show();
        EXPECT_TRUE(dialog.isLocked());
        EXPECT_FALSE(dialog.Label2->isVisible()) << "the no-password hint shows only without one";

        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible()) << "Escape";
        // close() returns false when the close is refused.
        EXPECT_FALSE(dialog.close()) << "the window's close command";
        EXPECT_TRUE(dialog.isVisible());

        dialog.Edit1->clear();
        dialog.BitBtn1Click();
        EXPECT_TRUE(dialog.isVisible()) << "empty entry";
        dialog.Edit1->setText(QStringLiteral("wrong"));
        dialog.BitBtn1Click();
        EXPECT_TRUE(dialog.isVisible()) << "wrong entry";
        EXPECT_TRUE(dialog.Edit1->text().isEmpty()) << "a wrong entry is cleared";
        EXPECT_TRUE(dialog.isLocked());
        EXPECT_EQ(unlocked.count(), 0);
        // The empty entry and the wrong entry each gave one retry message.
        EXPECT_EQ(prompts.calls, (QStringList{Retry, Retry})) << "any number of attempts";

        dialog.Edit1->setText(c.right);
        dialog.BitBtn1Click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_FALSE(dialog.isLocked());
        // Unlocking accepts the dialog and emits unlocked once.
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(unlocked.count(), 1);
    }
}

TEST(InputLockPassword, WithoutAnyPasswordTheHintShowsAndAnEmptyEntryUnlocks)
{
    SettingsGuard guard;
    settings().AdminPassword.clear();
    settings().UserPassword.clear();
    ScriptedPrompts prompts;
    TfrmInputLockPassword dialog(prompts);
    dialog.show();
    EXPECT_TRUE(dialog.Label2->isVisible());
    EXPECT_EQ(dialog.Label2->text(),
              QStringLiteral("默认密码为空，请在“系统选项设置”->“高级”页面中设置密码"));
    dialog.Edit1->setText(QStringLiteral("anything"));
    // Without passwords, a non-empty entry is still refused and cleared.
    dialog.BitBtn1Click();
    EXPECT_TRUE(dialog.isVisible());
    dialog.BitBtn1Click();   // the wrong entry was cleared: now it is empty
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.isLocked());
    EXPECT_EQ(prompts.calls, QStringList{Retry});
}

TEST(InputLockPassword, ModalLockSurvivesEscapeCloseAndEmptyEntryUntilThePassword)
{
    SettingsGuard guard;
    settings().AdminPassword = adminHash();
    settings().UserPassword.clear();
    ScriptedPrompts prompts;
    TfrmInputLockPassword dialog(prompts);

    QStringList seen;
    // exec blocks, so the lock is driven from inside its modal loop.
    onNextModal([&seen](QWidget* modal) {
        auto* lock = qobject_cast<TfrmInputLockPassword*>(modal);
        ASSERT_NE(lock, nullptr);
        EXPECT_EQ(lock->windowTitle(), QStringLiteral("屏幕保护"));
        EXPECT_FALSE(lock->windowFlags() & Qt::WindowCloseButtonHint);
        QTest::keyClick(lock->Edit1, Qt::Key_Escape);
        lock->close();
        QTest::keyClick(lock->Edit1, Qt::Key_Return);
        seen << (lock->isVisible() ? QStringLiteral("still locked") : QStringLiteral("open"));
        typeText(lock->Edit1, QStringLiteral("Adm1n!"));
        QTest::keyClick(lock->Edit1, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(seen, QStringList{QStringLiteral("still locked")});
    EXPECT_EQ(prompts.calls, QStringList{Retry}) << "only the empty entry was refused";
}

TEST(InputLockPassword, LockAndPasswordPromptOpenAboveTheCredits)
{
    SettingsGuard guard;
    ScriptedPrompts prompts;
    QWidget credits(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);   // the winner credits
    credits.show();
    TfrmInputLockPassword lock(prompts);
    TfrmInputPassword password(prompts);
    for (QDialog* dialog : std::initializer_list<QDialog*>{&lock, &password}) {
        SCOPED_TRACE(dialog->windowTitle().toStdString());
        dialog->show();
        // Both dialogs carry the stay-on-top hint themselves, and each must become the active
        // window, with focus in its line edit, within 10 seconds.
        EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog, 10000));
        EXPECT_EQ(QApplication::focusWidget(), dialog->findChild<QLineEdit*>());
        dialog->hide();
    }
}
