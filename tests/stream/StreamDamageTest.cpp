/*
 * Checks that ComponentReader turns damaged streams into a StreamError with a specific code. The
 * cases are every prefix of a valid stream, a table of hand-made corruptions, streams that nest
 * too deep or list too many items, and a long run of random mutations. The helpers build streams
 * byte by byte with StreamBytes from a fixed header, and readError reduces a read to its error
 * code, or to nothing when it succeeds. The random test also writes each accepted node back and
 * applies it to a test component, so the writer and binder see damaged input too.
 */
#include "StreamTestBytes.h"
#include "StreamTestClasses.h"

#include "rtti/ComponentBinder.h"
#include "rtti/ComponentClassRegistry.h"
#include "rtti/ComponentReader.h"
#include "rtti/ComponentWriter.h"
#include "rtti/StreamError.h"

#include <gtest/gtest.h>

#include <iostream>
#include <random>

using Code = StreamError::Code;

namespace {

// Only StreamError is caught; any other exception fails the test.
std::optional<Code> readError(const QByteArray& bytes)
{
    try {
        ComponentReader::fromBytes(bytes);
    } catch (const StreamError& e) {
        return e.code();
    }
    return std::nullopt;
}

QByteArray head()
{
    // The start of a stream: the signature, then the class name and the component name, ready for
    // properties.
    return StreamBytes().chars("TPF0").shortString("TALabel").shortString("L").data;
}

// A stream whose one property holds `value` (bytes of a value, tag first).
QByteArray withValue(std::initializer_list<int> value)
{
    // Frames the value with a property named P before it and two zero bytes after it, so a case
    // only has to supply the value's own bytes.
    return StreamBytes{head()}.shortString("P").raw(value).raw({0, 0}).data;
}

} // namespace

TEST(StreamDamage, EveryTruncationIsReportedAsTruncated)
{
    const QByteArray whole = ComponentWriter::toBytes(everyKindNode());
    // Every prefix, from empty up to one byte short of the whole stream, must fail.
    for (qsizetype n = 0; n < whole.size(); ++n) {
        const std::optional<Code> code = readError(whole.left(n));
        ASSERT_TRUE(code.has_value()) << n;
        // The signature takes four bytes, so a cut inside it is a bad signature and any later cut
        // is a truncation.
        EXPECT_EQ(*code, n < 4 ? Code::BadSignature : Code::Truncated) << "cut at " << n;
    }
}

TEST(StreamDamage, CorruptedStreamsAreRejectedWithTheirCause)
{
    // Each case names its damage, and that name is printed when the code does not match.
    struct Case {
        const char* what;
        QByteArray bytes;
        Code code;
    } cases[] = {
        {"empty", QByteArray(), Code::BadSignature},
        {"other signature", QByteArray("TPF1\x06TPanel\x00\x00\x00", 13), Code::BadSignature},
        {"no class name", QByteArray("TPF0\x00", 5), Code::MissingClassName},
        {"prefix without class name", QByteArray("TPF0\xF0\x00", 6), Code::MissingClassName},
        {"child position not an integer", QByteArray("TPF0\xF2\x06", 6), Code::BadValueType},
        {"unknown value tag", withValue({22}), Code::BadValueType},
        {"tag 255", withValue({0xFF}), Code::BadValueType},
        {"null as a value", withValue({0x00}), Code::BadValueType},
        {"negative long string", withValue({0x0C, 0xFF, 0xFF, 0xFF, 0xFF}), Code::BadLength},
        {"negative binary", withValue({0x0A, 0x00, 0x00, 0x00, 0x80}), Code::BadLength},
        {"huge long string", withValue({0x0C, 0xFF, 0xFF, 0xFF, 0x7F}), Code::Truncated},
        {"huge wide string", withValue({0x12, 0x00, 0x00, 0x00, 0x40, 'a', 0}), Code::Truncated},
        {"wide string one byte short", withValue({0x12, 0x02, 0x00, 0x00, 0x00, 'a', 0, 'b'}), Code::Truncated},
        {"collection item without list tag", withValue({0x0E, 0x06}), Code::BadValueType},
        {"collection order then no list tag", withValue({0x0E, 0x02, 0x01, 0x02}), Code::BadValueType},
        {"data after the stream", ComponentWriter::toBytes(everyKindNode()) + "x", Code::TrailingData},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readError(c.bytes), c.code) << c.what;
}

TEST(StreamDamage, NestingIsBounded)
{
    // Lists inside lists.
    StreamBytes lists{head()};
    lists.shortString("P");
    // A hundred list openings in a row pass the depth limit before any list is closed.
    for (int i = 0; i < 100; ++i)
        lists.raw({0x01});
    lists.raw({0x02, 0x01});
    EXPECT_EQ(readError(lists.data), Code::TooDeep);

    // Objects inside objects: the limit holds exactly at its depth.
    const auto nested = [](int depth) {
        StreamBytes b;
        b.chars("TPF0");
        for (int i = 0; i < depth; ++i)
            b.shortString("TPanel").shortString("").raw({0x00});
        for (int i = 0; i < depth; ++i)
            b.raw({0x00});
        return b.data;
    };
    // Exactly kMaxDepth levels must read and one more must fail, so the limit is neither one too
    // strict nor one too loose. The 100000 levels show that it holds however deep the input goes.
    EXPECT_EQ(readError(nested(ComponentReader::kMaxDepth)), std::nullopt);
    EXPECT_EQ(readError(nested(ComponentReader::kMaxDepth + 1)), Code::TooDeep);
    EXPECT_EQ(readError(nested(100000)), Code::TooDeep);
}

TEST(StreamDamage, ItemCountIsBounded)
{
    // A list of a million and more nils: one byte each, far more than any template.
    QByteArray bomb = StreamBytes{head()}.shortString("P").raw({0x01}).data;
    // The zero bytes after the nils end the stream properly, so the failure can only come from the
    // item count.
    bomb.append(QByteArray(ComponentReader::kMaxItems + 10, char(0x0D)));
    bomb.append(QByteArray(3, char(0)));
    EXPECT_EQ(readError(bomb), Code::TooManyItems);
}

// Random damage to valid streams: reading ends in a StreamError or gives a node that
// writes and reads back unchanged; applying it to a component ends in a StreamError or
// succeeds. Seeded, so a failure can be replayed.
TEST(StreamDamage, RandomMutationsNeverCrashAndReadNodesRoundTrip)
{
    TTestControl source;
    source.setObjectName(QStringLiteral("Label1"));
    source.SetCaption(QStringLiteral("抽奖标题"));
    // These settings give the seed stream a string, a colour, a set, a fraction, a picture, a
    // nested boolean and a collection item to damage.
    source.FillColor = 0x0000FF;
    source.Style = Vcl::fsBold;
    source.Ratio = 0.75;
    source.Picture = "PNG";
    source.Effect()->Shadow()->Enabled = true;
    source.ColorItems()->Add();
    TTestPanel panel;
    // One seed is the every-kind node. The other is a panel stream that lists the same control
    // twice, so it holds two children.
    const QByteArray seeds[] = {
        ComponentWriter::toBytes(everyKindNode()),
        ComponentWriter::toBytes(ComponentBinder::toNode(&panel, {&source, &source})),
    };

    ComponentClassRegistry registry;
    registry.registerClass<TTestControl>();
    ComponentReadOptions options;
    options.registry = &registry;

    std::mt19937 random(20240607);
    // below(n) gives a number from 0 to n − 1 by remainder, so below(6) picks one of the six
    // mutations. The max with 1 keeps the divisor from being zero.
    const auto below = [&](qsizetype n) { return qsizetype(random() % quint32(std::max<qsizetype>(n, 1))); };
    int readOk = 0;
    int rejected = 0;
    for (int i = 0; i < 100000; ++i) {
        QByteArray bytes = seeds[i % 2];
        const int mutations = 1 + int(below(4));
        for (int m = 0; m < mutations; ++m) {
            // A truncate at 0 can empty the buffer; adding one random byte gives the next mutation
            // a valid index again.
            if (bytes.isEmpty())
                bytes.append(char(random()));
            const qsizetype at = below(bytes.size());
            switch (below(6)) {
            case 0: bytes[at] = char(random()); break;
            // Flips one of the byte's eight bits.
            case 1: bytes[at] = char(bytes[at] ^ (1 << below(8))); break;
            case 2: bytes[at] = "\x00\x01\x02\x04\x0C\x0E\x12\x7F\x80\xF0\xFF"[below(11)]; break;
            case 3: bytes.insert(at, char(random())); break;
            // Removes 1 to 8 bytes starting at that position.
            case 4: bytes.remove(at, 1 + below(8)); break;
            case 5: bytes.truncate(at); break;
            }
        }
        ComponentNode node;
        try {
            node = ComponentReader::fromBytes(bytes);
        } catch (const StreamError&) {
            ++rejected;
            continue;
        }
        ++readOk;
        const QByteArray rewritten = ComponentWriter::toBytes(node);
        // An accepted node must survive another write and read unchanged. ASSERT stops at the
        // first failing iteration and prints its number.
        ASSERT_EQ(ComponentReader::fromBytes(rewritten), node) << "iteration " << i;

        TTestPanel target;
        TTestControl control;
        // Applying may reject the node with a StreamError, which is allowed; any other exception
        // escapes and fails the test.
        try {
            if (node.className == "TTestPanel")
                ComponentBinder::apply(node, &target, options);
            else
                ComponentBinder::apply(node, &control, options);
        } catch (const StreamError&) {
        }
    }
    // Both outcomes occur often, so the loop explores more than one path.
    EXPECT_GT(readOk, 1000);
    EXPECT_GT(rejected, 10000);
    std::cout << "mutated streams read: " << readOk << ", rejected: " << rejected << "\n";
}
