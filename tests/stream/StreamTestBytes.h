#pragma once

#include "rtti/ComponentNode.h"

#include <QByteArray>

#include <initializer_list>

// Builds stream bytes by hand in tests: raw bytes and length-prefixed short strings.
struct StreamBytes {
    QByteArray data;

    StreamBytes& raw(std::initializer_list<int> bytes)
    {
        for (int b : bytes)
            data.append(char(b));
        return *this;
    }
    StreamBytes& chars(const QByteArray& bytes)
    {
        data.append(bytes);
        return *this;
    }
    StreamBytes& shortString(const QByteArray& s)
    {
        data.append(char(s.size()));
        data.append(s);
        return *this;
    }
};

// A node with one property of every value kind, nested lists and a collection.
ComponentNode everyKindNode();
