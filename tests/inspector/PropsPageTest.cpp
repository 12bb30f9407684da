#include "inspector/DFCustomPropsPage.h"
#include "inspector/DFPropsPageInplaceEdit.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// A page whose rows offer a fixed value list and may refuse a value.
class ListPage : public TDFCustomPropsPage {
public:
    QStringList values;
    QString refused;   // applying this text fails
    int rebuilds = 0;

protected:
    bool DropDownList(TDFPropsPageItem*, QStringList& list) override
    {
        list = values;
        return true;
    }
    void ApplyValueText(TDFPropsPageItem*, QString& text, bool&) override
    {
        if (!refused.isEmpty() && text == refused)
            throw std::runtime_error("Invalid property value");
    }
    void AfterRowsRebuilt() override { ++rebuilds; }
};

// A row that routes applied texts through the page, as inspector rows do.
class CheckedRow : public TDFPropsPageItem {
public:
    using TDFPropsPageItem::TDFPropsPageItem;
    void SetDisplayValueText(const QString& text) override
    {
        QString t = text;
        Page()->RowApplyValueText(this, t);
        TDFPropsPageItem::SetDisplayValueText(t);
    }
};

class CheckedPage : public ListPage {
protected:
    std::unique_ptr<TDFPropsPageItem> CreateItem(TDFPropsPageItem* parent) override
    {
        return std::make_unique<CheckedRow>(this, parent);
    }
};

class PropsPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        page = std::make_unique<CheckedPage>();
        page->resize(300, 200);
        page->SetPrompts(&prompts);
        page->show();
        QApplication::processEvents();
    }
    // Root rows "r0".."r{n-1}"; r1 has children "c0", "c1", c1 has "g0".
    void fill(int n)
    {
        page->BeginUpdate();
        for (int i = 0; i < n; ++i) {
            TDFPropsPageItem* row = page->Items().Add();
            row->SetCaption(QStringLiteral("r%1").arg(i));
            row->SetDisplayValue(QStringLiteral("v%1").arg(i));
        }
        TDFPropsPageItem* r1 = page->Items().Items(1);
        r1->Add()->SetCaption(QStringLiteral("c0"));
        TDFPropsPageItem* c1 = r1->Add();
        c1->SetCaption(QStringLiteral("c1"));
        c1->Add()->SetCaption(QStringLiteral("g0"));
        page->EndUpdate();
    }
    QStringList visibleCaptions() const
    {
        QStringList out;
        for (int i = 0; i < page->VisibleRowCount(); ++i)
            out << page->ItemAt(i)->Caption();
        return out;
    }
    QPoint cellPoint(int col, int row, int dx = 0) const
    {
        const QRect r = page->CellRect(col, row);
        return QPoint(r.x() + dx, r.center().y());
    }
    ScriptedPrompts prompts;
    std::unique_ptr<CheckedPage> page;
};

TEST_F(PropsPageTest, VisibleRowsFollowExpansionDepthFirst)
{
    fill(3);
    EXPECT_EQ(visibleCaptions(), QStringList({"r0", "r1", "r2"}));
    TDFPropsPageItem* r1 = page->Items().Items(1);
    TDFPropsPageItem* c1 = r1->Items(1);
    c1->Expand();   // hidden under a collapsed parent: still only the roots show
    EXPECT_EQ(visibleCaptions(), QStringList({"r0", "r1", "r2"}));
    EXPECT_EQ(c1->RowIndex(), -1);
    r1->Expand();
    EXPECT_EQ(visibleCaptions(), QStringList({"r0", "r1", "c0", "c1", "g0", "r2"}));
    EXPECT_EQ(c1->RowIndex(), 3);
    EXPECT_EQ(c1->Items(0)->Level(), 2);
    EXPECT_EQ(c1->Items(0)->Path(), QStringLiteral("r1.c1.g0"));
    r1->Collapse();
    EXPECT_EQ(visibleCaptions(), QStringList({"r0", "r1", "r2"}));
    EXPECT_EQ(c1->RowIndex(), -1);

    // A row with no children and the automatic mode cannot open; "always" can.
    TDFPropsPageItem* r0 = page->Items().Items(0);
    EXPECT_FALSE(r0->Expandable());
    r0->Expand();
    EXPECT_FALSE(r0->Expanded());
    r0->SetChildrenMode(TDFChildrenMode::cmAlways);
    EXPECT_TRUE(r0->Expandable());
    r1->SetChildrenMode(TDFChildrenMode::cmNever);
    r1->Expand();
    EXPECT_FALSE(r1->Expanded());

    // Deleting an open row frees its subtree and takes it out of the visible rows.
    r1->SetChildrenMode(TDFChildrenMode::cmAuto);
    r1->Expand();
    page->Items().Delete(1);
    EXPECT_EQ(visibleCaptions(), QStringList({"r0", "r2"}));
}

TEST_F(PropsPageTest, NestedUpdatesRebuildOnce)
{
    fill(2);
    const int before = page->rebuilds;
    page->BeginUpdate();
    page->BeginUpdate();
    for (int i = 0; i < 5; ++i)
        page->Items().Add()->SetCaption(QStringLiteral("x%1").arg(i));
    page->EndUpdate();
    EXPECT_EQ(page->rebuilds, before);
    EXPECT_EQ(page->VisibleRowCount(), 2);
    page->EndUpdate();
    EXPECT_EQ(page->rebuilds, before + 1);
    EXPECT_EQ(page->VisibleRowCount(), 7);
    // Setting the count is one change as well.
    page->Items().SetCount(3);
    EXPECT_EQ(page->rebuilds, before + 2);
    // An unchanged field raises nothing.
    page->Items().Items(0)->SetCaption(QStringLiteral("r0"));
    EXPECT_EQ(page->rebuilds, before + 2);
}

TEST_F(PropsPageTest, SplitterKeepsBothColumnsAtLeastFortyWide)
{
    const int width = page->viewport()->width();
    struct Case { int asked; int expected; } cases[] = {
        {0, 40}, {39, 40}, {40, 40}, {120, 120}, {width - 40, width - 40}, {width, width - 40},
        {5000, width - 40},
    };
    for (const Case& c : cases) {
        page->SetSplitter(c.asked);
        EXPECT_EQ(page->Splitter(), c.expected) << c.asked;
    }
    // Dragging within four pixels left of the divider moves it by the grab offset.
    page->SetSplitter(120);
    QWidget* vp = page->viewport();
    QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(118, 5));
    QMouseEvent move(QEvent::MouseMove, QPointF(60, 5), vp->mapToGlobal(QPointF(60, 5)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    EXPECT_EQ(page->Splitter(), 62);
    QMouseEvent far(QEvent::MouseMove, QPointF(2, 5), vp->mapToGlobal(QPointF(2, 5)),
                    Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &far);
    EXPECT_EQ(page->Splitter(), 40);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(2, 5));
    // A narrower control pulls the divider back in.
    page->SetSplitter(250);
    page->resize(200, 200);
    QApplication::processEvents();
    EXPECT_EQ(page->Splitter(), page->viewport()->width() - 40);
}

TEST(PropsPageFontTest, RowHeightFollowsTheFont)
{
    TDFCustomPropsPage page;
    EXPECT_EQ(page.RowHeight(), 16);
    // Shown, the page takes the height of its font.
    page.show();
    EXPECT_EQ(page.RowHeight(), QFontMetrics(page.font()).height() + 4);
    QFont big = page.font();
    big.setPixelSize(30);
    page.setFont(big);
    EXPECT_EQ(page.RowHeight(), QFontMetrics(big).height() + 4);
    EXPECT_GT(page.RowHeight(), 30);
}

TEST_F(PropsPageTest, ScrollingClampsTheTopRow)
{
    fill(40);
    const int visible = page->VisibleRows();
    ASSERT_GT(visible, 3);
    QScrollBar* bar = page->verticalScrollBar();
    EXPECT_EQ(bar->maximum(), 40 - visible);
    EXPECT_EQ(bar->pageStep(), visible);
    page->SetTopRow(1000);
    EXPECT_EQ(page->TopRow(), 40 - visible);
    page->SetTopRow(-5);
    EXPECT_EQ(page->TopRow(), 0);
    // The wheel moves by one row.
    QWheelEvent down(QPointF(10, 10), page->viewport()->mapToGlobal(QPointF(10, 10)), {},
                     QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(page->viewport(), &down);
    EXPECT_EQ(page->TopRow(), 1);
    // Scrolled to the end, a taller control lowers the top row so no space is left
    // below the last row.
    page->SetTopRow(40);
    page->resize(300, 400);
    QApplication::processEvents();
    EXPECT_EQ(page->TopRow(), std::max(0, 40 - page->VisibleRows()));
    // Selecting a row out of view scrolls it in.
    page->resize(300, 200);
    QApplication::processEvents();
    page->SetTopRow(0);
    page->SetRow(39);
    EXPECT_EQ(page->TopRow(), 40 - page->VisibleRows());
}

TEST_F(PropsPageTest, MouseSelectsAndTogglesRows)
{
    fill(3);
    QWidget* vp = page->viewport();
    // A press on the glyph of an expandable row selects and opens it.
    QTest::mouseClick(vp, Qt::LeftButton, {}, cellPoint(0, 1, 5));
    EXPECT_EQ(page->Row(), 1);
    EXPECT_TRUE(page->Items().Items(1)->Expanded());
    // A press on the name elsewhere only selects.
    QTest::mouseClick(vp, Qt::LeftButton, {}, cellPoint(0, 2, 40));
    EXPECT_EQ(page->CurrentItem()->Caption(), QStringLiteral("c0"));
    EXPECT_TRUE(page->Items().Items(1)->Expanded());
    // A double click on the name outside the glyph toggles.
    QTest::mouseDClick(vp, Qt::LeftButton, {}, cellPoint(0, 1, 60));
    EXPECT_FALSE(page->Items().Items(1)->Expanded());
    EXPECT_EQ(page->Row(), 1);
    // Moving with the button held selects the row under the mouse.
    QTest::mousePress(vp, Qt::LeftButton, {}, cellPoint(0, 0, 40));
    QMouseEvent move(QEvent::MouseMove, cellPoint(0, 2, 40), vp->mapToGlobal(cellPoint(0, 2, 40)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    EXPECT_EQ(page->Row(), 2);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, cellPoint(0, 2, 40));
}

TEST_F(PropsPageTest, CellsAreDrawnWithGlyphDividerAndRowFrames)
{
    fill(3);
    page->SetSplitter(100);
    page->SetRow(2);
    const QPalette& pal = page->palette();
    const int h = page->RowHeight();
    // Row 1 (expandable, collapsed): box frame black, plus sign inside.
    QImage name = page->RenderCell(0, 1).toImage();
    EXPECT_EQ(name.pixel(2, 3), QColor(Qt::black).rgb());
    EXPECT_EQ(name.pixel(2 + 8, 3 + 8), QColor(Qt::black).rgb());
    EXPECT_EQ(name.pixel(2 + 1, 3 + 1), QColor(Qt::white).rgb());
    EXPECT_EQ(name.pixel(2 + 4, 3 + 2), QColor(Qt::black).rgb());   // vertical stroke
    EXPECT_EQ(name.pixel(2 + 2, 3 + 4), QColor(Qt::black).rgb());   // horizontal stroke
    // The divider at the right edge of the name column.
    EXPECT_EQ(name.pixel(98, 5), pal.color(QPalette::Dark).rgb());
    EXPECT_EQ(name.pixel(99, 5), pal.color(QPalette::Light).rgb());
    // The row above the current one ends in dark lines.
    EXPECT_EQ(name.pixel(50, h - 2), pal.color(QPalette::Shadow).rgb());
    EXPECT_EQ(name.pixel(50, h - 1), pal.color(QPalette::Dark).rgb());
    page->Items().Items(1)->Expand();
    name = page->RenderCell(0, 1).toImage();
    EXPECT_EQ(name.pixel(2 + 4, 3 + 2), QColor(Qt::white).rgb());   // a minus now
    EXPECT_EQ(name.pixel(2 + 2, 3 + 4), QColor(Qt::black).rgb());
    // Other rows end in a dotted line: every even pixel in the shadow colour.
    QImage plain = page->RenderCell(0, 0).toImage();
    EXPECT_EQ(plain.pixel(10, h - 1), pal.color(QPalette::Dark).rgb());
    EXPECT_EQ(plain.pixel(11, h - 1), pal.color(QPalette::Button).rgb());
    // The current row: a sunken left edge and light bottom lines.
    page->SetRow(0);
    QImage current = page->RenderCell(0, 0).toImage();
    EXPECT_EQ(current.pixel(0, 5), pal.color(QPalette::Shadow).rgb());
    EXPECT_EQ(current.pixel(1, 5), pal.color(QPalette::Dark).rgb());
    EXPECT_EQ(current.pixel(50, h - 2), pal.color(QPalette::Light).rgb());
    EXPECT_EQ(current.pixel(50, h - 1), pal.color(QPalette::Midlight).rgb());
    // Values are written in ValuesColor.
    page->SetValuesColor(0x000000FF);   // red
    QImage value = page->RenderCell(1, page->Items().Items(2)->RowIndex()).toImage();
    bool red = false;
    for (int y = 0; y < h - 2 && !red; ++y)
        for (int x = 0; x < value.width() && !red; ++x)
            red = qRed(value.pixel(x, y)) > 160 && qGreen(value.pixel(x, y)) < 90;
    EXPECT_TRUE(red);
}

TEST_F(PropsPageTest, EditorButtonAndDropDownList)
{
    fill(3);
    TDFPropsPageItem* r0 = page->Items().Items(0);
    TDFPropsPageInplaceEdit* editor = page->InplaceEditor();
    page->SetRow(0);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(editor->Button()->isVisible());
    EXPECT_EQ(editor->textMargins().right(), 0);
    r0->SetEditStyle(TDFEditStyle::esEllipsis);
    EXPECT_TRUE(editor->Button()->isVisible());
    EXPECT_EQ(editor->Button()->width(), 20);
    EXPECT_EQ(editor->textMargins().right(), 22);
    // The editor covers the value cell but its two bottom lines.
    EXPECT_EQ(editor->geometry(), page->CellRect(1, 0).adjusted(0, 0, 0, -2));

    r0->SetEditStyle(TDFEditStyle::esPickList);
    struct Case { int entries; int rows; } cases[] = {{0, 0}, {3, 3}, {12, 12}, {30, 12}};
    for (const Case& c : cases) {
        page->values.clear();
        for (int i = 0; i < c.entries; ++i)
            page->values << QStringLiteral("v%1").arg(i);
        editor->DropDown();
        QListWidget* list = editor->DropList();
        ASSERT_TRUE(list->isVisible());
        EXPECT_EQ(list->count(), c.entries);
        const int rowHeight = c.entries ? list->sizeHintForRow(0) : 0;
        EXPECT_EQ(list->height(), c.entries ? c.rows * rowHeight + 4 : 20) << c.entries;
        EXPECT_GE(list->width(), editor->width());
        if (c.entries)
            EXPECT_EQ(list->currentRow(), 0) << "the entry equal to the text";
        editor->CloseUp(false);
        EXPECT_FALSE(list->isVisible());
    }
    // Accepting an entry commits it to the row.
    page->values = {QStringLiteral("a"), QStringLiteral("b")};
    r0->SetDisplayValue(QStringLiteral("a"));
    QTest::mouseClick(editor->Button(), Qt::LeftButton);
    ASSERT_TRUE(editor->ListVisible());
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(editor->ListVisible());
    EXPECT_EQ(r0->DisplayValue(), QStringLiteral("b"));
}

TEST_F(PropsPageTest, EditorKeys)
{
    fill(3);
    page->setFocus();
    page->SetRow(0);
    TDFPropsPageInplaceEdit* editor = page->InplaceEditor();
    TDFPropsPageItem* r0 = page->Items().Items(0);
    // Typing then Esc restores the shown value; Enter commits.
    editor->selectAll();
    QTest::keyClicks(editor, "typed");
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(editor->text(), QStringLiteral("v0"));
    EXPECT_EQ(editor->selectedText(), QStringLiteral("v0"));
    QTest::keyClicks(editor, "new");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(r0->DisplayValue(), QStringLiteral("new"));
    // Down and Up move between rows; the row left is committed.
    editor->selectAll();
    QTest::keyClicks(editor, "left");
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_EQ(page->Row(), 1);
    EXPECT_EQ(r0->DisplayValue(), QStringLiteral("left"));
    EXPECT_EQ(editor->text(), QStringLiteral("v1"));
    QTest::keyClick(editor, Qt::Key_Up);
    EXPECT_EQ(page->Row(), 0);
    // A list-only row discards typing; Esc, Enter and the arrows still act.
    r0->SetListOnly(true);
    QTest::keyClicks(editor, "xyz");
    EXPECT_EQ(editor->text(), QStringLiteral("left"));
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_EQ(page->Row(), 1);
    // An auto-apply row takes every keystroke at once.
    TDFPropsPageItem* r1 = page->Items().Items(1);
    r1->SetAutoApply(true);
    editor->selectAll();
    QTest::keyClicks(editor, "ab");
    EXPECT_EQ(r1->DisplayValue(), QStringLiteral("ab"));
    EXPECT_EQ(editor->text(), QStringLiteral("ab"));
}

TEST_F(PropsPageTest, ARefusedValueIsReportedAndTheRowKeepsItsValue)
{
    fill(2);
    page->refused = QStringLiteral("bad");
    page->SetRow(0);
    TDFPropsPageInplaceEdit* editor = page->InplaceEditor();
    editor->selectAll();
    QTest::keyClicks(editor, "bad");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(prompts.calls, QStringList({"InfoBox:Invalid property value"}));
    EXPECT_EQ(page->Items().Items(0)->DisplayValue(), QStringLiteral("v0"));
    EXPECT_EQ(editor->text(), QStringLiteral("v0"));
}

// A modal box takes the focus from the editor, which commits on losing it.
class FocusTakingPrompts : public Prompts {
public:
    TDFCustomPropsPage* page = nullptr;
    QStringList calls;
    void InfoBox(const QString& text, MessageIcon) override
    {
        calls << QStringLiteral("InfoBox:") + text;
        if (calls.size() < 5)
            page->CommitRow();
    }
    void ShowTip(QObject*, int, const QString&, int) override {}
    bool AskYesNo(const QString&, MessageIcon) override { return false; }
    PromptAnswer AskYesNoCancel(const QString&) override { return PromptAnswer::Cancel; }
    bool InputText(const QString&, const QString&, QString&) override { return false; }
    bool TipWizard() override { return false; }
};

TEST_F(PropsPageTest, ARefusalIsReportedOnceWhenTheBoxTakesTheFocus)
{
    FocusTakingPrompts focusTaking;
    focusTaking.page = page.get();
    page->SetPrompts(&focusTaking);
    fill(2);
    page->refused = QStringLiteral("bad");
    page->SetRow(0);
    TDFPropsPageInplaceEdit* editor = page->InplaceEditor();
    editor->selectAll();
    QTest::keyClicks(editor, "bad");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(focusTaking.calls, QStringList({"InfoBox:Invalid property value"}));
    EXPECT_EQ(editor->text(), QStringLiteral("v0"));
}

} // namespace
