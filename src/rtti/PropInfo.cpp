/*
 * Describes a class's published Qt properties with platform type names and reads or writes them
 * through QMetaProperty. GetPropInfos uses the PublishedRoot class info to find the first
 * published property, describes each property from there on, and caches the list per meta-object
 * under a mutex. GetPropInfo searches that list. A Q_CLASSINFO annotation naming an entry in
 * kPlatformTypes wins; otherwise the type comes from the enum or flag, the QObject pointer class
 * or the basic C++ type. The accessors index the object's own meta-object with TPropInfo::Index,
 * so the info should come from the object's class or an ancestor, whose absolute indexes it keeps.
 */
#include "rtti/PropInfo.h"

#include <QHash>
#include <QMetaEnum>
#include <QMetaObject>
#include <QMetaProperty>
#include <QMutex>
#include <QObject>

#include <climits>

namespace {

// min and max bound ordinal kinds; strings and Double carry 0, 0.
struct PlatformType {
    const char* name;
    TTypeKind kind;
    qint64 min;
    qint64 max;
};

// Platform types that Qt's type names cannot express (they are plain ints or strings
// there) and the ones given for C++ types.
constexpr PlatformType kPlatformTypes[] = {
    {"Integer", TTypeKind::tkInteger, INT_MIN, INT_MAX},
    {"Byte", TTypeKind::tkInteger, 0, 255},
    {"Word", TTypeKind::tkInteger, 0, 65535},
    {"SmallInt", TTypeKind::tkInteger, -32768, 32767},
    {"TColor", TTypeKind::tkInteger, INT_MIN, INT_MAX},
    {"TAngle", TTypeKind::tkInteger, -360, 360},
    {"TCursor", TTypeKind::tkInteger, -32768, 32767},
    {"THelpContext", TTypeKind::tkInteger, -INT_MAX, INT_MAX},
    {"TFontCharset", TTypeKind::tkInteger, 0, 255},
    {"TShortCut", TTypeKind::tkInteger, 0, 65535},
    {"Boolean", TTypeKind::tkEnumeration, 0, 1},
    {"string", TTypeKind::tkLString, 0, 0},
    {"TCaption", TTypeKind::tkLString, 0, 0},
    {"TFontName", TTypeKind::tkLString, 0, 0},
    {"TComponentName", TTypeKind::tkLString, 0, 0},
    {"TFileName", TTypeKind::tkLString, 0, 0},
    {"Double", TTypeKind::tkFloat, 0, 0},
};

const PlatformType* findPlatformType(const QByteArray& name)
{
    // Linear and case-sensitive: "tcolor" is not found.
    for (const PlatformType& t : kPlatformTypes)
        if (name == t.name)
            return &t;
    return nullptr;
}

// The first class (from the root down) that declares itself a published root; its
// first property is the first published one.
int publishedOffset(const QMetaObject* mo)
{
    // The walk goes from the class up to the root and overwrites offset at each marker, so the
    // marker nearest the root wins. classInfoOffset limits each step to the infos that class
    // declares itself.
    int offset = -1;
    for (const QMetaObject* m = mo; m; m = m->superClass()) {
        for (int i = m->classInfoOffset(); i < m->classInfoCount(); ++i)
            if (qstrcmp(m->classInfo(i).name(), "PublishedRoot") == 0)
                offset = m->propertyOffset();
    }
    return offset;
}

// "TColor" or "TCursor default 0" from the class's annotation of the property.
bool annotation(const QMetaObject* mo, const char* property, QByteArray& type,
                std::optional<qint64>& def)
{
    // indexOfClassInfo also searches ancestors, so an annotation in a base class applies.
    const int i = mo->indexOfClassInfo(property);
    if (i < 0)
        return false;
    // "TCursor  default 0" becomes the words TCursor, default, 0. Any other word count, or a
    // non-number after "default", leaves the default unset.
    const QList<QByteArray> words = QByteArray(mo->classInfo(i).value()).simplified().split(' ');
    type = words.value(0);
    if (words.size() == 3 && words[1] == "default") {
        bool ok = false;
        const qint64 v = words[2].toLongLong(&ok);
        if (ok)
            def = v;
    }
    // True even for a type missing from kPlatformTypes; describe then falls back to the C++ type,
    // and the word is used only if no name was found.
    return true;
}

void describeEnum(const QMetaEnum& e, TPropInfo& info)
{
    // A flag's name is the set type ("TFontStyles"), its enum name the element type.
    info.TypeName = e.name();
    if (e.isFlag()) {
        info.Kind = TTypeKind::tkSet;
        info.ElementType = e.enumName();
        info.MinValue = 0;
        // The range is the element ordinals, 0 to keyCount-1.
        info.MaxValue = e.keyCount() - 1;
    } else {
        info.Kind = TTypeKind::tkEnumeration;
        info.MinValue = 0;
        info.MaxValue = e.keyCount() - 1;
    }
    for (int k = 0; k < e.keyCount(); ++k)
        info.Identifiers << QString::fromLatin1(e.key(k));
}

TPropInfo describe(const QMetaObject* mo, const QMetaProperty& p)
{
    TPropInfo info;
    info.Name = p.name();
    info.Index = p.propertyIndex();
    info.Readable = p.isReadable();
    info.Writable = p.isWritable();
    info.Stored = p.isStored();

    QByteArray type;
    // The annotation's default is stored even when its type is not a platform type.
    if (annotation(mo, p.name(), type, info.Default)) {
        if (const PlatformType* t = findPlatformType(type)) {
            info.TypeName = type;
            info.Kind = t->kind;
            info.MinValue = t->min;
            info.MaxValue = t->max;
            if (type == "Boolean")
                info.Identifiers = {QStringLiteral("False"), QStringLiteral("True")};
            return info;
        }
    }
    if (p.isEnumType()) {
        describeEnum(p.enumerator(), info);
    } else if (const QMetaObject* cls = p.metaType().metaObject();
               cls && (p.metaType().flags() & QMetaType::PointerToQObject)) {
        info.Kind = TTypeKind::tkClass;
        info.ClassName = cls->className();
        info.TypeName = info.ClassName;
    } else {
        switch (p.metaType().id()) {
        case QMetaType::Int: type = "Integer"; break;
        case QMetaType::Bool: type = "Boolean"; break;
        case QMetaType::QString: type = "string"; break;
        case QMetaType::Double: type = "Double"; break;
        default: break;
        }
        // If no case matched, `type` may still hold an unknown annotation word; it is not found,
        // so Qt's own type name is used.
        if (const PlatformType* t = findPlatformType(type)) {
            info.TypeName = type;
            info.Kind = t->kind;
            info.MinValue = t->min;
            info.MaxValue = t->max;
            if (type == "Boolean")
                info.Identifiers = {QStringLiteral("False"), QStringLiteral("True")};
        } else {
            info.TypeName = p.typeName();
        }
    }
    // The annotation's word is used only when no branch above produced a name.
    if (!type.isEmpty() && info.TypeName.isEmpty())
        info.TypeName = type;
    return info;
}

} // namespace

QList<TPropInfo> GetPropInfos(const QMetaObject* metaObject)
{
    // A null meta-object gives an empty list and is not cached.
    if (!metaObject)
        return {};
    // Meta-objects never change, and loading a template looks every property up, so
    // each class is described once.
    static QMutex mutex;
    static QHash<const QMetaObject*, QList<TPropInfo>> cache;
    // The lock is held while a class is described, so concurrent callers never describe it twice;
    // callers get a copy.
    const QMutexLocker lock(&mutex);
    const auto cached = cache.constFind(metaObject);
    if (cached != cache.constEnd())
        return *cached;
    QList<TPropInfo> list;
    const int first = publishedOffset(metaObject);
    // With no published root, `first` is -1 and the loop does not run; the empty list is still
    // cached.
    for (int i = first; first >= 0 && i < metaObject->propertyCount(); ++i)
        list << describe(metaObject, metaObject->property(i));
    cache.insert(metaObject, list);
    return list;
}

std::optional<TPropInfo> GetPropInfo(const QMetaObject* metaObject, const QByteArray& name)
{
    // The first case-insensitive match wins; each call copies the cached list.
    for (const TPropInfo& info : GetPropInfos(metaObject))
        if (info.Name.compare(name, Qt::CaseInsensitive) == 0)
            return info;
    return std::nullopt;
}

namespace {
QMetaProperty metaProperty(const QObject* object, const TPropInfo& info)
{
    return object->metaObject()->property(info.Index);
}
} // namespace

qint64 GetOrdProp(const QObject* object, const TPropInfo& info)
{
    // Booleans, enumerations and flags convert to their integer value.
    return metaProperty(object, info).read(object).toLongLong();
}

bool SetOrdProp(QObject* object, const TPropInfo& info, qint64 value)
{
    const QMetaProperty p = metaProperty(object, info);
    // Any nonzero value writes true.
    if (p.metaType().id() == QMetaType::Bool)
        return p.write(object, value != 0);
    // The int cast truncates values outside int range. For an enum property the int must convert
    // to the enum's meta-type, or nothing is written and false is returned.
    QVariant v = QVariant::fromValue(int(value));
    if (p.isEnumType() && !v.convert(p.metaType()))
        return false;
    return p.write(object, v);
}

QString GetStrProp(const QObject* object, const TPropInfo& info)
{
    return metaProperty(object, info).read(object).toString();
}

bool SetStrProp(QObject* object, const TPropInfo& info, const QString& value)
{
    // QMetaProperty converts the string if it can; false means the write failed.
    return metaProperty(object, info).write(object, value);
}

QObject* GetObjectProp(const QObject* object, const TPropInfo& info)
{
    return metaProperty(object, info).read(object).value<QObject*>();
}

double GetFloatProp(const QObject* object, const TPropInfo& info)
{
    return metaProperty(object, info).read(object).toDouble();
}

bool SetFloatProp(QObject* object, const TPropInfo& info, double value)
{
    return metaProperty(object, info).write(object, value);
}
