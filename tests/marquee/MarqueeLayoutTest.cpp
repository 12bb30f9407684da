#include "MarqueeTestSupport.h"

#include "marquee/MarqueeLayout.h"

#include <QGuiApplication>


#include <gtest/gtest.h>

namespace {

TEST(MarqueeLayout, ColumnsFitTheWidthTheNamesAndTheLimit)
{
    struct Case {
        int available, columnWidth, names, maxCols, expected;
    };
    const QList<Case> cases = {
        {800, 100, 12, 5, 5},    // 800 / 120 = 6 fit, at most 5
        {800, 100, 12, 9, 6},
        {800, 100, 3, 5, 3},     // no more columns than names
        {800, 100, 0, 5, 1},     // an empty group still has one column
        {100, 300, 12, 5, 1},    // not even one fits
        {0, 100, 12, 5, 1},      // zero-width window
        {-40, -60, 12, 5, 1},    // margins wider than the window
        {800, 100, 12, 0, 1},    // a limit of 0 counts as 1
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarqueeLayout::Columns(c.available, c.columnWidth, c.names, c.maxCols), c.expected)
            << c.available << " " << c.columnWidth << " " << c.names << " " << c.maxCols;
}

TEST(MarqueeLayout, RowsAndPhotoSizes)
{
    struct Case {
        int names, cols, rows;
    };
    for (const Case& c : QList<Case>{{12, 5, 3}, {10, 5, 2}, {11, 5, 3}, {1, 5, 1}, {0, 5, 1}, {4, 0, 4}})
        EXPECT_EQ(MarqueeLayout::Rows(c.names, c.cols), c.rows) << c.names << "/" << c.cols;

    EXPECT_EQ(MarqueeLayout::PhotoSize(QSize()), QSize(6, 4));
    EXPECT_EQ(MarqueeLayout::PhotoSize(QSize(3, 90)), QSize(6, 90));
    EXPECT_EQ(MarqueeLayout::PhotoSize(QSize(120, 80)), QSize(120, 80));
    EXPECT_EQ(MarqueeLayout::PhotoSizeOf(QStringLiteral("/nonexistent/x.png")), QSize(6, 4));
}

class MarqueeMeasureTest : public ::testing::Test {
protected:
    MarqueeMeasureTest() : window(task.context())
    {
        task.addPrize(QStringLiteral("一等奖"), QStringLiteral("电视机"));
        window.LoadOptions();
        window.Options().listEffect = plainEffect();
        window.Options().titleEffect = plainEffect();
    }

    MarqueeTask task;
    TfrmMarqueeWinner window;
};

TEST_F(MarqueeMeasureTest, TwelveWinnersInFiveColumnsAndThreeRows)
{
    task.addWinners(0, 12);
    window.BuildGroups();
    window.resize(800, 600);
    // Picture mode with a photo width of 100 fixes the column width; the photos are missing.
    TMarqueeOptions& o = window.Options();
    o.dispMode = 1;
    o.imageCaption = 0;
    o.imageWidth = 100;
    o.maxCols = 5;

    const int total = window.MeasureContent();
    const TMarqueeItem& group = window.Groups().at(0);
    EXPECT_EQ(group.columnWidth, 100);
    EXPECT_EQ(group.cols, 5);
    EXPECT_EQ(group.rows, 3);
    // A missing photo has the shape 6 × 4: rows are at least 100 × 4 / 6 high.
    EXPECT_GE(group.rowHeight, 66);
    EXPECT_GT(group.titleHeight, 0);
    EXPECT_EQ(total, group.titleHeight + 3 * group.rowHeight);
}

TEST_F(MarqueeMeasureTest, PhotoColumnsFollowTheFirstPhotoWhenNoWidthIsSet)
{
    task.addUser(QStringLiteral("A001"), QStringLiteral("wide.png"));
    writePicture(task.folders.photoFolder() + "wide.png", QSize(300, 100), Qt::green);
    task.addWinners(0, 3);
    window.BuildGroups();
    TMarqueeOptions& o = window.Options();
    o.dispMode = 1;
    o.imageWidth = 0;

    struct Case {
        int windowWidth, caption, columnWidth, minRowHeight;
    };
    const QList<Case> cases = {
        {1000, 0, 300, 100},
        {200, 0, 200, 66},    // no wider than the window: 200 × 100 / 300
        {1000, 2, -1, 0},     // caption 2 shows no photos: the names' width
    };
    for (const Case& c : cases) {
        window.resize(c.windowWidth, 400);
        o.imageCaption = c.caption;
        window.MeasureContent();
        const TMarqueeItem& group = window.Groups().at(0);
        if (c.columnWidth >= 0)
            EXPECT_EQ(group.columnWidth, c.columnWidth) << c.windowWidth;
        else
            EXPECT_LT(group.columnWidth, 300);
        EXPECT_GE(group.rowHeight, c.minRowHeight) << c.windowWidth;
    }
}

TEST_F(MarqueeMeasureTest, WrappedTitlesEmptyGroupsAndPictures)
{
    window.resize(300, 400);
    window.AddGroup(QStringLiteral("短"));
    window.AddGroup(QStringLiteral("这是一个很长很长的奖项名称它在窄窗口里一定会换行显示出来"));
    window.MeasureContent();
    const TMarqueeItem& shortTitle = window.Groups().at(0);
    const TMarqueeItem& longTitle = window.Groups().at(1);
    EXPECT_GT(longTitle.titleHeight, shortTitle.titleHeight * 3 / 2);   // wrapped onto more lines
    EXPECT_EQ(shortTitle.rowHeight, shortTitle.titleHeight / 2);        // no names: half a title
    EXPECT_EQ(shortTitle.rows, 1);

    // A top picture 600 × 100 in a 300 window is 50 high; a missing bottom one adds nothing.
    const int without = window.MeasureContent();
    window.Options().topPicture = writePicture(task.folders.customFolder() + "top.png", QSize(600, 100), Qt::blue);
    window.Options().bottomPicture = task.folders.customFolder() + "missing.png";
    EXPECT_EQ(window.MeasureContent(), without + 50);
}

TEST_F(MarqueeMeasureTest, TheListRisesFromAWindowHeightBelowAndLeavesAWindowHeightAbove)
{
    task.addWinners(0, 4);
    window.resize(320, 240);
    TMarqueeOptions& o = window.Options();
    o.backAlpha = 0;
    o.listStyle = 3;
    o.listAlpha1 = 100;
    task.settings.WinnerListRollStep = 1;
    task.settings.WinnerListMode = 1;
    window.Rebuild();
    ASSERT_TRUE(window.IsLaidOut());   // a short list is measured at once
    int total = 0;
    for (const TMarqueeItem& group : window.Groups())
        total += group.titleHeight + group.rowHeight * group.rows;
    EXPECT_EQ(window.ContentHeight(), total + 2 * 240);

    const QColor clear(0, 0, 0, 0);
    const QRect all(0, 0, 320, 240), topRow(0, 0, 320, 1);
    EXPECT_EQ(countNear(window.CurrentFrame(), all, clear, 0), 320 * 240);
    window.ScrollStep();   // the title band's first row comes in at the bottom
    EXPECT_GT(pixelAt(window.CurrentFrame(), 0, 239).alpha(), 0);
    while (window.ScrollPos() < total + 239)
        window.ScrollStep();
    EXPECT_LT(countNear(window.CurrentFrame(), topRow, clear, 0), 320);   // the last row at the top
    window.ScrollStep();
    EXPECT_EQ(countNear(window.CurrentFrame(), all, clear, 0), 320 * 240);
}

TEST_F(MarqueeMeasureTest, ZeroSizedWindowsBuildNothingAndDoNotFail)
{
    task.addWinners(0, 4);
    window.Options().maxCols = 0;
    window.resize(0, 0);
    window.Rebuild();
    window.ScrollStep();
    EXPECT_TRUE(window.CurrentFrame().isNull());
    EXPECT_EQ(window.ContentBytes(), 0);
    EXPECT_EQ(window.ScrollPos(), 0);
    EXPECT_EQ(window.Groups().at(0).cols, 1);
    EXPECT_TRUE(window.LastError().isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);   // the busy cursor is given back
}

} // namespace
