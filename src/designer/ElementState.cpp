/*
 * Captures an element's published state as a component node and applies such a node back to the
 * element. Before applying, Restore resets the stored, writable properties that the node leaves
 * out, so values the stream omitted as defaults really return. Nested object properties are
 * visited recursively under dotted, lower-cased names such as font.size. Collections are skipped
 * because the stream writes them whole.
 */
#include "designer/ElementState.h"

#include "rtti/ComponentBinder.h"
#include "rtti/ComponentCollection.h"
#include "rtti/PropInfo.h"

#include <QObject>
#include <QSet>

namespace {

bool isText(TTypeKind kind)
{
    return kind == TTypeKind::tkString || kind == TTypeKind::tkLString
        || kind == TTypeKind::tkWString;
}

// Sets every stored property of `object` that `held` does not name back to the value a
// stream leaves out: the declared default, an empty text, zero.
void resetMissing(QObject* object, const QByteArray& prefix, const QSet<QByteArray>& held, int depth)
{
    // Stops descending past 16 nested levels, so objects that refer back to each other cannot
    // recurse without end.
    if (depth > 16)
        return;
    for (const TPropInfo& info : GetPropInfos(object->metaObject())) {
        if (!info.Readable || !info.Stored)
            continue;
        const QByteArray name = prefix + info.Name;
        if (info.Kind == TTypeKind::tkClass) {
            QObject* sub = GetObjectProp(object, info);
            // Collections are always written whole.
            if (sub && !qobject_cast<ComponentCollection*>(sub))
                resetMissing(sub, name + '.', held, depth + 1);
            continue;
        }
        // Names are compared lower-cased, the same way Restore fills `held`.
        if (!info.Writable || held.contains(name.toLower()))
            continue;
        switch (info.Kind) {
        case TTypeKind::tkInteger:
        case TTypeKind::tkEnumeration:
        case TTypeKind::tkSet:
            // An ordinal property with no declared default keeps its current value.
            if (info.Default)
                SetOrdProp(object, info, *info.Default);
            break;
        case TTypeKind::tkFloat:
            SetFloatProp(object, info, 0);
            break;
        default:
            if (isText(info.Kind))
                SetStrProp(object, info, QString());
            break;
        }
    }
}

} // namespace

namespace ElementState {

ComponentNode Capture(const QObject* element)
{
    return ComponentBinder::toNode(element);
}

void Restore(QObject* element, const ComponentNode& state)
{
    QSet<QByteArray> held;
    for (const ComponentProperty& p : state.properties)
        held.insert(p.name.toLower());
    resetMissing(element, {}, held, 0);
    ComponentReadOptions options;
    // The element keeps its own component name instead of taking the one stored in the state.
    options.applyName = false;
    ComponentBinder::apply(state, element, options);
}

} // namespace ElementState
