/*
 * Tests the balloon tips: the display time derived from the text length, the title and icon chosen
 * by the tip kind, the anchor and tail pointing at the control, hiding after the display time, and
 * staying on screen near the edges. ShowTip fills a TToolTips from a control, a kind, a text and a
 * time. The balloon and its settings are then read back through that TToolTips.
 */
#include "AccessTestSupport.h"

#include "access/ToolTips.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

TEST(ShowTip, DisplayTimeIs50MsPerByteWithinItsLimits)
{
    // The rows expect 50 ms per byte of text, with a Chinese character counting as two bytes,
    // clamped to 1500 to 8000 ms. A given time other than 0 replaces the computed one and is
    // clamped to the same range. For instance 159 characters give 7950 ms, while 200 give 10000
    // ms, which is cut to 8000.
    const struct {
        QString text;
        int given;
        int expected;
    } cases[] = {
        {QStringLiteral("0123456789"), 0, 1500},          // 500 ms raised to the minimum
        {QString(40, QLatin1Char('x')), 0, 2000},
        {QString(20, QChar(0x4E2D)), 0, 2000},            // 20 Chinese characters are 40 bytes
        {QString(159, QLatin1Char('x')), 0, 7950},
        {QString(200, QLatin1Char('x')), 0, 8000},        // 10 s cut to the maximum
        {QString(), 0, 1500},
        {QStringLiteral("短"), 3000, 3000},
        {QStringLiteral("短"), 100, 1500},
        {QStringLiteral("短"), 20000, 8000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tipDisplayTime(c.text, c.given), c.expected)
            << c.text.size() << " characters, given " << c.given;
}

TEST(ShowTip, KindChoosesTitleAndIconAndTheTailPointsAtTheControl)
{
    TToolTips tips;
    QPushButton control(QStringLiteral("目标"));
    // The balloon's anchor is expected at the control's centre in global coordinates.
    control.setGeometry(100, 120, 80, 30);
    control.show();

    const struct {
        int kind;
        const char* title;
        Balloon::Icon icon;
    } cases[] = {
        {0, "提示", Balloon::Information},
        {1, "提示", Balloon::Warning},
        {2, "错误", Balloon::Error},
    };
    // Kinds 0 and 1 share a title but differ in icon, while kind 2 has its own title.
    for (const auto& c : cases) {
        ShowTip(tips, &control, c.kind, QStringLiteral("请先选择奖项"), 0);
        EXPECT_TRUE(tips.isShown());
        EXPECT_TRUE(tips.balloon().isVisible());
        EXPECT_EQ(tips.balloon().title(), QString::fromUtf8(c.title));
        EXPECT_EQ(tips.balloon().icon(), c.icon);
        EXPECT_EQ(tips.balloon().text(), QStringLiteral("请先选择奖项"));
        // The six Chinese characters count as 12 bytes, giving 600 ms, which is raised to the 1500
        // ms minimum.
        EXPECT_EQ(tips.displayTime(), 1500);
        const QPoint centre = control.mapToGlobal(control.rect().center());
        EXPECT_EQ(tips.balloon().anchor(), centre);
        // The tail's point is the top edge of the balloon window, at the centre's x.
        const QRect frame = tips.balloon().geometry();
        EXPECT_EQ(frame.top(), centre.y());
        // The strict bounds keep the tail off the balloon's corners.
        EXPECT_GT(centre.x(), frame.left());
        EXPECT_LT(centre.x(), frame.right());
    }
    tips.hide();
    EXPECT_FALSE(tips.isShown());
    EXPECT_FALSE(tips.balloon().isVisible());
}

TEST(ShowTip, BalloonHidesItselfAfterTheDisplayTime)
{
    TToolTips tips;
    // A fresh TToolTips starts at 1000 ms before any ShowTip call.
    EXPECT_EQ(tips.displayTime(), 1000);
    // 20 ms keeps the wait short.
    tips.setDisplayTime(20);
    tips.show(nullptr, QStringLiteral("提示"), Balloon::Information, QStringLiteral("保存成功"));
    ASSERT_TRUE(tips.balloon().isVisible());
    // Passes once the balloon has hidden itself, without any call to hide().
    EXPECT_TRUE(waitUntil([&] { return !tips.balloon().isVisible(); }));
    EXPECT_FALSE(tips.isShown());
}

TEST(ShowTip, BalloonStaysOnTheScreenNearItsEdges)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    TToolTips tips;
    // The anchors sit near the top-left corner, near the right edge and near the bottom.
    const QPoint anchors[] = {area.topLeft() + QPoint(2, 2), QPoint(area.right() - 30, area.top() + 40),
                              QPoint(area.left() + 40, area.bottom() - 5)};
    for (const QPoint& anchor : anchors) {
        QWidget target;
        // An 11 by 11 target placed this way has its centre exactly on the anchor.
        target.setGeometry(QRect(anchor - QPoint(5, 5), QSize(11, 11)));
        target.show();
        ShowTip(tips, &target, 0, QStringLiteral("一段较长的提示文字，用来检查气球放在屏幕边缘时的位置"), 0);
        const QRect frame = tips.balloon().geometry();
        EXPECT_TRUE(area.contains(frame)) << anchor.x() << "," << anchor.y();
        // Near the bottom the balloon may sit above the anchor, and then its bottom edge plus one
        // is the anchor's y.
        EXPECT_TRUE(frame.top() == anchor.y() || frame.bottom() + 1 == anchor.y())
            << "the tail points at the control";
    }
}
