#pragma once

#include "graphics/ScenePanel.h"
#include "graphics/SceneClasses.h"
#include "rtti/ComponentClassRegistry.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <map>
#include <memory>

// A scene panel with the nine built-in elements of the draw scene, in their fixed order,
// as the scene object builds them.
struct TestScene {
    std::unique_ptr<TPanel> panel = std::make_unique<TPanel>();
    QList<QWidget*> builtins;

    TestScene();
    // Direct child widgets that are not built-in elements, back to front.
    QList<QWidget*> decorative() const;
    // The names of the panel's direct child widgets, back to front.
    QStringList stackingOrder() const;
};

// The registry of the ten scene classes for one test.
struct SceneRegistry {
    ComponentClassRegistry registry;
    SceneRegistry() { RegisterSceneClasses(registry); }
};

// Every published, stored property of an object by dotted name ("Effect.Shadow.OffsetX",
// "ColorItems[1].Alpha"), read through the property-info layer.
using PropertySnapshot = std::map<QByteArray, QVariant>;
PropertySnapshot snapshot(const QObject* object);

// Gives every published, writable property of the object (its owned sub-objects, and a
// new item in each collection) a value other than its current one; `seed` varies the
// values. Returns how many properties ended with a changed value.
int perturb(QObject* object, int seed);

// A template file's bytes in a temporary folder.
QString writeTempFile(const QString& folder, const QString& name, const QByteArray& bytes);
QByteArray readFile(const QString& path);
