/*
 * Converts live QObjects to and from ComponentNode trees through their published properties, and
 * to and from bytes via ComponentWriter and ComponentReader. Writing walks each object's readable,
 * stored properties. It flattens owned sub-objects into dotted names, turns collections into
 * collection values, and leaves out defaults, empty texts and zero floats. Reading goes through a
 * Reading object, which applies each property by its dotted path and creates children through the
 * registry. Reading marks each object as loading. finish then clears that mark and calls Loaded()
 * on the objects that still exist, also after an error.
 */
#include "rtti/ComponentBinder.h"

#include "platform/Gbk.h"
#include "rtti/ComponentClassRegistry.h"
#include "rtti/ComponentCollection.h"
#include "rtti/ComponentReader.h"
#include "rtti/ComponentWriter.h"
#include "rtti/PropInfo.h"
#include "rtti/StreamError.h"
#include "rtti/StreamIdents.h"

#include <QMetaEnum>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QObject>
#include <QPointer>

namespace {

using Kind = StreamValue::Kind;

QMetaProperty metaProperty(const QObject* object, const TPropInfo& info)
{
    // info.Index is used as the Qt meta-object property index, so enumerators for enums and sets
    // come from the Qt property.
    return object->metaObject()->property(info.Index);
}

bool isText(TTypeKind kind)
{
    return kind == TTypeKind::tkString || kind == TTypeKind::tkLString
        || kind == TTypeKind::tkWString;
}

[[noreturn]] void fail(StreamError::Code code, const QByteArray& path)
{
    // The position is -1 because binding has no stream offset; the path names the property
    // instead.
    throw StreamError(code, -1, QString::fromLatin1(path));
}

// ---- Writing -------------------------------------------------------------------------

std::optional<StreamValue> ordinalValue(const QObject* object, const TPropInfo& info)
{
    // The default is compared on the raw ordinal, so a Default of 0 skips 0 for integers,
    // enumerations and sets alike.
    const qint64 n = GetOrdProp(object, info);
    if (info.Default && *info.Default == n)
        return std::nullopt;
    const QMetaProperty p = metaProperty(object, info);
    switch (info.Kind) {
    case TTypeKind::tkInteger:
        // For integer types whose values StreamIdents can name, the name is written; for other
        // values the number is written.
        if (auto ident = StreamIdents::identOf(info.TypeName, n))
            return StreamValue::ident(*ident);
        return StreamValue::integer(n);
    case TTypeKind::tkEnumeration:
        // Boolean is kept as a boolean tag rather than an identifier.
        if (info.TypeName == "Boolean")
            return StreamValue::boolean(n != 0);
        // Qt enums name their values through the enumerator; other types use the Identifiers list
        // indexed by ordinal. Values without a name fall back to a plain integer.
        if (p.isEnumType()) {
            if (const char* key = p.enumerator().valueToKey(int(n)))
                return StreamValue::ident(key);
        } else if (n >= 0 && n < info.Identifiers.size()) {
            return StreamValue::ident(info.Identifiers[n].toLatin1());
        }
        return StreamValue::integer(n);
    case TTypeKind::tkSet: {
        std::vector<QByteArray> elements;
        const QMetaEnum e = p.enumerator();
        for (int i = 0; i < e.keyCount(); ++i) {
            const qint64 bit = e.value(i);
            // An element is listed only when all its bits are set. With n = 5 and keys A=1, B=2,
            // C=4, the set is A and C. Zero-valued keys and bits without a key are dropped.
            if (bit != 0 && (n & bit) == bit)
                elements.emplace_back(e.key(i));
        }
        return StreamValue::set(std::move(elements));
    }
    default:
        return std::nullopt;
    }
}

// The stored form of a simple (not object) property, or none when it is not stored.
std::optional<StreamValue> simpleValue(const QObject* object, const TPropInfo& info)
{
    switch (info.Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkEnumeration:
    case TTypeKind::tkSet:
        return ordinalValue(object, info);
    case TTypeKind::tkFloat: {
        const double d = GetFloatProp(object, info);
        // 0.0 is treated as the float default and is not written.
        return d == 0 ? std::nullopt : std::optional(StreamValue::real(d));
    }
    default:
        break;
    }
    if (isText(info.Kind)) {
        const QString s = GetStrProp(object, info);
        return s.isEmpty() ? std::nullopt : std::optional(StreamValue::string(s));
    }
    // For any other kind, only a non-empty QByteArray property is stored, as binary.
    const QVariant v = metaProperty(object, info).read(object);
    if (v.metaType().id() == QMetaType::QByteArray && !v.toByteArray().isEmpty())
        return StreamValue::binary(v.toByteArray());
    return std::nullopt;
}

void writeProperties(const QObject* object, const QByteArray& prefix,
                     std::vector<ComponentProperty>& out, int depth);

StreamValue collectionValue(const ComponentCollection* collection, int depth)
{
    std::vector<CollectionItem> items;
    // Each item is written even when Item returns null, which keeps the count and order. Such an
    // item has no properties.
    for (int i = 0; i < collection->Count(); ++i) {
        CollectionItem item;
        if (const QObject* object = collection->Item(i))
            writeProperties(object, {}, item.properties, depth + 1);
        items.push_back(std::move(item));
    }
    return StreamValue::collection(std::move(items));
}

// Depth grows by one per sub-object or collection item and shares the reader's kMaxDepth limit.
void writeProperties(const QObject* object, const QByteArray& prefix,
                     std::vector<ComponentProperty>& out, int depth)
{
    // Published sub-objects that point back up would otherwise recurse for ever.
    if (depth > ComponentReader::kMaxDepth)
        fail(StreamError::Code::Unwritable, prefix);
    // Sub-objects are visited even when read-only, since only their own properties are written.
    // Simple values must also be writable, so that reading can restore them.
    for (const TPropInfo& info : GetPropInfos(object->metaObject())) {
        if (!info.Readable || !info.Stored)
            continue;
        const QByteArray name = prefix + info.Name;
        if (info.Kind == TTypeKind::tkClass) {
            const QObject* sub = GetObjectProp(object, info);
            // A collection becomes one value under the full dotted name. Any other non-null
            // sub-object adds its properties with "name." as prefix, e.g. Effect.Shadow.OffsetX. A
            // null sub-object writes nothing.
            if (const auto* collection = qobject_cast<const ComponentCollection*>(sub))
                out.push_back({name, collectionValue(collection, depth)});
            else if (sub)
                writeProperties(sub, name + '.', out, depth + 1);
            continue;
        }
        if (!info.Writable)
            continue;
        if (std::optional<StreamValue> value = simpleValue(object, info))
            out.push_back({name, std::move(*value)});
    }
}

// ---- Reading -------------------------------------------------------------------------

// An identifier of an enumeration or a set element, compared without case.
std::optional<qint64> keyValue(const QMetaEnum& e, const QByteArray& ident)
{
    // A linear scan ignoring case, where the first matching key wins.
    for (int i = 0; i < e.keyCount(); ++i)
        if (ident.compare(e.key(i), Qt::CaseInsensitive) == 0)
            return e.value(i);
    return std::nullopt;
}

std::optional<qint64> enumerationValue(const QObject* object, const TPropInfo& info,
                                       const StreamValue& v)
{
    switch (v.kind()) {
    case Kind::Boolean:
        // A boolean fits only the Boolean type; toInteger gives its ordinal.
        if (info.TypeName == "Boolean")
            return v.toInteger();
        return std::nullopt;
    case Kind::Ident: {
        const QMetaProperty p = metaProperty(object, info);
        if (p.isEnumType())
            return keyValue(p.enumerator(), v.bytes());
        // Returns the index, matching how ordinalValue writes Identifiers[n].
        for (qsizetype i = 0; i < info.Identifiers.size(); ++i)
            if (v.bytes().compare(info.Identifiers[i].toLatin1(), Qt::CaseInsensitive) == 0)
                return i;
        return std::nullopt;
    }
    case Kind::Integer:
        // An integer for an enumeration must lie within MinValue..MaxValue.
        if (v.toInteger() >= info.MinValue && v.toInteger() <= info.MaxValue)
            return v.toInteger();
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

std::optional<qint64> setValue(const QObject* object, const TPropInfo& info, const StreamValue& v)
{
    if (v.kind() != Kind::Set)
        return std::nullopt;
    const QMetaEnum e = metaProperty(object, info).enumerator();
    qint64 bits = 0;
    // One unknown element rejects the whole set; an empty set gives 0.
    for (const QByteArray& element : v.setElements()) {
        const std::optional<qint64> bit = keyValue(e, element);
        if (!bit)
            return std::nullopt;
        bits |= *bit;
    }
    return bits;
}

std::optional<qint64> integerValue(const TPropInfo& info, const StreamValue& v)
{
    std::optional<qint64> n;
    if (v.kind() == Kind::Integer)
        n = v.toInteger();
    else if (v.kind() == Kind::Ident)
        n = StreamIdents::valueOf(info.TypeName, v.bytes());
    // The range check covers both numbers and named identifiers. A name StreamIdents does not know
    // stays empty and fails in assign.
    if (n && (*n < info.MinValue || *n > info.MaxValue))
        n.reset();
    return n;
}

class Reading {
public:
    // The options are held by reference, so they must outlive this Reading.
    explicit Reading(const ComponentReadOptions& options) : m_options(options) {}

    // Ends the loading state of everything read; also after an error, so that the
    // objects that stay are usable.
    void finish()
    {
        // Objects deleted since they were read are null in their QPointer and are skipped.
        for (const QPointer<QObject>& object : m_loaded)
            if (object) {
                setLoading(object, false);
                invoke(object, "Loaded()");
            }
        m_loaded.clear();
    }

    // Loading is set before any property or child, and the target is recorded so that finish
    // reaches it.
    void object(const ComponentNode& node, QObject* target, bool applyName)
    {
        setLoading(target, true);
        m_loaded.emplace_back(target);
        if (applyName)
            target->setObjectName(Gbk::decode(node.name));
        for (const ComponentProperty& p : node.properties)
            property(target, p, {});
        for (const ComponentNode& childNode : node.children) {
            // Each child is created with the target as its parent. Without a registry, every child
            // is an unknown class.
            QObject* child = m_options.registry
                ? m_options.registry->create(childNode.className, target) : nullptr;
            if (!child)
                fail(StreamError::Code::UnknownClass, childNode.className);
            // On failure, the child and every object recorded after it (its descendants) leave
            // m_loaded before the child is deleted. That keeps finish away from them while the
            // exception goes on up.
            const std::size_t mark = m_loaded.size();
            try {
                object(childNode, child, true);
            } catch (...) {
                m_loaded.resize(mark);
                delete child;
                throw;
            }
        }
    }

private:
    // Applies one property by its dotted name; `shownPrefix` only names it in errors.
    void property(QObject* root, const ComponentProperty& p, const QByteArray& shownPrefix)
    {
        const QByteArray path = shownPrefix + p.name;
        // "Effect.Shadow.OffsetX" walks the object properties Effect then Shadow, then assigns
        // OffsetX on Shadow. Each step before the last must be a non-null object property.
        const QList<QByteArray> parts = p.name.split('.');
        QObject* object = root;
        for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
            const std::optional<TPropInfo> info = GetPropInfo(object->metaObject(), parts[i]);
            if (!info || info->Kind != TTypeKind::tkClass)
                fail(StreamError::Code::UnknownProperty, path);
            object = GetObjectProp(object, *info);
            if (!object)
                fail(StreamError::Code::InvalidValue, path);
        }
        const std::optional<TPropInfo> info = GetPropInfo(object->metaObject(), parts.last());
        if (!info)
            fail(StreamError::Code::UnknownProperty, path);
        assign(object, *info, p.value, path);
    }

    void assign(QObject* object, const TPropInfo& info, const StreamValue& v, const QByteArray& path)
    {
        if (info.Kind == TTypeKind::tkClass) {
            // Nil on a class property is accepted and ignored. Any other value must be a
            // collection value for a collection property.
            if (v.kind() == Kind::Nil)
                return;   // owned sub-objects are never replaced
            auto* collection = qobject_cast<ComponentCollection*>(GetObjectProp(object, info));
            if (!collection || v.kind() != Kind::Collection)
                fail(StreamError::Code::InvalidValue, path);
            items(collection, v.items(), path);
            return;
        }
        if (!info.Writable)
            fail(StreamError::Code::ReadOnlyProperty, path);

        // Ordinal kinds fill n and are written after the switch. Other kinds set ok directly. An
        // empty n with ok still false ends in InvalidValue.
        bool ok = false;
        std::optional<qint64> n;
        switch (info.Kind) {
        case TTypeKind::tkInteger:
            n = integerValue(info, v);
            break;
        case TTypeKind::tkEnumeration:
            n = enumerationValue(object, info, v);
            break;
        case TTypeKind::tkSet:
            n = setValue(object, info, v);
            break;
        case TTypeKind::tkFloat:
            // Float properties accept a numeric value, and the setter's result decides ok.
            ok = v.isNumber() && SetFloatProp(object, info, v.toReal());
            break;
        default:
            // Text properties need a string value. Other kinds accept only binary, and only into a
            // QByteArray Qt property.
            if (isText(info.Kind))
                ok = v.kind() == Kind::String && SetStrProp(object, info, v.text());
            else if (v.kind() == Kind::Binary)
                ok = metaProperty(object, info).metaType().id() == QMetaType::QByteArray
                    && metaProperty(object, info).write(object, v.bytes());
            break;
        }
        if (n)
            ok = SetOrdProp(object, info, *n);
        if (!ok)
            fail(StreamError::Code::InvalidValue, path);
    }

    void items(ComponentCollection* collection, const std::vector<CollectionItem>& items,
               const QByteArray& path)
    {
        // EndUpdate runs in the destructor, so it pairs with BeginUpdate even when an item throws.
        struct Update {
            ComponentCollection* c;
            explicit Update(ComponentCollection* collection) : c(collection) { c->BeginUpdate(); }
            ~Update() { c->EndUpdate(); }
        } update(collection);
        // Existing items are discarded, and stored items are added in stream order; item.order is
        // not used here.
        collection->Clear();
        for (const CollectionItem& item : items) {
            QObject* object = collection->Add();
            if (!object)
                fail(StreamError::Code::InvalidValue, path);
            // path + '.' only names errors. Each item's own property paths are resolved from the
            // item object.
            for (const ComponentProperty& p : item.properties)
                property(object, p, path + '.');
        }
    }

    static void setLoading(QObject* object, bool loading)
    {
        const QMetaObject* mo = object->metaObject();
        // The lookup is by exact signature. Classes without an invokable SetLoading(bool) are
        // skipped silently, and invoke does the same for Loaded().
        const int index = mo->indexOfMethod("SetLoading(bool)");
        if (index >= 0)
            mo->method(index).invoke(object, Qt::DirectConnection, Q_ARG(bool, loading));
    }

    static void invoke(QObject* object, const char* signature)
    {
        const QMetaObject* mo = object->metaObject();
        const int index = mo->indexOfMethod(signature);
        if (index >= 0)
            mo->method(index).invoke(object, Qt::DirectConnection);
    }

    const ComponentReadOptions& m_options;
    // Every object read, in reading order, for finish to walk.
    std::vector<QPointer<QObject>> m_loaded;
};

} // namespace

// Only the top-level call passes children; each child is written with the default empty list.
ComponentNode ComponentBinder::toNode(const QObject* component, const QList<const QObject*>& children)
{
    ComponentNode node;
    node.className = component->metaObject()->className();
    // The name is stored as GBK bytes and decoded again on reading.
    node.name = Gbk::encode(component->objectName());
    // Each node starts at depth 0, because child objects go through toNode rather than
    // writeProperties.
    writeProperties(component, {}, node.properties, 0);
    for (const QObject* child : children)
        node.children.push_back(toNode(child));
    return node;
}

void ComponentBinder::apply(const ComponentNode& node, QObject* target,
                            const ComponentReadOptions& options)
{
    // Class names must match exactly, and a mismatch throws before anything is changed.
    if (node.className != target->metaObject()->className())
        fail(StreamError::Code::ClassMismatch, target->metaObject()->className());
    Reading reading(options);
    // finish runs on both paths, so loading flags are cleared and Loaded() fires for every object
    // that remains.
    try {
        reading.object(node, target, options.applyName);
    } catch (...) {
        reading.finish();
        throw;
    }
    reading.finish();
}

QByteArray ComponentBinder::save(const QObject* component)
{
    return ComponentWriter::toBytes(toNode(component));
}

void ComponentBinder::load(const QByteArray& bytes, QObject* target,
                           const ComponentReadOptions& options)
{
    // fromBytes rejects trailing data, so the bytes must hold exactly one component.
    apply(ComponentReader::fromBytes(bytes), target, options);
}
