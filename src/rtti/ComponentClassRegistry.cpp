/*
 * Keeps factories keyed by class name in an ordered map. create looks a name up and calls its
 * factory with the parent, or returns null when the name is not registered. Registering an
 * existing name replaces its factory.
 */
#include "rtti/ComponentClassRegistry.h"

ComponentClassRegistry& ComponentClassRegistry::instance()
{
    // A function-local static, created on first use.
    static ComponentClassRegistry registry;
    return registry;
}

void ComponentClassRegistry::registerClass(const QByteArray& className, Factory factory)
{
    m_factories[className] = std::move(factory);
}

void ComponentClassRegistry::unregisterClass(const QByteArray& className)
{
    m_factories.erase(className);
}

bool ComponentClassRegistry::contains(const QByteArray& className) const
{
    return m_factories.count(className) != 0;
}

QList<QByteArray> ComponentClassRegistry::classNames() const
{
    QList<QByteArray> names;
    // The names come out sorted by byte order, because the map is ordered.
    for (const auto& entry : m_factories)
        names << entry.first;
    return names;
}

QObject* ComponentClassRegistry::create(const QByteArray& className, QObject* parent) const
{
    const auto it = m_factories.find(className);
    return it == m_factories.end() ? nullptr : it->second(parent);
}
