#pragma once

// Shared by the property editor tests: a small published class for the property kinds
// no scene control has, and helpers that bind editors to real objects.

#include "propedit/PropEditors.h"

#include <QObject>
#include <QVariant>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

class TestSubject : public QObject {
    Q_OBJECT
    Q_CLASSINFO("PublishedRoot", "")
    Q_PROPERTY(int Number MEMBER Number)
    Q_PROPERTY(double Ratio MEMBER Ratio)
    Q_PROPERTY(qlonglong Big MEMBER Big)
    // Not MEMBER: a member write skips values that compare equal ("12" and 12 do).
    Q_PROPERTY(QVariant Any READ any WRITE setAny)
    Q_PROPERTY(QWidget* Buddy MEMBER Buddy)
    Q_PROPERTY(QWidget* Fixed READ fixed)
    Q_PROPERTY(QString Label MEMBER Label)
    Q_PROPERTY(int Counter READ counter)
public:
    using QObject::QObject;
    int Number = 0;
    double Ratio = 0;
    qlonglong Big = 0;
    QVariant Any;
    QWidget* Buddy = nullptr;
    QString Label;
    QWidget* fixed() const { return Buddy; }
    int counter() const { return 3; }
    QVariant any() const { return Any; }
    void setAny(const QVariant& v) { Any = v; }
};

// A list of lines as the strings editor knows it: a class named TStrings with its Text.
class TStrings : public QObject {
    Q_OBJECT
    Q_CLASSINFO("PublishedRoot", "")
    Q_PROPERTY(QString Text MEMBER Text)
public:
    using QObject::QObject;
    QString Text;
};

class TStringList : public TStrings {
    Q_OBJECT
public:
    using TStrings::TStrings;
};

class LinesHolder : public QObject {
    Q_OBJECT
    Q_CLASSINFO("PublishedRoot", "")
    Q_PROPERTY(TStringList* Lines READ lines)
public:
    using QObject::QObject;
    TStringList* lines() { return &m_lines; }

private:
    TStringList m_lines;
};

inline TPropInfo propOf(const QObject* object, const char* name)
{
    const std::optional<TPropInfo> info = GetPropInfo(object->metaObject(), name);
    EXPECT_TRUE(info.has_value()) << name;
    return info.value_or(TPropInfo{});
}

// The property described as another platform type (kinds the property layer never
// produces by itself: characters, 64-bit integers, variants, dates).
inline TPropInfo propAs(const QObject* object, const char* name, TTypeKind kind, const char* typeName,
                        qint64 min = 0, qint64 max = 0, QStringList identifiers = {})
{
    TPropInfo info = propOf(object, name);
    info.Kind = kind;
    info.TypeName = typeName;
    info.MinValue = min;
    info.MaxValue = max;
    info.Identifiers = identifiers;
    return info;
}

// An editor of class E for the property of each object.
template <typename E>
std::unique_ptr<E> editorOn(const QList<QObject*>& objects, const char* name)
{
    auto editor = std::make_unique<E>(nullptr, int(objects.size()));
    for (int i = 0; i < objects.size(); ++i)
        editor->SetPropEntry(i, objects[i], propOf(objects[i], name));
    return editor;
}

template <typename E>
std::unique_ptr<E> editorOn(QObject* object, const TPropInfo& info)
{
    auto editor = std::make_unique<E>(nullptr, 1);
    editor->SetPropEntry(0, object, info);
    return editor;
}

// The message of the error a call throws; empty when it throws none.
template <typename F>
QString rejection(F&& call)
{
    try {
        call();
    } catch (const EDFPropEditor& e) {
        return e.message();
    } catch (const EPropertyError& e) {
        return QStringLiteral("EPropertyError: ") + e.message();
    }
    return {};
}
