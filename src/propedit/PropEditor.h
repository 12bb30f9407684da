#pragma once

#include "rtti/PropInfo.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QFontMetrics;
class QObject;
class QPainter;
class QRect;
class QWidget;
struct QMetaObject;

class TDFPropEditor;

// A property editor stands between one published property of one or more objects and
// a row of the property inspector: value text both ways, a value list, a dialog, list
// entries it draws itself, and sub-properties. Editors hold no widgets; the inspector
// shows what they answer.

// A rejected value. The object keeps its value; the message is shown to the user.
class EDFPropEditor : public std::runtime_error {
public:
    explicit EDFPropEditor(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

// A rejected component reference (the property layer's own error).
class EPropertyError : public std::runtime_error {
public:
    explicit EPropertyError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

// The messages of rejected values.
namespace PropEditorMessages {
inline const char* const InvalidValue = "Invalid property value";
inline const char* const UnknownType = "Unknown Type";
// "Value must be between <minimum> and <maximum>"
QString outOfRange(qint64 minimum, qint64 maximum);
} // namespace PropEditorMessages

// An editor class, as the editor choice answers it: compared by identity, created by
// Create (null for nested editors, which only a parent editor creates).
struct TDFPropEditorClassInfo {
    const char* ClassName;
    const TDFPropEditorClassInfo* Parent;     // the base class; null for TDFPropEditor
    std::unique_ptr<TDFPropEditor> (*Create)(QObject* owner, int count);

    bool InheritsFrom(const TDFPropEditorClassInfo* base) const;
};
using TDFPropEditorClass = const TDFPropEditorClassInfo*;

// Attribute bits of an editor (a 16-bit set).
using TDFPropAttributes = quint16;

// The type of the edited property as the vocabulary and the inspector's events see it.
struct TDFPropType {
    QByteArray Name;                          // "TColor", "Boolean", "TFontStyles", "TFont", ...
    TTypeKind Kind = TTypeKind::tkUnknown;
    const QMetaObject* Class = nullptr;       // class kinds: the property's class

    bool IsClass() const { return Kind == TTypeKind::tkClass; }
    bool IsSet() const { return Kind == TTypeKind::tkSet; }
};

// One inspected object and its description of the property (the property's index
// differs between classes, so each object keeps its own).
struct TDFPropEntry {
    QObject* Instance = nullptr;
    TPropInfo PropInfo;
};

using TDFPropEditorList = std::vector<std::unique_ptr<TDFPropEditor>>;

// Which editor class (if any) edits a property of an object; null: none.
using TDFEditorClassChoice = std::function<TDFPropEditorClass(QObject* object, const TPropInfo& prop)>;

// The component lookups an editor asks for reference properties. All optional.
struct TDFComponentLookups {
    // name → component (stays null when unknown)
    std::function<void(const QString& name, QObject*& component)> GetComponent;
    // class → names of the components a reference may point to
    std::function<void(const QMetaObject* cls, QStringList& names)> GetComponentNames;
    // component → its name (starts as the component's own name)
    std::function<void(QObject* component, QString& name)> GetComponentName;
};

class TDFPropEditor {
public:
    // Attribute bits, as the inspector reads them.
    static constexpr TDFPropAttributes ValueList = 0x0001;
    static constexpr TDFPropAttributes SubProperties = 0x0002;
    static constexpr TDFPropAttributes Dialog = 0x0004;
    static constexpr TDFPropAttributes MultiSelect = 0x0008;
    static constexpr TDFPropAttributes SortValues = 0x0010;
    static constexpr TDFPropAttributes ReadOnlyValue = 0x0020;
    static constexpr TDFPropAttributes VolatileSubProperties = 0x0040;
    static constexpr TDFPropAttributes NotNestable = 0x0080;
    static constexpr TDFPropAttributes AutoApply = 0x0100;
    static constexpr TDFPropAttributes OwnerDrawValues = 0x0200;
    static constexpr TDFPropAttributes ComponentRef = 0x0400;
    static constexpr TDFPropAttributes ListOnly = 0x0800;

    static const TDFPropEditorClassInfo Class;

    // `owner` is the inspector that creates the editor; `count` the number of entries.
    TDFPropEditor(QObject* owner, int count);
    virtual ~TDFPropEditor();
    TDFPropEditor(const TDFPropEditor&) = delete;
    TDFPropEditor& operator=(const TDFPropEditor&) = delete;

    virtual TDFPropEditorClass ClassType() const { return &Class; }
    bool InheritsFrom(TDFPropEditorClass base) const { return ClassType()->InheritsFrom(base); }

    // Entries: one (object, property) per inspected object.
    void SetPropEntry(int index, QObject* instance, const TPropInfo& prop);
    int PropCount() const { return int(m_entries->size()); }
    QObject* GetInstance(int index = 0) const;
    const TPropInfo& GetPropInfo(int index = 0) const;
    QObject* Owner() const { return m_owner; }

    // --- The virtual operations ---
    virtual TDFPropType PropType() const;
    virtual QString Value() const;                         // "(Unknown)" in the base
    // Throws EDFPropEditor (or EPropertyError) with the message when the text is
    // rejected; nothing is written then.
    virtual void SetValue(const QString& text);
    virtual TDFPropAttributes Attributes() const;          // MultiSelect in the base
    virtual void GetValues(QStringList& list) const;
    virtual void GetSubEditors(TDFPropEditorList& result, bool sort,
                               const TDFEditorClassChoice& choice, QObject* inspector) const;
    virtual QString Name() const;
    virtual bool AllEqual() const;                          // true with one entry
    // Opens the editor's dialog (through the installed PropertyDialogs); writes only
    // when the dialog is accepted.
    virtual void Edit(QWidget* parent = nullptr);
    virtual void ListMeasureHeight(const QString& value, const QFontMetrics& canvas, int& height) const;
    virtual void ListMeasureWidth(const QString& value, const QFontMetrics& canvas, int& width) const;
    virtual void ListDrawValue(const QString& value, QPainter& canvas, const QRect& rect,
                               bool selected) const;

    bool HasAttribute(TDFPropAttributes bits) const { return (Attributes() & bits) == bits; }

    // Called once after every write, with the editor that wrote.
    std::function<void(TDFPropEditor* editor)> OnModified;
    TDFComponentLookups Lookups;

    // --- Typed access ---
    qint64 GetOrdValue(int index = 0) const;
    qint64 GetInt64Value(int index = 0) const;
    double GetFloatValue(int index = 0) const;
    QString GetStrValue(int index = 0) const;
    QVariant GetVarValue(int index = 0) const;
    QObject* GetObjectValue(int index = 0) const;
    // Each writes the value to every entry in order, then calls OnModified once.
    void SetOrdValue(qint64 value);
    void SetInt64Value(qint64 value);
    void SetFloatValue(double value);
    void SetStrValue(const QString& value);
    void SetVarValue(const QVariant& value);
    // Object properties copy the given object's values into the owned one.
    void SetObjectValue(QObject* value);

    // Component lookups with their defaults (the component's Name, or its object name).
    QObject* LookupComponent(const QString& name) const;
    QStringList LookupComponentNames(const QMetaObject* cls) const;
    QString LookupComponentName(QObject* component) const;

protected:
    // For nested editors: share the parent's entries.
    explicit TDFPropEditor(const TDFPropEditor& parent, int);
    void Modified();
    // The value of entry i through its own meta-property.
    QVariant ReadProperty(int index) const;
    bool WriteProperty(int index, const QVariant& value);

private:
    QObject* m_owner;
    std::shared_ptr<std::vector<TDFPropEntry>> m_entries;
};

// An editor created from a parent editor, sharing its entries. Its name is "SubProp".
class TDFNestedPropEditor : public TDFPropEditor {
public:
    static const TDFPropEditorClassInfo Class;
    explicit TDFNestedPropEditor(const TDFPropEditor& parent);
    TDFPropEditorClass ClassType() const override { return &Class; }
    QString Name() const override;
};

// --- Choosing an editor and listing common properties ---

// The inspector's property kinds.
enum TDFPropertyInspectorPropKind : quint8 { pkProperties = 1, pkEvents = 2, pkReadOnly = 4 };
using TDFPropertyInspectorPropKinds = quint8;

// What the inspector adds to the editor choice.
struct TDFEditorClassQuery {
    TDFPropertyInspectorPropKinds PropKinds = pkProperties;
    // May choose the class itself (answer non-null).
    std::function<void(QObject* object, const TPropInfo& prop, TDFPropEditorClass& editorClass)>
        OnGetEditorClass;
    // May hide a property (include starts true).
    std::function<void(QObject* object, const TPropInfo& prop, bool& include)> OnFilterProp;
};

// The editor class for a property: the event, the wanted kinds, readable (and writable
// unless read-only ones are wanted or it is an object), the filter, then by type.
TDFPropEditorClass EditorClassFor(QObject* object, const TPropInfo& prop,
                                  const TDFEditorClassQuery& query);
// By the property's exact type, then by its kind.
TDFPropEditorClass EditorClassByType(QObject* object, const TPropInfo& prop);

// The properties all objects have in common (same name without case, same type), one
// editor each for all the objects, in the order of the first object's list (sorted
// by name when `sort`). A property whose editor class differs between the objects is
// left out; so is one whose editor lacks MultiSelect when there are several objects,
// or has NotNestable when `nested`.
TDFPropEditorList GetCommonProperties(const QList<QObject*>& objects, bool sort,
                                      const TDFEditorClassChoice& choice, bool nested,
                                      QObject* owner);

// The class a property of an object holds (class kinds), else null.
const QMetaObject* PropClass(const QObject* object, const TPropInfo& prop);
// Whether a class counts as a component (something a reference property names): the
// widgets, i.e. scene elements and panels.
bool IsComponentClass(const QMetaObject* cls);
