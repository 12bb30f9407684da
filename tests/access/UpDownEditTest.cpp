/*
 * Tests TUpDownEdit, a number field with its own TUpDown spinner reached through UpDown(). The
 * tests cover what typing lets in, how leaving the field brings the text into the Min to Max
 * range, and how spinner clicks step within that range. They also check how limit changes move the
 * value and reach the spinner, and how the spinner follows the field's size and enabled state
 * while Enter still reaches the dialog's default button.
 */
#include "access/UpDown.h"
#include "access/UpDownEdit.h"

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Sends a focus-out straight to the field, so its leave handling runs without another widget
// taking focus.
void leave(TUpDownEdit& field)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&field, &out);
}

} // namespace

TEST(UpDownEdit, TypingKeepsToDigitsAndMinusAndNeverGoesAboveMax)
{
    // Each row gives the starting text and caret, the keys typed and the text that must remain. A
    // key is dropped when it is not a digit or minus, or when inserting it at the caret would
    // exceed Max. With Max 500 and the caret before "40", typing 9 would make 940 and is dropped,
    // while typing 1 makes 140 and stays.
    const struct {
        const char* name;
        int max;
        const char* text;
        int caret;          // -1: the whole text selected
        const char* keys;
        const char* expected;
    } cases[] = {
        {"digits", 100, "", 0, "100", "100"},
        {"digit past Max", 100, "10", 2, "5", "10"},
        {"letters and signs", 100, "", 0, "a1b+2.", "12"},
        {"minus", 100, "", 0, "-5", "-5"},
        {"Max itself", 32767, "3276", 4, "7", "32767"},
        {"one past Max", 32767, "3276", 4, "8", "3276"},
        {"selection replaced", 100, "99", -1, "5", "5"},
        {"caret at the start", 500, "40", 0, "9", "40"},
        {"caret at the start, within Max", 500, "40", 0, "1", "140"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TUpDownEdit field;
        field.setMax(c.max);
        field.setText(QString::fromUtf8(c.text));
        if (c.caret < 0)
            field.selectAll();
        else
            field.setCursorPosition(c.caret);
        // The keys are typed one by one at the current caret or selection.
        QTest::keyClicks(&field, QString::fromUtf8(c.keys));
        EXPECT_EQ(field.text(), QString::fromUtf8(c.expected));
    }
}

TEST(UpDownEdit, LeavingBringsAnyTextIntoRange)
{
    // The rows expect text with no number to read as 0 and then be raised to Min. Empty text with
    // Min -10 therefore gives "0", and "abc" with Min 3 gives "3". A number too large for an int
    // is treated as above Max, and text already in range is left exactly as typed.
    const struct {
        const char* name;
        int min, max;
        const char* text;
        const char* expected;
    } cases[] = {
        {"empty", 0, 100, "", "0"},
        {"empty with a positive Min", 5, 100, "", "5"},
        {"empty with a negative Min", -10, 100, "", "0"},
        {"below Min", 5, 100, "2", "5"},
        {"pasted above Max", 0, 100, "99999", "100"},
        {"pasted beyond an int", 0, 100, "99999999999", "100"},
        {"pasted text", 3, 100, "abc", "3"},
        {"a lone minus", 0, 100, "-", "0"},
        {"in range stays as typed", 0, 100, "042", "042"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TUpDownEdit field;
        field.setMax(c.max);
        field.setMin(c.min);
        field.setText(QString::fromUtf8(c.text));
        leave(field);
        EXPECT_EQ(field.text(), QString::fromUtf8(c.expected));
    }
}

TEST(UpDownEdit, SpinnerStepsWithinTheRangeAndSelectsTheText)
{
    TUpDownEdit field;
    field.setMax(10);
    field.setMin(1);
    // setValue also moves the spinner's position.
    field.setValue(9);
    EXPECT_EQ(field.UpDown()->Position(), 9);
    QSignalSpy changes(&field, &TUpDownEdit::OnChange);

    // click(true) is a step up. It writes the new value, selects the text and emits OnChange.
    field.UpDown()->click(true);
    EXPECT_EQ(field.text(), QStringLiteral("10"));
    EXPECT_EQ(field.selectedText(), QStringLiteral("10"));
    EXPECT_EQ(changes.count(), 1);
    field.UpDown()->click(true);
    EXPECT_EQ(field.Value(), 10) << "stops at Max";
    EXPECT_EQ(changes.count(), 2) << "a click at the limit still reports";

    field.setValue(1);
    field.UpDown()->click(false);
    EXPECT_EQ(field.Value(), 1) << "stops at Min";

    // A read-only field ignores spinner steps and keeps the spinner's position in line with the
    // value.
    field.setReadOnly(true);
    field.UpDown()->click(true);
    EXPECT_EQ(field.Value(), 1) << "read-only";
    EXPECT_EQ(field.UpDown()->Position(), 1);
}

TEST(UpDownEdit, LimitsMoveTheValueAndReachTheSpinner)
{
    TUpDownEdit field;
    EXPECT_EQ(field.Min(), 0);
    EXPECT_EQ(field.Max(), 32767);
    // Text with no number reads as a Value of 0.
    field.setText(QStringLiteral("x"));
    EXPECT_EQ(field.Value(), 0) << "no number reads as 0";

    field.setValue(300);
    // Lowering Max below the current value pulls the text down to Max and passes the new limit to
    // the spinner.
    field.setMax(200);
    EXPECT_EQ(field.text(), QStringLiteral("200"));
    EXPECT_EQ(field.UpDown()->Max(), 200);
    // Raising Min above the value lifts the value to 250.
    field.setMin(250);
    EXPECT_EQ(field.UpDown()->Min(), 250);
    EXPECT_EQ(field.Value(), 250);

    field.setMin(0);
    field.setMax(100000);
    // The spinner's Max stops at 32767 even when the field allows more.
    EXPECT_EQ(field.UpDown()->Max(), 32767) << "the spinner is 16-bit";
    field.setValue(50000);
    // A value beyond the spinner's range leaves the spinner's position at 32767.
    EXPECT_EQ(field.UpDown()->Position(), 32767);

    TUpDown other;
    other.setMax(9);
    other.setMin(2);
    other.setIncrement(3);
    // setUpDown copies the other spinner's settings into the owned spinner instead of adopting the
    // other one.
    field.setUpDown(other);
    EXPECT_EQ(field.UpDown()->Max(), 9);
    EXPECT_EQ(field.UpDown()->Increment(), 3);
    EXPECT_NE(field.UpDown(), &other) << "the owned spinner stays";
}

TEST(UpDownEdit, SpinnerFollowsTheFieldAndEnterStillReachesTheDialog)
{
    QDialog dialog;
    // The field and the button are parented to the dialog, which deletes them.
    auto* field = new TUpDownEdit(&dialog);
    auto* ok = new QPushButton(QStringLiteral("确定"), &dialog);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(field);
    layout->addWidget(ok);
    dialog.show();

    field->resize(120, 26);
    const QRect spinner = field->UpDown()->geometry();
    EXPECT_LE(spinner.right(), field->width() - 1);
    // The spinner's right edge falls within the field's last four pixels: for a width of 120,
    // between 116 and 119.
    EXPECT_GE(spinner.right(), field->width() - 4) << "at the right edge, inside the border";

    // The spinner's enabled state follows the field's.
    field->setEnabled(false);
    EXPECT_FALSE(field->UpDown()->isEnabled());
    field->setEnabled(true);
    EXPECT_TRUE(field->UpDown()->isEnabled());

    // Return must not be consumed by the field, so the default button accepts the dialog.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}
