#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

// One property value of a component stream. The kinds are those of the format, except
// that the integer forms (8 to 64 bits) are one kind and the four text forms are one
// kind: the writer chooses the narrowest form that holds the value.
class StreamValue;
struct ComponentProperty;

// One item of a collection value: an optional order number and its properties.
struct CollectionItem {
    std::optional<qint64> order;
    std::vector<ComponentProperty> properties;
    bool operator==(const CollectionItem& other) const;
};

class StreamValue {
public:
    enum class Kind {
        Nil, List, Integer, Extended, Single, Double, Date, Currency, String, Ident,
        Boolean, Binary, Set, Collection
    };

    StreamValue() = default;  // nil
    static StreamValue integer(qint64 value);
    static StreamValue boolean(bool value);
    // `kind`: Extended, Single, Double or Date.
    static StreamValue real(double value, Kind kind = Kind::Extended);
    // A currency amount in units of 1/10000.
    static StreamValue currency(qint64 scaled);
    static StreamValue string(const QString& text);
    static StreamValue ident(const QByteArray& name);
    static StreamValue binary(const QByteArray& bytes);
    static StreamValue set(std::vector<QByteArray> elements);
    static StreamValue list(std::vector<StreamValue> values);
    static StreamValue collection(std::vector<CollectionItem> items);

    Kind kind() const { return m_kind; }
    // Integer, float, date and currency values (not Booleans).
    bool isNumber() const;
    // Integer, Boolean (0/1) and Currency (scaled) values.
    qint64 toInteger() const;
    // Every number as a double (Currency unscaled).
    double toReal() const;
    const QString& text() const;          // String
    const QByteArray& bytes() const;      // Ident, Binary
    const std::vector<QByteArray>& setElements() const;
    const std::vector<StreamValue>& listValues() const;
    const std::vector<CollectionItem>& items() const;

    // Floats compare by their bits, so a stored NaN equals itself after a round trip.
    bool operator==(const StreamValue& other) const;

private:
    using Data = std::variant<std::monostate, qint64, double, QString, QByteArray,
                              std::vector<QByteArray>, std::vector<StreamValue>,
                              std::vector<CollectionItem>>;
    StreamValue(Kind kind, Data data);

    Kind m_kind = Kind::Nil;
    Data m_data;
};

// A property as the stream holds it: a dotted name ("Font.Height") and its value.
struct ComponentProperty {
    QByteArray name;
    StreamValue value;
    bool operator==(const ComponentProperty& other) const = default;
};
