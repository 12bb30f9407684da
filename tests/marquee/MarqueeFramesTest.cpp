#include "MarqueeTestSupport.h"

#include "graphics/GDIEffect.h"
#include "graphics/GDIEffectString.h"
#include "marquee/MarqueeMeasurer.h"
#include "marquee/MarqueeStrips.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The effect text turned by `angle` degrees: rotated text reaches beyond its cell, into
// the rows (and strips) above and below.
QString turned(const QString& effectText, int angle)
{
    TAEffect effect;
    EffectFromString(effect, effectText);
    effect.SetAngle(angle);
    return EffectToString(effect);
}

// The largest difference of any channel of any pixel; images of different sizes differ
// by 256.
int largestDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 256;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int largest = 0;
    for (int row = 0; row < x.height(); ++row) {
        const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const QRgb* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            largest = std::max({largest, std::abs(qRed(p[col]) - qRed(q[col])),
                                std::abs(qGreen(p[col]) - qGreen(q[col])),
                                std::abs(qBlue(p[col]) - qBlue(q[col])),
                                std::abs(qAlpha(p[col]) - qAlpha(q[col]))});
    }
    return largest;
}

// Three prizes of 5, 9 and 13 winners, each with one of three photos.
class MarqueeFramesTest : public ::testing::Test {
protected:
    MarqueeFramesTest()
    {
        for (int k = 0; k < 3; ++k)
            writePicture(task.folders.photoFolder() + QStringLiteral("p%1.png").arg(k), QSize(90 + 40 * k, 90),
                         QColor(60 * k, 120, 220 - 50 * k));
        int number = 1;
        for (int p = 0; p < 3; ++p) {
            task.addPrize(QStringLiteral("第%1等奖").arg(p + 1), p == 1 ? QString() : QStringLiteral("奖品%1").arg(p));
            for (int i = 0; i < 5 + 4 * p; ++i, ++number) {
                const QString id = QStringLiteral("N%1").arg(number * 37, 5, 10, QLatin1Char('0'));
                task.addUser(id, QStringLiteral("p%1.png").arg(number % 3));
                task.addWinner(p, id);
            }
        }
        window = std::make_unique<TfrmMarqueeWinner>(task.context());
        window->resize(360, 220);
    }

    // The frame at `pos` as one bitmap of the whole list gives it: the background, then
    // the slice of the list painted in one go a window height down.
    QImage wholeListFrame(const QImage& wholeList, int pos)
    {
        QImage frame(window->size(), QImage::Format_ARGB32_Premultiplied);
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        window->PaintBackground(painter);
        painter.drawImage(QPoint(0, 0), wholeList, QRect(0, pos, window->width(), window->height()));
        return frame;
    }

    QImage wholeList()
    {
        QImage image(window->width(), window->ContentHeight(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        window->PaintContent(painter, window->height());
        return image;
    }

    MarqueeTask task;
    std::unique_ptr<TfrmMarqueeWinner> window;
};

TEST_F(MarqueeFramesTest, FramesAreThoseOfTheWholeListPaintedAtOnce)
{
    const QString topPicture = writePicture(task.folders.customFolder() + "top.png", QSize(720, 90), Qt::darkGreen);
    struct Case {
        const char* what;
        int dispMode;
        int listAngle, titleAngle;
        QString top;
    };
    const QList<Case> cases = {
        {"text", 0, 0, 0, QString()},
        {"turned text", 0, 35, -20, QString()},
        {"photos under a picture", 1, 0, 0, "top.png"},
    };
    for (const Case& c : cases) {
        TSettings& s = task.settings;
        s.LotteryDispMode = quint8(c.dispMode);
        s.WinnerListImageWidth = 0;
        s.WinnerListRecNo = true;
        s.WinnerListStyle = 2;
        s.WinnerListAlpha1 = 60;
        s.WinnerListEffect = turned(TSettings::defaultWinnerListEffect(), c.listAngle);
        s.WinnerTitleEffect = turned(TSettings::defaultWinnerTitleEffect(), c.titleAngle);
        s.WinnerTopPicture = c.top;
        s.WinnerBottomPicture = c.top;
        s.WinnerListMode = 1;
        // Not a divisor of the strips' height: frames straddle strips at every offset.
        s.WinnerListRollStep = 37;
        window->show();
        ASSERT_GT(window->ContentHeight(), 4 * MarqueeStrips::kStripHeight) << c.what;
        const QImage whole = wholeList();

        int frames = 0;
        while (window->isVisible() && frames < 1000) {
            // Linear gradients are worked out in device coordinates, so a band painted
            // higher or lower in a bitmap may differ in the last bit or two of a channel:
            // the old single bitmap did the same from one list position to the next.
            ASSERT_LE(largestDifference(window->CurrentFrame(), wholeListFrame(whole, window->ScrollPos())), 2)
                << c.what << " at " << window->ScrollPos();
            window->ScrollStep();
            ++frames;
        }
        EXPECT_GT(frames, 30) << c.what;
        window->hide();
    }
}

TEST_F(MarqueeFramesTest, ThePaintedStripsFollowTheWindowNotTheList)
{
    window->resize(300, 200);
    task.settings.WinnerListRollStep = 255;
    task.settings.WinnerListMode = 1;
    // At most the strips under the window and one either side.
    const qint64 bound = qint64(4) * 300 * MarqueeStrips::kStripHeight * 4;
    QList<int> heights;
    for (int extraWinners : {0, 600}) {
        task.addWinners(2, extraWinners);
        window->show();
        window->FinishLayout();   // a long list would be measured between events
        heights << window->ContentHeight();
        qint64 most = 0;
        while (window->isVisible()) {
            window->ScrollStep();
            most = std::max(most, window->ContentBytes());
        }
        EXPECT_GT(most, 0) << extraWinners;
        EXPECT_LE(most, bound) << extraWinners << " more winners";
    }
    EXPECT_GT(heights[1], 10 * heights[0]);
}

TEST_F(MarqueeFramesTest, ALongListIsMeasuredBetweenEventsAndHeldTillThen)
{
    task.addWinners(1, 600);
    task.settings.WinnerListRollStep = 5;
    window->show();
    // The show does not wait for a long list: the first frame is the background alone.
    EXPECT_FALSE(window->IsLaidOut());
    EXPECT_EQ(window->ContentHeight(), 0);
    window->ScrollStep();
    EXPECT_EQ(window->ScrollPos(), 0);

    const QDeadlineTimer generous(30000);
    while (!window->IsLaidOut() && !generous.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(window->IsLaidOut());
    const QList<TMarqueeItem> measuredBetweenEvents = window->Groups();
    const int height = window->ContentHeight();

    EXPECT_EQ(window->MeasureContent() + 2 * 220, height);
    for (qsizetype g = 0; g < measuredBetweenEvents.size(); ++g) {
        const TMarqueeItem& a = measuredBetweenEvents[g];
        const TMarqueeItem& b = window->Groups()[g];
        EXPECT_EQ(std::tie(a.cols, a.rows, a.columnWidth, a.titleHeight, a.rowHeight, a.overflow),
                  std::tie(b.cols, b.rows, b.columnWidth, b.titleHeight, b.rowHeight, b.overflow));
    }
    const int before = window->ScrollPos();
    window->ScrollStep();
    EXPECT_EQ(window->ScrollPos(), before + 5);
}

TEST(MarqueeMeasurer, MeasuringInSlicesGivesWhatMeasuringAtOnceGives)
{
    TSettings settings;
    const TMarqueeOptions options = marqueeOptionsFromSettings(settings, QString());
    QList<TMarqueeItem> groups(3);
    groups[0].title = QStringLiteral("一等奖");
    for (int i = 0; i < 120; ++i)
        groups[0].names << QString::number(i);
    // The widest name is met in a later slice than the first.
    groups[0].names[97] = QStringLiteral("WWWWWWWWWWWW");
    groups[1].title = QStringLiteral("无人");
    groups[2].title = QStringLiteral("三等奖");
    groups[2].names = {QStringLiteral("8"), QStringLiteral("88888888")};

    MarqueeSheet sheet;
    sheet.width = 900;
    QList<TMarqueeItem> atOnce = groups;
    const int total = MeasureMarquee(atOnce, options, sheet);

    QList<TMarqueeItem> sliced = groups;
    MarqueeSheet slicedSheet;
    slicedSheet.width = 900;
    MarqueeMeasurer measurer(sliced, options, slicedSheet);
    int calls = 1;
    // A deadline already passed: every call measures one name and stops.
    while (!measurer.measure(QDeadlineTimer(0)))
        ++calls;
    EXPECT_GE(calls, 120);
    EXPECT_EQ(measurer.total(), total);
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const TMarqueeItem& a = atOnce[g];
        const TMarqueeItem& b = sliced[g];
        EXPECT_EQ(std::tie(a.cols, a.rows, a.columnWidth, a.titleHeight, a.rowHeight, a.overflow),
                  std::tie(b.cols, b.rows, b.columnWidth, b.titleHeight, b.rowHeight, b.overflow))
            << "group " << g;
    }
    // The wide name sets the column: fewer columns than for the narrow ones alone.
    EXPECT_GT(atOnce[0].columnWidth, atOnce[2].columnWidth);
    EXPECT_LT(atOnce[0].cols, 5);
}

TEST(MarqueeStrips, PaintOnlyWhereThereIsInkKeepOnlyWhatIsNearAndReportWhatCannotBeHad)
{
    QList<int> painted;   // the top of each strip painted
    MarqueeStrips strips;
    strips.reset(50, 300, 3000, [&](QPainter& p, int fromY, int toY) {
        painted << fromY;
        p.fillRect(0, fromY, 50, toY - fromY, Qt::red);
    });
    QImage frame(50, 100, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    QPainter painter(&frame);

    strips.draw(painter, 0, 100);   // above the ink: nothing painted, nothing held
    EXPECT_TRUE(painted.isEmpty());
    EXPECT_EQ(strips.bytes(), 0);
    EXPECT_EQ(frame.pixelColor(10, 50).alpha(), 0);

    strips.draw(painter, 500, 100);   // rows 500-599 lie in strips 256-511 and 512-767
    strips.draw(painter, 520, 100);   // the second again: kept, not painted again
    EXPECT_EQ(painted, (QList<int>{256, 512}));
    EXPECT_EQ(frame.pixelColor(10, 50), QColor(Qt::red));

    strips.draw(painter, 2000, 100);  // far down: the strips above are dropped
    EXPECT_EQ(painted, (QList<int>{256, 512, 1792, 2048}));
    EXPECT_EQ(strips.count(), 2);
    EXPECT_EQ(strips.bytes(), qint64(2) * 50 * MarqueeStrips::kStripHeight * 4);

    // A strip wider than any image can be: the failure is thrown, not painted over.
    strips.reset(70'000'000, 0, 1000, [](QPainter&, int, int) {});
    EXPECT_THROW(strips.draw(painter, 0, 10), std::bad_alloc);
}

} // namespace
