#include "graphics/FramePacer.h"

#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QTest>

namespace {

// Remembers what it was asked to paint.
class PaintCounter : public QWidget {
public:
    using QWidget::QWidget;
    int paints = 0;
    QRegion painted;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        painted += event->region();
    }
};

class Pacing : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(400, 300);
        first = new PaintCounter(&window);
        first->setGeometry(0, 0, 200, 100);
        second = new PaintCounter(&window);
        second->setGeometry(0, 150, 200, 100);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        settle();
        pacer.setClock(&clock);
        pacer.setPeriodMs(16);
    }
    // Runs what is posted and due now (timers of 0 ms included), without waiting.
    void deliver()
    {
        for (int pass = 0; pass < 3; ++pass) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
    void settle()
    {
        deliver();
        first->paints = second->paints = 0;
        first->painted = second->painted = QRegion();
    }

    QWidget window;
    PaintCounter* first = nullptr;
    PaintCounter* second = nullptr;
    FakeClock clock;
    FramePacer pacer;
};

// Frames of one pass of the event loop go out together as soon as it ends; frames
// within the same refresh wait and go out together, each widget painted once with all
// its changed parts.
TEST_F(Pacing, FramesWithinARefreshGoOutTogether)
{
    pacer.request(first, QRect(0, 0, 10, 10));
    pacer.request(second, QRect(0, 0, 10, 10));
    deliver();
    EXPECT_EQ(first->paints, 1);
    EXPECT_EQ(second->paints, 1);
    EXPECT_FALSE(pacer.waiting());
    settle();

    clock.advanceMs(5);
    pacer.request(first, QRect(20, 0, 10, 10));
    clock.advanceMs(3);
    pacer.request(first, QRect(40, 0, 10, 10));
    pacer.request(second, QRect(0, 0, 5, 5));
    EXPECT_TRUE(pacer.waiting());
    deliver();
    EXPECT_EQ(first->paints, 0);
    EXPECT_EQ(second->paints, 0);

    pacer.presentNow();
    deliver();
    EXPECT_EQ(first->paints, 1);
    EXPECT_EQ(second->paints, 1);
    EXPECT_TRUE(first->painted.contains(QRect(20, 0, 10, 10)));
    EXPECT_TRUE(first->painted.contains(QRect(40, 0, 10, 10)));
    EXPECT_FALSE(pacer.waiting());

    // A refresh later the next frame goes out with the pass again.
    settle();
    clock.advanceMs(16);
    pacer.request(second, QRect(0, 0, 5, 5));
    deliver();
    EXPECT_EQ(second->paints, 1);
    EXPECT_FALSE(pacer.waiting());
}

// A waiting frame is not lost: the pacer's own timer shows it when nothing else comes.
TEST_F(Pacing, AWaitingFrameIsShownByItself)
{
    pacer.request(first, QRect(0, 0, 10, 10));
    deliver();
    settle();
    clock.advanceMs(1);
    pacer.request(first, QRect(0, 0, 10, 10));
    ASSERT_TRUE(pacer.waiting());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pacer.waiting(); }, 2000));
    deliver();
    EXPECT_EQ(first->paints, 1);
}

// A widget that goes while its frame waits is skipped; empty areas are not frames.
TEST_F(Pacing, AWidgetGoneWhileWaitingIsSkipped)
{
    pacer.request(first, QRect(0, 0, 10, 10));
    settle();
    clock.advanceMs(1);
    pacer.request(second, QRect(0, 0, 10, 10));
    pacer.request(first, QRegion());
    delete second;
    second = nullptr;
    pacer.presentNow();
    deliver();
    EXPECT_EQ(first->paints, 0);
    EXPECT_FALSE(pacer.waiting());
}

} // namespace
