/*
 * Builds a template byte by byte with the Bytes helper, without the writer, and checks what parse
 * and load make of it. The template has nine built-in element streams with a few properties, a
 * panel stream holding one child label, and a name trailer with an unknown name, an empty line and
 * a final line without CR LF. One test parses it and compares it with a recomposed copy, one loads
 * it into a TestScene and checks properties, the decorative control and stacking, and one checks a
 * template with an empty trailer.
 */
#include "SceneTemplateTestScene.h"

#include "graphics/GDICtrlsLabels.h"
#include "graphics/GDICtrlsPictures.h"
#include "graphics/GDICtrlsList.h"
#include "scene/SceneTemplateFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// Template bytes written by hand from the format's grammar: "TPF0", then an object as
// class and name (length-prefixed), properties (name, value tag, value) up to a 0 byte,
// child objects up to a 0 byte; after the last stream the names, one per CR LF line.
struct Bytes {
    QByteArray data;
    // Appends each value as one byte; callers pass value tags and integer bytes low byte first.
    Bytes& raw(std::initializer_list<int> bytes)
    {
        for (int b : bytes)
            data.append(char(b));
        return *this;
    }
    Bytes& text(const QByteArray& s)
    {
        data.append(s);
        return *this;
    }
    Bytes& shortString(const QByteArray& s)
    {
        // The length is a single byte, so only strings shorter than 256 bytes encode correctly.
        data.append(char(s.size()));
        data.append(s);
        return *this;
    }
    Bytes& object(const QByteArray& className, const QByteArray& name)
    {
        // Each top-level stream starts with its own signature; child objects, like the panel's
        // label below, have none.
        return text("TPF0").shortString(className).shortString(name);
    }
    Bytes& property(const QByteArray& name) { return shortString(name); }
    Bytes& end() { return raw({0x00}); }
};

// Value tags written before each property value, named for the tag bytes the hand-built template
// uses.
constexpr int vaInt8 = 2, vaInt16 = 3, vaInt32 = 4, vaString = 6, vaIdent = 7, vaFalse = 8;

QByteArray handBuiltTemplate()
{
    Bytes b;
    b.object("TBImage", "FormImage")
        .property("Left").raw({vaInt16, 0x2C, 0x01})            // 300
        .property("UserVisible").raw({vaFalse})
        .end().end();
    b.object("TBLabel", "LabelTitle")
        .property("FillColor").raw({vaIdent}).shortString("clRed")
        .property("Font.Name").raw({vaString, 4, 0xBA, 0xDA, 0xCC, 0xE5})   // 黑体 in GBK
        .property("Alignment").raw({vaIdent}).shortString("taCenter")
        .end().end();
    b.object("TAButton", "CloseButton").end().end();
    b.object("TBImage", "PrizeImage").end().end();
    b.object("TBLabel", "PrizeName").end().end();
    b.object("TBLabel", "LotteryTips").end().end();
    b.object("TBLabel", "OperatTips").end().end();
    b.object("TATextImageList", "TextImageList")
        .property("Width").raw({vaInt32, 0xB0, 0x04, 0x00, 0x00})   // 1200
        .end().end();
    b.object("TAButton", "MainButton").end().end();
    // A single end after the properties closes only the property list; the child list follows, its
    // one child written as class and name without a signature.
    b.object("TPanel", "ScenePanel")
        .property("Width").raw({vaInt16, 0x00, 0x04})                // 1024
        .property("Height").raw({vaInt16, 0x00, 0x03})               // 768
        .property("Color").raw({vaIdent}).shortString("clNavy")
        .end();
    b.shortString("TALabel").shortString("Logo")                     // the one child
        .property("Caption").raw({vaString, 4, 0xBB, 0xB6, 0xD3, 0xAD})     // 欢迎
        .property("Left").raw({vaInt8, 10})
        .property("Top").raw({vaInt8, 20})
        .property("VisibleCondition").raw({vaIdent}).shortString("vcUnRunTask")
        .end().end()
        .end();                                                        // end of the children
    // Nobody matches no control and the empty line names nothing; the parse test below shows the
    // empty line dropped and Nobody kept.
    b.text("FormImage\r\nNobody\r\nLogo\r\n\r\nLabelTitle");            // last line without CR LF
    return b.data;
}

TEST(SceneTemplateFixture, HandBuiltTemplateIsParsedAsWritten)
{
    const SceneTemplateContent content = SceneTemplateFile::parse(handBuiltTemplate());
    // Nine element streams precede the panel, matching the nine built-ins of TestScene.
    ASSERT_EQ(content.builtins.size(), 9u);
    EXPECT_EQ(content.builtins[1].className, "TBLabel");
    EXPECT_EQ(content.builtins[1].properties.size(), 3u);
    EXPECT_EQ(content.panel.className, "TPanel");
    ASSERT_EQ(content.panel.children.size(), 1u);
    EXPECT_EQ(content.panel.children[0].name, "Logo");
    // The empty trailer line is gone from the result while the unknown name stays in the parsed
    // list.
    EXPECT_EQ(content.zOrder, (QStringList{QStringLiteral("FormImage"), QStringLiteral("Nobody"),
                                           QStringLiteral("Logo"), QStringLiteral("LabelTitle")}));
    // Written back (integers in their narrowest form) and read again, the same content.
    const SceneTemplateContent again = SceneTemplateFile::parse(SceneTemplateFile::compose(content));
    EXPECT_EQ(again.builtins, content.builtins);
    EXPECT_EQ(again.panel, content.panel);
    EXPECT_EQ(again.zOrder, content.zOrder);
}

TEST(SceneTemplateFixture, HandBuiltTemplateLoadsIntoTheScene)
{
    QTemporaryDir dir;
    SceneRegistry classes;
    TestScene scene;
    const QString path = writeTempFile(dir.path(), QStringLiteral("手工模板"), handBuiltTemplate());

    SceneTemplateFile::load(path, scene.builtins, scene.panel.get(), classes.registry);

    auto* frame = qobject_cast<TBImage*>(scene.builtins[0]);
    EXPECT_EQ(frame->Left(), 300);
    EXPECT_FALSE(frame->UserVisible());
    auto* title = qobject_cast<TBLabel*>(scene.builtins[1]);
    // Colour identifiers in the stream arrive as numbers: clRed is read as 0x0000FF here and
    // clNavy as 0x800000 below.
    EXPECT_EQ(title->FillColor(), 0x0000FF);
    EXPECT_EQ(title->Font()->Name(), QStringLiteral("黑体"));
    EXPECT_EQ(title->Alignment(), Vcl::taCenter);
    // Index 7 is TextImageList, which the trailer does not name.
    EXPECT_EQ(scene.builtins[7]->width(), 1200);
    EXPECT_EQ(scene.panel->size(), QSize(1024, 768));
    EXPECT_EQ(scene.panel->Color(), 0x800000);
    EXPECT_EQ(scene.panel->objectName(), QString());   // the panel keeps its own name

    const QList<QWidget*> decorative = scene.decorative();
    ASSERT_EQ(decorative.size(), 1);
    auto* logo = qobject_cast<TALabel*>(decorative[0]);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->objectName(), QStringLiteral("Logo"));
    EXPECT_EQ(logo->StoredCaption(), QStringLiteral("欢迎"));
    EXPECT_EQ(logo->pos(), QPoint(10, 20));
    EXPECT_EQ(logo->VisibleCondition(), Vcl::vcUnRunTask);

    // Raised in trailer order; the unknown name is skipped.
    const QStringList order = scene.stackingOrder();
    // FormImage, Logo and LabelTitle are raised in that order, so they end on top; Nobody matches
    // no control and is passed over.
    EXPECT_EQ(order.mid(order.size() - 3),
              (QStringList{QStringLiteral("FormImage"), QStringLiteral("Logo"), QStringLiteral("LabelTitle")}));
    // With FormImage and LabelTitle raised, CloseButton, the next built-in in creation order, is
    // now lowest.
    EXPECT_EQ(order.first(), QStringLiteral("CloseButton"));
}

TEST(SceneTemplateFixture, EmptyTrailerIsFine)
{
    QByteArray bytes = handBuiltTemplate();
    // Cuts the file exactly where the trailer begins, leaving only the ten streams.
    bytes.truncate(bytes.indexOf("FormImage\r\nNobody"));
    const SceneTemplateContent content = SceneTemplateFile::parse(bytes);
    EXPECT_TRUE(content.zOrder.isEmpty());
    EXPECT_EQ(content.panel.children.size(), 1u);
}

} // namespace
