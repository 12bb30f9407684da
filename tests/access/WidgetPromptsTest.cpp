/*
 * Drives the prompt helper through real dialogs. Each test builds one set of windows, queues a
 * handler with onNextModal that inspects and answers the next modal window, and then calls the
 * prompt method that opens it. The message-box checks cover the title, text, icon and stay-on-top
 * flag, and confirm that the button pressed decides the returned value. Input, tip and wizard
 * calls are checked to go through the shared windows the helper was built with.
 */
#include "AccessTestSupport.h"

#include "access/InputDialog.h"
#include "access/OperatHelp.h"
#include "access/TipWizard.h"
#include "access/ToolTips.h"
#include "access/WidgetPrompts.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Members are built in declaration order, so help exists before wizard takes it and tips, input
// and wizard exist before prompts takes them; reordering these fields would hand unbuilt objects
// to the constructors.
struct PromptWindows {
    TToolTips tips;
    TfrmInputDialog input;
    TfrmOperatHelp help;
    TfrmTipWizard wizard{help};
    WidgetPrompts prompts{tips, input, wizard};
};

// Presses the box's button with this caption, after noting what the box showed.
void answerBox(QStringList& seen, const QString& caption)
{
    // The handler is queued before the call that opens the box; caption is copied into the lambda,
    // while seen is captured by reference and must outlive the box.
    onNextModal([&seen, caption](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        // Appends four entries in a fixed order: title, text, the icon as its integer value, and
        // the stay-on-top flag as "1" or "0"; the test reads the icon back as seen.at(2).
        seen << box->windowTitle() << box->text()
             << QString::number(int(box->icon()))
             << QString::number(bool(box->windowFlags() & Qt::WindowStaysOnTopHint));
        // Captions are matched exactly, including the "&" accelerator marker, so "是(&Y)" must be
        // given, not "是".
        for (QAbstractButton* button : box->buttons())
            if (button->text() == caption) {
                button->click();
                return;
            }
        ADD_FAILURE() << "no button " << caption.toStdString();
    });
}

} // namespace

TEST(WidgetPrompts, BoxesAreTitledTipStayOnTopAndReturnTheButton)
{
    PromptWindows w;
    QStringList seen;

    answerBox(seen, QStringLiteral("确定"));
    w.prompts.InfoBox(QStringLiteral("找不到帮助文件！"));
    // InfoBox is expected to use the title "提示", a Warning icon and the stay-on-top flag.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("提示"), QStringLiteral("找不到帮助文件！"),
                                 QString::number(int(QMessageBox::Warning)), QStringLiteral("1")}));

    // Cleared so the Yes/No box's entries start at index 0 again; later calls append without
    // clearing, since only their return values are checked.
    seen.clear();
    answerBox(seen, QStringLiteral("是(&Y)"));
    EXPECT_TRUE(w.prompts.AskYesNo(QStringLiteral("确定退出抽奖系统？")));
    EXPECT_EQ(seen.at(2), QString::number(int(QMessageBox::Question)));

    answerBox(seen, QStringLiteral("否(&N)"));
    EXPECT_FALSE(w.prompts.AskYesNo(QStringLiteral("确定退出抽奖系统？")));

    // Each row pairs a button caption with the answer AskYesNoCancel must return when that button
    // is pressed; captions are narrow UTF-8 literals, converted with fromUtf8.
    const struct {
        const char* caption;
        PromptAnswer answer;
    } answers[] = {{"是(&Y)", PromptAnswer::Yes}, {"否(&N)", PromptAnswer::No},
                   {"取消", PromptAnswer::Cancel}};
    for (const auto& a : answers) {
        answerBox(seen, QString::fromUtf8(a.caption));
        EXPECT_EQ(w.prompts.AskYesNoCancel(QStringLiteral("是否保存？")), a.answer) << a.caption;
    }
}

TEST(WidgetPrompts, InputTipAndWizardGoThroughTheSharedWindows)
{
    PromptWindows w;
    // Types a name into Edit1 and presses BitBtn1 as a user would; InputText must then return true
    // and hand back the typed text through its out parameter.
    onNextModal([](QWidget* modal) {
        auto* input = qobject_cast<TfrmInputDialog*>(modal);
        ASSERT_NE(input, nullptr);
        input->Edit1->setText(QStringLiteral("一等奖"));
        input->BitBtn1->click();
    });
    QString text;
    EXPECT_TRUE(w.prompts.InputText(QStringLiteral("奖项"), QStringLiteral("名称："), text));
    EXPECT_EQ(text, QStringLiteral("一等奖"));

    QPushButton control;
    control.show();
    // With the argument 2 the tip is expected to show the title "错误" for 1500 ms, read back from
    // the TToolTips passed in at construction.
    w.prompts.ShowTip(&control, 2, QStringLiteral("打印失败"));
    EXPECT_TRUE(w.tips.isShown());
    EXPECT_EQ(w.tips.balloon().title(), QStringLiteral("错误"));
    EXPECT_EQ(w.tips.displayTime(), 1500);

    // Pressing BitBtn1 on the wizard makes TipWizard return true.
    onNextModal([](QWidget* modal) {
        auto* wizard = qobject_cast<TfrmTipWizard*>(modal);
        ASSERT_NE(wizard, nullptr);
        wizard->BitBtn1->click();
    });
    EXPECT_TRUE(w.prompts.TipWizard());
}
