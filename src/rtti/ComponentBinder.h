#pragma once

#include "rtti/ComponentNode.h"

#include <QByteArray>
#include <QList>

class ComponentClassRegistry;
class QObject;

struct ComponentReadOptions {
    // Creates the child objects a stream holds; without one a child is an unknown class.
    const ComponentClassRegistry* registry = nullptr;
    // False keeps the component's own name (a pasted copy is named by the designer).
    bool applyName = true;
};

// Binds component streams to objects through their published properties.
//
// Writing stores every published, stored property in declaration order: ordinal values
// unless equal to their declared default, texts unless empty, floats unless zero; owned
// sub-objects (Font, Effect) with dotted names ("Effect.Shadow.OffsetX"), collections
// as collection values; enumerations and sets as identifiers; colours, cursors and
// character sets as identifiers where the platform names the value.
//
// Reading applies the stored properties by dotted name (names compare without case)
// and creates child objects through the registry. A property the class does not publish,
// a read-only property or a value that does not fit is an error: the stream does not
// belong to this class. Every object read gets SetLoading(true) before its properties
// and SetLoading(false) then Loaded() after the whole tree, when its class declares them
// invokable (Q_INVOKABLE or slots).
class ComponentBinder {
public:
    // `children`: objects written as the component's child objects, in this order.
    static ComponentNode toNode(const QObject* component, const QList<const QObject*>& children = {});

    // Reads `node` into an existing object of the node's class. Throws StreamError; the
    // object keeps what was applied before the error, and a child whose reading failed
    // is deleted.
    static void apply(const ComponentNode& node, QObject* target,
                      const ComponentReadOptions& options = {});

    // One component as one stream, and back (the designer's copy and paste).
    static QByteArray save(const QObject* component);
    static void load(const QByteArray& bytes, QObject* target,
                     const ComponentReadOptions& options = {});
};
