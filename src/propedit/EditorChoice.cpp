/*
 * Chooses the editor class for a property and builds the editors shared by several selected
 * objects. EditorClassFor first asks the query's hook, then filters by kind and access, and then
 * defers to EditorClassByType. That function decides by exact type name, then by class ancestry,
 * then by type kind. GetCommonProperties intersects the property lists of all objects and creates
 * one editor per shared property, but only when every object chose the same class and the editor's
 * attributes allow the selection.
 */
#include "propedit/PropEditors.h"

#include "graphics/ColorItem.h"
#include "graphics/GDIEffect.h"
#include "graphics/TFont.h"

#include <QMetaObject>
#include <QObject>

#include <algorithm>

namespace {

// Compares class names along the superclass chain, so the named class needs no meta-object of its
// own here.
bool inheritsClassNamed(const QMetaObject* cls, const char* name)
{
    for (const QMetaObject* m = cls; m; m = m->superClass())
        if (qstrcmp(m->className(), name) == 0)
            return true;
    return false;
}

// One row of kTypeEditors: a property type name and its editor class.
struct TypeEditor {
    const char* type;
    TDFPropEditorClass editor;
};

// Editors chosen by the property's exact type name.
const TypeEditor kTypeEditors[] = {
    {"TComponentName", &TDFComponentNamePropEditor::Class},
    {"TDate", &TDFDatePropEditor::Class},
    {"TTime", &TDFTimePropEditor::Class},
    {"TDateTime", &TDFDateTimePropEditor::Class},
    {"TCaption", &TDFCaptionPropEditor::Class},
    {"TColor", &TDFColorPropEditor::Class},
    {"TCursor", &TDFCursorPropEditor::Class},
    {"TFontCharset", &TDFFontCharsetPropEditor::Class},
    {"TFontName", &TDFFontNamePropEditor::Class},
    {"TImeName", &TDFImeNamePropEditor::Class},
    {"TAEffect", &TDFFontEffectPropEditor::Class},
    {"TFileName", &TDFFileNamePropEditor::Class},
    {"TModalResult", &TDFModalResultPropEditor::Class},
    {"TPenStyle", &TDFPenStylePropEditor::Class},
    {"TBrushStyle", &TDFBrushStylePropEditor::Class},
    {"TTabOrder", &TDFTabOrderPropEditor::Class},
    {"TShortCut", &TDFShortCutPropEditor::Class},
};

} // namespace

TDFPropEditorClass EditorClassByType(QObject* object, const TPropInfo& prop)
{
    // Exact type names win over kinds. A TColor property gets the colour editor before its kind is
    // ever looked at.
    for (const TypeEditor& t : kTypeEditors)
        if (prop.TypeName == t.type)
            return t.editor;

    // Class checks run in order: font, string list, light colours, component, then the generic
    // class editor.
    if (prop.Kind == TTypeKind::tkClass) {
        const QMetaObject* cls = PropClass(object, prop);
        if (cls && cls->inherits(&TFont::staticMetaObject))
            return &TDFFontPropEditor::Class;
        if (cls && inheritsClassNamed(cls, "TStrings"))
            return &TDFStringsPropEditor::Class;
        if (cls && cls->inherits(&TColorItems::staticMetaObject))
            return &TDFColorItemsPropEditor::Class;
        if (IsComponentClass(cls))
            return &TDFComponentPropEditor::Class;
        return &TDFClassPropEditor::Class;
    }

    // Any kind not listed here, such as tkMethod or tkUnknown, gets the base TDFPropEditor.
    switch (prop.Kind) {
    case TTypeKind::tkInteger: return &TDFIntegerPropEditor::Class;
    case TTypeKind::tkChar:
    case TTypeKind::tkWChar: return &TDFCharPropEditor::Class;
    case TTypeKind::tkEnumeration: return &TDFEnumPropEditor::Class;
    case TTypeKind::tkFloat: return &TDFFloatPropEditor::Class;
    case TTypeKind::tkString:
    case TTypeKind::tkLString:
    case TTypeKind::tkWString: return &TDFStringPropEditor::Class;
    case TTypeKind::tkSet: return &TDFSetPropEditor::Class;
    case TTypeKind::tkVariant: return &TDFVariantPropEditor::Class;
    case TTypeKind::tkInt64: return &TDFInt64PropEditor::Class;
    default: return &TDFPropEditor::Class;
    }
}

TDFPropEditorClass EditorClassFor(QObject* object, const TPropInfo& prop, const TDFEditorClassQuery& query)
{
    // A non-null answer from the hook is returned at once and bypasses every filter below,
    // including the readability check.
    if (query.OnGetEditorClass) {
        TDFPropEditorClass chosen = nullptr;
        query.OnGetEditorClass(object, prop, chosen);
        if (chosen)
            return chosen;
    }

    // Method properties pass only when pkEvents is set. All other kinds need pkProperties and a
    // known kind.
    const bool isMethod = prop.Kind == TTypeKind::tkMethod;
    const bool wanted = isMethod ? (query.PropKinds & pkEvents) != 0
                                 : (query.PropKinds & pkProperties) != 0 && prop.Kind != TTypeKind::tkUnknown;
    if (!wanted)
        return nullptr;

    if (!prop.Readable)
        return nullptr;
    // Properties that cannot be read are always dropped. Read-only properties are dropped unless
    // pkReadOnly is set, but class-kind properties are kept even when they are not writable.
    if (!prop.Writable && !(query.PropKinds & pkReadOnly) && prop.Kind != TTypeKind::tkClass)
        return nullptr;

    // The filter hook can only exclude a property; it never adds one.
    if (query.OnFilterProp) {
        bool include = true;
        query.OnFilterProp(object, prop, include);
        if (!include)
            return nullptr;
    }
    return EditorClassByType(object, prop);
}

TDFPropEditorList GetCommonProperties(const QList<QObject*>& objects, bool sort,
                                      const TDFEditorClassChoice& choice, bool nested, QObject* owner)
{
    TDFPropEditorList result;
    // An empty selection, any null object or a missing choice function yields no editors.
    if (objects.isEmpty() || objects.contains(nullptr) || !choice)
        return result;

    // The sort is stable, so names that are equal without case keep their declaration order.
    auto listOf = [sort](const QObject* object) {
        QList<TPropInfo> list = GetPropInfos(object->metaObject());
        if (sort)
            std::stable_sort(list.begin(), list.end(), [](const TPropInfo& a, const TPropInfo& b) {
                return a.Name.compare(b.Name, Qt::CaseInsensitive) < 0;
            });
        return list;
    };
    // Two descriptions count as the same property only when kind, type name and class name all
    // agree.
    auto sameType = [](const TPropInfo& a, const TPropInfo& b) {
        return a.Kind == b.Kind && a.TypeName == b.TypeName && a.ClassName == b.ClassName;
    };

    // Per candidate: its description in every object (objects' own indexes differ).
    struct Candidate {
        // perObject[i] is the description found in objects[i], because each object's list can
        // order and index its properties differently.
        QList<TPropInfo> perObject;
    };
    std::vector<Candidate> candidates;
    // The first object's list seeds the candidates, so the result follows its order, sorted or
    // not.
    for (const TPropInfo& p : listOf(objects.first()))
        candidates.push_back({{p}});
    for (int i = 1; i < objects.size(); ++i) {
        const QList<TPropInfo> list = listOf(objects[i]);
        std::vector<Candidate> kept;
        for (Candidate& c : candidates) {
            const TPropInfo& first = c.perObject.first();
            // The name is matched without case and the type must also agree. A same-named property
            // of another type drops the candidate.
            const auto match = std::find_if(list.begin(), list.end(), [&](const TPropInfo& p) {
                return p.Name.compare(first.Name, Qt::CaseInsensitive) == 0 && sameType(p, first);
            });
            // A candidate is dropped as soon as any object lacks it, so what survives is the
            // intersection over all objects.
            if (match == list.end())
                continue;
            c.perObject << *match;
            kept.push_back(std::move(c));
        }
        candidates = std::move(kept);
    }

    for (const Candidate& c : candidates) {
        TDFPropEditorClass cls = nullptr;
        bool same = true;
        // Every object must get the same non-null class. If one object gets the colour editor and
        // another the integer editor, the property is skipped.
        for (int i = 0; i < objects.size() && same; ++i) {
            const TDFPropEditorClass chosen = choice(objects[i], c.perObject[i]);
            if (!chosen || (i > 0 && chosen != cls))
                same = false;
            cls = chosen;
        }
        // Classes without a Create function, such as nested editors, are never built here.
        if (!same || !cls || !cls->Create)
            continue;
        // The editor is sized for the object count, and its entries are filled in the same order
        // as the objects.
        std::unique_ptr<TDFPropEditor> editor = cls->Create(owner, int(objects.size()));
        for (int i = 0; i < objects.size(); ++i)
            editor->SetPropEntry(i, objects[i], c.perObject[i]);
        const TDFPropAttributes attrs = editor->Attributes();
        // A selection of more than one object needs MultiSelect. Nested lists also drop editors
        // marked NotNestable.
        if (objects.size() > 1 && !(attrs & TDFPropEditor::MultiSelect))
            continue;
        if (nested && (attrs & TDFPropEditor::NotNestable))
            continue;
        result.push_back(std::move(editor));
    }
    return result;
}
