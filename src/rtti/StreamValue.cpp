/*
 * Builds and reads the tagged values of a component stream: each factory pairs a Kind with one
 * alternative of the variant, so several kinds share a payload (Integer, Boolean and Currency hold
 * a qint64, the four real kinds a double, Ident and Binary a QByteArray). Accessors pick the
 * payload by its type, not by the kind, and fall back to zero or a static empty object, so asking
 * a value of the wrong kind never throws. Equality checks the kind first, then the payload.
 */
#include "rtti/StreamValue.h"

#include <bit>
#include <limits>

bool CollectionItem::operator==(const CollectionItem& other) const
{
    // The optionals compare presence first, so an item with no order number differs from one whose
    // order is 0.
    return order == other.order && properties == other.properties;
}

StreamValue::StreamValue(Kind kind, Data data) : m_kind(kind), m_data(std::move(data)) {}

StreamValue StreamValue::integer(qint64 value) { return {Kind::Integer, value}; }
StreamValue StreamValue::boolean(bool value) { return {Kind::Boolean, qint64(value)}; }
StreamValue StreamValue::real(double value, Kind kind)
{
    // A single holds only a float: keep what a round trip gives back (beyond the float
    // range that is an infinity).
    if (kind == Kind::Single) {
        constexpr double max = std::numeric_limits<float>::max();
        // For example 1e39 is above the float maximum (about 3.4e38) and becomes +infinity, while
        // 0.1 becomes 0.100000001490116..., the nearest float, so a value read back equals the one
        // written.
        value = value > max    ? std::numeric_limits<double>::infinity()
              : value < -max   ? -std::numeric_limits<double>::infinity()
                               : double(float(value));
    }
    return {kind, value};
}
StreamValue StreamValue::currency(qint64 scaled) { return {Kind::Currency, scaled}; }
StreamValue StreamValue::string(const QString& text) { return {Kind::String, text}; }
StreamValue StreamValue::ident(const QByteArray& name) { return {Kind::Ident, name}; }
StreamValue StreamValue::binary(const QByteArray& bytes) { return {Kind::Binary, bytes}; }

StreamValue StreamValue::set(std::vector<QByteArray> elements)
{
    return {Kind::Set, std::move(elements)};
}

StreamValue StreamValue::list(std::vector<StreamValue> values)
{
    return {Kind::List, std::move(values)};
}

StreamValue StreamValue::collection(std::vector<CollectionItem> items)
{
    return {Kind::Collection, std::move(items)};
}

bool StreamValue::isNumber() const
{
    switch (m_kind) {
    case Kind::Integer: case Kind::Extended: case Kind::Single: case Kind::Double:
    case Kind::Date: case Kind::Currency:
        return true;
    default:
        return false;
    }
}

qint64 StreamValue::toInteger() const
{
    // Integer, Boolean and Currency hold a qint64; every other kind, nil included, gives 0.
    if (const qint64* v = std::get_if<qint64>(&m_data))
        return *v;
    return 0;
}

double StreamValue::toReal() const
{
    // Currency is stored in 1/10000 units: a scaled 12345 reads as 1.2345.
    if (m_kind == Kind::Currency)
        return double(toInteger()) / 10000.0;
    if (const double* v = std::get_if<double>(&m_data))
        return *v;
    // Integers and Booleans convert; kinds without a number payload reach 0.0 through toInteger.
    return double(toInteger());
}

const QString& StreamValue::text() const
{
    // A function-local static lets the returned reference stay valid after the call for every kind
    // that holds no text; the accessors below follow the same pattern.
    static const QString empty;
    const QString* v = std::get_if<QString>(&m_data);
    return v ? *v : empty;
}

const QByteArray& StreamValue::bytes() const
{
    static const QByteArray empty;
    const QByteArray* v = std::get_if<QByteArray>(&m_data);
    return v ? *v : empty;
}

const std::vector<QByteArray>& StreamValue::setElements() const
{
    static const std::vector<QByteArray> empty;
    const auto* v = std::get_if<std::vector<QByteArray>>(&m_data);
    return v ? *v : empty;
}

const std::vector<StreamValue>& StreamValue::listValues() const
{
    static const std::vector<StreamValue> empty;
    const auto* v = std::get_if<std::vector<StreamValue>>(&m_data);
    return v ? *v : empty;
}

const std::vector<CollectionItem>& StreamValue::items() const
{
    static const std::vector<CollectionItem> empty;
    const auto* v = std::get_if<std::vector<CollectionItem>>(&m_data);
    return v ? *v : empty;
}

bool StreamValue::operator==(const StreamValue& other) const
{
    if (m_kind != other.m_kind)
        return false;
    const double* a = std::get_if<double>(&m_data);
    const double* b = std::get_if<double>(&other.m_data);
    if (a && b)
        return std::bit_cast<quint64>(*a) == std::bit_cast<quint64>(*b);
    // Other payloads use the variant's ==, which for lists and collections recurses into
    // StreamValue and CollectionItem equality.
    return m_data == other.m_data;
}
