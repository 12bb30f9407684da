/*
 * Tests TAColorLights, a control that draws a grid of glowing lights. It covers defaults and
 * clamps, how each Tick draws a frame from the current phase and then steps it, static and
 * scrolling text cells, the pixels of each light shape, the timer and scene overlay that follow
 * visibility, enabled and design state, and property publishing and stream round trips. Results
 * are read through LastLights, which lists each drawn light with its row, column, colour index and
 * character number, and through FrameBitmap, the image of the last frame. BuildFrame draws one
 * frame directly, while Tick draws and then advances the phase or character index. The last test
 * checks TColorItems change reporting.
 */
#include "DecorSupport.h"

#include "graphics/ColorLights.h"
#include "graphics/ColorLightsLayout.h"
#include "graphics/GDIColor.h"
#include "platform/RandomSource.h"
#include "rtti/ComponentBinder.h"
#include "rtti/PropInfo.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <map>

using namespace Lights;

namespace {

class ColorLights : public ::testing::Test {
protected:
    // lights is given scene as its Qt parent, so scene deletes it and no member deletes it itself.
    void SetUp() override
    {
        scene.resize(400, 300);
        scene.show();
        lights = new TAColorLights(&scene);
        lights->show();
    }
    // Colour index of every light of the last frame, by (row, col).
    std::map<std::pair<int, int>, int> colours() const
    {
        // Keyed by (row, col), so two frames compare cell by cell whatever order LastLights lists
        // them in.
        std::map<std::pair<int, int>, int> m;
        for (const auto& l : lights->LastLights())
            m[{l.row, l.col}] = l.colorIndex;
        return m;
    }
    // One light filling a 100 × 100 control: red glowing to a white centre.
    void singleLight(TLightShape shape)
    {
        // Border and spacings are zero, so the one cell covers all 100 × 100 pixels and test
        // coordinates map straight onto the light. An outline alpha of 0 leaves only the glow.
        lights->SetBorder(0);
        lights->SetRowSpacing(0);
        lights->SetColSpacing(0);
        lights->SetCols(1);
        lights->SetRows(1);
        lights->resize(100, 100);
        lights->LightStyle()->SetOutLineAlpha(0);
        lights->LightStyle()->SetLightShape(shape);
        TColorItems items;
        // Red at the edge, white at the centre, opacity 100.
        items.Add(MakeTColor(255, 0, 0), MakeTColor(255, 255, 255), 100);
        lights->SetColorItems(&items);
        lights->BuildFrame();
    }
    // Reads a pixel of the last built frame, in the control's own coordinates.
    QColor at(int x, int y) const { return lights->FrameBitmap().pixelColor(x, y); }

    // Records overlay creations, frames and deletions. Declared first so it outlives scene and the
    // lights that scene owns.
    MemoryOverlays overlays;
    QWidget scene;
    TAColorLights* lights = nullptr;
};

} // namespace

TEST_F(ColorLights, Defaults)
{
    EXPECT_EQ(lights->size(), QSize(120, 120));
    EXPECT_EQ(lights->Cols(), 4);
    EXPECT_EQ(lights->Rows(), 4);
    EXPECT_EQ(lights->Border(), 4);
    EXPECT_EQ(lights->TransInterval(), 300);
    // Five colour items, so each colour index is taken modulo 5 in the pattern tests.
    ASSERT_EQ(lights->ColorItems()->Count(), 5);
    const TColor expected[] = {MakeTColor(255, 0, 0), MakeTColor(0, 255, 255), MakeTColor(255, 255, 0),
                               MakeTColor(255, 0, 255), MakeTColor(0, 255, 0)};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(lights->ColorItems()->Item(i)->Color(), expected[i]);
        EXPECT_EQ(lights->ColorItems()->Item(i)->CenterColor(), 0xFFFFFF);
        EXPECT_EQ(lights->ColorItems()->Item(i)->Alpha(), 100);
    }
    EXPECT_EQ(lights->LightStyle()->Brightness(), 30);
    EXPECT_EQ(lights->LightStyle()->OutLineAlpha(), 50);
    EXPECT_EQ(lights->FillColor(), 0);
    EXPECT_EQ(lights->GradualStyle(), Vcl::gsVerCenter);
}

// For every mode from tmLeftRight to tmDiagonalMid in both directions, each light's index is
// (phase before the Tick + PatternValue) mod 5. A forward Tick then lowers the phase by one and a
// reverse Tick raises it. For example, phase 7 in tmLeftRight at column 2 gives (7 + 2) % 5 = 4.
TEST_F(ColorLights, PatternsMoveOneStepPerTickBothWays)
{
    lights->SetRows(3);
    lights->SetCols(4);
    // The loop assumes the enum values from tmLeftRight to tmDiagonalMid are consecutive.
    for (int m = tmLeftRight; m <= tmDiagonalMid; ++m) {
        const auto mode = TTransformMode(m);
        lights->SetTransformMode(mode);
        for (bool reverse : {false, true}) {
            lights->SetReverseTrans(reverse);
            lights->SetPhase(7);
            for (int tick = 0; tick < 3; ++tick) {
                const int phase = lights->Phase();
                lights->Tick();   // draws with `phase`, then moves it
                ASSERT_EQ(lights->LastLights().size(), 12u);
                for (const auto& l : lights->LastLights())
                    EXPECT_EQ(l.colorIndex, (phase + PatternValue(mode, l.row, l.col, 3, 4)) % 5)
                        << "mode " << m << " reverse " << reverse;
                EXPECT_EQ(lights->Phase(), reverse ? phase + 1 : phase - 1);
            }
        }
    }
}

TEST_F(ColorLights, PhaseWrapsAtItsEnds)
{
    // Forward from 0 lands on 255, while reverse from 254 lands on 0 rather than 255.
    lights->SetPhase(0);
    lights->Tick();
    EXPECT_EQ(lights->Phase(), 255);
    lights->SetReverseTrans(true);
    lights->SetPhase(254);
    lights->Tick();
    EXPECT_EQ(lights->Phase(), 0);
}

// In the default mode the pattern value of row 0 is the column, so column s shows (7 + s) % 5.
// After the phase drops to 6, column s + 1 shows (6 + s + 1) % 5, the previous colour of column s,
// so the colours move one column right per tick.
TEST_F(ColorLights, ColoursChaseOneColumnToTheRight)
{
    lights->SetPhase(7);
    lights->Tick();
    const auto before = colours();
    lights->Tick();
    const auto after = colours();
    ASSERT_EQ(before.size(), 16u);
    for (int r = 0; r < 4; ++r)
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(after.at({r, s + 1}), before.at({r, s}));
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(before.at({0, s}), (7 + s) % 5);
}

TEST_F(ColorLights, RandomPatternComesFromTheSource)
{
    // Seed 42 makes the random frames repeatable. The two builds must differ, and each index must
    // stay within 0..4 for the five colours.
    SeededRandomSource random(42);
    lights->SetRandomSource(&random);
    lights->SetTransformMode(tmRandom);
    lights->BuildFrame();
    const auto first = colours();
    lights->BuildFrame();
    const auto second = colours();
    EXPECT_NE(first, second);
    for (const auto& [cell, index] : second)
        EXPECT_TRUE(index >= 0 && index < 5);
}

TEST_F(ColorLights, OnlyTheFrameShowsTwelveLights)
{
    // On the default 4 × 4 grid, dropping the inner cells at rows and columns 1–2 leaves 16 − 4 =
    // 12 lights.
    lights->SetOnlyDisplayFrame(true);
    lights->BuildFrame();
    EXPECT_EQ(lights->LastLights().size(), 12u);
    for (const auto& l : lights->LastLights())
        EXPECT_FALSE(l.row > 0 && l.row < 3 && l.col > 0 && l.col < 3);
}

TEST_F(ColorLights, StaticTextRepeatsRowByRow)
{
    lights->LightStyle()->SetLightShape(lsStaticText);
    lights->LightStyle()->SetCaption(QStringLiteral("发光文字"));
    lights->BuildFrame();
    ASSERT_EQ(lights->LastLights().size(), 16u);
    // Four characters on four columns fit the grid at least twice, so every row repeats the
    // caption and each cell shows character col + 1 (numbered from 1).
    for (const auto& l : lights->LastLights())
        EXPECT_EQ(l.charNumber, l.col + 1);
    // The empty caption shows the same default text.
    lights->LightStyle()->SetCaption(QString());
    // With the empty caption, the sixth listed light is expected to show character 2, as it does
    // for the four-character caption.
    lights->BuildFrame();
    EXPECT_EQ(lights->LastLights()[5].charNumber, 2);
}

TEST_F(ColorLights, StaticTextWidensTheGrid)
{
    lights->LightStyle()->SetLightShape(lsStaticText);
    lights->SetRows(2);
    lights->SetCols(3);
    lights->LightStyle()->SetCaption(QStringLiteral("一二三四五六七八九十"));
    lights->BuildFrame();
    // 10 characters on 2 rows need ceil(10 / 2) = 5 columns, so the 3 columns widen to 5. That
    // gives 10 lights, the last at column 4 showing character 10.
    ASSERT_EQ(lights->LastLights().size(), 10u);
    EXPECT_EQ(lights->LastLights().back().col, 4);
    EXPECT_EQ(lights->LastLights().back().charNumber, 10);
}

TEST_F(ColorLights, LongStaticTextKeepsTheCap)
{
    lights->LightStyle()->SetLightShape(lsStaticText);
    lights->SetRows(10);
    lights->LightStyle()->SetCaption(QString(5000, QChar(0x5149)));
    lights->BuildFrame();
    // 5000 characters on 10 rows would need 500 columns; the width is capped at 100, which gives
    // 10 × 100 = 1000 lights.
    EXPECT_EQ(lights->LastLights().size(), 1000u);
}

TEST_F(ColorLights, DynamicTextRunsAndReenters)
{
    lights->LightStyle()->SetLightShape(lsDynamicText);
    lights->LightStyle()->SetCaption(QStringLiteral("发光文字"));
    std::vector<int> firstCell;
    std::vector<int> lastCell;
    // Each Tick draws with the current character index and then moves it. Indexes 0..3 put
    // characters 1..4 in the first cell. At 4 the index wraps to −16 (−rows × cols), so the last
    // cell shows character 1 at −15. After the sixth tick the index is −14.
    for (int tick = 0; tick < 6; ++tick) {
        lights->Tick();
        firstCell.push_back(lights->LastLights().front().charNumber);
        lastCell.push_back(lights->LastLights().back().charNumber);
    }
    // Index 0..3 shifts the text left; at 4 it jumps to −16 and enters from the end.
    EXPECT_EQ(firstCell, (std::vector<int>{1, 2, 3, 4, 0, 0}));
    EXPECT_EQ(lastCell, (std::vector<int>{0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(lights->CharIndex(), -14);
}

TEST_F(ColorLights, EmptyColourListShowsNothingAndNeverFails)
{
    // Both the random path and the pattern path are ticked with no colour items. Neither may
    // produce a light or an opaque pixel, but the frame bitmap must still exist.
    lights->ColorItems()->Clear();
    lights->SetTransformMode(tmRandom);
    lights->Tick();
    lights->SetTransformMode(tmLeftRight);
    lights->Tick();
    EXPECT_TRUE(lights->LastLights().empty());
    EXPECT_EQ(opaquePixels(lights->FrameBitmap()), 0);
    EXPECT_FALSE(lights->FrameBitmap().isNull());
}

TEST_F(ColorLights, Clamps)
{
    // Brightness is capped at 100, the interval has a floor of 100 and rows a floor of 1. A size
    // change whose rows × cols would exceed 1000 is refused and the old value kept: 25 × 40 = 1000
    // passes, while 26 × 40 and 25 × 41 do not.
    lights->LightStyle()->SetBrightness(150);
    EXPECT_EQ(lights->LightStyle()->Brightness(), 100);
    lights->SetTransInterval(50);
    EXPECT_EQ(lights->TransInterval(), 100);
    lights->SetRows(0);
    EXPECT_EQ(lights->Rows(), 1);
    lights->SetRows(25);
    lights->SetCols(40);   // 1000 lights: allowed
    EXPECT_EQ(lights->Cols(), 40);
    lights->SetRows(26);   // 1040: refused
    EXPECT_EQ(lights->Rows(), 25);
    lights->SetCols(41);
    EXPECT_EQ(lights->Cols(), 40);
}

TEST_F(ColorLights, RectangleGlowsFromEdgeToCentre)
{
    singleLight(lsRectangle);
    const QColor centre = at(50, 50);
    EXPECT_EQ(centre.alpha(), 255);
    EXPECT_GT(centre.green(), 220);   // white centre
    EXPECT_LT(at(1, 50).alpha(), 40); // transparent edge
    // Full red where the glow reaches full opacity (0.7 of the way in): x ≈ 35.
    const QColor core = at(36, 50);
    EXPECT_GT(core.alpha(), 230);
    EXPECT_GT(core.red(), 230);
    EXPECT_LT(core.green(), 60);
    // A brighter light is opaque further out.
    const int dimAlpha = at(15, 50).alpha();
    // corePos is 0.7 at brightness 30 and 0 at 100. At 90 the opaque ring sits about 0.1 of the
    // way in, near x = 5, so x = 15 becomes much more opaque than before.
    lights->LightStyle()->SetBrightness(90);
    lights->BuildFrame();
    EXPECT_GT(at(15, 50).alpha(), dimAlpha + 60);
}

TEST_F(ColorLights, ShapesCoverTheirOwnArea)
{
    struct Probe {
        TLightShape shape;
        QPoint inside;
        QPoint outside;
    };
    // Each shape has one point inside it and one outside it. An outside x of −1 means no outside
    // check, since the rectangle fills its whole cell.
    const Probe probes[] = {
        {lsRectangle, {50, 50}, {-1, -1}},
        {lsCircular, {50, 50}, {4, 4}},
        {lsDiamond, {50, 50}, {15, 15}},
        {lsDiamonds, {50, 35}, {15, 80}},
        {lsHeart, {50, 55}, {50, 5}},
        {lsFiveStar, {50, 56}, {8, 90}},
    };
    for (const Probe& p : probes) {
        singleLight(p.shape);
        EXPECT_GT(at(p.inside.x(), p.inside.y()).alpha(), 200) << p.shape;
        if (p.outside.x() >= 0) {
            EXPECT_EQ(at(p.outside.x(), p.outside.y()).alpha(), 0) << p.shape;
        }
    }
}

TEST_F(ColorLights, OutlineAndCellFrame)
{
    singleLight(lsCircular);
    // (50, 0) is the top of the circle, where the glow alone has faded. An outline at full alpha
    // paints it red, while the cell corner area (0, 5) stays empty until BorderLineAlpha is
    // raised.
    EXPECT_LT(at(50, 0).alpha(), 20);   // the glow fades out at the edge
    lights->LightStyle()->SetOutLineAlpha(100);
    lights->BuildFrame();
    EXPECT_GT(at(50, 0).alpha(), 80);
    EXPECT_GT(at(50, 0).red(), 200);
    EXPECT_EQ(at(0, 5).alpha(), 0);
    lights->LightStyle()->SetBorderLineAlpha(100);
    lights->BuildFrame();
    EXPECT_GT(at(0, 5).alpha(), 80);
}

TEST_F(ColorLights, TextCellsDrawGlyphs)
{
    singleLight(lsStaticText);
    lights->LightStyle()->SetCaption(QStringLiteral("福"));
    lights->BuildFrame();
    // A glyph must cover more than 500 pixels above alpha 100 but less than half the cell. A space
    // caption draws nothing at all.
    const int painted = opaquePixels(lights->FrameBitmap(), 100);
    EXPECT_GT(painted, 500);
    EXPECT_LT(painted, 100 * 100 / 2);   // a glyph, not a filled cell
    lights->LightStyle()->SetCaption(QStringLiteral(" "));
    lights->BuildFrame();
    EXPECT_EQ(opaquePixels(lights->FrameBitmap()), 0);
}

TEST_F(ColorLights, TimerAndOverlayFollowTheState)
{
    // The timer interval follows TransInterval. Only one overlay is created while the control
    // runs. Turning UserVisible off drops it and stops frames reaching it. Disabling the control
    // stops the timer, and moving it drops the overlay until the next Tick. Design mode both stops
    // the timer and removes the overlay.
    EXPECT_TRUE(lights->TimerRunning());
    EXPECT_EQ(lights->TimerInterval(), 300);
    lights->SetTransInterval(150);
    EXPECT_EQ(lights->TimerInterval(), 150);

    lights->Tick();
    EXPECT_EQ(overlays.log().alive, 1);
    EXPECT_EQ(overlays.log().frames, 1);
    EXPECT_EQ(overlays.log().last, lights->FrameBitmap());
    lights->Tick();
    EXPECT_EQ(overlays.log().created, 1);   // one overlay while running

    lights->SetUserVisible(false);
    EXPECT_EQ(overlays.log().alive, 0);
    const int frames = overlays.log().frames;
    lights->Tick();
    EXPECT_EQ(overlays.log().frames, frames);   // nothing shows while switched off
    lights->SetUserVisible(true);

    lights->setEnabled(false);
    EXPECT_FALSE(lights->TimerRunning());
    lights->setEnabled(true);
    EXPECT_TRUE(lights->TimerRunning());

    lights->Tick();
    lights->move(30, 30);   // moving drops the overlay; the next tick makes a new one
    EXPECT_EQ(overlays.log().alive, 0);
    lights->Tick();
    EXPECT_EQ(overlays.log().alive, 1);

    lights->SetDesigning(true);
    EXPECT_FALSE(lights->TimerRunning());
    EXPECT_EQ(overlays.log().alive, 0);
}

TEST_F(ColorLights, StillFrameOnTheCanvasWhileDesigning)
{
    // In design mode the still frame is drawn through render onto the given canvas instead of an
    // overlay. More than 1600 strongly opaque pixels means roughly 100 per light over the 16
    // lights.
    lights->SetDesigning(true);
    QImage canvas(lights->size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    lights->render(&canvas);
    EXPECT_GT(opaquePixels(canvas, 200), 16 * 100);
    EXPECT_EQ(overlays.log().alive, 0);
}

TEST_F(ColorLights, PublishedPropertiesInOrder)
{
    QList<QByteArray> names;
    for (const TPropInfo& info : GetPropInfos(lights->metaObject()))
        names << info.Name;
    const QList<QByteArray> mine = {"Cols", "Rows", "RowSpacing", "ColSpacing", "ColorItems",
                                    "LightStyle", "TransformMode", "ReverseTrans", "TransInterval",
                                    "OnlyDisplayFrame", "Border", "FillColor", "StratAlpha",
                                    "EndAlpha", "GradualStyle", "UserVisible", "VisibleCondition",
                                    "Locked"};
    ASSERT_GE(names.size(), mine.size());
    EXPECT_EQ(names.mid(names.size() - mine.size()), mine);
    EXPECT_EQ(GetPropInfo(lights->metaObject(), "Cols")->TypeName, "Byte");
    EXPECT_EQ(GetPropInfo(lights->metaObject(), "TransformMode")->Identifiers.value(10),
              QStringLiteral("tmRandom"));
    const auto style = GetPropInfos(&TLightStyle::staticMetaObject);
    ASSERT_EQ(style.size(), 7);
    EXPECT_EQ(style[0].Identifiers.value(7), QStringLiteral("lsDynamicText"));
    EXPECT_EQ(style[4].TypeName, "TCaption");
    EXPECT_EQ(style[5].TypeName, "TFontName");
    EXPECT_EQ(GetPropInfos(&TColorItem::staticMetaObject)[1].TypeName, "TColor");
}

TEST_F(ColorLights, StreamRoundTripKeepsEverything)
{
    lights->SetCols(6);
    lights->SetRows(3);
    lights->SetRowSpacing(2);
    lights->SetTransformMode(tmAroundMid);
    lights->SetReverseTrans(true);
    lights->SetTransInterval(250);
    lights->SetOnlyDisplayFrame(true);
    lights->LightStyle()->SetLightShape(lsHeart);
    lights->LightStyle()->SetBrightness(70);
    lights->LightStyle()->SetCaption(QStringLiteral("新年快乐"));
    lights->LightStyle()->SetFontName(QStringLiteral("黑体"));
    lights->LightStyle()->SetStyle(Vcl::fsBold);
    lights->ColorItems()->Clear();
    lights->ColorItems()->Add(MakeTColor(1, 2, 3), MakeTColor(4, 5, 6), 40);
    lights->ColorItems()->Add(MakeTColor(7, 8, 9));

    // The saved bytes are loaded into a second control on the same scene. The style's caption and
    // font come back through the control's StoredCaption and Font, and the item added with only a
    // colour takes the white default centre.
    const QByteArray bytes = ComponentBinder::save(lights);
    TAColorLights copy(&scene);
    ComponentBinder::load(bytes, &copy);
    EXPECT_EQ(copy.Cols(), 6);
    EXPECT_EQ(copy.Rows(), 3);
    EXPECT_EQ(copy.RowSpacing(), 2);
    EXPECT_EQ(copy.TransformMode(), tmAroundMid);
    EXPECT_TRUE(copy.ReverseTrans());
    EXPECT_EQ(copy.TransInterval(), 250);
    EXPECT_TRUE(copy.OnlyDisplayFrame());
    EXPECT_EQ(copy.LightStyle()->LightShape(), lsHeart);
    EXPECT_EQ(copy.LightStyle()->Brightness(), 70);
    EXPECT_EQ(copy.StoredCaption(), QStringLiteral("新年快乐"));
    EXPECT_EQ(copy.Font()->Name(), QStringLiteral("黑体"));
    EXPECT_EQ(copy.Font()->Style(), Vcl::TFontStyles(Vcl::fsBold));
    ASSERT_EQ(copy.ColorItems()->Count(), 2);
    EXPECT_EQ(copy.ColorItems()->Item(0)->Color(), MakeTColor(1, 2, 3));
    EXPECT_EQ(copy.ColorItems()->Item(0)->CenterColor(), MakeTColor(4, 5, 6));
    EXPECT_EQ(copy.ColorItems()->Item(0)->Alpha(), 40);
    EXPECT_EQ(copy.ColorItems()->Item(1)->CenterColor(), 0xFFFFFF);
}

// Uses a real scene instead of the fixture. After one Tick the scene must hold exactly one
// OverlayWidget, placed on the control's geometry and showing its frame, and hiding the control
// must remove it.
TEST(ColorLightsOverlay, FramesReachTheSceneOverlay)
{
    QWidget scene;
    scene.resize(300, 200);
    scene.show();
    TAColorLights lights(&scene);
    lights.move(20, 30);
    lights.show();
    ASSERT_TRUE(lights.TimerRunning());
    lights.Tick();
    // OverlayWidget has no meta-object of its own: pick it out by its C++ type.
    QList<OverlayWidget*> overlays;
    for (QWidget* child : scene.findChildren<QWidget*>())
        if (auto* overlay = dynamic_cast<OverlayWidget*>(child))
            overlays << overlay;
    ASSERT_EQ(overlays.size(), 1);
    EXPECT_EQ(overlays[0]->geometry(), lights.geometry());
    EXPECT_EQ(overlays[0]->Frame().convertToFormat(QImage::Format_ARGB32_Premultiplied),
              lights.FrameBitmap());
    lights.hide();
    EXPECT_FALSE(lights.HasOverlay());
}

TEST(ColorItems, ExchangeAssignAndOneChangePerUpdate)
{
    TColorItems items;
    int changes = 0;
    // OnChange fires once per Add, per Exchange and per actual value change. Setting an unchanged
    // colour or exchanging with an out-of-range index reports nothing, and Assign copies the
    // items.
    items.OnChange = [&] { ++changes; };
    items.Add(1);
    items.Add(2, 3, 50);
    EXPECT_EQ(changes, 2);
    items.Exchange(0, 1);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(items.Item(0)->Color(), 2);
    EXPECT_EQ(items.Item(0)->Alpha(), 50);
    EXPECT_EQ(items.Item(1)->Color(), 1);
    items.Item(1)->SetColor(1);   // unchanged: no report
    EXPECT_EQ(changes, 3);
    items.Item(1)->SetColor(9);
    EXPECT_EQ(changes, 4);
    TColorItems copy;
    copy.Assign(&items);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.Item(1)->Color(), 9);
    items.Exchange(0, 5);   // out of range: ignored
    EXPECT_EQ(changes, 4);
}
