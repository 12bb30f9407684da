/*
 * Parses a binary component stream into a ComponentNode tree. The stream holds a signature, then
 * an object made of an optional filer-flag prefix, class and name short strings, a property list
 * closed by vaNull, and child objects closed by vaNull. Every read goes through peekByte or
 * readRaw, which throw Truncated rather than read past the data. countItem caps the total count of
 * objects, properties, values and set elements per readComponent, and Nesting caps depth.
 * Oversized or deeply nested input therefore ends in StreamError.
 */
#include "rtti/ComponentReader.h"

#include "platform/Gbk.h"
#include "rtti/StreamError.h"
#include "rtti/StreamFloat80.h"
#include "rtti/StreamFormat.h"

#include <QtEndian>

#include <bit>
#include <cstring>

using namespace StreamFormat;

// Guards one level of nesting.
class ComponentReader::Nesting {
public:
    Nesting(const ComponentReader& reader, int depth)
    {
        // Objects start at depth 1, so up to kMaxDepth levels pass and one more throws TooDeep.
        if (depth > kMaxDepth)
            throw StreamError(StreamError::Code::TooDeep, reader.m_pos, {}, kMaxDepth);
    }
};

ComponentReader::ComponentReader(const QByteArray& data, qsizetype position)
    : m_data(data), m_pos(position)
{
}

ComponentNode ComponentReader::readComponent()
{
    // The item count is per component and is reset for each readComponent.
    m_items = 0;
    if (m_data.size() - m_pos < qsizetype(sizeof kSignature)
        || std::memcmp(m_data.constData() + m_pos, kSignature, sizeof kSignature) != 0)
        throw StreamError(StreamError::Code::BadSignature, m_pos);
    m_pos += sizeof kSignature;
    return readObject(1);
}

ComponentNode ComponentReader::fromBytes(const QByteArray& bytes)
{
    ComponentReader reader(bytes);
    ComponentNode node = reader.readComponent();
    // Any byte left after the one component is an error.
    if (!reader.atEnd())
        throw StreamError(StreamError::Code::TrailingData, reader.position());
    return node;
}

ComponentNode ComponentReader::readObject(int depth)
{
    Nesting nesting(*this, depth);
    countItem();
    ComponentNode node;
    // The first byte is either the filer prefix, when all kPrefixMark bits are set, or the class
    // name's length byte.
    if ((peekByte() & kPrefixMark) == kPrefixMark) {
        node.filerFlags = readByte() & kFlagMask;
        if (node.filerFlags & ffChildPos)
            node.childPos = readIntegerValue();
    }
    const qsizetype classAt = m_pos;
    node.className = readShortString();
    // An empty class name is reported at the offset of its length byte.
    if (node.className.isEmpty())
        throw StreamError(StreamError::Code::MissingClassName, classAt);
    node.name = readShortString();
    node.properties = readPropertyList(depth);
    // Children are read until a vaNull byte, which the following readByte consumes.
    while (peekByte() != vaNull)
        node.children.push_back(readObject(depth + 1));
    readByte();
    return node;
}

std::vector<ComponentProperty> ComponentReader::readPropertyList(int depth)
{
    std::vector<ComponentProperty> properties;
    while (peekByte() != vaNull) {
        countItem();
        ComponentProperty property;
        property.name = readShortString();
        property.value = readValue(depth);
        properties.push_back(std::move(property));
    }
    readByte();
    return properties;
}

StreamValue ComponentReader::readValue(int depth)
{
    countItem();
    // The tag's offset is kept so that errors point at the tag rather than after it.
    const qsizetype tagAt = m_pos;
    const quint8 tag = readByte();
    switch (tag) {
    case vaList: {
        // A list counts as one nesting level, and its elements are read one level deeper.
        Nesting nesting(*this, depth + 1);
        std::vector<StreamValue> values;
        while (peekByte() != vaNull)
            values.push_back(readValue(depth + 1));
        readByte();
        return StreamValue::list(std::move(values));
    }
    case vaInt8:
        return StreamValue::integer(readLittleEndian<qint8>());
    case vaInt16:
        return StreamValue::integer(readLittleEndian<qint16>());
    case vaInt32:
        return StreamValue::integer(readLittleEndian<qint32>());
    case vaInt64:
        return StreamValue::integer(readLittleEndian<qint64>());
    case vaExtended: {
        // Ten raw bytes, converted by StreamFloat80 to a double. Kind Extended records the
        // original tag.
        const QByteArray raw = readRaw(10);
        std::array<std::uint8_t, 10> bytes{};
        std::memcpy(bytes.data(), raw.constData(), bytes.size());
        return StreamValue::real(StreamFloat80::toDouble(bytes), StreamValue::Kind::Extended);
    }
    case vaSingle:
        return StreamValue::real(std::bit_cast<float>(readLittleEndian<quint32>()),
                                 StreamValue::Kind::Single);
    case vaDouble:
        return StreamValue::real(std::bit_cast<double>(readLittleEndian<quint64>()),
                                 StreamValue::Kind::Double);
    case vaDate:
        // Dates are read as double bits, like vaDouble, but keep Kind Date.
        return StreamValue::real(std::bit_cast<double>(readLittleEndian<quint64>()),
                                 StreamValue::Kind::Date);
    case vaCurrency:
        return StreamValue::currency(readLittleEndian<qint64>());
    case vaString:
        // Short and long strings are GBK bytes; vaUTF8String alone is UTF-8.
        return StreamValue::string(Gbk::decode(readShortString()));
    case vaLString:
        return StreamValue::string(Gbk::decode(readRaw(readLength())));
    case vaUTF8String:
        return StreamValue::string(QString::fromUtf8(readRaw(readLength())));
    case vaWString: {
        // readLength(2) checks the count in 2-byte units, so a length of 3 needs 6 bytes left and
        // the product always fits.
        const QByteArray raw = readRaw(readLength(2) * 2);
        QString text(raw.size() / 2, Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i)
            text[i] = QChar(qFromLittleEndian<quint16>(raw.constData() + 2 * i));
        return StreamValue::string(text);
    }
    case vaIdent:
        return StreamValue::ident(readShortString());
    case vaFalse:
    case vaTrue:
        return StreamValue::boolean(tag == vaTrue);
    case vaNil:
        return StreamValue();
    case vaBinary:
        return StreamValue::binary(readRaw(readLength()));
    case vaSet: {
        std::vector<QByteArray> elements;
        // A set ends at an empty element, that is a length byte of 0, so an empty name can never
        // be an element.
        for (QByteArray e = readShortString(); !e.isEmpty(); e = readShortString()) {
            countItem();
            elements.push_back(e);
        }
        return StreamValue::set(std::move(elements));
    }
    case vaCollection:
        return StreamValue::collection(readCollection(depth + 1));
    default:
        // badValueType always throws, so no value is returned on this path.
        badValueType(tagAt, tag);
    }
}

std::vector<CollectionItem> ComponentReader::readCollection(int depth)
{
    Nesting nesting(*this, depth);
    std::vector<CollectionItem> items;
    while (peekByte() != vaNull) {
        countItem();
        CollectionItem item;
        const quint8 next = peekByte();
        // An item may start with an order number in an Int8, Int16 or Int32 tag before its list
        // tag.
        if (next == vaInt8 || next == vaInt16 || next == vaInt32)
            item.order = readIntegerValue();
        // Every item opens with a list tag and ends like a property list.
        const qsizetype tagAt = m_pos;
        if (const quint8 tag = readByte(); tag != vaList)
            badValueType(tagAt, tag);
        item.properties = readPropertyList(depth);
        items.push_back(std::move(item));
    }
    readByte();
    return items;
}

qint64 ComponentReader::readIntegerValue()
{
    const qsizetype tagAt = m_pos;
    switch (const quint8 tag = readByte()) {
    case vaInt8:
        return readLittleEndian<qint8>();
    case vaInt16:
        return readLittleEndian<qint16>();
    case vaInt32:
        return readLittleEndian<qint32>();
    default:
        badValueType(tagAt, tag);
    }
}

quint8 ComponentReader::peekByte() const
{
    if (m_pos >= m_data.size())
        throw StreamError(StreamError::Code::Truncated, m_pos);
    return quint8(m_data[m_pos]);
}

quint8 ComponentReader::readByte()
{
    const quint8 b = peekByte();
    ++m_pos;
    return b;
}

QByteArray ComponentReader::readRaw(qsizetype count)
{
    // A short read reports the data size as its position.
    if (count > m_data.size() - m_pos)
        throw StreamError(StreamError::Code::Truncated, m_data.size());
    const QByteArray bytes = m_data.mid(m_pos, count);
    m_pos += count;
    return bytes;
}

template <typename T>
T ComponentReader::readLittleEndian()
{
    const QByteArray raw = readRaw(sizeof(T));
    return qFromLittleEndian<T>(raw.constData());
}

QByteArray ComponentReader::readShortString()
{
    // The length byte limits short strings to 255 bytes.
    return readRaw(readByte());
}

qsizetype ComponentReader::readLength(int unitSize)
{
    const qsizetype at = m_pos;
    const qint32 length = readLittleEndian<qint32>();
    // Bytes FF FF FF FF read as -1 and give BadLength. A length above the remaining bytes gives
    // Truncated, and dividing first avoids overflowing length * unitSize.
    if (length < 0)
        throw StreamError(StreamError::Code::BadLength, at, {}, length);
    if (length > (m_data.size() - m_pos) / unitSize)
        throw StreamError(StreamError::Code::Truncated, m_data.size());
    return length;
}

void ComponentReader::countItem()
{
    // The counter is incremented before the check, so the (kMaxItems + 1)th item throws.
    if (++m_items > kMaxItems)
        throw StreamError(StreamError::Code::TooManyItems, m_pos, {}, kMaxItems);
}

void ComponentReader::badValueType(qsizetype at, quint8 tag) const
{
    throw StreamError(StreamError::Code::BadValueType, at, {}, tag);
}
