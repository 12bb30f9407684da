/*
 * Checks colour-list editing at three levels: the ColorItemsEditing helpers that delete, move or
 * append an item and return the row to select; the editor dialog, which shows the list in a grid
 * and lays a colour combo box or a spin box over the selected cell; and editColorItems and
 * TColorItemsDialog, which run that dialog modally. The dialog tests drive it through SelectIndex,
 * its buttons and its editors, then read back both the items and the grid. The modal tests queue a
 * script with onNextModal before making the call that opens the dialog.
 */
#include "EditorsTestSupport.h"

#include "editors/ColorComboBox.h"
#include "editors/ColorItemsEditing.h"
#include "editors/ColorItemsEditorDlg.h"
#include "graphics/ColorItem.h"

#include <QAbstractItemView>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Colour values keep red in the low byte and blue in the third, so 0x0000FF is red and 0xFF0000 is
// blue, as the screen colours in the picker tests confirm.
constexpr TColor kRed = 0x0000FF;
constexpr TColor kGreen = 0x008000;
constexpr TColor kBlue = 0xFF0000;
constexpr TColor kWhite = 0xFFFFFF;

// Each item gets a white centre colour and alphas 10, 11, 12 … in list order, so a test can tell
// items apart by alpha; the third item, for example, has alpha 12.
void fill(TColorItems& items, const QList<TColor>& colors)
{
    items.Clear();
    int alpha = 10;
    for (const TColor color : colors)
        items.Add(color, 0xFFFFFF, alpha++);
}

QList<TColor> colorsOf(const TColorItems& items)
{
    QList<TColor> colors;
    for (int i = 0; i < items.Count(); ++i)
        colors << items.Item(i)->Color();
    return colors;
}

} // namespace

TEST(ColorItemsEditing, ListOperationsKeepTheFirstColourAndFollowTheItem)
{
    // Each case runs one helper on a fresh list, then checks the colours, the returned selection
    // and how many change notifications fired.
    enum Op { Delete, Up, Down, Add };
    struct Case {
        const char* name;
        QList<TColor> start;
        Op op;
        int index;
        QList<TColor> expected;
        int selection;
    };
    // Deleting row 0 is refused even when three items exist. An index past the end, or -1, leaves
    // the list alone and is returned unchanged. Deleting the last row selects the new last row,
    // and a move that cannot happen returns the index it was given.
    const Case cases[] = {
        {"delete the only colour", {kRed}, Delete, 0, {kRed}, 0},
        {"delete the first of three", {kRed, kGreen, kBlue}, Delete, 0, {kRed, kGreen, kBlue}, 0},
        {"delete the middle", {kRed, kGreen, kBlue}, Delete, 1, {kRed, kBlue}, 1},
        {"delete the last", {kRed, kGreen, kBlue}, Delete, 2, {kRed, kGreen}, 1},
        {"delete past the end", {kRed, kGreen}, Delete, 5, {kRed, kGreen}, 5},
        {"up from the first", {kRed, kGreen, kBlue}, Up, 0, {kRed, kGreen, kBlue}, 0},
        {"up from the last", {kRed, kGreen, kBlue}, Up, 2, {kRed, kBlue, kGreen}, 1},
        {"down from the last", {kRed, kGreen, kBlue}, Down, 2, {kRed, kGreen, kBlue}, 2},
        {"down from the first", {kRed, kGreen, kBlue}, Down, 0, {kGreen, kRed, kBlue}, 1},
        {"down with nothing selected", {kRed, kGreen}, Down, -1, {kRed, kGreen}, -1},
        {"add", {kRed}, Add, 0, {kRed, kWhite}, 1},
    };
    for (const Case& c : cases) {
        TColorItems items;
        fill(items, c.start);
        int changes = 0;
        items.OnChange = [&changes] { ++changes; };
        int selection = -1;
        switch (c.op) {
        case Delete: selection = ColorItemsEditing::deleteItem(items, c.index); break;
        case Up: selection = ColorItemsEditing::moveUp(items, c.index); break;
        case Down: selection = ColorItemsEditing::moveDown(items, c.index); break;
        case Add: selection = ColorItemsEditing::addWhite(items); break;
        }
        EXPECT_EQ(colorsOf(items), c.expected) << c.name;
        EXPECT_EQ(selection, c.selection) << c.name;
        // An edit that changes the list must fire OnChange exactly once, and a refused edit must
        // not fire it at all.
        EXPECT_EQ(changes, c.expected == c.start ? 0 : 1) << c.name << ": one change report per edit";
    }
}

// A move or delete must carry the centre colour and alpha along with the colour, not swap the
// colours alone.
TEST(ColorItemsEditing, MovingCarriesTheWholeItem)
{
    TColorItems items;
    items.Add(kRed, 0x111111, 30);
    items.Add(kGreen, 0x222222, 70);
    ColorItemsEditing::moveDown(items, 0);
    EXPECT_EQ(items.Item(1)->Color(), kRed);
    EXPECT_EQ(items.Item(1)->CenterColor(), 0x111111);
    EXPECT_EQ(items.Item(1)->Alpha(), 30);
    ColorItemsEditing::deleteItem(items, 1);
    ASSERT_EQ(items.Count(), 1);
    EXPECT_EQ(items.Item(0)->CenterColor(), 0x222222);
    EXPECT_EQ(items.Item(0)->Alpha(), 70);
}

// Each test starts with a visible dialog showing red, green and blue at alphas 10, 11 and 12. The
// dialog edits `items` in place, and items is declared first so it is destroyed after the dialog
// that points at it.
class ColorItemsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fill(items, {kRed, kGreen, kBlue});
        dialog.SetColorItems(&items);
        dialog.show();
    }

    QString cell(int row, int column) const
    {
        const QTableWidgetItem* item = dialog.StringGrid1->item(row, column);
        return item ? item->text() : QStringLiteral("<none>");
    }

    TColorItems items;
    TfrmDFColorItemsEditorDlg dialog;
};

TEST_F(ColorItemsDialogTest, TheGridShowsOneRowPerColourAndNoEditorAtFirst)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("灯光颜色编辑器"));
    ASSERT_EQ(dialog.StringGrid1->rowCount(), 3);
    EXPECT_EQ(dialog.StringGrid1->horizontalHeaderItem(1)->text(), QStringLiteral("灯光颜色"));
    EXPECT_EQ(dialog.StringGrid1->horizontalHeaderItem(2)->text(), QStringLiteral("不透明度"));
    // Column 0 holds the row number counted from 1 and padded to three characters, column 1 keeps
    // the colour in UserRole rather than as text, and column 2 holds the alpha as text.
    EXPECT_EQ(cell(0, 0), QStringLiteral("  1"));
    EXPECT_EQ(cell(2, 0), QStringLiteral("  3"));
    EXPECT_EQ(dialog.StringGrid1->item(1, 1)->data(Qt::UserRole).toInt(), kGreen);
    EXPECT_EQ(cell(1, 2), QStringLiteral("11"));
    EXPECT_EQ(dialog.StringGrid1->columnWidth(0), 30);
    EXPECT_EQ(dialog.StringGrid1->columnWidth(1), 80);
    EXPECT_EQ(dialog.StringGrid1->rowHeight(0), 17);
    EXPECT_FALSE(dialog.cxColor->isVisible());
    EXPECT_FALSE(dialog.cxSpin->isVisible());
}

TEST_F(ColorItemsDialogTest, SelectingACellOpensItsEditorWithoutWritingBack)
{
    int changes = 0;
    items.OnChange = [&changes] { ++changes; };

    // Column 1 opens the colour combo box over the cell; any other column opens the spin box
    // holding the item's alpha.
    dialog.SelectIndex(1, 1);
    EXPECT_TRUE(dialog.cxColor->isVisible());
    EXPECT_FALSE(dialog.cxSpin->isVisible());
    EXPECT_EQ(dialog.cxColor->Color(), kGreen);
    const QRect cellRect = dialog.StringGrid1->visualRect(dialog.StringGrid1->model()->index(1, 1));
    EXPECT_EQ(dialog.cxColor->geometry().topLeft(), cellRect.topLeft()) << "the editor covers the cell";

    dialog.SelectIndex(2, 2);
    EXPECT_FALSE(dialog.cxColor->isVisible());
    EXPECT_TRUE(dialog.cxSpin->isVisible());
    EXPECT_EQ(dialog.cxSpin->value(), 12);
    // The spin box takes focus, so typed keys reach it at once.
    EXPECT_EQ(dialog.focusWidget(), dialog.cxSpin);

    dialog.SelectIndex(0, 0);
    EXPECT_TRUE(dialog.cxSpin->isVisible()) << "any column but the colour's shows the spin box";
    EXPECT_EQ(dialog.cxSpin->value(), 10);
    EXPECT_EQ(changes, 0) << "loading an editor never writes into the list";
    EXPECT_EQ(colorsOf(items), (QList<TColor>{kRed, kGreen, kBlue}));
}

TEST_F(ColorItemsDialogTest, EditorChangesGoIntoTheSelectedItemAndTheGrid)
{
    dialog.SelectIndex(2, 2);
    // The spin value goes straight into the item and its grid cell; there is no separate confirm
    // step.
    dialog.cxSpin->setValue(64);
    EXPECT_EQ(items.Item(2)->Alpha(), 64);
    EXPECT_EQ(cell(2, 2), QStringLiteral("64"));

    dialog.SelectIndex(1, 1);
    const int yellow = TColorComboBox::StandardColors().indexOf(0x00FFFF);
    ASSERT_GE(yellow, 0);
    dialog.cxColor->setCurrentIndex(yellow);
    // setCurrentIndex alone does not emit activated, so the test emits it to stand in for the
    // user's choice.
    emit dialog.cxColor->activated(yellow);
    EXPECT_EQ(items.Item(1)->Color(), 0x00FFFF);
    EXPECT_EQ(dialog.StringGrid1->item(1, 1)->data(Qt::UserRole).toInt(), 0x00FFFF);
    EXPECT_EQ(items.Item(1)->Alpha(), 11) << "the other fields stay";
}

TEST_F(ColorItemsDialogTest, AnyColourComesFromThePickerAndShowsAsItsValue)
{
    // The last combo entry opens the picker on the item's current colour; a colour outside the
    // standard list then shows as its hex text.
    ScriptedPickers pickers;
    pickers.colorAnswers << 0x123456;
    dialog.SelectIndex(0, 1);
    const int other = dialog.cxColor->count() - 1;
    EXPECT_EQ(dialog.cxColor->itemText(other), QStringLiteral("其它颜色..."));
    emit dialog.cxColor->activated(other);
    EXPECT_EQ(pickers.colorsAskedWith, QList<TColor>{kRed});
    EXPECT_EQ(items.Item(0)->Color(), 0x123456);
    EXPECT_EQ(dialog.cxColor->currentText(), QStringLiteral("$00123456"));

    // Cancelling the picker keeps the colour.
    emit dialog.cxColor->activated(dialog.cxColor->count() - 1);
    EXPECT_EQ(items.Item(0)->Color(), 0x123456);
    EXPECT_EQ(dialog.cxColor->Color(), 0x123456);
}

// Row 0 can never be deleted, so the list always keeps at least one colour. Deleting the last row
// moves the selection up one.
TEST_F(ColorItemsDialogTest, DeleteIsOfferedFromTheSecondRowOnly)
{
    dialog.SelectIndex(0, 1);
    EXPECT_FALSE(dialog.btDelete->isEnabled());
    dialog.btDelete->click();
    EXPECT_EQ(items.Count(), 3);

    dialog.SelectIndex(2, 2);
    EXPECT_TRUE(dialog.btDelete->isEnabled());
    dialog.btDelete->click();
    EXPECT_EQ(colorsOf(items), (QList<TColor>{kRed, kGreen}));
    EXPECT_EQ(dialog.StringGrid1->rowCount(), 2);
    EXPECT_EQ(dialog.SelectedIndex(), 1);
    dialog.btDelete->click();
    EXPECT_EQ(colorsOf(items), QList<TColor>{kRed});
    EXPECT_EQ(dialog.SelectedIndex(), 0);
    EXPECT_FALSE(dialog.btDelete->isEnabled()) << "a single colour can never be deleted";
}

TEST_F(ColorItemsDialogTest, UpAndDownMoveTheItemAndTheSelectionFollows)
{
    // The selection follows the moved item. Once red reaches the bottom, the spin box shows red's
    // alpha of 10.
    dialog.SelectIndex(0, 2);
    dialog.btUp->click();
    EXPECT_EQ(colorsOf(items), (QList<TColor>{kRed, kGreen, kBlue})) << "the first never moves up";
    dialog.btDown->click();
    EXPECT_EQ(colorsOf(items), (QList<TColor>{kGreen, kRed, kBlue}));
    EXPECT_EQ(dialog.SelectedIndex(), 1);
    dialog.btDown->click();
    EXPECT_EQ(colorsOf(items), (QList<TColor>{kGreen, kBlue, kRed}));
    EXPECT_EQ(dialog.SelectedIndex(), 2);
    dialog.btDown->click();
    EXPECT_EQ(colorsOf(items), (QList<TColor>{kGreen, kBlue, kRed})) << "the last never moves down";
    EXPECT_EQ(dialog.SelectedIndex(), 2);
    EXPECT_EQ(dialog.cxSpin->value(), 10) << "the editor shows the moved item";
}

TEST_F(ColorItemsDialogTest, AddAppendsWhiteAndOpensTheColourList)
{
    // Add appends white, selects it, opens the colour editor and drops its list down.
    dialog.SelectIndex(0, 2);
    dialog.btAdd->click();
    EXPECT_EQ(colorsOf(items), (QList<TColor>{kRed, kGreen, kBlue, kWhite}));
    EXPECT_EQ(dialog.SelectedIndex(), 3);
    EXPECT_TRUE(dialog.cxColor->isVisible());
    EXPECT_EQ(dialog.cxColor->Color(), kWhite);
    EXPECT_TRUE(dialog.cxColor->view()->isVisible()) << "the colour list drops down";
    dialog.cxColor->hidePopup();
}

TEST_F(ColorItemsDialogTest, ArrowKeysInTheSpinBoxWalkTheRows)
{
    // The window is activated so that key clicks reach the spin box.
    dialog.activateWindow();
    dialog.SelectIndex(0, 2);
    // Up and Down in the spin box move between rows instead of stepping its value.
    QTest::keyClick(dialog.cxSpin, Qt::Key_Down);
    EXPECT_EQ(dialog.SelectedIndex(), 1);
    EXPECT_EQ(dialog.cxSpin->value(), 11);
    EXPECT_EQ(items.Item(0)->Alpha(), 10) << "the key did not change the value";
    QTest::keyClick(dialog.cxSpin, Qt::Key_Up);
    EXPECT_EQ(dialog.SelectedIndex(), 0);
}

// editColorItems works on a copy. The delete done before Cancel never reaches the caller's list,
// while OK copies the edited order back.
TEST(ColorItemsDialog, RunsOnItsOwnCopyAndRaisesShowAndClose)
{
    TColorItems items;
    fill(items, {kRed, kGreen});

    QStringList events;
    onNextModal([&events](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmDFColorItemsEditorDlg*>(modal);
        ASSERT_NE(dialog, nullptr);
        events << QStringLiteral("modal");
        dialog->SelectIndex(1, 1);
        dialog->btDelete->click();
        dialog->btnCancel->click();
    });
    EXPECT_FALSE(editColorItems(nullptr, items));
    EXPECT_EQ(colorsOf(items), (QList<TColor>{kRed, kGreen})) << "Cancel keeps the caller's list";

    onNextModal([](QWidget* modal) {
        auto* dialog = static_cast<TfrmDFColorItemsEditorDlg*>(modal);
        dialog->SelectIndex(1, 1);
        dialog->btUp->click();
        dialog->btnOk->click();
    });
    EXPECT_TRUE(editColorItems(nullptr, items));
    EXPECT_EQ(colorsOf(items), (QList<TColor>{kGreen, kRed}));

    // Execute raises OnShow before the modal run and OnClose after it.
    TColorItemsDialog component;
    component.SetColorItems(&items);
    component.OnShow = [&events](QObject*) { events << QStringLiteral("show"); };
    component.OnClose = [&events](QObject*) { events << QStringLiteral("close"); };
    events.clear();
    onNextModal([&events](QWidget* modal) {
        events << QStringLiteral("modal");
        static_cast<TfrmDFColorItemsEditorDlg*>(modal)->btnOk->click();
    });
    EXPECT_TRUE(component.Execute());
    EXPECT_EQ(events, (QStringList{QStringLiteral("show"), QStringLiteral("modal"), QStringLiteral("close")}));

    // Assign copies the other component's colour list.
    TColorItemsDialog copy;
    copy.Assign(&component);
    EXPECT_EQ(colorsOf(*copy.ColorItems()), (QList<TColor>{kGreen, kRed}));
}
