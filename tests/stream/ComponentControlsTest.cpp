/*
 * Checks that the published properties of the scene controls survive the component stream. Each
 * test makes controls in designing mode and saves them through ComponentBinder. It then parses the
 * bytes with ComponentReader into a ComponentNode to see which properties were written and how,
 * applies the node or loads the bytes into a fresh control, and compares getters. roundTrip also
 * requires that saving the loaded copy gives the same bytes. A panel stream read with a
 * ComponentClassRegistry must create its child controls by class name, and a label's auto-size
 * must be measured only after the whole stream has been applied.
 */
#include "graphics/GDICtrlsButton.h"
#include "graphics/GDICtrlsLabels.h"
#include "graphics/GDICtrlsPictures.h"
#include "rtti/ComponentBinder.h"
#include "rtti/ComponentClassRegistry.h"
#include "rtti/ComponentReader.h"
#include "rtti/ComponentWriter.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A stand-in for the scene panel: publishes its design size.
class TTestScenePanel : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("PublishedRoot", "")
    Q_PROPERTY(int Width READ width WRITE SetWidth)
    Q_PROPERTY(int Height READ height WRITE SetHeight)
public:
    // Each setter changes one dimension and keeps the other. This lets the Width and Height
    // properties restore the panel's size from a stream, which the panel test checks as 1024 ×
    // 768.
    void SetWidth(int w) { resize(w, height()); }
    void SetHeight(int h) { resize(width(), h); }
};

template <typename T>
T* designed(QWidget* parent = nullptr)
{
    // With a parent, the new control belongs to it through Qt's object tree; without one the
    // caller owns it, and the tests hold it in a unique_ptr.
    auto* c = new T(parent);
    c->SetDesigning(true);   // captions stay raw, as in the designer that saves templates
    return c;
}

// Sets text, font, effect, colour, alignment and state properties in one go, so a single label
// covers strings, colours, sets, enumerations, a negative integer and booleans, including
// properties of the nested Font and Effect objects.
void styleText(TACustomLabel& c)
{
    // Left 40, top 60, width 400, height 80: the stream must give back Left as 40 and the copy's
    // geometry as this same rectangle.
    c.SetBounds(40, 60, 400, 80);
    c.SetCName(QStringLiteral("文字"));
    c.SetCaption(QStringLiteral("{主标题}"));
    c.Font()->SetName(QStringLiteral("黑体"));
    // The size itself is not written; the label test compares the copy's Font Height with the
    // source's instead.
    c.Font()->SetSize(35);
    // The label test expects this colour back as the identifier clYellow rather than as a number.
    c.Font()->SetColor(0x00FFFF);
    c.Font()->SetStyle(Vcl::fsBold | Vcl::fsItalic);
    c.Effect()->Shadow()->SetEnabled(true);
    c.Effect()->Shadow()->SetOffsetX(6);
    c.Effect()->Gradual()->SetStyle(Vcl::gsRadial);
    // A negative angle checks that signed integers keep their sign through the stream.
    c.Effect()->SetAngle(-30);
    c.SetAlignment(Vcl::taCenter);
    c.SetFillColor(0x123456);
    c.SetStratAlpha(40);
    c.SetGradualStyle(Vcl::gsHorCenter);
    c.SetVisibleCondition(Vcl::vcUnRunTask);
    c.SetLocked(true);
}

// Saving, loading into a fresh control and saving again gives the same bytes.
template <typename T>
QByteArray roundTrip(T& source)
{
    const QByteArray bytes = ComponentBinder::save(&source);
    std::unique_ptr<T> copy(designed<T>());
    // The copy also comes from designed(), so it treats captions the same way as the source did.
    ComponentBinder::load(bytes, copy.get());
    // Any property lost or changed on load shows up as a byte difference here, and the class name
    // labels the failure. The copy is freed on return and only the bytes are kept.
    EXPECT_EQ(ComponentBinder::save(copy.get()), bytes) << T::staticMetaObject.className();
    return bytes;
}

// property() gives a null pointer for a name the node does not hold.
bool has(const ComponentNode& node, const QByteArray& name) { return node.property(name) != nullptr; }

} // namespace

TEST(ComponentControls, LabelKeepsEveryStoredPropertyThroughAStream)
{
    std::unique_ptr<TALabel> label(designed<TALabel>());
    label->setObjectName(QStringLiteral("MainTitle"));
    styleText(*label);
    // The parsed node shows exactly what the writer stored, with sub-object properties under
    // dotted names such as Font.Name.
    const ComponentNode node = ComponentReader::fromBytes(roundTrip(*label));

    EXPECT_EQ(node.className, "TALabel");
    EXPECT_EQ(node.name, "MainTitle");
    EXPECT_EQ(*node.property("Caption"), StreamValue::string(QStringLiteral("{主标题}")));
    EXPECT_EQ(*node.property("CName"), StreamValue::string(QStringLiteral("文字")));
    EXPECT_EQ(*node.property("Font.Name"), StreamValue::string(QStringLiteral("黑体")));
    EXPECT_EQ(*node.property("Font.Color"), StreamValue::ident("clYellow"));
    EXPECT_EQ(*node.property("Font.Style"), StreamValue::set({"fsBold", "fsItalic"}));
    EXPECT_FALSE(has(node, "Font.Size"));   // stored through Height
    EXPECT_EQ(*node.property("Effect.Shadow.OffsetX"), StreamValue::integer(6));
    EXPECT_EQ(*node.property("Effect.Gradual.Style"), StreamValue::ident("gsRadial"));
    EXPECT_EQ(*node.property("Effect.Angle"), StreamValue::integer(-30));
    EXPECT_EQ(*node.property("VisibleCondition"), StreamValue::ident("vcUnRunTask"));
    EXPECT_EQ(*node.property("Left"), StreamValue::integer(40));
    EXPECT_FALSE(has(node, "Name"));        // the name is the stream's component name

    std::unique_ptr<TALabel> copy(designed<TALabel>());
    // apply takes the node directly, so this half checks the binder without going through bytes;
    // the object name comes from the node's name.
    ComponentBinder::apply(node, copy.get());
    EXPECT_EQ(copy->objectName(), "MainTitle");
    EXPECT_EQ(copy->geometry(), QRect(40, 60, 400, 80));
    EXPECT_EQ(copy->StoredCaption(), QStringLiteral("{主标题}"));
    EXPECT_EQ(copy->Font()->Name(), QStringLiteral("黑体"));
    EXPECT_EQ(copy->Font()->Height(), label->Font()->Height());
    EXPECT_EQ(copy->Font()->Style(), Vcl::fsBold | Vcl::fsItalic);
    EXPECT_TRUE(copy->Effect()->Shadow()->Enabled());
    EXPECT_EQ(copy->Effect()->Gradual()->Style(), Vcl::gsRadial);
    EXPECT_EQ(copy->Alignment(), Vcl::taCenter);
    EXPECT_EQ(copy->FillColor(), 0x123456);
    EXPECT_EQ(copy->GradualStyle(), Vcl::gsHorCenter);
    EXPECT_EQ(copy->VisibleCondition(), Vcl::vcUnRunTask);
    EXPECT_TRUE(copy->Locked());
}

TEST(ComponentControls, EachSceneControlClassRoundTrips)
{
    std::unique_ptr<TBLabel> tip(designed<TBLabel>());
    // Styled exactly like the TALabel above, yet some of these properties must be left out of a
    // TBLabel's stream.
    styleText(*tip);
    const ComponentNode tipNode = ComponentReader::fromBytes(roundTrip(*tip));
    EXPECT_FALSE(has(tipNode, "Caption"));            // set by code, not published
    EXPECT_FALSE(has(tipNode, "VisibleCondition"));

    std::unique_ptr<TACouplets> couplet(designed<TACouplets>());
    couplet->SetCaption(QStringLiteral("五谷丰登"));
    couplet->SetAlpha(55);
    couplet->SetOutLineVisible(true);
    const ComponentNode coupletNode = ComponentReader::fromBytes(roundTrip(*couplet));
    EXPECT_EQ(*coupletNode.property("Alpha"), StreamValue::integer(55));
    // Direction is never set here, yet the stream carries it as fdVertical.
    EXPECT_EQ(*coupletNode.property("Direction"), StreamValue::ident("fdVertical"));

    std::unique_ptr<TAImage> image(designed<TAImage>());
    image->SetPictureName(QStringLiteral("奖品/一等奖.png"));
    image->SetRotateAngle(90);
    image->SetHorzMirror(true);
    image->SetStretch(true);
    const ComponentNode imageNode = ComponentReader::fromBytes(roundTrip(*image));
    EXPECT_EQ(*imageNode.property("PictureName"), StreamValue::string(QStringLiteral("奖品/一等奖.png")));
    EXPECT_EQ(*imageNode.property("RotateAngle"), StreamValue::integer(90));

    std::unique_ptr<TBImage> frame(designed<TBImage>());
    frame->SetProportional(true);
    frame->SetUserVisible(false);
    const ComponentNode frameNode = ComponentReader::fromBytes(roundTrip(*frame));
    EXPECT_EQ(*frameNode.property("UserVisible"), StreamValue::boolean(false));
    // A TBImage writes no PictureName at all.
    EXPECT_FALSE(has(frameNode, "PictureName"));

    std::unique_ptr<TAButton> button(designed<TAButton>());
    button->Font()->SetName(QStringLiteral("黑体"));
    button->SetLocked(true);
    const ComponentNode buttonNode = ComponentReader::fromBytes(roundTrip(*button));
    EXPECT_EQ(*buttonNode.property("Font.Name"), StreamValue::string(QStringLiteral("黑体")));
    EXPECT_EQ(*buttonNode.property("Locked"), StreamValue::boolean(true));
    EXPECT_FALSE(has(buttonNode, "Caption"));
}

TEST(ComponentControls, PanelStreamCreatesItsDecorativeControls)
{
    TTestScenePanel design;
    design.resize(1024, 768);
    TALabel* title = designed<TALabel>(&design);
    title->setObjectName(QStringLiteral("MainTitle"));
    styleText(*title);
    TAImage* logo = designed<TAImage>(&design);
    logo->setObjectName(QStringLiteral("Logo"));
    logo->SetBounds(10, 20, 105, 105);
    // toNode writes the panel with the listed children in this order, and that order decides which
    // child comes first when read back.
    const QByteArray bytes = ComponentWriter::toBytes(ComponentBinder::toNode(&design, {title, logo}));

    ComponentClassRegistry registry;
    // Only classes in the registry can be created from a stream; the options hand the registry to
    // the reader.
    registry.registerClass<TALabel, QWidget>();
    registry.registerClass<TAImage, QWidget>();
    ComponentReadOptions options;
    options.registry = &registry;
    TTestScenePanel panel;
    ComponentBinder::load(bytes, &panel, options);

    EXPECT_EQ(panel.size(), QSize(1024, 768));
    // Direct children only, in creation order, which follows the stream: the label first, then the
    // image.
    const QList<TAGraphicControl*> controls = panel.findChildren<TAGraphicControl*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(controls.size(), 2);
    auto* label = qobject_cast<TALabel*>(controls[0]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->parentWidget(), &panel);
    EXPECT_EQ(label->objectName(), "MainTitle");
    EXPECT_EQ(label->geometry(), QRect(40, 60, 400, 80));
    EXPECT_EQ(label->StoredCaption(), QStringLiteral("{主标题}"));
    // Once the stream has been read, the control must have left its loading state.
    EXPECT_FALSE(label->Loading());
    auto* image = qobject_cast<TAImage*>(controls[1]);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->geometry(), QRect(10, 20, 105, 105));
}

TEST(ComponentControls, LabelsAdjustTheirSizeOnceLoaded)
{
    // The stream ends a control's loading state through these; without them nothing
    // below could hold.
    ASSERT_GE(TALabel::staticMetaObject.indexOfMethod("Loaded()"), 0)
        << "TAGraphicControl does not declare Loaded() invokable";
    ASSERT_GE(TALabel::staticMetaObject.indexOfMethod("SetLoading(bool)"), 0)
        << "TAGraphicControl does not declare SetLoading(bool) invokable";
    std::unique_ptr<TALabel> source(designed<TALabel>());
    source->SetCaption(QStringLiteral("抽奖"));
    source->Font()->SetSize(40);
    source->SetAutoSize(true);
    // The size the label takes with auto-size on, for this caption and font, is the result the
    // copy must reach.
    const QSize measured = source->size();
    source->SetAutoSize(false);
    // Shrinking to 5 × 5 makes the stored size differ from the measured one.
    source->resize(5, 5);
    // Auto-size comes first and the stored 5 × 5 size after it: only measuring once the
    // whole stream is read gives the measured size.
    ComponentNode node = ComponentBinder::toNode(source.get());
    // Any AutoSize entry that toNode wrote is dropped, so the node holds exactly one, which the
    // next line puts ahead of the stored size.
    std::erase_if(node.properties, [](const ComponentProperty& p) { return p.name == "AutoSize"; });
    node.properties.insert(node.properties.begin(), {"AutoSize", StreamValue::boolean(true)});
    std::unique_ptr<TALabel> copy(designed<TALabel>());
    ComponentBinder::apply(node, copy.get());
    EXPECT_EQ(copy->size(), measured);
}

#include "ComponentControlsTest.moc"
