#pragma once

#include "rtti/ComponentNode.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <vector>

class ComponentClassRegistry;
class QWidget;

// A scene template file: one component stream per built-in element in their fixed
// order, one stream of the scene panel with the decorative controls as its children,
// then the names of the panel's named controls back to front, one per CR LF line, up to
// the end of the file.
struct SceneTemplateContent {
    std::vector<ComponentNode> builtins;
    ComponentNode panel;
    QStringList zOrder;
};

namespace SceneTemplateFile {

inline constexpr int kBuiltinCount = 9;
// A dynamic property: a child of the panel that has it set to true is not part of the
// template (the scene's background picture, which the scene object owns).
inline constexpr char kNotInTemplate[] = "notInTemplate";

// Throws StreamError (damaged, truncated or hostile bytes).
SceneTemplateContent parse(const QByteArray& bytes, int builtinCount = kBuiltinCount);
// Throws StreamError (a name or text the format cannot hold).
QByteArray compose(const SceneTemplateContent& content);

// Reads a template file into the built-in elements (in order) and the panel, whose
// decorative children are created through `registry`; then raises the named children
// in the trailer's order. The caller frees the old decorative controls first. Throws
// StreamError or FileError; elements keep what was applied before an error.
void load(const QString& path, const QList<QWidget*>& builtins, QWidget* panel,
          const ComponentClassRegistry& registry);
// Writes the built-in elements, the panel with every other scene control among its
// children (not those marked kNotInTemplate), and the z-order;
// through a temporary file and a rename, so a failed save keeps the old template.
// The built-in elements stay on the panel. Throws StreamError or FileError.
void save(const QString& path, const QList<QWidget*>& builtins, QWidget* panel);

// A template name is a bare file name inside the templates folder.
bool isValidTemplateName(const QString& name);

} // namespace SceneTemplateFile
