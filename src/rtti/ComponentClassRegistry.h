#pragma once

#include <QByteArray>
#include <QList>

#include <functional>
#include <map>

class QObject;

// The classes a stream may create by name: reading a scene panel creates its child
// controls through this registry. A class that is not registered cannot be read.
class ComponentClassRegistry {
public:
    // Creates an instance owned by (and, for widgets, shown in) `parent`.
    using Factory = std::function<QObject*(QObject* parent)>;

    // The program's registry of scene control classes.
    static ComponentClassRegistry& instance();

    void registerClass(const QByteArray& className, Factory factory);
    // T's own class name; `Parent` is the parent type T's constructor takes (QWidget for
    // controls).
    template <typename T, typename Parent = QObject>
    void registerClass()
    {
        registerClass(T::staticMetaObject.className(),
                      [](QObject* parent) -> QObject* { return new T(qobject_cast<Parent*>(parent)); });
    }
    void unregisterClass(const QByteArray& className);
    void clear() { m_factories.clear(); }

    bool contains(const QByteArray& className) const;
    QList<QByteArray> classNames() const;
    // A new instance, or null when the class is not registered.
    QObject* create(const QByteArray& className, QObject* parent) const;

private:
    std::map<QByteArray, Factory> m_factories;
};
