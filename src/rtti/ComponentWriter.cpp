/*
 * Turns a ComponentNode tree into the binary component stream. ComponentWriter::write starts a
 * fresh buffer with the signature and lets an Encoder append the object. Only then does it add the
 * finished stream to the caller's output, so a StreamError thrown partway leaves that output
 * untouched. Encoder recurses from object to property list, to values, to child objects, and
 * closes every list with a vaNull byte. Integers take the narrowest tag that holds them, texts go
 * out as GBK or UTF-16, and every multi-byte number is written little-endian by one helper.
 */
#include "rtti/ComponentWriter.h"

#include "platform/Gbk.h"
#include "rtti/StreamError.h"
#include "rtti/StreamFloat80.h"
#include "rtti/StreamFormat.h"

#include <QtEndian>

#include <bit>
#include <limits>

using namespace StreamFormat;

namespace {

class Encoder {
public:
    explicit Encoder(QByteArray& out) : m_out(out) {}

    void object(const ComponentNode& node)
    {
        // Only the low four bits can be flags; higher bits are dropped so they never alter the
        // 0xF0 prefix mark.
        const quint8 flags = node.filerFlags & kFlagMask;
        if (node.className.isEmpty())
            throw StreamError(StreamError::Code::Unwritable, -1, QStringLiteral("类名为空"));
        // The prefix is also written with no flags when the class name's length byte would be 240
        // or more, since a reader takes such a byte as a prefix: a 245-byte name gets 0xF0 first.
        if (flags != 0 || node.className.size() >= kPrefixMark) {
            byte(kPrefixMark | flags);
            // The child position follows the prefix only when ffChildPos is set; smallInteger
            // throws if it needs more than 32 bits.
            if (flags & ffChildPos)
                smallInteger(node.childPos);
        }
        shortString(node.className);
        shortString(node.name);
        propertyList(node.properties);
        for (const ComponentNode& child : node.children)
            object(child);
        // Ends the child list; the property list has its own terminator, so an object with neither
        // properties nor children ends in two zero bytes.
        byte(vaNull);
    }

private:
    void propertyList(const std::vector<ComponentProperty>& properties)
    {
        for (const ComponentProperty& p : properties) {
            // An empty name would write a zero length byte, which reads as vaNull and would end
            // the property list early.
            if (p.name.isEmpty())
                throw StreamError(StreamError::Code::Unwritable, -1, QStringLiteral("属性名为空"));
            shortString(p.name);
            value(p.value);
        }
        byte(vaNull);
    }

    void value(const StreamValue& v)
    {
        using Kind = StreamValue::Kind;
        switch (v.kind()) {
        case Kind::Nil:
            byte(vaNil);
            break;
        case Kind::List:
            byte(vaList);
            for (const StreamValue& item : v.listValues())
                value(item);
            byte(vaNull);
            break;
        case Kind::Integer:
            integer(v.toInteger());
            break;
        case Kind::Extended: {
            byte(vaExtended);
            // The double is widened to the 10-byte extended layout by StreamFloat80, independent
            // of the compiler's long double.
            const auto bytes = StreamFloat80::fromDouble(v.toReal());
            m_out.append(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
            break;
        }
        case Kind::Single:
            byte(vaSingle);
            // Narrowed to float first, so any precision beyond float is lost; bit_cast writes its
            // IEEE bits unchanged.
            little(std::bit_cast<quint32>(float(v.toReal())));
            break;
        case Kind::Double:
        case Kind::Date:
            // Double and Date share the 8-byte encoding; only the tag differs.
            byte(v.kind() == Kind::Double ? vaDouble : vaDate);
            little(std::bit_cast<quint64>(v.toReal()));
            break;
        case Kind::Currency:
            byte(vaCurrency);
            // The integer goes out as 8 raw bytes; no scaling happens here.
            little(v.toInteger());
            break;
        case Kind::String:
            text(v.text());
            break;
        case Kind::Ident:
            byte(vaIdent);
            shortString(v.bytes());
            break;
        case Kind::Boolean:
            byte(v.toInteger() ? vaTrue : vaFalse);
            break;
        case Kind::Binary:
            byte(vaBinary);
            longBytes(v.bytes());
            break;
        case Kind::Set:
            byte(vaSet);
            for (const QByteArray& element : v.setElements()) {
                // An empty element would write a zero length byte, which ends the set.
                if (element.isEmpty())
                    throw StreamError(StreamError::Code::Unwritable, -1, QStringLiteral("集合元素为空"));
                shortString(element);
            }
            byte(vaNull);
            break;
        case Kind::Collection:
            byte(vaCollection);
            for (const CollectionItem& item : v.items()) {
                // The order number comes before the item's vaList only when one is present.
                if (item.order)
                    smallInteger(*item.order);
                byte(vaList);
                propertyList(item.properties);
            }
            byte(vaNull);
            break;
        }
    }

    void integer(qint64 v)
    {
        // Example: 3000000000 is outside int32, so it becomes vaInt64 plus 8 bytes; 5 goes through
        // smallInteger as vaInt8 05.
        if (v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max())
            smallInteger(v);
        else {
            byte(vaInt64);
            little(v);
        }
    }

    // The 8, 16 or 32-bit form; order numbers and child positions allow no other.
    void smallInteger(qint64 v)
    {
        // Example: 200 fails the 8-bit test and becomes vaInt16 C8 00; -1 becomes vaInt8 FF.
        if (v >= -128 && v <= 127) {
            byte(vaInt8);
            byte(quint8(qint8(v)));
        } else if (v >= -32768 && v <= 32767) {
            byte(vaInt16);
            little(qint16(v));
        } else if (v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max()) {
            byte(vaInt32);
            little(qint32(v));
        } else {
            throw StreamError(StreamError::Code::Unwritable, -1, QString::number(v));
        }
    }

    void text(const QString& s)
    {
        // Templates are read by GBK readers too: anything GBK lacks goes as a wide string.
        const QByteArray gbk = Gbk::encode(s);
        // The text must survive an encode–decode round trip; otherwise GBK replaced characters and
        // the text goes as a wide string.
        if (Gbk::isPlainGbk(gbk) && Gbk::decode(gbk) == s) {
            // 255 bytes is the most a length byte holds; 300 bytes become vaLString with an int32
            // length of 300.
            if (gbk.size() <= 255) {
                byte(vaString);
                shortString(gbk);
            } else {
                byte(vaLString);
                longBytes(gbk);
            }
            return;
        }
        byte(vaWString);
        // The count is in UTF-16 units, so a character outside the BMP counts as two.
        length(s.size());
        for (QChar c : s)
            little(quint16(c.unicode()));
    }

    void shortString(const QByteArray& s)
    {
        // The error text shows only the first 40 bytes of the name.
        if (s.size() > 255)
            throw StreamError(StreamError::Code::Unwritable, -1,
                              QStringLiteral("名称超过255字节：%1").arg(QString::fromLatin1(s.left(40))));
        byte(quint8(s.size()));
        m_out.append(s);
    }

    void longBytes(const QByteArray& bytes)
    {
        length(bytes.size());
        m_out.append(bytes);
    }

    void length(qsizetype n)
    {
        // Lengths are int32 in the format; anything larger cannot be written.
        if (n > std::numeric_limits<qint32>::max())
            throw StreamError(StreamError::Code::Unwritable, -1, QStringLiteral("数据过长"));
        little(qint32(n));
    }

    void byte(quint8 b) { m_out.append(char(b)); }

    template <typename T>
    void little(T v)
    {
        char buffer[sizeof(T)];
        // Gives little-endian bytes whatever the host byte order.
        qToLittleEndian<T>(v, buffer);
        m_out.append(buffer, sizeof(T));
    }

    QByteArray& m_out;
};

} // namespace

void ComponentWriter::write(const ComponentNode& node, QByteArray& out)
{
    // Encoding into a local buffer is what keeps `out` unchanged when Encoder throws.
    QByteArray stream(kSignature, sizeof kSignature);
    Encoder(stream).object(node);
    out.append(stream);
}

QByteArray ComponentWriter::toBytes(const ComponentNode& node)
{
    QByteArray out;
    write(node, out);
    return out;
}
