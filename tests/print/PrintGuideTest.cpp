/*
 * Tests the print guide dialog over a 300-row winner grid. It covers the field page with locked
 * columns, the step from fields to print options, and printing chosen pages and copies through a
 * PDF printer. It also covers bad page lists, the page setup dialog, and the preview with paging
 * and zoom. The fixture wires the guide to a PdfReportPrinter and scripted prompts. It replaces
 * runModal with a lambda that records each dialog's title and returns answer, so nested dialogs
 * run without blocking. prepare() is called last, after the grid, the starting page and runModal
 * are set.
 */
#include "PdfProbe.h"

#include "platform/Prompts.h"
#include "print/PrintGuide.h"
#include "print/PrintPageSetup.h"
#include "print/PrintPreview.h"
#include "print/ReportPrinter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Lets gtest show QString values as quoted text in failure messages.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// The winner grid as the list manager shows it: a hidden prize index, name, number,
// a picture column and the collected mark.
class PrintGuideTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        model.setColumnCount(5);
        const QStringList captions = {QStringLiteral("PrizeID"), QStringLiteral("奖项名称"), QStringLiteral("中奖者"),
                                      QStringLiteral("图片"), QStringLiteral("领奖")};
        for (int c = 0; c < captions.size(); ++c)
            model.setHeaderData(c, Qt::Horizontal, captions[c]);
        model.setHeaderData(3, Qt::Horizontal, true, kPictureColumnRole);
        for (int r = 0; r < 300; ++r) {
            QList<QStandardItem*> row;
            for (int c = 0; c < 5; ++c)
                row << new QStandardItem;
            // Prize indexes are r / 100, giving three prizes of 100 rows each. Every third row is
            // marked collected.
            row[0]->setData(r / 100, Qt::DisplayRole);
            row[1]->setData(QStringLiteral("奖项%1").arg(r / 100 + 1), Qt::DisplayRole);
            row[2]->setData(QStringLiteral("N%1").arg(r + 1, 3, 10, QLatin1Char('0')), Qt::DisplayRole);
            row[4]->setData(r % 3 == 0, Qt::DisplayRole);
            model.appendRow(row);
        }
        view.setModel(&model);
        // The hidden column is what leaves PrizeID locked off in the field list.
        view.setColumnHidden(0, true);
        guide = std::make_unique<TdlgPrintGuide>(printer, prompts);
        guide->setGrid(&model, gridColumnsOf(view), QStringLiteral("中奖名单"));
        guide->startOnFields = true;
        guide->runModal = [this](QDialog& dialog) {
            shown << dialog.windowTitle();
            return answer;
        };
        guide->prepare();
    }

    QStringList fieldStates() const
    {
        QStringList states;
        for (int i = 0; i < guide->lbFields->count(); ++i) {
            const QListWidgetItem* item = guide->lbFields->item(i);
            // Each state reads "caption:on" or "caption:off", plus "+" when checked, e.g.
            // "奖项名称:on+".
            states << QStringLiteral("%1:%2%3").arg(item->text(),
                                                   item->flags() & Qt::ItemIsEnabled ? QStringLiteral("on") : QStringLiteral("off"),
                                                   item->checkState() == Qt::Checked ? QStringLiteral("+") : QString());
        }
        return states;
    }

    QTemporaryDir dir;
    QStandardItemModel model;
    QTableView view;
    // The printer is declared after dir, so its file path uses the already created temporary
    // folder.
    PdfReportPrinter printer{dir.filePath(QStringLiteral("guide.pdf"))};
    ScriptedPrompts prompts;
    std::unique_ptr<TdlgPrintGuide> guide;
    QStringList shown;
    int answer = QDialog::Accepted;
};

TEST_F(PrintGuideTest, OpensOnTheFieldsWithHiddenAndPictureColumnsLocked)
{
    EXPECT_EQ(guide->windowTitle(), QStringLiteral("打印向导"));
    EXPECT_EQ(guide->pageIndex(), 0);
    EXPECT_EQ(guide->btNext->text(), QStringLiteral("下一步(&N)"));
    EXPECT_FALSE(guide->btPrev->isEnabled());
    // Hidden and picture columns are disabled and unchecked. All others start checked.
    EXPECT_EQ(fieldStates(), QStringList({QStringLiteral("PrizeID:off"), QStringLiteral("奖项名称:on+"),
                                          QStringLiteral("中奖者:on+"), QStringLiteral("图片:off"),
                                          QStringLiteral("领奖:on+")}));
    EXPECT_TRUE(guide->ckLineNumbers->isChecked());
    EXPECT_EQ(guide->cbPrinter->currentText(), QStringLiteral("PDF"));
    EXPECT_EQ(guide->edCopies->value(), 1);
    EXPECT_EQ(guide->edCopies->maximum(), 10000);
    EXPECT_TRUE(guide->rbAllPages->isChecked());
}

TEST_F(PrintGuideTest, NextNeedsAColumnAndTurnsIntoPrint)
{
    guide->checkAll(false);
    guide->btNextClick();
    EXPECT_EQ(prompts.calls, QStringList({QStringLiteral("InfoBox:请选择所要打印字段！")}));
    EXPECT_EQ(guide->pageIndex(), 0);

    guide->checkAll(true);
    // Checking all leaves the disabled picture item unchecked.
    EXPECT_EQ(guide->lbFields->item(3)->checkState(), Qt::Unchecked);  // the picture stays out
    guide->btNextClick();
    EXPECT_EQ(guide->pageIndex(), 1);
    EXPECT_EQ(guide->btNext->text(), QStringLiteral("打印(&P)"));
    EXPECT_TRUE(guide->btPrev->isEnabled());
    guide->btPrevClick();
    EXPECT_EQ(guide->pageIndex(), 0);
    EXPECT_EQ(guide->btNext->text(), QStringLiteral("下一步(&N)"));
    // Moving between pages prints nothing.
    EXPECT_EQ(printer.jobs(), 0);
}

TEST_F(PrintGuideTest, PrintsTheChosenPagesAndColumns)
{
    guide->lbFields->item(1)->setCheckState(Qt::Unchecked);
    guide->btNextClick();
    guide->edPages->setText(QStringLiteral("1,3"));
    guide->rbPages->setChecked(true);
    guide->edCopies->setValue(2);
    // Pages 1 and 3 in two copies give four sheets. The unchecked prize-name column is absent from
    // the output.
    guide->btNextClick();
    EXPECT_TRUE(prompts.calls.isEmpty()) << prompts.calls.join(';').toStdString();
    EXPECT_EQ(guide->result(), QDialog::Accepted);
    const QString file = dir.filePath(QStringLiteral("guide.pdf"));
    EXPECT_EQ(PdfProbe::pageCount(file), 4);
    const QString text = PdfProbe::text(file, 2);
    EXPECT_TRUE(text.contains(QStringLiteral("第3页"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("领奖")));
    EXPECT_TRUE(text.contains(QStringLiteral("√")));
    EXPECT_FALSE(text.contains(QStringLiteral("奖项名称")));
}

TEST_F(PrintGuideTest, BadPageListIsReportedAndNothingPrints)
{
    guide->btNextClick();
    // Both an empty list and a reversed one give one info box that shows the example format.
    for (const char* pages : {"", "3-1"}) {
        prompts.calls.clear();
        guide->rbPages->setChecked(true);
        guide->edPages->setText(QString::fromUtf8(pages));
        guide->btNextClick();
        ASSERT_EQ(prompts.calls.size(), 1) << pages;
        EXPECT_TRUE(prompts.calls[0].startsWith(QStringLiteral("InfoBox:"))) << pages;
        EXPECT_TRUE(prompts.calls[0].contains(QStringLiteral("例如：1,3,5-7"))) << pages;
    }
    EXPECT_EQ(printer.jobs(), 0);
}

TEST_F(PrintGuideTest, PageSetupChangesTitlePaperAndOrientationOnlyOnOk)
{
    TdlgPrintPageSetup& setup = guide->pageSetupWindow();
    setup.chooseFont = [](QFont& font) {
        font = QFont(QStringLiteral("黑体"), 12);
        return true;
    };
    // The lambda edits the setup dialog as a user would. It returns answer, which decides whether
    // the guide keeps the edits.
    guide->runModal = [&](QDialog&) {
        EXPECT_EQ(setup.title(), QStringLiteral("中奖名单"));
        EXPECT_EQ(setup.cbPaper->currentText(), QStringLiteral("A4 (210 x 297 毫米)"));
        setup.edTitle->setText(QStringLiteral("年会中奖名单"));
        setup.cbPaper->setCurrentIndex(1);  // A3
        setup.rbLandscape->setChecked(true);
        setup.btFontClick();
        return int(answer);
    };
    answer = QDialog::Rejected;
    guide->btPageSetupClick();
    // A rejected setup keeps the old title and paper code 9.
    EXPECT_EQ(guide->reportOptions().title, QStringLiteral("中奖名单"));
    EXPECT_EQ(guide->reportOptions().page.paperCode, 9);

    answer = QDialog::Accepted;
    guide->btPageSetupClick();
    const GridReportOptions o = guide->reportOptions();
    EXPECT_EQ(o.title, QStringLiteral("年会中奖名单"));
    // Index 1 in the paper list is A3, whose code is 8.
    EXPECT_EQ(o.page.paperCode, 8);
    EXPECT_TRUE(o.page.landscape);
    EXPECT_EQ(o.font.pointSize(), 12);
    const Report report = guide->report();
    EXPECT_EQ(report.title, QStringLiteral("年会中奖名单"));
    // A3 across is 420 mm: the table now ends 40 units before 1587.
    EXPECT_DOUBLE_EQ(report.columns.last().x + report.columns.last().width, 1587 - 40);
}

TEST_F(PrintGuideTest, PreviewShowsThePagesAndZooms)
{
    guide->btNextClick();
    // The preview goes through runModal, so its title is recorded and nothing blocks.
    guide->btPreviewClick();
    ASSERT_EQ(shown, QStringList({QStringLiteral("打印预览")}));
    TdlgPrintPreview& preview = guide->previewWindow();
    preview.resize(1200, 800);
    preview.show();
    // The full report is written separately to learn its page count for comparison.
    const int pages = writeReportPdf(guide->report(), dir.filePath(QStringLiteral("all.pdf")), {});
    ASSERT_GE(pages, 3);
    EXPECT_EQ(preview.pageCount(), pages);

    preview.btLastClick();
    EXPECT_EQ(preview.currentPage(), pages);
    preview.btNextClick();
    // Next on the last page stays there; Prior steps back one.
    EXPECT_EQ(preview.currentPage(), pages);
    preview.btPriorClick();
    EXPECT_EQ(preview.currentPage(), pages - 1);
    preview.btFirstClick();
    EXPECT_EQ(preview.currentPage(), 1);

    const struct {
        void (TdlgPrintPreview::*click)();
        int times;
        const char* caption;
    } zooms[] = {
        {&TdlgPrintPreview::btZoomInClick, 1, "110%"},
        {&TdlgPrintPreview::btZoomOutClick, 2, "90%"},
        {&TdlgPrintPreview::btZoomOutClick, 20, "10%"},
        {&TdlgPrintPreview::btZoom100Click, 1, "100%"},
        {&TdlgPrintPreview::btZoomInClick, 100, "1000%"},
    };
    for (const auto& z : zooms) {
        for (int i = 0; i < z.times; ++i)
            (preview.*z.click)();
        EXPECT_EQ(preview.zoomCaption(), QString::fromUtf8(z.caption));
    }
    // Named zoom modes show their own name as the caption.
    for (const char* item : {"75%", "页宽", "全页", "双页"}) {
        preview.chooseZoom(QString::fromUtf8(item));
        EXPECT_EQ(preview.zoomCaption(), QString::fromUtf8(item));
    }
    preview.btLastClick();
    // Changing the zoom keeps the current page.
    preview.chooseZoom(QStringLiteral("50%"));
    EXPECT_DOUBLE_EQ(preview.zoom(), 0.5);
    EXPECT_EQ(preview.currentPage(), pages);
    preview.btFirstClick();

    // For a person to look at: PRINT_SHOTS names a folder.
    const QString shots = qEnvironmentVariable("PRINT_SHOTS");
    if (!shots.isEmpty()) {
        preview.chooseZoom(QStringLiteral("页宽"));
        preview.grab().save(shots + QStringLiteral("/preview.png"));
        guide->resize(560, 400);
        guide->grab().save(shots + QStringLiteral("/guide_options.png"));
        guide->btPrevClick();
        guide->grab().save(shots + QStringLiteral("/guide_fields.png"));
    }

    guide->pageSetupWindow();
    // Printing from the preview sends one job holding every page.
    preview.btPrintClick();
    EXPECT_EQ(printer.jobs(), 1);
    EXPECT_EQ(PdfProbe::pageCount(dir.filePath(QStringLiteral("guide.pdf"))), pages);
}

} // namespace
