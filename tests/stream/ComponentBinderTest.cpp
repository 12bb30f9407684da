/*
 * Tests ComponentBinder, which turns a component's stored properties into a ComponentNode and
 * applies a node back to a QObject. A ComponentNode holds a class name, a name, an ordered list of
 * properties and children. save and load go through bytes, and ComponentWriter and ComponentReader
 * turn nodes into bytes and back. The test classes from StreamTestClasses cover declared defaults,
 * enums, sets, a nested Effect written as dotted names, and a collection. Reading throws
 * StreamError with a code and the property path. Children are created through a
 * ComponentClassRegistry, and Loaded runs only after the whole tree has been read.
 */
#include "StreamTestClasses.h"

#include "rtti/ComponentBinder.h"
#include "rtti/ComponentClassRegistry.h"
#include "rtti/ComponentReader.h"
#include "rtti/ComponentWriter.h"
#include "rtti/StreamError.h"

#include <gtest/gtest.h>

using Code = StreamError::Code;
using Kind = StreamValue::Kind;

namespace {

// Moves every stored property away from its default and sets Hidden, which is not stored, so its
// absence after a copy shows it was never written.
void fillSample(TTestControl& c)
{
    c.setObjectName(QStringLiteral("Label1"));
    c.Tag = 7;
    c.Left = -300;
    c.Cursor = -21;
    c.SetCaption(QStringLiteral("{主标题}"));
    c.FillColor = 0x0000FF;
    c.StratAlpha = 80;
    c.GradualStyle = Vcl::gsRadial;
    c.AutoSize = true;
    c.Style = Vcl::fsBold | Vcl::fsUnderline;
    c.Charset = 134;
    c.Ratio = 1.5;
    // The length 9 keeps the embedded zero byte and the bytes after it.
    c.Picture = QByteArray("\x89PNG\0data", 9);
    c.Hidden = QStringLiteral("not stored");
    c.Effect()->Shadow()->Enabled = true;
    c.Effect()->Shadow()->Color = 0x123456;
    c.Effect()->Shadow()->OffsetX = 9;
    c.Effect()->Alpha = 60;
    // Two collection items; the first keeps its default Alpha, and that default still appears in
    // the written item.
    auto* first = static_cast<TTestColorItem*>(c.ColorItems()->Add());
    first->Color = 0xFFFF00;
    auto* second = static_cast<TTestColorItem*>(c.ColorItems()->Add());
    second->Color = 0x00FF00;
    second->Alpha = 30;
}

// Builds a node with one property and an empty name.
ComponentNode single(const QByteArray& className, const QByteArray& property, StreamValue value)
{
    ComponentNode node;
    node.className = className;
    node.properties = {{property, std::move(value)}};
    return node;
}

// Returns the code of the thrown StreamError; if nothing is thrown it records a failure and
// returns BadSignature so the caller still gets a code.
Code applyError(const ComponentNode& node, QObject* target, const ComponentReadOptions& options = {})
{
    try {
        ComponentBinder::apply(node, target, options);
    } catch (const StreamError& e) {
        return e.code();
    }
    ADD_FAILURE() << "no error";
    return Code::BadSignature;
}

} // namespace

TEST(ComponentBinder, WritesStoredPropertiesInDeclarationOrderWithTheirStreamForms)
{
    TTestControl c;
    fillSample(c);
    const ComponentNode node = ComponentBinder::toNode(&c);
    EXPECT_EQ(node.className, "TTestControl");
    EXPECT_EQ(node.name, "Label1");

    CollectionItem aqua;
    aqua.properties = {{"Color", StreamValue::ident("clAqua")}, {"Alpha", StreamValue::integer(100)}};
    CollectionItem lime;
    lime.properties = {{"Color", StreamValue::ident("clLime")}, {"Alpha", StreamValue::integer(30)}};
    // Properties come in declaration order, with the nested Effect properties written after the
    // plain ones as dotted paths; some integers go out as identifiers, such as Cursor -21 written
    // as crHandPoint and Charset 134 written as GB2312_CHARSET.
    const std::vector<ComponentProperty> expected = {
        {"Tag", StreamValue::integer(7)},
        {"Left", StreamValue::integer(-300)},
        {"Cursor", StreamValue::ident("crHandPoint")},
        {"Caption", StreamValue::string(QStringLiteral("{主标题}"))},
        {"FillColor", StreamValue::ident("clRed")},
        {"StratAlpha", StreamValue::integer(80)},
        {"GradualStyle", StreamValue::ident("gsRadial")},
        {"AutoSize", StreamValue::boolean(true)},
        {"Style", StreamValue::set({"fsBold", "fsUnderline"})},
        {"Charset", StreamValue::ident("GB2312_CHARSET")},
        {"Ratio", StreamValue::real(1.5)},
        {"Picture", StreamValue::binary(QByteArray("\x89PNG\0data", 9))},
        {"Effect.Shadow.Enabled", StreamValue::boolean(true)},
        {"Effect.Shadow.Color", StreamValue::integer(0x123456)},
        {"Effect.Shadow.OffsetX", StreamValue::integer(9)},
        {"Effect.Alpha", StreamValue::integer(60)},
        {"ColorItems", StreamValue::collection({aqua, lime})},
    };
    EXPECT_EQ(node.properties, expected);
}

TEST(ComponentBinder, DefaultsEmptyTextsAndZeroFloatsAreLeftOut)
{
    // Left out: Tag and Cursor, which are at their declared defaults, the empty Caption and
    // Picture, and Ratio at zero.
    TTestControl c;   // everything at its default
    std::vector<QByteArray> names;
    for (const ComponentProperty& p : ComponentBinder::toNode(&c).properties)
        names.push_back(p.name);
    // Tag and Cursor have declared defaults; Caption is empty, Ratio zero, Picture empty;
    // ordinals without a declared default are always stored, as is the (empty) collection.
    const std::vector<QByteArray> expected = {
        "Left", "FillColor", "StratAlpha", "GradualStyle", "AutoSize", "Style", "Charset",
        "Effect.Shadow.Enabled", "Effect.Shadow.Color", "Effect.Shadow.OffsetX", "Effect.Alpha",
        "ColorItems"};
    EXPECT_EQ(names, expected);
    // An empty set is still stored, and the default charset is written as an identifier.
    EXPECT_EQ(*ComponentBinder::toNode(&c).property("Style"), StreamValue::set({}));
    EXPECT_EQ(*ComponentBinder::toNode(&c).property("Charset"), StreamValue::ident("DEFAULT_CHARSET"));
}

TEST(ComponentBinder, CopyAndPasteThroughBytesRestoresEveryStoredProperty)
{
    TTestControl source;
    fillSample(source);
    // The saved bytes start with the "TPF0" signature.
    const QByteArray clipboard = ComponentBinder::save(&source);
    EXPECT_TRUE(clipboard.startsWith("TPF0"));

    TTestControl copy;
    copy.setObjectName(QStringLiteral("Label2"));
    // The copy already holds one item; after the load it has exactly two, so loading replaces the
    // items instead of adding to them.
    copy.ColorItems()->Add();   // replaced, not appended to
    ComponentReadOptions paste;
    // With applyName off, the copy keeps its own name, Label2.
    paste.applyName = false;
    ComponentBinder::load(clipboard, &copy, paste);

    EXPECT_EQ(copy.objectName(), "Label2");
    EXPECT_EQ(copy.Tag, 7);
    EXPECT_EQ(copy.Left, -300);
    EXPECT_EQ(copy.Cursor, -21);
    EXPECT_EQ(copy.Caption(), QStringLiteral("{主标题}"));
    EXPECT_EQ(copy.FillColor, 0x0000FF);
    EXPECT_EQ(copy.StratAlpha, 80);
    EXPECT_EQ(copy.GradualStyle, Vcl::gsRadial);
    EXPECT_TRUE(copy.AutoSize);
    EXPECT_EQ(copy.Style, Vcl::fsBold | Vcl::fsUnderline);
    EXPECT_EQ(copy.Charset, 134);
    EXPECT_EQ(copy.Ratio, 1.5);
    EXPECT_EQ(copy.Picture, source.Picture);
    EXPECT_TRUE(copy.Hidden.isEmpty());
    EXPECT_TRUE(copy.Effect()->Shadow()->Enabled);
    EXPECT_EQ(copy.Effect()->Shadow()->Color, 0x123456);
    EXPECT_EQ(copy.Effect()->Shadow()->OffsetX, 9);
    EXPECT_EQ(copy.Effect()->Alpha, 60);
    ASSERT_EQ(copy.ColorItems()->Count(), 2);
    EXPECT_EQ(copy.ColorItems()->at(0)->Color, 0xFFFF00);
    EXPECT_EQ(copy.ColorItems()->at(1)->Alpha, 30);
    // Loading the collection runs inside one update bracket, opened once and closed once.
    EXPECT_EQ(copy.ColorItems()->updates, 1);
    EXPECT_EQ(copy.ColorItems()->updatesEnded, 1);

    // With the name applied, the copy writes exactly what the source wrote.
    ComponentBinder::load(clipboard, &copy);
    EXPECT_EQ(copy.objectName(), "Label1");
    EXPECT_EQ(ComponentBinder::save(&copy), clipboard);
}

TEST(ComponentBinder, ReadingAcceptsThePlatformsSpellings)
{
    TTestControl c;
    ComponentNode node;
    node.className = "TTestControl";
    // Property names and identifiers match without regard to case, a Boolean may come as an
    // identifier, and an integer may fill a float.
    node.properties = {
        {"fillcolor", StreamValue::ident("CLYELLOW")},        // names without case
        {"Cursor", StreamValue::integer(-22)},
        {"GradualStyle", StreamValue::ident("GSVERCENTER")},
        {"AutoSize", StreamValue::ident("True")},             // Booleans as identifiers
        {"Style", StreamValue::set({"FSITALIC"})},
        {"Charset", StreamValue::integer(0)},
        {"Ratio", StreamValue::integer(3)},                   // integers into floats
        {"effect.shadow.offsetx", StreamValue::integer(255)},
        {"Name", StreamValue::string(QStringLiteral("Renamed"))},
    };
    ComponentBinder::apply(node, &c);
    EXPECT_EQ(c.FillColor, 0x00FFFF);
    EXPECT_EQ(c.Cursor, -22);
    EXPECT_EQ(c.GradualStyle, Vcl::gsVerCenter);
    EXPECT_TRUE(c.AutoSize);
    EXPECT_EQ(c.Style, Vcl::TFontStyles(Vcl::fsItalic));
    EXPECT_EQ(c.Charset, 0);
    EXPECT_EQ(c.Ratio, 3.0);
    EXPECT_EQ(c.Effect()->Shadow()->OffsetX, 255);
    // The node's name field is empty, and the Name property still sets objectName.
    EXPECT_EQ(c.objectName(), "Renamed");   // the Name property wins over the empty stream name
}

TEST(ComponentBinder, PropertiesThatDoNotFitAreErrorsNamingTheProperty)
{
    struct Case {
        QByteArray property;
        StreamValue value;
        Code code;
    } cases[] = {
        {"Bogus", StreamValue::integer(1), Code::UnknownProperty},
        {"Effect.Bogus", StreamValue::integer(1), Code::UnknownProperty},
        {"Caption.Length", StreamValue::integer(1), Code::UnknownProperty},
        {"Effect.", StreamValue::integer(1), Code::UnknownProperty},
        {"PictureWidth", StreamValue::integer(1), Code::ReadOnlyProperty},
        {"StratAlpha", StreamValue::integer(256), Code::InvalidValue},
        {"StratAlpha", StreamValue::integer(-1), Code::InvalidValue},
        {"Left", StreamValue::integer(qint64(1) << 32), Code::InvalidValue},
        {"FillColor", StreamValue::ident("clBogus"), Code::InvalidValue},
        {"FillColor", StreamValue::string(QStringLiteral("clRed")), Code::InvalidValue},
        {"GradualStyle", StreamValue::ident("gsBogus"), Code::InvalidValue},
        {"GradualStyle", StreamValue::integer(7), Code::InvalidValue},
        {"AutoSize", StreamValue::integer(2), Code::InvalidValue},
        {"Style", StreamValue::set({"fsBold", "fsBogus"}), Code::InvalidValue},
        {"Style", StreamValue::ident("fsBold"), Code::InvalidValue},
        {"Caption", StreamValue::integer(5), Code::InvalidValue},
        {"Ratio", StreamValue::string(QStringLiteral("1.5")), Code::InvalidValue},
        {"Ratio", StreamValue::boolean(true), Code::InvalidValue},
        {"Picture", StreamValue::string(QStringLiteral("x")), Code::InvalidValue},
        {"Effect", StreamValue::integer(1), Code::InvalidValue},
        {"Effect", StreamValue::collection({}), Code::InvalidValue},
        {"ColorItems", StreamValue::list({}), Code::InvalidValue},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh target, so a value written by an earlier case cannot mask an
        // error.
        TTestControl target;
        try {
            ComponentBinder::apply(single("TTestControl", c.property, c.value), &target);
            ADD_FAILURE() << c.property.constData() << ": no error";
        } catch (const StreamError& e) {
            EXPECT_EQ(e.code(), c.code) << c.property.constData();
            // The subject is the property path exactly as given, dotted parts included.
            EXPECT_EQ(e.subject(), QString::fromLatin1(c.property));
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(c.property))) << e.message().toStdString();
        }
    }
}

TEST(ComponentBinder, ErrorsInsideCollectionItemsNameTheCollection)
{
    TTestControl c;
    CollectionItem bad;
    bad.properties = {{"Bogus", StreamValue::integer(1)}};
    try {
        // The first, empty item applies cleanly; the second fails, and its subject is prefixed
        // with the collection's name.
        ComponentBinder::apply(single("TTestControl", "ColorItems", StreamValue::collection({{}, bad})), &c);
        FAIL() << "no error";
    } catch (const StreamError& e) {
        EXPECT_EQ(e.code(), Code::UnknownProperty);
        EXPECT_EQ(e.subject(), "ColorItems.Bogus");
    }
    // The update bracket closes even when an item fails.
    EXPECT_EQ(c.ColorItems()->updates, 1);
    EXPECT_EQ(c.ColorItems()->updatesEnded, 1);
}

TEST(ComponentBinder, ClassOfTheStreamMustMatchTheComponent)
{
    TTestControl c;
    // A stream of class TTestPanel cannot be applied to a TTestControl.
    EXPECT_EQ(applyError(single("TTestPanel", "Width", StreamValue::integer(1)), &c), Code::ClassMismatch);
}

TEST(ComponentBinder, PanelChildrenAreCreatedByRegisteredClassAndLoadedAfterTheWholeTree)
{
    TTestLog log;
    ComponentClassRegistry registry;
    // The factory creates each child with the shared log, so the order of property writes and
    // Loaded calls can be checked.
    registry.registerClass("TTestControl", [&log](QObject* parent) {
        auto* c = new TTestControl(parent);
        c->log = &log;
        return c;
    });
    ComponentReadOptions options;
    options.registry = &registry;

    TTestPanel design;
    design.Width = 1024;
    design.Height = 768;
    TTestControl a(&design);
    a.setObjectName(QStringLiteral("MainTitle"));
    a.SetCaption(QStringLiteral("{主标题}"));
    TTestControl b(&design);
    b.setObjectName(QStringLiteral("SubTitle"));
    b.SetCaption(QStringLiteral("{副标题}"));
    // toNode with a list of children writes the panel together with the two controls.
    const QByteArray stream = ComponentWriter::toBytes(ComponentBinder::toNode(&design, {&a, &b}));

    TTestPanel panel;
    ComponentBinder::apply(ComponentReader::fromBytes(stream), &panel, options);
    EXPECT_EQ(panel.Width, 1024);
    EXPECT_EQ(panel.Height, 768);
    // Children come back in stream order, each created by the registered factory and parented to
    // the panel.
    const QList<TTestControl*> children = panel.findChildren<TTestControl*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(children.size(), 2);
    EXPECT_EQ(children[0]->objectName(), "MainTitle");
    EXPECT_EQ(children[1]->Caption(), QStringLiteral("{副标题}"));
    EXPECT_FALSE(children[0]->Loading());
    // Properties are written while loading; Loaded runs once per object, after all of them.
    EXPECT_EQ(log.events, QStringList({"MainTitle.Caption loading=1", "SubTitle.Caption loading=1",
                                       "MainTitle.Loaded loading=0", "SubTitle.Loaded loading=0"}));
}

TEST(ComponentBinder, AFailingChildIsRemovedAndTheOthersStayLoaded)
{
    TTestLog log;
    ComponentClassRegistry registry;
    registry.registerClass("TTestControl", [&log](QObject* parent) {
        auto* c = new TTestControl(parent);
        c->log = &log;
        return c;
    });
    ComponentReadOptions options;
    options.registry = &registry;

    ComponentNode good = single("TTestControl", "Caption", StreamValue::string(QStringLiteral("ok")));
    good.name = "Good";
    ComponentNode bad = single("TTestControl", "Caption", StreamValue::string(QStringLiteral("half")));
    // Bad's Caption is applied before Bogus fails, so the error comes partway through a child.
    bad.properties.push_back({"Bogus", StreamValue::integer(1)});
    bad.name = "Bad";
    ComponentNode node = single("TTestPanel", "Width", StreamValue::integer(800));
    node.children = {good, bad};

    TTestPanel panel;
    // The failing child is removed; the good one keeps its state and still gets Loaded, and the
    // panel keeps the Width read before the error.
    EXPECT_EQ(applyError(node, &panel, options), Code::UnknownProperty);
    EXPECT_EQ(panel.Width, 800);   // what was read before the error stays
    const QList<TTestControl*> children = panel.findChildren<TTestControl*>();
    ASSERT_EQ(children.size(), 1);
    EXPECT_EQ(children[0]->objectName(), "Good");
    EXPECT_FALSE(children[0]->Loading());
    EXPECT_EQ(log.events.last(), "Good.Loaded loading=0");

    // An unregistered class, or no registry at all, creates nothing.
    node.children = {single("TAMystery", "Width", StreamValue::integer(1))};
    TTestPanel other;
    EXPECT_EQ(applyError(node, &other, options), Code::UnknownClass);
    EXPECT_EQ(applyError(node, &other), Code::UnknownClass);
    EXPECT_TRUE(other.children().isEmpty());
}

TEST(ComponentBinder, RegistryCreatesOnlyRegisteredClasses)
{
    ComponentClassRegistry registry;
    // Registering by type alone is enough for create to build the class.
    registry.registerClass<TTestControl>();
    registry.registerClass<TTestPanel>();
    EXPECT_EQ(registry.classNames(), QList<QByteArray>({"TTestControl", "TTestPanel"}));
    QObject parent;
    QObject* created = registry.create("TTestControl", &parent);
    ASSERT_NE(qobject_cast<TTestControl*>(created), nullptr);
    // create sets the given parent; an unregistered name, or a name after unregisterClass, gives
    // nullptr.
    EXPECT_EQ(created->parent(), &parent);
    EXPECT_EQ(registry.create("TQObject", &parent), nullptr);
    registry.unregisterClass("TTestControl");
    EXPECT_FALSE(registry.contains("TTestControl"));
    EXPECT_EQ(registry.create("TTestControl", &parent), nullptr);
}
