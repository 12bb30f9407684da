/*
 * Implements the editors for object-valued properties. The class editor shows the type name and
 * offers sub-editors built by GetCommonProperties over the objects the selected instances hold.
 * The component editor reads and writes references by name through the lookup functions. The font,
 * effect, text and light-colour editors open a dialog hook from PropertyDialogs and write a result
 * back only when the hook returns true.
 */
#include "propedit/PropEditors.h"

#include "graphics/ColorItem.h"
#include "graphics/GDICtrlsLabels.h"
#include "graphics/GDIEffect.h"
#include "graphics/TFont.h"
#include "propedit/EditorSupport.h"
#include "propedit/PropertyDialogs.h"

#include <QObject>

// Each line gives an editor class its info: its name, its base class and, through
// CreatePropEditor, the function GetCommonProperties uses to build it.
DF_DEFINE_PROPEDITOR(TDFClassPropEditor, TDFPropEditor)
DF_DEFINE_PROPEDITOR(TDFComponentPropEditor, TDFPropEditor)
DF_DEFINE_PROPEDITOR(TDFFontPropEditor, TDFClassPropEditor)
DF_DEFINE_PROPEDITOR(TDFFontEffectPropEditor, TDFClassPropEditor)
DF_DEFINE_PROPEDITOR(TDFStringsPropEditor, TDFClassPropEditor)
DF_DEFINE_PROPEDITOR(TDFColorItemsPropEditor, TDFClassPropEditor)

// --- Objects ---

QString TDFClassPropEditor::Value() const
{
    // A TFont property, for example, shows "(TFont)".
    return QLatin1Char('(') + QString::fromLatin1(GetPropInfo().TypeName) + QLatin1Char(')');
}

QList<QObject*> TDFClassPropEditor::ObjectValues() const
{
    // Null values are skipped, so the list can be shorter than PropCount.
    QList<QObject*> objects;
    for (int i = 0; i < PropCount(); ++i)
        if (QObject* o = GetObjectValue(i))
            objects << o;
    return objects;
}

void TDFClassPropEditor::GetSubEditors(TDFPropEditorList& result, bool sort,
                                       const TDFEditorClassChoice& choice, QObject* inspector) const
{
    // Sub-editors are built with nested set to false. When no instance holds an object, there are
    // none.
    const QList<QObject*> objects = ObjectValues();
    if (objects.isEmpty())
        return;
    for (auto& editor : GetCommonProperties(objects, sort, choice, false, inspector))
        result.push_back(std::move(editor));
}

// --- Component references ---

TDFPropAttributes TDFComponentPropEditor::Attributes() const
{
    // A writable reference gets a sorted drop-down of names. A read-only reference only shows its
    // value.
    TDFPropAttributes attrs = GetPropInfo().Writable ? (ValueList | MultiSelect | SortValues | ComponentRef)
                                                     : (MultiSelect | ReadOnlyValue | ComponentRef);
    // Sub-properties are offered only when the first reference is set and every instance points to
    // the same component.
    if (GetObjectValue(0) && AllEqual())
        attrs |= SubProperties | VolatileSubProperties;
    return attrs;
}

QString TDFComponentPropEditor::Value() const
{
    return LookupComponentName(GetObjectValue(0));
}

void TDFComponentPropEditor::SetValue(const QString& text)
{
    // Empty text clears the reference.
    if (text.isEmpty()) {
        SetObjectValue(nullptr);
        return;
    }
    QObject* component = LookupComponent(text);
    const QMetaObject* cls = PropClass(GetInstance(), GetPropInfo());
    // An unknown name, an unresolvable property class or a component of the wrong class raises
    // EPropertyError, and the reference stays unchanged.
    if (!component || !cls || !component->metaObject()->inherits(cls))
        throw EPropertyError(QString::fromLatin1(PropEditorMessages::InvalidValue));
    SetObjectValue(component);
}

void TDFComponentPropEditor::GetValues(QStringList& list) const
{
    // The drop-down holds the names of the components of the property's class.
    list << LookupComponentNames(PropClass(GetInstance(), GetPropInfo()));
}

void TDFComponentPropEditor::GetSubEditors(TDFPropEditorList& result, bool sort,
                                           const TDFEditorClassChoice& choice, QObject* inspector) const
{
    // Duplicates are removed, so a component referenced by several instances is edited once.
    QList<QObject*> components;
    for (int i = 0; i < PropCount(); ++i)
        if (QObject* o = GetObjectValue(i); o && !components.contains(o))
            components << o;
    if (components.isEmpty())
        return;
    // Built with nested set to true, so editors marked NotNestable drop out.
    for (auto& editor : GetCommonProperties(components, sort, choice, true, inspector))
        result.push_back(std::move(editor));
}

bool TDFComponentPropEditor::AllEqual() const
{
    // Compares pointers. If every instance holds null, the values still count as equal.
    QObject* first = GetObjectValue(0);
    for (int i = 1; i < PropCount(); ++i)
        if (GetObjectValue(i) != first)
            return false;
    return true;
}

// --- Dialog editors: each edits a copy and takes it over on OK ---

void TDFFontPropEditor::Edit(QWidget* parent)
{
    // Without an installed hook, or when the value is not a TFont, double-clicking does nothing.
    const auto& hook = PropertyDialogs::installed().chooseFont;
    auto* font = qobject_cast<TFont*>(GetObjectValue());
    if (!hook || !font)
        return;
    // The dialog edits a copy, so a cancelled dialog leaves the font as it was. On OK the copy is
    // handed to SetObjectValue.
    TFont copy;
    copy.Assign(font);
    if (hook(parent, copy))
        SetObjectValue(&copy);
}

void TDFFontEffectPropEditor::Edit(QWidget* parent)
{
    const auto& hook = PropertyDialogs::installed().editFontEffect;
    // Only an effect-text element's effect has a font to edit it with.
    auto* element = qobject_cast<TAEffectText*>(GetInstance());
    auto* effect = qobject_cast<TAEffect*>(GetObjectValue());
    if (!hook || !element || !effect)
        return;
    // The dialog edits copies of the element's font and of its effect, both taken from the first
    // instance.
    TFont font;
    font.Assign(element->Font());
    TAEffect effectCopy;
    effectCopy.Assign(effect);
    if (!hook(parent, font, effectCopy))
        return;
    // On OK every selected effect-text element receives both the font and the effect. Instances of
    // other classes are skipped, and Modified is called once afterwards.
    for (int i = 0; i < PropCount(); ++i)
        if (auto* e = qobject_cast<TAEffectText*>(GetInstance(i))) {
            e->SetFont(&font);
            e->SetEffect(&effectCopy);
        }
    Modified();
}

void TDFStringsPropEditor::Edit(QWidget* parent)
{
    const auto& hook = PropertyDialogs::installed().editText;
    QObject* lines = GetObjectValue();
    if (!hook || !lines)
        return;
    // The text is read from the first object's "Text" property.
    QString text = lines->property("Text").toString();
    if (!hook(parent, text))
        return;
    // The edited text is written to every non-null object in the selection, then Modified is
    // called once.
    for (QObject* o : ObjectValues())
        o->setProperty("Text", text);
    Modified();
}

void TDFColorItemsPropEditor::Edit(QWidget* parent)
{
    const auto& hook = PropertyDialogs::installed().editColorItems;
    auto* items = qobject_cast<TColorItems*>(GetObjectValue());
    if (!hook || !items)
        return;
    // Follows the same pattern as the font: a copy is edited and taken over only on OK.
    TColorItems copy;
    copy.Assign(items);
    if (hook(parent, copy))
        SetObjectValue(&copy);
}
