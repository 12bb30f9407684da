#include "scene/SceneTemplateFile.h"

#include "core/FileError.h"
#include "graphics/GDICtrlsBase.h"
#include "graphics/ScenePanel.h"
#include "platform/AtomicFile.h"
#include "platform/Gbk.h"
#include "rtti/ComponentBinder.h"
#include "rtti/ComponentReader.h"
#include "rtti/ComponentWriter.h"
#include "rtti/StreamError.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QWidget>

namespace {

constexpr char kLineEnd[] = "\r\n";

// The names of the z-order trailer: CR LF ends a line; the last line may lack it.
QStringList parseTrailer(const QByteArray& bytes, qsizetype from)
{
    QStringList names;
    while (from < bytes.size()) {
        qsizetype end = bytes.indexOf(kLineEnd, from);
        if (end < 0)
            end = bytes.size();
        if (end > from)
            names << Gbk::decode(bytes.mid(from, end - from));
        from = end + 2;
    }
    return names;
}

bool isSceneControl(const QObject* object)
{
    return qobject_cast<const TAGraphicControl*>(object) || qobject_cast<const TPanel*>(object);
}

// A child of the panel that belongs in the template: a scene control that is not marked
// as kept out (the scene's own background picture).
bool isStored(const QObject* object)
{
    return isSceneControl(object) && !object->property(SceneTemplateFile::kNotInTemplate).toBool();
}

// The stored children of `parent`, back to front.
QList<QWidget*> storedChildren(const QWidget* parent)
{
    QList<QWidget*> list;
    for (QObject* child : parent->children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && isStored(widget))
            list << widget;
    return list;
}

// A decorative control; a panel among them keeps the controls placed on it.
ComponentNode nodeOf(const QWidget* control)
{
    ComponentNode node = ComponentBinder::toNode(control);
    if (qobject_cast<const TPanel*>(control))
        for (const QWidget* child : storedChildren(control))
            node.children.push_back(nodeOf(child));
    return node;
}

QString shownPath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

namespace SceneTemplateFile {

SceneTemplateContent parse(const QByteArray& bytes, int builtinCount)
{
    SceneTemplateContent content;
    ComponentReader reader(bytes);
    for (int i = 0; i < builtinCount; ++i)
        content.builtins.push_back(reader.readComponent());
    content.panel = reader.readComponent();
    content.zOrder = parseTrailer(bytes, reader.position());
    return content;
}

QByteArray compose(const SceneTemplateContent& content)
{
    QByteArray out;
    for (const ComponentNode& node : content.builtins)
        ComponentWriter::write(node, out);
    ComponentWriter::write(content.panel, out);
    for (const QString& name : content.zOrder) {
        // A name that is empty or holds a line end would not read back as itself.
        if (name.isEmpty() || name.contains(QLatin1Char('\r')) || name.contains(QLatin1Char('\n')))
            throw StreamError(StreamError::Code::Unwritable, -1, name);
        out += Gbk::encode(name);
        out += kLineEnd;
    }
    return out;
}

void load(const QString& path, const QList<QWidget*>& builtins, QWidget* panel,
          const ComponentClassRegistry& registry)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("无法读取文件“%1”：%2").arg(shownPath(path), file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileError(QStringLiteral("无法读取文件“%1”：%2").arg(shownPath(path), file.errorString()));
    const SceneTemplateContent content = parse(bytes, int(builtins.size()));

    // The elements keep their own names: the scene finds them by them. A child in an
    // element's stream is an error, as no registry is given there.
    ComponentReadOptions elementOptions;
    elementOptions.applyName = false;
    for (qsizetype i = 0; i < builtins.size(); ++i)
        ComponentBinder::apply(content.builtins[size_t(i)], builtins[i], elementOptions);

    ComponentReadOptions panelOptions;
    panelOptions.registry = &registry;
    panelOptions.applyName = false;
    ComponentBinder::apply(content.panel, panel, panelOptions);

    // Names may repeat: each occurrence raises the next control of that name.
    QHash<QString, QList<QWidget*>> byName;
    for (QObject* child : panel->children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->objectName().isEmpty())
            byName[widget->objectName()] << widget;
    for (const QString& name : content.zOrder) {
        auto it = byName.find(name);
        if (it != byName.end() && !it->isEmpty())
            it->takeFirst()->raise();
    }
}

void save(const QString& path, const QList<QWidget*>& builtins, QWidget* panel)
{
    SceneTemplateContent content;
    QList<const QWidget*> decorative;
    for (QWidget* child : storedChildren(panel)) {
        if (!child->objectName().isEmpty())
            content.zOrder << child->objectName();
        if (!builtins.contains(child))
            decorative << child;
    }
    for (const QWidget* element : builtins)
        content.builtins.push_back(ComponentBinder::toNode(element));
    content.panel = ComponentBinder::toNode(panel);
    for (const QWidget* control : decorative)
        content.panel.children.push_back(nodeOf(control));

    QString reason;
    if (!writeFileAtomically(path, compose(content), &reason))
        throw FileError(QStringLiteral("无法保存文件“%1”：%2").arg(shownPath(path), reason));
}

bool isValidTemplateName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    return true;
}

} // namespace SceneTemplateFile
