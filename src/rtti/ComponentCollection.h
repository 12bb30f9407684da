#pragma once

#include <QObject>

// A published collection (the colour list of the lights, for example): an ordered list
// of items that each publish their own properties. Streams store such a property as a
// collection value; reading one clears the collection and adds the stored items.
// Item classes declare Q_CLASSINFO("PublishedRoot", "") like any published class.
class ComponentCollection : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual int Count() const = 0;
    virtual QObject* Item(int index) const = 0;
    // Appends an item with default values and returns it (owned by the collection).
    virtual QObject* Add() = 0;
    virtual void Clear() = 0;
    // Bracket a whole replacement, so that owners can react once.
    virtual void BeginUpdate() {}
    virtual void EndUpdate() {}
};
