/*
 * Checks that the decorative controls keep their settings through the component stream: colour
 * lights with their colour item collection and light style, and marquee text with its lace.
 * throughStream saves a control, loads the bytes into a fresh designed control and requires that
 * saving the copy gives the same bytes. It then hands back the copy for getter checks, and
 * optionally the bytes for parsing. The last test fills a registry with the scene classes,
 * rebuilds a panel's children from a stream and then empties the registry.
 */
#include "graphics/ColorItem.h"
#include "graphics/ColorLights.h"
#include "graphics/MarqueeLace.h"
#include "graphics/MarqueeText.h"
#include "graphics/SceneClasses.h"
#include "rtti/ComponentClassRegistry.h"
#include "rtti/ComponentWriter.h"
#include "rtti/ComponentBinder.h"
#include "rtti/ComponentReader.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

template <typename T>
std::unique_ptr<T> designed()
{
    // The control has no parent, so the unique_ptr is its only owner.
    auto c = std::make_unique<T>(nullptr);
    c->SetDesigning(true);
    return c;
}

// Saving, loading into a fresh control and saving again gives the same bytes.
template <typename T>
std::unique_ptr<T> throughStream(T& source, QByteArray* bytesOut = nullptr)
{
    const QByteArray bytes = ComponentBinder::save(&source);
    auto copy = designed<T>();
    ComponentBinder::load(bytes, copy.get());
    EXPECT_EQ(ComponentBinder::save(copy.get()), bytes);
    // bytesOut is optional; tests that only check the copy pass nothing.
    if (bytesOut)
        *bytesOut = bytes;
    return copy;
}

TEST(DecorStream, ColourLightsKeepTheirColoursStyleAndPatternThroughAStream)
{
    auto lights = designed<TAColorLights>();
    lights->SetCols(12);
    lights->SetRows(3);
    lights->SetTransformMode(Lights::tmAroundMid);
    // Clearing first means the count of two below holds only the items added here, in order: item
    // 0 keeps alpha 80 and item 1 keeps colour 0x00D7FF.
    lights->ColorItems()->Clear();
    lights->ColorItems()->Add(0x0000FF, 0xFFFFFF, 80);
    lights->ColorItems()->Add(0x00D7FF, 0x00FFFF, 100);
    lights->LightStyle()->SetLightShape(Lights::lsFiveStar);
    lights->LightStyle()->SetCaption(QStringLiteral("恭喜发财"));

    QByteArray bytes;
    const auto copy = throughStream(*lights, &bytes);
    EXPECT_EQ(copy->Cols(), 12);
    EXPECT_EQ(copy->Rows(), 3);
    EXPECT_EQ(copy->TransformMode(), Lights::tmAroundMid);
    ASSERT_EQ(copy->ColorItems()->Count(), 2);
    EXPECT_EQ(copy->ColorItems()->Item(1)->Color(), 0x00D7FF);
    EXPECT_EQ(copy->ColorItems()->Item(0)->Alpha(), 80);
    EXPECT_EQ(copy->LightStyle()->LightShape(), Lights::lsFiveStar);
    EXPECT_EQ(copy->LightStyle()->Caption(), QStringLiteral("恭喜发财"));

    // Enumerations travel as their identifiers, sub-objects under dotted names.
    const ComponentNode node = ComponentReader::fromBytes(bytes);
    // ASSERT stops the test if even this top-level property is missing; the others go on as
    // EXPECT.
    ASSERT_NE(node.property("TransformMode"), nullptr);
    EXPECT_NE(node.property("LightStyle.LightShape"), nullptr);
    EXPECT_NE(node.property("ColorItems"), nullptr);
}

TEST(DecorStream, EmptyColourListSurvivesAStream)
{
    auto lights = designed<TAColorLights>();
    lights->ColorItems()->Clear();
    // An empty collection must still read back as empty and write the same bytes again.
    const auto copy = throughStream(*lights);
    EXPECT_EQ(copy->ColorItems()->Count(), 0);
}

TEST(DecorStream, MarqueeKeepsCaptionModeAndLaceThroughAStream)
{
    auto marquee = designed<TAMarqueeText>();
    // The braces in the caption must come back as written, with source and copy both in designing
    // mode.
    marquee->SetCaption(QStringLiteral("热烈祝贺 {中奖名单}"));
    marquee->SetRollMode(Marquee::rdSubPageLeft);
    marquee->SetStep(4);
    marquee->MarqueeLace()->SetLaceStyle(Marquee::lsStyle3);
    marquee->MarqueeLace()->SetBeginColor(0x00FFFF);

    const auto copy = throughStream(*marquee);
    EXPECT_EQ(copy->Caption(), QStringLiteral("热烈祝贺 {中奖名单}"));
    EXPECT_EQ(copy->RollMode(), Marquee::rdSubPageLeft);
    EXPECT_EQ(copy->Step(), 4);
    EXPECT_EQ(copy->MarqueeLace()->LaceStyle(), Marquee::lsStyle3);
    EXPECT_EQ(copy->MarqueeLace()->BeginColor(), 0x00FFFF);
}

TEST(DecorStream, RegisteredSceneClassesAreCreatedFromAPanelStream)
{
    ComponentClassRegistry registry;
    RegisterSceneClasses(registry);
    // Ten names are listed and the count is ten, so nothing else is registered.
    EXPECT_EQ(registry.classNames().size(), 10);
    for (const char* name : {"TPanel", "TALabel", "TAImage", "TAButton", "TAMarqueeText", "TACouplets",
                             "TAColorLights", "TATextImageList", "TBLabel", "TBImage"})
        EXPECT_TRUE(registry.contains(name)) << name;

    // A panel holding lights and a marquee is rebuilt with both, in order.
    QWidget design;
    // The design widget owns both controls. Designing mode is set by hand here because designed()
    // only makes parentless controls.
    auto* lights = new TAColorLights(&design);
    lights->SetDesigning(true);
    lights->setObjectName(QStringLiteral("Lights1"));
    lights->SetCols(8);
    auto* marquee = new TAMarqueeText(&design);
    marquee->SetDesigning(true);
    marquee->setObjectName(QStringLiteral("Marquee1"));
    marquee->SetCaption(QStringLiteral("欢迎光临"));
    const QByteArray bytes =
        ComponentWriter::toBytes(ComponentBinder::toNode(&design, {lights, marquee}));

    ComponentReadOptions options;
    options.registry = &registry;
    QWidget panel;
    ComponentBinder::load(bytes, &panel, options);
    // Direct children come back in stream order: the lights first, then the marquee.
    const auto children = panel.findChildren<TAGraphicControl*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(children.size(), 2);
    auto* lightsCopy = qobject_cast<TAColorLights*>(children[0]);
    auto* marqueeCopy = qobject_cast<TAMarqueeText*>(children[1]);
    ASSERT_NE(lightsCopy, nullptr);
    ASSERT_NE(marqueeCopy, nullptr);
    EXPECT_EQ(lightsCopy->objectName(), QStringLiteral("Lights1"));
    EXPECT_EQ(lightsCopy->Cols(), 8);
    EXPECT_EQ(marqueeCopy->Caption(), QStringLiteral("欢迎光临"));

    // The registry must be empty afterwards, so unregistering removes every class that
    // RegisterSceneClasses added.
    UnregisterSceneClasses(registry);
    EXPECT_TRUE(registry.classNames().isEmpty());
}

} // namespace
