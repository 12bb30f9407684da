#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <optional>

class QObject;
struct QMetaObject;

// The published properties of a class as templates and the property inspector see
// them: the Q_PROPERTYs of the class and its ancestors from the first class that
// marks itself Q_CLASSINFO("PublishedRoot", "") downwards, in declaration order
// (ancestors first), with the platform type names that Qt's own type system lacks.
//
// A class gives a property its platform type with Q_CLASSINFO("<Property>", "<Type>"),
// optionally followed by " default <n>" for a stream default, e.g.
//     Q_CLASSINFO("FillColor", "TColor")
//     Q_CLASSINFO("Cursor", "TCursor default 0")
// The annotation may sit in the class or in any ancestor. Without one the type follows
// from the C++ type: int → Integer, bool → Boolean, QString → string, double → Double,
// a Q_ENUM → its enumeration, a Q_FLAG → its set, a QObject pointer → its class.

enum class TTypeKind {
    tkUnknown, tkInteger, tkChar, tkEnumeration, tkFloat, tkString, tkSet, tkClass,
    tkMethod, tkWChar, tkLString, tkWString, tkVariant, tkArray, tkRecord, tkInterface,
    tkInt64
};

struct TPropInfo {
    QByteArray Name;
    QByteArray TypeName;        // "TColor", "Byte", "Integer", "Boolean", "TCaption", "TFont", ...
    TTypeKind Kind = TTypeKind::tkUnknown;
    qint64 MinValue = 0;        // ordinal kinds (integers, enumerations, set elements)
    qint64 MaxValue = 0;
    QStringList Identifiers;    // enumeration identifiers by ordinal; set element identifiers
    QByteArray ElementType;     // sets: the element type ("TFontStyle")
    QByteArray ClassName;       // class kinds: the object's class ("TFont", "TAEffect")
    bool Readable = false;
    bool Writable = false;
    bool Stored = true;
    std::optional<qint64> Default; // stream default; none: always stored
    int Index = -1;             // the QMetaProperty index in the inspected meta-object
};

// Every published property of the class, ancestors first. Empty for a class without a
// published root.
QList<TPropInfo> GetPropInfos(const QMetaObject* metaObject);
// One property by name (compared without case), or none.
std::optional<TPropInfo> GetPropInfo(const QMetaObject* metaObject, const QByteArray& name);

// Typed access through the property system. Ordinal values are integers, enumeration
// ordinals, Booleans (0/1) and sets (the OR of their members' bits).
qint64 GetOrdProp(const QObject* object, const TPropInfo& info);
bool SetOrdProp(QObject* object, const TPropInfo& info, qint64 value);
QString GetStrProp(const QObject* object, const TPropInfo& info);
bool SetStrProp(QObject* object, const TPropInfo& info, const QString& value);
QObject* GetObjectProp(const QObject* object, const TPropInfo& info);
double GetFloatProp(const QObject* object, const TPropInfo& info);
bool SetFloatProp(QObject* object, const TPropInfo& info, double value);
