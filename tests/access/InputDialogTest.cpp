/*
 * Drives the input dialog through its modal run with scripts armed by onNextModal. It checks the
 * texts the dialog shows, that confirming returns the edited text, that cancelling leaves the
 * caller's text alone, and that an empty field cannot be confirmed.
 */
#include "AccessTestSupport.h"

#include "access/InputDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

TEST(InputDialog, ShowsCallerTextsAndReturnsTheEditedText)
{
    TfrmInputDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("输入内容"));

    onNextModal([](QWidget* modal) {
        auto* input = qobject_cast<TfrmInputDialog*>(modal);
        // A failed assertion ends only the script; the dialog stays open until the delayed
        // rejection from onNextModal ends the run.
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->windowTitle(), QStringLiteral("新建名单"));
        EXPECT_EQ(input->Label1->text(), QStringLiteral("请输入名单名称："));
        EXPECT_EQ(input->Edit1->text(), QStringLiteral("默认名单"));
        EXPECT_TRUE(input->BitBtn1->isEnabled());
        // Selecting all first makes the typed text replace the proposed one.
        input->Edit1->selectAll();
        typeText(input->Edit1, QStringLiteral("员工名单"));
        QTest::keyClick(input->Edit1, Qt::Key_Return);
    });
    QString text = QStringLiteral("默认名单");
    ASSERT_TRUE(dialog.run(QStringLiteral("新建名单"), QStringLiteral("请输入名单名称："), text));
    EXPECT_EQ(text, QStringLiteral("员工名单"));

    onNextModal([](QWidget* modal) {
        auto* input = static_cast<TfrmInputDialog*>(modal);
        input->Edit1->setText(QStringLiteral("changed"));
        input->BitBtn2->click();
    });
    EXPECT_FALSE(dialog.run(QStringLiteral("改名"), QStringLiteral("名称："), text));
    EXPECT_EQ(text, QStringLiteral("员工名单")) << "Cancel keeps the caller's text";
}

TEST(InputDialog, AnEmptyFieldCannotBeConfirmed)
{
    TfrmInputDialog dialog;
    // The script runs inside the modal loop, so it records states and the comparison waits until
    // run has returned.
    QStringList states;
    onNextModal([&states](QWidget* modal) {
        auto* input = static_cast<TfrmInputDialog*>(modal);
        states << QStringLiteral("start %1").arg(input->BitBtn1->isEnabled());
        // While the field is empty, neither Enter nor the OK button closes the dialog; Cancel at
        // the end is what finishes the run.
        QTest::keyClick(input->Edit1, Qt::Key_Return);
        states << QStringLiteral("after Enter %1").arg(input->isVisible());
        typeText(input->Edit1, QStringLiteral("a"));
        states << QStringLiteral("typed %1").arg(input->BitBtn1->isEnabled());
        QTest::keyClick(input->Edit1, Qt::Key_Backspace);
        states << QStringLiteral("erased %1").arg(input->BitBtn1->isEnabled());
        input->BitBtn1->click();
        states << QStringLiteral("after click %1").arg(input->isVisible());
        input->BitBtn2->click();
    });
    QString text;
    EXPECT_FALSE(dialog.run(QStringLiteral("输入内容"), QStringLiteral("名称："), text));
    EXPECT_EQ(states, (QStringList{QStringLiteral("start 0"), QStringLiteral("after Enter 1"),
                                   QStringLiteral("typed 1"), QStringLiteral("erased 0"),
                                   QStringLiteral("after click 1")}));
}
