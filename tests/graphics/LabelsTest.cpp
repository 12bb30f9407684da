/*
 * Checks how label captions fill in scene-variable tokens, which visibility conditions show a
 * control in each scene situation, and how the label controls size themselves, shrink their paint
 * font, draw designer markers and fill gradient backgrounds. The first two tests call free
 * functions and a bare widget. The rest use the Labels fixture, whose shown 600 × 400 parent lets
 * paintControl render the children. The variables test installs a provider and clears it to null
 * before the provider goes out of scope. The hidden-label test points appFolders at a temporary
 * folder for its marker images and resets it at its end.
 */
#include "TestSupport.h"

#include "core/AppFolders.h"
#include "graphics/GDICtrlsLabels.h"
#include "graphics/SceneVariables.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

// Provider that hands back whatever the test stored in values, so a caption's tokens resolve to
// known numbers and text.
struct FixedValues : SceneVariables {
    SceneValues values;
    SceneValues Values() const override { return values; }
};

TEST(SceneVariables, TokensAreFilledOutsideTheDesigner)
{
    SceneValues v;
    v.Drawn = 3;
    v.Quota = 10;
    v.MainTitle = QStringLiteral("年会抽奖");
    v.WinnersLines = QStringLiteral("001\n002");
    // The two tokens resolve to Drawn and Quota, so 3 and 10 give "3/10"; the slash between them
    // is kept as written.
    EXPECT_EQ(FillSceneVariables(QStringLiteral("{已抽名额}/{中奖名额}"), v), QStringLiteral("3/10"));
    // A token that appears twice is replaced at each place.
    EXPECT_EQ(FillSceneVariables(QStringLiteral("{主标题}·{主标题}"), v),
              QStringLiteral("年会抽奖·年会抽奖"));
    // The list token takes WinnersLines as is, line break included.
    EXPECT_EQ(FillSceneVariables(QStringLiteral("{中奖名单2}"), v), QStringLiteral("001\n002"));
    // No "{": unchanged, closing braces and all; unknown names stay.
    EXPECT_EQ(FillSceneVariables(QStringLiteral("a}b"), v), QStringLiteral("a}b"));
    EXPECT_EQ(FillSceneVariables(QStringLiteral("{未知}"), v), QStringLiteral("{未知}"));
    // An empty value is replaced by nothing.
    EXPECT_EQ(FillSceneVariables(QStringLiteral("[{副标题}]"), v), QStringLiteral("[]"));

    QWidget scene;
    TALabel label(&scene);
    label.SetCaption(QStringLiteral("{已抽名额}/{中奖名额}"));
    FixedValues provider;
    provider.values = v;
    // The label reads its values through the installed provider, which is why it is set back to
    // nullptr before the local provider is destroyed.
    SetSceneVariables(&provider);
    EXPECT_EQ(label.Caption(), QStringLiteral("3/10"));
    // In the designer the caption shows the raw tokens, so the template can still be edited.
    label.SetDesigning(true);
    EXPECT_EQ(label.Caption(), QStringLiteral("{已抽名额}/{中奖名额}"));
    SetSceneVariables(nullptr);
    label.SetDesigning(false);
    // With no provider the counts read as zero.
    EXPECT_EQ(label.Caption(), QStringLiteral("0/0"));   // no provider: empty values
    label.SetCaption(QString());
    label.Caption();
    EXPECT_TRUE(label.CaptionEmpty());
}

// Each row gives whether the condition shows the control while a task runs, while the winner list
// is shown, and when idle; each "Un" condition is the complement of its partner, e.g. vcRunTask
// {yes, no, no} against vcUnRunTask {no, yes, yes}.
TEST(VisibilityRule, EachConditionShowsInItsSituations)
{
    using S = SceneSituation;
    struct Case { Vcl::TVisibleCondition c; bool task, winners, idle; };
    const Case cases[] = {
        {Vcl::vcAlways, true, true, true},
        {Vcl::vcRunTask, true, false, false},
        {Vcl::vsShowWinner, false, true, false},
        {Vcl::vcTaskOrShowWinner, true, true, false},
        {Vcl::vcUnRunTask, false, true, true},
        {Vcl::vsUnShowWinner, true, false, true},
        {Vcl::vcUnTaskOrShowWinner, false, false, true},
    };
    for (const Case& c : cases) {
        // The condition's numeric value labels any failure so the failing row can be found.
        EXPECT_EQ(VisibleIn(c.c, S::TaskRunning), c.task) << int(c.c);
        EXPECT_EQ(VisibleIn(c.c, S::WinnerListShown), c.winners) << int(c.c);
        EXPECT_EQ(VisibleIn(c.c, S::Idle), c.idle) << int(c.c);
    }
}

class Labels : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene.resize(600, 400);
        scene.show();
    }
    QWidget scene;
};

TEST_F(Labels, AutoSizedLabelWithoutCaptionTakesTheSizeOfALetterA)
{
    TALabel label(&scene);
    label.SetBorder(5);
    label.Font()->SetData(makeFont(QStringLiteral("黑体"), 30, 0xFFFFFF, 0));
    label.SetAutoSize(true);
    TAFont measure;
    const QSize a = measure.MeasureText(QStringLiteral("A"), label.Font()->Data());
    // A border of 5 on each side adds 10 in each direction to the measured size of "A", which is
    // used when there is no caption.
    EXPECT_EQ(label.size(), a + QSize(10, 10));

    label.SetCaption(QStringLiteral("幸运大抽奖"));
    EXPECT_EQ(label.width(), measure.MeasureWidth(QStringLiteral("幸运大抽奖"), label.Font()->Data()) + 10);
    label.Effect()->Shadow()->SetEnabled(true);   // the effect has no handler:
    label.Update();                               // the scene refreshes with Update
    // Turning on the shadow widens the label by 4 pixels, but only once Update is called.
    EXPECT_EQ(label.width(), measure.MeasureWidth(QStringLiteral("幸运大抽奖"), label.Font()->Data()) + 10 + 4);
}

TEST_F(Labels, FixedSizeLabelShrinksATallFontToFourFifthsOfItsInnerHeight)
{
    TALabel label(&scene);
    label.resize(200, 40);
    label.SetBorder(1);
    label.Font()->SetHeight(-60);
    // The inner height is 40 less 1 of border at top and bottom, i.e. 38; a -60 font exceeds 0.8 ×
    // 38, so painting uses -30 while a -20 font fits and is used unchanged.
    EXPECT_EQ(label.PaintFont().Height, -30);   // 0.8 × 38 = 30.4
    EXPECT_EQ(label.Font()->Height(), -60);     // the stored font stays
    label.Font()->SetHeight(-20);
    EXPECT_EQ(label.PaintFont().Height, -20);
}

TEST_F(Labels, ALargerFontGrowsAFixedLabelOnlyInTheDesigner)
{
    TALabel label(&scene);
    label.resize(100, 20);
    label.Font()->SetHeight(-40);
    // Outside the designer a -40 font, which would need 50 pixels, leaves the fixed height alone.
    EXPECT_EQ(label.height(), 20);
    label.SetDesigning(true);
    label.Font()->SetHeight(-48);
    EXPECT_EQ(label.height(), 60 + 2);   // 48 / 0.8 + 2 × border
}

TEST_F(Labels, HiddenByTheUserButMarkedInTheDesigner)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    appFolders() = AppFolders(dir.path());
    ASSERT_TRUE(QDir().mkpath(appFolders().systemsFolder()));
    QImage marker(16, 16, QImage::Format_ARGB32);
    marker.fill(QColor(0, 200, 0));
    // Solid 16 × 16 green and blue markers saved under the names the label draws from the systems
    // folder, so their pixels can be recognised in the painted image.
    ASSERT_TRUE(marker.save(appFolders().systemsFolder() + QStringLiteral("Hide.png")));
    marker.fill(QColor(0, 0, 200));
    ASSERT_TRUE(marker.save(appFolders().systemsFolder() + QStringLiteral("lock.png")));

    TALabel label(&scene);
    label.show();
    label.resize(200, 60);
    label.SetCaption(QStringLiteral("8888"));
    label.Font()->SetData(makeFont(QStringLiteral("黑体"), 20, 0xFFFFFF, 0));
    label.SetUserVisible(false);
    EXPECT_FALSE(paintControl(label).isNull());
    // A user-hidden label outside the designer still renders an image, but one with no opaque
    // pixel, so the painted bounds are invalid.
    EXPECT_FALSE(paintedBounds(paintControl(label)).isValid());

    label.SetDesigning(true);
    label.SetLocked(true);
    const QImage designed = paintControl(label);
    // Pixel (8, 8) lies inside the 16 × 16 lock marker drawn at (1, 1), and (40, 8) inside the
    // hide marker drawn at (34, 1).
    EXPECT_TRUE(near(designed.pixelColor(8, 8), QColor(0, 0, 200), 0));     // lock at (1, 1)
    EXPECT_TRUE(near(designed.pixelColor(40, 8), QColor(0, 200, 0), 0));    // hide at (34, 1)
    // The dashed orange frame, and no caption.
    EXPECT_GT(countPixels(designed, [](QColor c) { return near(c, QColor(255, 128, 64), 30); }), 100);
    // The caption font is white, so finding no near-white opaque pixel shows the caption is not
    // drawn while hidden.
    EXPECT_EQ(countPixels(designed, [](QColor c) { return c.alpha() > 0 && c.red() > 240 && c.green() > 240 && c.blue() > 240; }), 0);

    label.SetUserVisible(true);
    // Once visible again the white caption appears.
    EXPECT_GT(countPixels(paintControl(label), [](QColor c) { return c.red() > 240 && c.green() > 240 && c.blue() > 240; }), 20);
    // Restores the default folders so later tests do not look in the removed temporary folder.
    appFolders() = AppFolders();
}

TEST_F(Labels, BackgroundFills)
{
    TBLabel label(&scene);
    label.show();
    label.resize(200, 100);
    label.SetFillColor(MakeTColor(255, 0, 0));
    EXPECT_FALSE(paintedBounds(paintControl(label)).isValid());   // both alphas 0

    // With gsHorCenter the start alpha sits at the left and right edges and the end alpha in the
    // middle column; an end alpha of 100 comes out almost fully opaque.
    label.SetGradualStyle(Vcl::gsHorCenter);
    label.SetStratAlpha(0);
    label.SetEndAlpha(100);
    QImage image = paintControl(label);
    EXPECT_LT(qAlpha(image.pixel(0, 50)), 10);
    EXPECT_LT(qAlpha(image.pixel(199, 50)), 10);
    EXPECT_GT(qAlpha(image.pixel(100, 50)), 245);
    EXPECT_EQ(image.pixelColor(100, 50).red(), 255);

    // gsVertical runs from the start alpha at the top row to the end alpha at the bottom row.
    label.SetGradualStyle(Vcl::gsVertical);
    image = paintControl(label);
    EXPECT_LT(qAlpha(image.pixel(100, 0)), 10);
    EXPECT_GT(qAlpha(image.pixel(100, 99)), 245);

    label.SetGradualStyle(Vcl::gsRadial);   // end opacity in the centre, start at the edges
    image = paintControl(label);
    EXPECT_GT(qAlpha(image.pixel(100, 50)), 245);
    for (QPoint edge : {QPoint(0, 50), QPoint(199, 50), QPoint(100, 0), QPoint(100, 99), QPoint(0, 0)})
        EXPECT_LT(qAlpha(image.pixel(edge)), 12);
    // Half-way to an edge, half-way in opacity, whichever side.
    EXPECT_NEAR(qAlpha(image.pixel(50, 50)), qAlpha(image.pixel(100, 25)), 12);
    EXPECT_NEAR(qAlpha(image.pixel(50, 50)), 128, 16);
}

TEST_F(Labels, CoupletsAreVerticalBannersWithAFlatFill)
{
    TACouplets couplet(&scene);
    EXPECT_EQ(couplet.Direction(), Vcl::fdVertical);
    EXPECT_EQ(couplet.Alignment(), Vcl::taCenter);
    EXPECT_EQ(couplet.Layout(), Vcl::tlCenter);
    EXPECT_EQ(couplet.FillColor(), MakeTColor(255, 0, 0));
    EXPECT_EQ(couplet.Border(), 10);
    EXPECT_EQ(couplet.StratAlpha(), 90);
    EXPECT_EQ(couplet.EndAlpha(), 90);
    // SetAlpha sets the start and end alpha together, keeping the fill flat.
    couplet.SetAlpha(40);
    EXPECT_EQ(couplet.StratAlpha(), 40);
    EXPECT_EQ(couplet.EndAlpha(), 40);

    couplet.SetCaption(QStringLiteral("万事如意"));
    couplet.Font()->SetData(makeFont(QStringLiteral("黑体"), 36, MakeTColor(255, 215, 0), 0));
    couplet.SetAutoSize(true);
    TAFont measure;
    measure.SetFormatFlags(TAFont::DirectionVertical);
    const QSize text = measure.MeasureText(QStringLiteral("万事如意"), couplet.Font()->Data());
    // Auto size is the vertically measured text plus the border of 10 on each side, i.e. 20, in
    // both directions, with 50 more in height.
    EXPECT_EQ(couplet.size(), QSize(text.width() + 20, text.height() + 20 + 50));
    EXPECT_GT(couplet.height(), 3 * couplet.width());
}

} // namespace
