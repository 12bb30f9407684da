/*
 * Shared fixture for the scene template tests. TestScene builds a panel with nine named built-in
 * elements and lists the panel's other widget children as decorative controls, or all of them in
 * stacking order. snapshot and perturb walk the same readable, stored published properties,
 * recursing into sub-objects and collection items: one records values under dotted keys, the other
 * changes them to a different value of the same kind. writeTempFile and readFile wrap QFile and
 * give a plain result instead of reporting errors.
 */
#include "SceneTemplateTestScene.h"

#include "graphics/GDICtrlsButton.h"
#include "graphics/GDICtrlsLabels.h"
#include "graphics/GDICtrlsList.h"
#include "graphics/GDICtrlsPictures.h"
#include "rtti/ComponentCollection.h"
#include "rtti/PropInfo.h"

#include <QDir>
#include <QFile>
#include <QMetaProperty>

namespace {

template <typename T>
T* element(QWidget* panel, const char* name)
{
    auto* control = new T(panel);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

void collect(const QObject* object, const QByteArray& prefix, PropertySnapshot& out)
{
    // Keys join names with dots and collection items with indices, e.g. property Y of item 0 in
    // collection X becomes X[0].Y, and each collection adds X.Count.
    for (const TPropInfo& info : GetPropInfos(object->metaObject())) {
        if (!info.Readable || !info.Stored)
            continue;
        const QByteArray name = prefix + info.Name;
        if (info.Kind == TTypeKind::tkClass) {
            const QObject* sub = GetObjectProp(object, info);
            if (const auto* items = qobject_cast<const ComponentCollection*>(sub)) {
                out[name + ".Count"] = items->Count();
                for (int i = 0; i < items->Count(); ++i)
                    collect(items->Item(i), name + '[' + QByteArray::number(i) + "].", out);
            } else if (sub) {
                collect(sub, name + '.', out);
            }
            // Class-valued properties add only their nested keys, never an entry for the object
            // itself; a null sub-object adds nothing.
            continue;
        }
        out[name] = object->metaObject()->property(info.Index).read(object);
    }
}

// A value of the property's kind other than `current`.
QVariant otherValue(const TPropInfo& info, const QVariant& current, int seed)
{
    const qint64 n = current.toLongLong();
    switch (info.Kind) {
    case TTypeKind::tkInteger: {
        if (info.TypeName == "TColor")
            return int(n ^ (0x2A1F30 + seed * 0x010203));
        const qint64 step = 3 + seed % 5;
        // Steps up by 3 to 7 unless that passes MaxValue, then steps down; e.g. n = 10, seed 4:
        // step 7 gives 17.
        return int(n + step <= info.MaxValue ? n + step : n - step);
    }
    case TTypeKind::tkEnumeration:
        // Moves the ordinal forward by 1 + seed % MaxValue and wraps into 0..MaxValue; e.g.
        // MaxValue 2, n 0, seed 3: (0 + 1 + 1) % 3 = 2.
        return int((n + 1 + seed % qMax<qint64>(1, info.MaxValue)) % (info.MaxValue + 1));
    case TTypeKind::tkSet:
        // Flips the bit at seed modulo the number of identifiers, so exactly one member changes.
        return int(n ^ (1 << (seed % qMax(1, int(info.Identifiers.size())))));
    case TTypeKind::tkFloat:
        return current.toDouble() + 1.5 + seed;
    case TTypeKind::tkString:
    case TTypeKind::tkLString:
    case TTypeKind::tkWString:
        return QStringLiteral("样式%1-%2").arg(QString::fromLatin1(info.Name)).arg(seed);
    default:
        // An invalid value tells perturb to leave the property alone.
        return {};
    }
}

} // namespace

TestScene::TestScene()
{
    QWidget* p = panel.get();
    builtins = {element<TBImage>(p, "FormImage"),       element<TBLabel>(p, "LabelTitle"),
                element<TAButton>(p, "CloseButton"),    element<TBImage>(p, "PrizeImage"),
                element<TBLabel>(p, "PrizeName"),       element<TBLabel>(p, "LotteryTips"),
                element<TBLabel>(p, "OperatTips"),      element<TATextImageList>(p, "TextImageList"),
                element<TAButton>(p, "MainButton")};
}

// Qt keeps a parent's children in stacking order, lowest first, so this list follows stacking
// order; non-widget children are skipped.
QList<QWidget*> TestScene::decorative() const
{
    QList<QWidget*> list;
    for (QObject* child : panel->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !builtins.contains(w))
            list << w;
    return list;
}

QStringList TestScene::stackingOrder() const
{
    QStringList names;
    for (QObject* child : panel->children())
        if (qobject_cast<QWidget*>(child))
            names << child->objectName();
    return names;
}

PropertySnapshot snapshot(const QObject* object)
{
    PropertySnapshot out;
    collect(object, {}, out);
    return out;
}

int perturb(QObject* object, int seed)
{
    int changed = 0;
    for (const TPropInfo& info : GetPropInfos(object->metaObject())) {
        if (!info.Readable || !info.Stored)
            continue;
        if (info.Kind == TTypeKind::tkClass) {
            QObject* sub = GetObjectProp(object, info);
            if (auto* items = qobject_cast<ComponentCollection*>(sub)) {
                // A collection gets one new item, whose own properties are then changed; the added
                // item itself is not counted.
                if (QObject* item = items->Add())
                    changed += perturb(item, seed + 1);
            } else if (sub) {
                changed += perturb(sub, seed + 1);
            }
            continue;
        }
        // Sub-objects above are changed even when their property has no setter; only plain values
        // need one.
        if (!info.Writable)
            continue;
        const QMetaProperty p = object->metaObject()->property(info.Index);
        const QVariant before = p.read(object);
        const QVariant value = otherValue(info, before, seed);
        if (!value.isValid())
            continue;
        // Strings and floats go through the meta property; ordinals go through SetOrdProp as
        // integers.
        if (info.Kind == TTypeKind::tkString || info.Kind == TTypeKind::tkLString
            || info.Kind == TTypeKind::tkWString || info.Kind == TTypeKind::tkFloat)
            p.write(object, value);
        else
            SetOrdProp(object, info, value.toLongLong());
        // Counted only when the value read back differs, so setters that clamp or ignore a value
        // do not raise the count.
        if (p.read(object) != before)
            ++changed;
    }
    return changed;
}

QString writeTempFile(const QString& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    // If the file cannot be opened nothing is written, yet the path is still returned.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    return path;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
