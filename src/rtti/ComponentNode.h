#pragma once

#include "rtti/StreamValue.h"

#include <QByteArray>

#include <vector>

// One object of a component stream, as read or to be written: its class, its name,
// its stored properties in stream order and its child objects.
struct ComponentNode {
    quint8 filerFlags = 0;   // StreamFormat::TFilerFlag bits
    qint64 childPos = 0;     // meaningful with ffChildPos
    QByteArray className;
    QByteArray name;         // the component name as stored (GBK)
    std::vector<ComponentProperty> properties;
    std::vector<ComponentNode> children;

    // The value of a property by its exact dotted name, or null.
    const StreamValue* property(const QByteArray& propertyName) const
    {
        for (const ComponentProperty& p : properties)
            if (p.name == propertyName)
                return &p.value;
        return nullptr;
    }

    bool operator==(const ComponentNode& other) const = default;
};
