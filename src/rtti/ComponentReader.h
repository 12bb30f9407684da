#pragma once

#include "rtti/ComponentNode.h"

#include <QByteArray>

// Reads component streams ("TPF0" + one object with its children) into node trees.
// Every length and count is checked against the bytes that remain, nesting and the
// number of items are bounded, so damaged or hostile data ends in a StreamError, never
// in a crash, a hang or a huge allocation.
class ComponentReader {
public:
    static constexpr int kMaxDepth = 64;            // objects, lists and collections
    static constexpr qint64 kMaxItems = 1 << 20;    // objects, properties and values per stream

    explicit ComponentReader(const QByteArray& data, qsizetype position = 0);

    // Reads the next stream. Throws StreamError.
    ComponentNode readComponent();

    qsizetype position() const { return m_pos; }
    bool atEnd() const { return m_pos >= m_data.size(); }

    // A buffer that holds exactly one stream (the designer's clipboard). Throws StreamError.
    static ComponentNode fromBytes(const QByteArray& bytes);

private:
    class Nesting;

    ComponentNode readObject(int depth);
    StreamValue readValue(int depth);
    std::vector<ComponentProperty> readPropertyList(int depth);
    std::vector<CollectionItem> readCollection(int depth);
    qint64 readIntegerValue();

    quint8 peekByte() const;
    quint8 readByte();
    QByteArray readRaw(qsizetype count);
    template <typename T> T readLittleEndian();
    QByteArray readShortString();
    // An int32 count of `unitSize`-byte units that must fit in the remaining bytes.
    qsizetype readLength(int unitSize = 1);
    void countItem();
    [[noreturn]] void badValueType(qsizetype at, quint8 tag) const;

    QByteArray m_data;
    qsizetype m_pos = 0;
    qint64 m_items = 0;
};
