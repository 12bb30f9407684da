/*
 * Drives the password prompt and the retype-confirmation dialog through scripted cases and checks
 * which result each run ends with and which messages it asks for. ScriptedPrompts records each
 * message a dialog would show, so every case compares its recorded list with the expected one, and
 * SettingsGuard restores the shared settings that the cases overwrite. One prompt is reused across
 * cases, so each case sets the stored passwords and the mode before show(). The tests expect
 * show() to start a fresh run with an empty field and a zeroed failure count. Modal runs are
 * driven by a callback registered with onNextModal before the call that opens the dialog.
 */
#include "AccessTestSupport.h"

#include "access/CheckPassword.h"
#include "access/InputPassword.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpontaneKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The cases expect this recorded call after the first and second failed entries of a run, while
// another try is still left.
const QString Retry = QStringLiteral("InfoBox:密码错误，请重新输入！");
// The cases expect this recorded call on the third failure, after which the run ends with Abort.
const QString Refused = QStringLiteral("InfoBox:密码错误，你无权登陆！");

// How a case stores a password: not at all, as its hash, or as plain text in the legacy form.
enum Stored { None, Hashed, Legacy };

// Picks the settings value for a form: stored(Legacy, admin, hash) gives the plain admin text,
// stored(Hashed, ...) the hash, and stored(None, ...) leaves the setting empty.
QString stored(Stored form, const QString& plain, const QString& hash)
{
    return form == None ? QString() : form == Hashed ? hash : plain;
}

} // namespace

TEST(InputPassword, AcceptsRefusesAndAbortsAsTheModeAndStoredPasswordsSay)
{
    SettingsGuard guard;
    const QString admin = QStringLiteral("Adm1n!");
    const QString user = QStringLiteral("用户pw");
    using M = PasswordMode;
    using R = TfrmInputPassword::Result;
    // Each row is one run: the stored forms, the mode, every text typed before pressing OK, the
    // result the run must end with, and the recorded calls in order. For example "wrong twice,
    // then right" fails on x and y, which gives two retries, and succeeds with the user password
    // on the third entry, so the refusal never appears.
    const struct {
        const char* name;
        Stored adminForm, userForm;
        M mode;
        QStringList entries;
        R result;
        QStringList calls;
    } cases[] = {
        {"system password, hashed, general", Hashed, Hashed, M::General, {admin}, R::OK, {}},
        {"user password, hashed, general", Hashed, Hashed, M::General, {user}, R::OK, {}},
        {"system password, legacy, general", Legacy, Legacy, M::General, {admin}, R::OK, {}},
        {"user password, legacy, general", Legacy, Legacy, M::General, {user}, R::OK, {}},
        {"system password, hashed, system", Hashed, Hashed, M::System, {admin}, R::OK, {}},
        {"system password, legacy, system", Legacy, None, M::System, {admin}, R::OK, {}},
        {"user password refused in system mode", Hashed, Hashed, M::System,
         {user, user, user}, R::Abort, {Retry, Retry, Refused}},
        {"legacy user password refused in system mode", Legacy, Legacy, M::System,
         {user, user, user}, R::Abort, {Retry, Retry, Refused}},
        {"case matters", Hashed, None, M::General, {QStringLiteral("adm1n!"), admin}, R::OK, {Retry}},
        {"wrong twice, then right", None, Hashed, M::General,
         {QStringLiteral("x"), QStringLiteral("y"), user}, R::OK, {Retry, Retry}},
        {"wrong three times", Hashed, Legacy, M::General,
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, R::Abort,
         {Retry, Retry, Refused}},
        {"empty entry, no password set, general", None, None, M::General, {QString()}, R::OK, {}},
        {"empty entry, no password set, system", None, None, M::System, {QString()}, R::OK, {}},
        {"typed entry, no password set, then empty", None, None, M::General,
         {QStringLiteral("x"), QString()}, R::OK, {Retry}},
        {"empty entry, only the system password set", Hashed, None, M::General,
         {QString(), QString(), QString()}, R::Abort, {Retry, Retry, Refused}},
        {"empty entry, only a legacy user password set", None, Legacy, M::General,
         {QString(), admin, user}, R::OK, {Retry, Retry}},
        {"empty entry, only the user password set, system", None, Hashed, M::System,
         {QString(), QString(), QString()}, R::Abort, {Retry, Retry, Refused}},
    };

    // One dialog serves every case, so the loop also checks that show() clears the field and the
    // failure count left by the previous case.
    ScriptedPrompts prompts;
    TfrmInputPassword dialog(prompts);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Settings are global, so each case overwrites both passwords before show() and nothing
        // carries over from the previous row.
        settings().AdminPassword = stored(c.adminForm, admin, adminHash());
        settings().UserPassword = stored(c.userForm, user, userHash());
        // Cleared for each case so that the final comparison sees only this run's messages.
        prompts.calls.clear();
        dialog.setMode(c.mode);
        dialog.show();
        // The label text depends only on the mode that is set before show().
        EXPECT_EQ(dialog.Label1->text(), c.mode == M::System ? QStringLiteral("请输入系统管理密码：")
                                                            : QStringLiteral("请输入验证密码："));
        EXPECT_TRUE(dialog.Edit1->text().isEmpty());

        for (const QString& entry : c.entries) {
            // ASSERT stops the case if an earlier entry already ended the run, so a row with too
            // many entries fails instead of pressing OK on a hidden dialog.
            ASSERT_TRUE(dialog.isVisible()) << "closed before " << entry.toStdString();
            dialog.Edit1->setText(entry);
            dialog.btOKClick();
            // The field is checked only while the dialog stays open; once the dialog closes, the
            // run is over.
            if (dialog.isVisible()) {
                EXPECT_EQ(dialog.Edit1->text(), entry) << "a wrong entry is kept for correcting";
            }
        }
        // After the last entry the run must be over, with the expected result and exactly the
        // expected sequence of messages.
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), c.result);
        EXPECT_EQ(prompts.calls, c.calls);
    }
}

TEST(InputPassword, CancelEndsTheRunAndOnlyANewRunCountsFailuresAfresh)
{
    SettingsGuard guard;
    // Only a hashed admin password is set, so in System mode any other text fails.
    settings().AdminPassword = adminHash();
    settings().UserPassword.clear();
    ScriptedPrompts prompts;
    TfrmInputPassword dialog(prompts);

    dialog.setMode(PasswordMode::System);
    dialog.show();
    dialog.Edit1->setText(QStringLiteral("wrong"));
    dialog.btOKClick();
    // Two failures in a row, one fewer than the three that abort a run.
    dialog.btOKClick();
    // Cancel ends the run with Cancel rather than Abort, even after failures.
    dialog.btCancel->click();
    EXPECT_EQ(dialog.result(), TfrmInputPassword::Cancel);
    EXPECT_FALSE(dialog.isVisible());

    // Two failures of the last run do not carry over: one more is only a retry.
    prompts.calls.clear();
    // A fresh show() starts a new run: the field is empty and the count is back to zero, so the
    // next failure only brings a retry message.
    dialog.show();
    EXPECT_TRUE(dialog.Edit1->text().isEmpty());
    dialog.Edit1->setText(QStringLiteral("wrong"));
    dialog.btOKClick();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(prompts.calls, QStringList{QStringLiteral("InfoBox:密码错误，请重新输入！")});

    // Restoring the window from the task bar is not a new run: two more end it.
    dialog.btOKClick();
    // The event is marked spontaneous so the dialog can tell it apart from its own show() call.
    QShowEvent restored;
    QSpontaneKeyEvent::setSpontaneous(&restored);
    // Delivered directly: sendEvent would clear the spontaneous mark.
    static_cast<QObject&>(dialog).event(&restored);
    // The typed text is still there, so the restore was not treated as a new run.
    EXPECT_EQ(dialog.Edit1->text(), QStringLiteral("wrong"));
    // The third failure of the same run ends it with Abort.
    dialog.btOKClick();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), TfrmInputPassword::Abort);
}

TEST(InputPassword, ModalRunIsDrivenByTheKeyboard)
{
    SettingsGuard guard;
    settings().AdminPassword = adminHash();
    settings().UserPassword = userHash();
    ScriptedPrompts prompts;
    TfrmInputPassword dialog(prompts);

    // The callback runs once the modal prompt is up. It checks how the prompt looks, then types
    // the user password and presses Return, which must work as OK.
    onNextModal([](QWidget* modal) {
        auto* prompt = qobject_cast<TfrmInputPassword*>(modal);
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->windowTitle(), QStringLiteral("密码验证"));
        EXPECT_FALSE(prompt->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(prompt->Edit1->echoMode(), QLineEdit::Password);
        typeText(prompt->Edit1, QStringLiteral("用户pw"));
        QTest::keyClick(prompt->Edit1, Qt::Key_Return);
    });
    // ask() opens the prompt modally and returns the result once the callback has ended the run.
    EXPECT_EQ(dialog.ask(PasswordMode::General), TfrmInputPassword::OK);

    // Escape on the prompt must give Cancel.
    onNextModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    EXPECT_EQ(dialog.ask(PasswordMode::General), TfrmInputPassword::Cancel);
    // Neither a correct entry nor Escape asks for any message.
    EXPECT_TRUE(prompts.calls.isEmpty());
}

TEST(CheckPassword, ConfirmsOnlyTheSameTextTypedAgain)
{
    const struct {
        const char* name;
        const char* retyped;   // null: Cancel
        bool confirmed;
        QStringList calls;
    } cases[] = {
        {"same text", "新密码1", true, {}},
        {"different text", "新密码2", false, {QStringLiteral("InfoBox:两次密码输入不一致，请重新输入！")}},
        {"trailing blank", "新密码1 ", false, {QStringLiteral("InfoBox:两次密码输入不一致，请重新输入！")}},
        {"cancel", nullptr, false, {}},
    };
    ScriptedPrompts prompts;
    TfrmCheckPassword dialog(prompts);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.calls.clear();
        // The row is captured by reference, which is safe because the callback runs inside
        // confirm() while c is still alive.
        onNextModal([&c](QWidget* modal) {
            auto* check = qobject_cast<TfrmCheckPassword*>(modal);
            ASSERT_NE(check, nullptr);
            EXPECT_EQ(check->windowTitle(), QStringLiteral("输入密码"));
            EXPECT_TRUE(check->Edit1->text().isEmpty()) << "the field starts empty";
            // A null retyped text stands for pressing Cancel, which must give false and show no
            // message.
            if (!c.retyped) {
                check->btCancel->click();
                return;
            }
            typeText(check->Edit1, QString::fromUtf8(c.retyped));
            check->btOK->click();
        });
        // confirm() must accept only an exact match, so even a trailing blank counts as a
        // different text.
        EXPECT_EQ(dialog.confirm(QStringLiteral("新密码1")), c.confirmed);
        EXPECT_EQ(prompts.calls, c.calls);
    }
}
