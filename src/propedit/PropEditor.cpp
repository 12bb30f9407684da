/*
 * Implements the base property editor. Its entries, one (object, property) pair per inspected
 * object, live in a vector held through a shared pointer, so a nested editor created from a parent
 * reads and writes the same objects. Typed getters read one entry, entry 0 by default. Setters
 * write every entry in order and then call Modified once, which forwards to OnModified. Editor
 * classes form a chain through the Parent pointers of their class infos, and the component lookups
 * fall back to defaults when the inspector installs no hook.
 */
#include "propedit/PropEditor.h"

#include <QFontMetrics>
#include <QMetaProperty>
#include <QObject>
#include <QPainter>
#include <QRect>

EDFPropEditor::EDFPropEditor(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

EPropertyError::EPropertyError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

QString PropEditorMessages::outOfRange(qint64 minimum, qint64 maximum)
{
    return QStringLiteral("Value must be between %1 and %2").arg(minimum).arg(maximum);
}

bool TDFPropEditorClassInfo::InheritsFrom(const TDFPropEditorClassInfo* base) const
{
    // The walk starts at the class itself, so every class inherits from itself. Classes are
    // compared by address, not by name.
    for (const TDFPropEditorClassInfo* c = this; c; c = c->Parent)
        if (c == base)
            return true;
    return false;
}

namespace {
std::unique_ptr<TDFPropEditor> createBase(QObject* owner, int count)
{
    return std::make_unique<TDFPropEditor>(owner, count);
}
} // namespace

const TDFPropEditorClassInfo TDFPropEditor::Class = {"TDFPropEditor", nullptr, &createBase};
// Create is null because nested editors are only constructed from a parent editor.
const TDFPropEditorClassInfo TDFNestedPropEditor::Class = {"TDFNestedPropEditor", &TDFPropEditor::Class,
                                                           nullptr};

// A negative count gives no entries. Entries start with a null Instance and must be filled through
// SetPropEntry before any read or write, since those dereference the instance.
TDFPropEditor::TDFPropEditor(QObject* owner, int count)
    : m_owner(owner)
    , m_entries(std::make_shared<std::vector<TDFPropEntry>>(std::max(count, 0)))
{
}

// The entry vector is shared, not copied. The unused int keeps this constructor apart from the
// deleted copy constructor.
TDFPropEditor::TDFPropEditor(const TDFPropEditor& parent, int)
    : m_owner(parent.m_owner)
    , m_entries(parent.m_entries)
{
}

TDFPropEditor::~TDFPropEditor() = default;

void TDFPropEditor::SetPropEntry(int index, QObject* instance, const TPropInfo& prop)
{
    // at() throws std::out_of_range for an index outside the entries.
    TDFPropEntry& e = m_entries->at(std::size_t(index));
    e.Instance = instance;
    e.PropInfo = prop;
}

QObject* TDFPropEditor::GetInstance(int index) const
{
    return m_entries->at(std::size_t(index)).Instance;
}

const TPropInfo& TDFPropEditor::GetPropInfo(int index) const
{
    return m_entries->at(std::size_t(index)).PropInfo;
}

TDFPropType TDFPropEditor::PropType() const
{
    const TPropInfo& p = GetPropInfo();
    TDFPropType t;
    t.Name = p.TypeName;
    t.Kind = p.Kind;
    // Only class kinds get a class; for every other kind it stays null.
    if (p.Kind == TTypeKind::tkClass)
        t.Class = PropClass(GetInstance(), p);
    return t;
}

QString TDFPropEditor::Value() const
{
    return QStringLiteral("(Unknown)");
}

void TDFPropEditor::SetValue(const QString&) {}

TDFPropAttributes TDFPropEditor::Attributes() const
{
    return MultiSelect;
}

void TDFPropEditor::GetValues(QStringList&) const {}

void TDFPropEditor::GetSubEditors(TDFPropEditorList&, bool, const TDFEditorClassChoice&, QObject*) const {}

QString TDFPropEditor::Name() const
{
    return QString::fromLatin1(GetPropInfo().Name);
}

bool TDFPropEditor::AllEqual() const
{
    // The base compares no values, so it reports equality only when there is a single entry.
    return PropCount() == 1;
}

void TDFPropEditor::Edit(QWidget*) {}

void TDFPropEditor::ListMeasureHeight(const QString&, const QFontMetrics&, int&) const {}

void TDFPropEditor::ListMeasureWidth(const QString&, const QFontMetrics&, int&) const {}

void TDFPropEditor::ListDrawValue(const QString& value, QPainter& canvas, const QRect& rect, bool) const
{
    canvas.drawText(rect.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, value);
}

// --- Typed access ---

QVariant TDFPropEditor::ReadProperty(int index) const
{
    const TDFPropEntry& e = m_entries->at(std::size_t(index));
    // PropInfo.Index is looked up in the instance's own meta-object, because the same property may
    // sit at different indices in different classes.
    return e.Instance->metaObject()->property(e.PropInfo.Index).read(e.Instance);
}

bool TDFPropEditor::WriteProperty(int index, const QVariant& value)
{
    const TDFPropEntry& e = m_entries->at(std::size_t(index));
    return e.Instance->metaObject()->property(e.PropInfo.Index).write(e.Instance, value);
}

qint64 TDFPropEditor::GetOrdValue(int index) const
{
    const TDFPropEntry& e = m_entries->at(std::size_t(index));
    return GetOrdProp(e.Instance, e.PropInfo);
}

qint64 TDFPropEditor::GetInt64Value(int index) const
{
    return ReadProperty(index).toLongLong();
}

double TDFPropEditor::GetFloatValue(int index) const
{
    const TDFPropEntry& e = m_entries->at(std::size_t(index));
    return GetFloatProp(e.Instance, e.PropInfo);
}

QString TDFPropEditor::GetStrValue(int index) const
{
    const TDFPropEntry& e = m_entries->at(std::size_t(index));
    return GetStrProp(e.Instance, e.PropInfo);
}

QVariant TDFPropEditor::GetVarValue(int index) const
{
    return ReadProperty(index);
}

QObject* TDFPropEditor::GetObjectValue(int index) const
{
    const TDFPropEntry& e = m_entries->at(std::size_t(index));
    return GetObjectProp(e.Instance, e.PropInfo);
}

void TDFPropEditor::Modified()
{
    if (OnModified)
        OnModified(this);
}

void TDFPropEditor::SetOrdValue(qint64 value)
{
    // Every entry is written before Modified runs, so the handler sees all objects already
    // updated.
    for (const TDFPropEntry& e : *m_entries)
        SetOrdProp(e.Instance, e.PropInfo, value);
    Modified();
}

void TDFPropEditor::SetInt64Value(qint64 value)
{
    for (int i = 0; i < PropCount(); ++i)
        WriteProperty(i, QVariant::fromValue(value));
    Modified();
}

void TDFPropEditor::SetFloatValue(double value)
{
    for (const TDFPropEntry& e : *m_entries)
        SetFloatProp(e.Instance, e.PropInfo, value);
    Modified();
}

void TDFPropEditor::SetStrValue(const QString& value)
{
    for (const TDFPropEntry& e : *m_entries)
        SetStrProp(e.Instance, e.PropInfo, value);
    Modified();
}

void TDFPropEditor::SetVarValue(const QVariant& value)
{
    for (int i = 0; i < PropCount(); ++i)
        WriteProperty(i, value);
    Modified();
}

void TDFPropEditor::SetObjectValue(QObject* value)
{
    for (int i = 0; i < PropCount(); ++i) {
        const TDFPropEntry& e = m_entries->at(std::size_t(i));
        const QMetaProperty p = e.Instance->metaObject()->property(e.PropInfo.Index);
        const QMetaObject* cls = p.metaType().metaObject();
        // Entries whose property class the value does not inherit are skipped; a null value passes
        // this test and is written to every entry. Modified still runs even when every entry was
        // skipped.
        if (value && cls && !value->metaObject()->inherits(cls))
            continue;
        // The pointer must carry the property's own pointer type to be written.
        p.write(e.Instance, QVariant(p.metaType(), &value));
    }
    Modified();
}

// --- Component lookups ---

QObject* TDFPropEditor::LookupComponent(const QString& name) const
{
    QObject* component = nullptr;
    // Without a GetComponent hook, lookup by name always yields null.
    if (Lookups.GetComponent)
        Lookups.GetComponent(name, component);
    return component;
}

QStringList TDFPropEditor::LookupComponentNames(const QMetaObject* cls) const
{
    QStringList names;
    if (Lookups.GetComponentNames)
        Lookups.GetComponentNames(cls, names);
    return names;
}

QString TDFPropEditor::LookupComponentName(QObject* component) const
{
    // A null component has an empty name, and the hook is not asked.
    if (!component)
        return {};
    const QVariant own = component->property("Name");
    // A "Name" property, static or dynamic, takes precedence over objectName; the hook can then
    // replace either.
    QString name = own.isValid() ? own.toString() : component->objectName();
    if (Lookups.GetComponentName)
        Lookups.GetComponentName(component, name);
    return name;
}

// --- Nested editors ---

TDFNestedPropEditor::TDFNestedPropEditor(const TDFPropEditor& parent)
    : TDFPropEditor(parent, 0)
{
}

QString TDFNestedPropEditor::Name() const
{
    return QStringLiteral("SubProp");
}

// --- Helpers ---

const QMetaObject* PropClass(const QObject* object, const TPropInfo& prop)
{
    // A null object, a non-class kind or a negative index yields null.
    if (!object || prop.Kind != TTypeKind::tkClass || prop.Index < 0)
        return nullptr;
    return object->metaObject()->property(prop.Index).metaType().metaObject();
}

bool IsComponentClass(const QMetaObject* cls)
{
    // The walk compares class names up the superclass chain. For example, QPushButton reaches
    // QWidget through QAbstractButton and counts as a component, while a plain QObject does not.
    for (const QMetaObject* m = cls; m; m = m->superClass())
        if (qstrcmp(m->className(), "QWidget") == 0)
            return true;
    return false;
}
