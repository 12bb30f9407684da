/*
 * Checks that ComponentWriter and ComponentReader carry a component tree through the binary "TPF0"
 * stream and back without loss, both from a generated node and from hand-built bytes. Further
 * cases pin the exact bytes of each value, the object prefix byte, refusal of names and values the
 * format cannot hold, and reading several streams in a row from one buffer. The remaining tests
 * cover the 80-bit float conversion, the named-value tables for TColor, TCursor and TFontCharset,
 * and the filled-in template load failure message.
 */
#include "StreamTestBytes.h"

#include "rtti/ComponentReader.h"
#include "rtti/ComponentWriter.h"
#include "rtti/StreamError.h"
#include "rtti/StreamFloat80.h"
#include "rtti/StreamFormat.h"
#include "rtti/StreamIdents.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

using Kind = StreamValue::Kind;

// Builds one node that uses every value kind and several size thresholds, so a single round trip
// exercises each encoding path; StreamTestBytes.h declares it so other tests can reuse it.
ComponentNode everyKindNode()
{
    ComponentNode node;
    node.className = "TALabel";
    node.name = "Label1";
    auto add = [&](const char* name, StreamValue v) { node.properties.push_back({name, std::move(v)}); };
    add("Int8", StreamValue::integer(-5));
    add("Int16", StreamValue::integer(-300));
    add("Int32", StreamValue::integer(100000));
    // 2^40 is outside 32 bits, so this value needs the int64 form.
    add("Int64", StreamValue::integer(qint64(1) << 40));
    add("Extended", StreamValue::real(-2.75));
    // The kind argument keeps Single, Double and Date apart from the default extended real, so the
    // reader has to restore the kind for equality to hold.
    add("Single", StreamValue::real(1.25, Kind::Single));
    add("Double", StreamValue::real(0.1, Kind::Double));
    add("Date", StreamValue::real(45000.5, Kind::Date));
    add("Currency", StreamValue::currency(-123456789));
    add("Short", StreamValue::string(QStringLiteral("抽奖标题")));
    add("Empty", StreamValue::string(QString()));
    // 300 bytes is more than a one-byte length can hold, which forces the long string form.
    add("Long", StreamValue::string(QString(300, QLatin1Char('x'))));
    // These characters are outside GBK (see the "not in gbk" case below), so the string takes the
    // wide form.
    add("Wide", StreamValue::string(QStringLiteral("ก€😀")));
    add("Ident", StreamValue::ident("clRed"));
    add("True", StreamValue::boolean(true));
    add("False", StreamValue::boolean(false));
    add("Binary", StreamValue::binary(QByteArray("\x00\x01\xFFPNG", 6)));
    add("Set", StreamValue::set({"fsBold", "fsStrikeOut"}));
    add("EmptySet", StreamValue::set({}));
    add("Nil", StreamValue());
    add("List", StreamValue::list({StreamValue::integer(1), StreamValue::string(QStringLiteral("a")),
                                   StreamValue::list({StreamValue::ident("x")})}));
    add("Font.Height", StreamValue::integer(-21));
    CollectionItem first;
    first.properties = {{"Color", StreamValue::ident("clAqua")}, {"Alpha", StreamValue::integer(90)}};
    CollectionItem second;
    // 40000 is above the int16 range, so the order number needs a wider integer; first has no
    // order set at all.
    second.order = 40000;
    add("ColorItems", StreamValue::collection({first, second}));
    ComponentNode child;
    child.className = "TAImage";
    child.name = "Image1";
    // With ffChildPos set, childPos is also written, here as a negative value.
    child.filerFlags = StreamFormat::ffChildPos | StreamFormat::ffInline;
    child.childPos = -7;
    child.properties = {{"Stretch", StreamValue::boolean(true)}};
    // The second child is a bare TPanel built by aggregate initialization, with no properties and
    // no children.
    node.children = {child, ComponentNode{0, 0, "TPanel", "", {}, {}}};
    return node;
}

// Equality of the rewritten bytes shows that the reader keeps enough detail (value kinds, flags,
// order numbers) for the writer to choose the same forms again.
TEST(StreamFormat, EveryValueKindRoundTripsAndRewritesIdentically)
{
    const ComponentNode node = everyKindNode();
    const QByteArray bytes = ComponentWriter::toBytes(node);
    const ComponentNode back = ComponentReader::fromBytes(bytes);
    EXPECT_EQ(back, node);
    EXPECT_EQ(ComponentWriter::toBytes(back), bytes);
}

TEST(StreamFormat, HandBuiltStreamIsReadValueByValue)
{
    // Each chained call appends bytes in order; shortString writes a one-byte length and then the
    // text.
    StreamBytes b;
    b.chars("TPF0")
        .raw({0xF2, 0x02, 0x05})                       // prefix: child position, vaInt8 5
        .shortString("TALabel").shortString("Label1")
        .shortString("Left").raw({0x02, 0x0A})         // vaInt8 10
        .shortString("Top").raw({0x03, 0x2C, 0x01})    // vaInt16 300
        .shortString("Width").raw({0x04, 0xA0, 0x86, 0x01, 0x00})    // vaInt32 100000
        .shortString("Caption").raw({0x06, 0x04, 0xC4, 0xE3, 0xBA, 0xC3})   // "你好" in GBK
        .shortString("Font.Color").raw({0x07}).shortString("clRed")
        .shortString("Font.Style").raw({0x0B}).shortString("fsBold").shortString("fsItalic").raw({0x00})
        .shortString("AutoSize").raw({0x09})
        .shortString("Locked").raw({0x08})
        .shortString("Ratio").raw({0x05, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F})   // extended 1.5
        .shortString("Picture").raw({0x0A, 0x03, 0, 0, 0}).chars("abc")
        .shortString("Hint").raw({0x0C, 0x04, 0, 0, 0}).chars("long")
        .shortString("PopupMenu").raw({0x0D})
        .shortString("ColorItems").raw({0x0E})
            .raw({0x01}).shortString("Alpha").raw({0x02, 0x5A}).raw({0x00})
            .raw({0x02, 0x07, 0x01}).raw({0x00})       // order 7, no properties
            .raw({0x00})
        .shortString("Scale").raw({0x0F, 0x00, 0x00, 0xA0, 0x3F})   // single 1.25
        .shortString("Price").raw({0x10, 0x48, 0xE8, 0x01, 0, 0, 0, 0, 0})   // currency 12.5
        .shortString("When").raw({0x11, 0, 0, 0, 0, 0, 0, 0, 0x40})   // date 2.0
        .shortString("Thai").raw({0x12, 0x02, 0, 0, 0, 0x01, 0x0E, 0x2A, 0x00})   // "ก*"
        .shortString("Big").raw({0x13, 0, 0, 0, 0, 0x01, 0, 0, 0})   // int64 2^32
        .shortString("Euro").raw({0x14, 0x03, 0, 0, 0, 0xE2, 0x82, 0xAC})
        .shortString("Half").raw({0x15, 0, 0, 0, 0, 0, 0, 0xE0, 0x3F})   // double 0.5
        .shortString("Items").raw({0x01, 0x02, 0x01, 0x06, 0x01, 'x', 0x00})
        .raw({0x00})                                   // end of properties
        .shortString("TPanel").shortString("Panel1").raw({0x00, 0x00})   // child
        .raw({0x00});                                  // end of children

    // The prefix byte 0xF2 leaves only ffChildPos in filerFlags, and the following int8 gives
    // childPos 5.
    const ComponentNode n = ComponentReader::fromBytes(b.data);
    EXPECT_EQ(n.filerFlags, StreamFormat::ffChildPos);
    EXPECT_EQ(n.childPos, 5);
    EXPECT_EQ(n.className, "TALabel");
    EXPECT_EQ(n.name, "Label1");
    // 21 is the number of property names written before the end-of-properties zero byte.
    ASSERT_EQ(n.properties.size(), 21u);
    EXPECT_EQ(*n.property("Left"), StreamValue::integer(10));
    EXPECT_EQ(*n.property("Top"), StreamValue::integer(300));
    EXPECT_EQ(*n.property("Width"), StreamValue::integer(100000));
    EXPECT_EQ(*n.property("Caption"), StreamValue::string(QStringLiteral("你好")));
    EXPECT_EQ(*n.property("Font.Color"), StreamValue::ident("clRed"));
    EXPECT_EQ(*n.property("Font.Style"), StreamValue::set({"fsBold", "fsItalic"}));
    EXPECT_EQ(*n.property("AutoSize"), StreamValue::boolean(true));
    EXPECT_EQ(*n.property("Locked"), StreamValue::boolean(false));
    EXPECT_EQ(*n.property("Ratio"), StreamValue::real(1.5));
    EXPECT_EQ(*n.property("Picture"), StreamValue::binary("abc"));
    EXPECT_EQ(*n.property("Hint"), StreamValue::string(QStringLiteral("long")));
    EXPECT_EQ(n.property("PopupMenu")->kind(), Kind::Nil);
    // The first item has no order marker, so its order stays empty; the second has order 7 and no
    // properties.
    const auto& items = n.property("ColorItems")->items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FALSE(items[0].order.has_value());
    ASSERT_EQ(items[0].properties.size(), 1u);
    EXPECT_EQ(items[0].properties[0], (ComponentProperty{"Alpha", StreamValue::integer(90)}));
    EXPECT_EQ(items[1].order, 7);
    EXPECT_TRUE(items[1].properties.empty());
    EXPECT_EQ(*n.property("Scale"), StreamValue::real(1.25, Kind::Single));
    // Currency is stored as a raw integer scaled by 10000, so 125000 reads back as 12.5 through
    // toReal.
    EXPECT_EQ(*n.property("Price"), StreamValue::currency(125000));
    EXPECT_DOUBLE_EQ(n.property("Price")->toReal(), 12.5);
    EXPECT_EQ(*n.property("When"), StreamValue::real(2.0, Kind::Date));
    EXPECT_EQ(*n.property("Thai"), StreamValue::string(QStringLiteral("ก*")));
    EXPECT_EQ(*n.property("Big"), StreamValue::integer(qint64(1) << 32));
    EXPECT_EQ(*n.property("Euro"), StreamValue::string(QStringLiteral("€")));
    EXPECT_EQ(*n.property("Half"), StreamValue::real(0.5, Kind::Double));
    // The bytes list an int8 1 and a short string "x" before the list's closing zero.
    EXPECT_EQ(*n.property("Items"),
              StreamValue::list({StreamValue::integer(1), StreamValue::string(QStringLiteral("x"))}));
    ASSERT_EQ(n.children.size(), 1u);
    EXPECT_EQ(n.children[0].className, "TPanel");
    EXPECT_EQ(n.children[0].name, "Panel1");
    EXPECT_TRUE(n.children[0].properties.empty());
}

// The writer picks the narrowest form; each case is the exact bytes of one value.
TEST(StreamFormat, ValuesAreWrittenInTheirNarrowestForm)
{
    // U+4E2D takes two bytes in GBK, so 127 of them plus 'a' come to 255 bytes and 128 of them
    // come to 256. This puts the two strings on either side of the one-byte length limit: the
    // first costs 1 + 1 + 255 = 257 bytes and the second 1 + 4 + 256 = 261.
    const QString gbk255 = QString(127, QChar(0x4E2D)) + QLatin1Char('a');   // 255 bytes
    const QString gbk256 = QString(128, QChar(0x4E2D));                      // 256 bytes
    // head is compared only as a prefix so that long values need not be spelled out, while size
    // still checks the whole encoding.
    struct Case {
        const char* what;
        StreamValue value;
        QByteArray head;   // the bytes the value starts with
        qsizetype size;    // the whole value's size
    } cases[] = {
        {"int8 max", StreamValue::integer(127), QByteArray("\x02\x7F", 2), 2},
        {"int8 min", StreamValue::integer(-128), QByteArray("\x02\x80", 2), 2},
        {"int16 above int8", StreamValue::integer(128), QByteArray("\x03\x80\x00", 3), 3},
        {"int16 below int8", StreamValue::integer(-129), QByteArray("\x03\x7F\xFF", 3), 3},
        {"int32", StreamValue::integer(32768), QByteArray("\x04\x00\x80\x00\x00", 5), 5},
        {"int32 min", StreamValue::integer(-2147483648LL), QByteArray("\x04\x00\x00\x00\x80", 5), 5},
        {"int64", StreamValue::integer(2147483648LL), QByteArray("\x13\x00\x00\x00\x80\x00\x00\x00\x00", 9), 9},
        {"ascii short", StreamValue::string(QStringLiteral("ab")), QByteArray("\x06\x02" "ab", 4), 4},
        {"gbk short", StreamValue::string(QStringLiteral("你好")), QByteArray("\x06\x04\xC4\xE3\xBA\xC3", 6), 6},
        {"gbk 255 bytes", StreamValue::string(gbk255), QByteArray("\x06\xFF\xD6\xD0", 4), 257},
        {"gbk 256 bytes", StreamValue::string(gbk256), QByteArray("\x0C\x00\x01\x00\x00\xD6\xD0", 7), 261},
        {"not in gbk", StreamValue::string(QStringLiteral("ก")), QByteArray("\x12\x01\x00\x00\x00\x01\x0E", 7), 7},
        {"true", StreamValue::boolean(true), QByteArray("\x09", 1), 1},
        {"false", StreamValue::boolean(false), QByteArray("\x08", 1), 1},
        {"nil", StreamValue(), QByteArray("\x0D", 1), 1},
        {"extended 1", StreamValue::real(1.0), QByteArray("\x05\0\0\0\0\0\0\0\x80\xFF\x3F", 11), 11},
        {"empty set", StreamValue::set({}), QByteArray("\x0B\x00", 2), 2},
        {"empty collection", StreamValue::collection({}), QByteArray("\x0E\x00", 2), 2},
    };
    // Each value is written as the only property of a minimal node, so its bytes can be cut out at
    // a fixed offset.
    for (const Case& c : cases) {
        ComponentNode node;
        node.className = "T";
        node.properties = {{"P", c.value}};
        // The offset is 4 + 2 + 1 + 2 = 9, and the length is bytes.size() − 11; for the "int8 max"
        // case the stream is 13 bytes long and the slice is the two bytes 02 7F.
        const QByteArray bytes = ComponentWriter::toBytes(node);
        // "TPF0", class "T", empty name, property name "P", the value, two end bytes.
        const QByteArray value = bytes.mid(4 + 2 + 1 + 2, bytes.size() - 9 - 2);
        EXPECT_TRUE(value.startsWith(c.head)) << c.what << ": " << value.left(12).toHex(' ').constData();
        EXPECT_EQ(value.size(), c.size) << c.what;
        EXPECT_EQ(ComponentReader::fromBytes(bytes), node) << c.what;
    }
}

// A class name's length byte of 240 (0xF0) would read as a prefix marker, so the writer has to
// emit an explicit prefix byte ahead of it.
TEST(StreamFormat, ObjectPrefixIsWrittenForFlagsAndForLongClassNames)
{
    ComponentNode node;
    node.className = QByteArray(240, 'T');   // its length byte would read as a prefix
    const QByteArray bytes = ComponentWriter::toBytes(node);
    EXPECT_EQ(quint8(bytes[4]), 0xF0);
    EXPECT_EQ(quint8(bytes[5]), 240);
    EXPECT_EQ(ComponentReader::fromBytes(bytes), node);

    // 0xF3 carries both flags in its low bits, and childPos 1000 follows as int16 (03, then E8 03
    // little-endian) before the class name.
    node.className = "TPanel";
    node.filerFlags = StreamFormat::ffInherited | StreamFormat::ffChildPos;
    node.childPos = 1000;
    EXPECT_TRUE(ComponentWriter::toBytes(node).startsWith(QByteArray("TPF0\xF3\x03\xE8\x03\x06TPanel", 15)));
    EXPECT_EQ(ComponentReader::fromBytes(ComponentWriter::toBytes(node)), node);
}

// Starting the buffer with "before" and checking it afterwards shows that the writer validates
// everything before it appends anything; the lambda returns false when nothing is thrown.
TEST(StreamFormat, NamesTheFormatCannotHoldAreRefusedWithoutPartialOutput)
{
    const auto refused = [](ComponentNode node) {
        QByteArray out("before");
        try {
            ComponentWriter::write(node, out);
        } catch (const StreamError& e) {
            EXPECT_EQ(e.code(), StreamError::Code::Unwritable);
            EXPECT_EQ(out, "before");
            return true;
        }
        return false;
    };
    // The accepted node is the baseline, so each refused variant below changes exactly one thing.
    ComponentNode ok;
    ok.className = "TALabel";
    EXPECT_FALSE(refused(ok));

    ComponentNode n = ok;
    n.className.clear();
    EXPECT_TRUE(refused(n)) << "empty class name";
    n = ok;
    n.className = QByteArray(256, 'T');
    EXPECT_TRUE(refused(n)) << "class name over 255 bytes";
    n = ok;
    n.name = QByteArray(256, 'n');
    EXPECT_TRUE(refused(n)) << "component name over 255 bytes";
    n = ok;
    n.properties = {{"", StreamValue::integer(1)}};
    EXPECT_TRUE(refused(n)) << "empty property name ends the list";
    n = ok;
    n.properties = {{"Style", StreamValue::set({"fsBold", ""})}};
    EXPECT_TRUE(refused(n)) << "empty set element ends the set";
    n = ok;
    n.properties = {{"P", StreamValue::ident(QByteArray(256, 'i'))}};
    EXPECT_TRUE(refused(n)) << "identifier over 255 bytes";
    n = ok;
    CollectionItem item;
    // 2^33 does not fit in 32 bits.
    item.order = qint64(1) << 33;
    n.properties = {{"Items", StreamValue::collection({item})}};
    EXPECT_TRUE(refused(n)) << "order number beyond 32 bits";
    n = ok;
    // The child is checked as strictly as the root, so a default node nested one level down also
    // aborts the whole write.
    n.children = {ComponentNode{}};
    EXPECT_TRUE(refused(n)) << "child without class";
}

// Two streams written back to back, followed by plain text, show that readComponent stops exactly
// at the end of its stream.
TEST(StreamFormat, ConsecutiveStreamsAreReadOneAfterAnother)
{
    ComponentNode a;
    a.className = "TBImage";
    a.name = "FormImage";
    ComponentNode b = everyKindNode();
    QByteArray file;
    ComponentWriter::write(a, file);
    ComponentWriter::write(b, file);
    file.append("MainTitle\r\nSubTitle\r\n");

    ComponentReader reader(file);
    EXPECT_EQ(reader.readComponent(), a);
    EXPECT_EQ(reader.readComponent(), b);
    // position() after the second read must point at the first trailing byte, so the text after
    // the streams can still be read.
    EXPECT_EQ(file.mid(reader.position()), "MainTitle\r\nSubTitle\r\n");
}

// Each 10-byte case holds, in little-endian order, a 64-bit mantissa with an explicit integer bit,
// then the sign and a 15-bit exponent biased by 16383. For 1.0 that is mantissa 0x80 in the top
// byte and exponent 0x3FFF.
TEST(StreamFloat80, ConvertsBothWays)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        std::array<std::uint8_t, 10> bytes;
    } cases[] = {
        {0.0, {0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00}},
        {-0.0, {0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x80}},
        {1.0, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
        {-2.0, {0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0}},
        {1.5, {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F}},
        {0.1, {0x00, 0xD0, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFB, 0x3F}},
        {inf, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}},
        {-inf, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF}},
        {5e-324, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xCD, 0x3B}},   // smallest double denormal
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StreamFloat80::fromDouble(c.value), c.bytes) << c.value;
        const double back = StreamFloat80::toDouble(c.bytes);
        // The bit patterns are compared rather than the values, so that -0.0 is kept distinct from
        // 0.0.
        EXPECT_EQ(std::bit_cast<quint64>(back), std::bit_cast<quint64>(c.value)) << c.value;
    }
    for (double v : {std::numeric_limits<double>::max(), -std::numeric_limits<double>::min(), 1e-300, 12345.678})
        EXPECT_EQ(StreamFloat80::toDouble(StreamFloat80::fromDouble(v)), v);
    // NaN never compares equal to itself, so only its NaN-ness can be checked.
    EXPECT_TRUE(std::isnan(StreamFloat80::toDouble(StreamFloat80::fromDouble(std::nan("")))));

    // Beyond the double range, and more precision than a double has.
    EXPECT_EQ(StreamFloat80::toDouble({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x7F}), inf);
    // Exponent 1 is far below the smallest double denormal, so the value underflows to zero.
    EXPECT_EQ(StreamFloat80::toDouble({0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x00}), 0.0);
    // A full mantissa at exponent 0x3FFF is just below 2, with more bits than a double holds; it
    // rounds up to 2.0.
    EXPECT_EQ(StreamFloat80::toDouble({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x3F}), 2.0);
}

TEST(StreamIdents, EveryNameReadsBackAndEveryValueWritesItsFirstName)
{
    // Tables may give several names to one value. Every name must map to its value, and identOf
    // must return the earliest name in table order for that value.
    for (const QByteArray type : {"TColor", "TCursor", "TFontCharset"}) {
        const QList<StreamIdents::NamedValue> named = StreamIdents::namedValues(type);
        ASSERT_FALSE(named.isEmpty()) << type.constData();
        for (qsizetype i = 0; i < named.size(); ++i) {
            EXPECT_EQ(StreamIdents::valueOf(type, named[i].name), named[i].value) << named[i].name;
            // A linear scan for the first entry with the same value; this always stops, at i at
            // the latest.
            qsizetype first = 0;
            while (named[first].value != named[i].value)
                ++first;
            EXPECT_EQ(StreamIdents::identOf(type, named[i].value), QByteArray(named[first].name));
        }
    }
    EXPECT_EQ(StreamIdents::identOf("TColor", 0x0000FF), QByteArray("clRed"));
    EXPECT_EQ(StreamIdents::identOf("TColor", qint32(0xFF00000F)), QByteArray("clBtnFace"));
    EXPECT_EQ(StreamIdents::identOf("TColor", 0x123456), std::nullopt);
    EXPECT_EQ(StreamIdents::identOf("TCursor", -22), QByteArray("crSizeAll"));
    EXPECT_EQ(StreamIdents::valueOf("TFontCharset", "gb2312_charset"), 134);
    // Types without a table have no names, so identOf yields nullopt even for 0.
    EXPECT_EQ(StreamIdents::identOf("Integer", 0), std::nullopt);   // plain integers have no names
}

TEST(StreamError, TemplateLoadFailureMessageIsFilledIn)
{
    // The message puts both texts in quotes and separates its two parts with a bare \r.
    EXPECT_EQ(TemplateLoadFailedMessage(QStringLiteral("春节晚会"), QStringLiteral("属性Bogus不存在")),
              QStringLiteral("场景模板\"春节晚会\"载入失败！请退出软件重新运行一次\r错误信息\"属性Bogus不存在\""));
    // Percent signs in the inserted texts stay as they are.
    EXPECT_EQ(TemplateLoadFailedMessage(QStringLiteral("%s%d"), QStringLiteral("x")),
              QStringLiteral("场景模板\"%s%d\"载入失败！请退出软件重新运行一次\r错误信息\"x\""));
}
