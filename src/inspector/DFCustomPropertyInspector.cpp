/*
 * Drives a property grid over a list of inspected objects. Each change to the objects or to a
 * setting refills the rows from editors for the properties the objects share, and each row is
 * bound to its editor, so writes, drop-down lists, dialogs and captions go through that editor and
 * the event members. Destroyed objects are watched through one connection per object, kept at the
 * same index as the object. A refill records the selected caption path under the class inspected
 * before, and once the page has rebuilt its rows the selection is looked up again by path. While a
 * value is being written, m_valueChanging is set and changing the object list throws.
 */
#include "inspector/DFCustomPropertyInspector.h"

#include "inspector/DFPropertyInspectorItem.h"

#include <QPainter>

namespace {
const char* const ChangingObjects =
    "Property inspector is changing property value. Can not change objects";

constexpr TColor Navy = 0x00800000;
constexpr TColor Maroon = 0x00000080;

// Sets a flag for a scope, also when a failure leaves it.
class FlagScope {
public:
    // Keeps the old value and restores it on leaving, so a nested scope leaves the flag as the
    // outer one set it.
    explicit FlagScope(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~FlagScope() { m_flag = m_was; }

private:
    bool& m_flag;
    bool m_was;
};

// Every row of this page comes from CreateItem, which makes a TDFPropertyInspectorItem, so the
// downcast holds for the rows the page creates.
TDFPropertyInspectorItem* asRow(TDFPropsPageItem* item)
{
    return static_cast<TDFPropertyInspectorItem*>(item);
}
} // namespace

TDFCustomPropertyInspector::TDFCustomPropertyInspector(QWidget* parent)
    : TDFCustomPropsPage(parent)
{
}

TDFCustomPropertyInspector::~TDFCustomPropertyInspector()
{
    // Disconnecting first keeps a destroyed signal from reaching objectDestroyed while the
    // inspector is being torn down.
    for (const auto& watch : std::as_const(m_watches))
        disconnect(watch);
    // The rows (and their editors) go before the objects are forgotten.
    BeginUpdate();
    Items().Clear();
}

// ---- objects ----

void TDFCustomPropertyInspector::AddObject(QObject* object)
{
    // Throws rather than refilling while ApplyRowText writes a value, because fill clears the rows
    // and editors that write is using.
    if (m_valueChanging)
        throw EDFPropsPage(ChangingObjects);
    if (!object)
        return;
    // The connection is appended at the same index as the object; objectDestroyed relies on this
    // to remove both together.
    m_objects.append(object);
    // An object freed while inspected must never be read or written again.
    m_watches.append(connect(object, &QObject::destroyed, this,
                             [this](QObject* gone) { objectDestroyed(gone); }));
    fill();
}

void TDFCustomPropertyInspector::ClearObjects()
{
    if (m_valueChanging)
        throw EDFPropsPage(ChangingObjects);
    for (const auto& watch : std::as_const(m_watches))
        disconnect(watch);
    m_watches.clear();
    m_objects.clear();
    fill();
}

void TDFCustomPropertyInspector::objectDestroyed(QObject* object)
{
    const int index = int(m_objects.indexOf(object));
    if (index < 0)
        return;
    // takeAt removes the watch at the object's index, keeping the two lists aligned.
    disconnect(m_watches.takeAt(index));
    m_objects.removeAt(index);
    // The rows' editors still point at the object: drop them now.
    BeginUpdate();
    Items().Clear();
    EndUpdate();
    // During a write the refill is skipped, and the rows stay empty until the next fill.
    if (!m_valueChanging)
        fill();
}

void TDFCustomPropertyInspector::fill()
{
    {
        TDFPropsPageUpdate update(this);
        // The selection of the previous fill is remembered under that fill's class before the rows
        // go; the first fill has nothing to record.
        if (m_filledBefore && !m_selectedPath.isEmpty())
            m_history.Record(m_previousClass, m_selectedPath);
        Items().Clear();
        if (!m_objects.isEmpty()) {
            TDFPropEditorList editors =
                GetCommonProperties(m_objects, m_sortList, EditorChoice(), false, this);
            for (auto& editor : editors)
                bindRow(asRow(Items().Add()), std::move(editor));
            // The class name of the first object keys the history; it and m_restoreSelection are
            // read in AfterRowsRebuilt.
            m_previousClass = QString::fromLatin1(m_objects.first()->metaObject()->className());
            m_filledBefore = true;
            m_restoreSelection = true;
        }
    }
    // Raised once the update scope has closed, also when the list is empty.
    if (OnObjectChange)
        OnObjectChange();
}

// ---- editors ----

TDFEditorClassChoice TDFCustomPropertyInspector::EditorChoice()
{
    return [this](QObject* object, const TPropInfo& prop) { return EditorClass(object, prop); };
}

TDFPropEditorClass TDFCustomPropertyInspector::EditorClass(QObject* object, const TPropInfo& prop)
{
    TDFEditorClassQuery query;
    query.PropKinds = m_propKinds;
    if (OnGetEditorClass)
        query.OnGetEditorClass = OnGetEditorClass;
    // The filter goes through the virtual FilterProperty, so a derived class's override takes
    // part.
    query.OnFilterProp = [this](QObject* o, const TPropInfo& p, bool& include) {
        FilterProperty(o, p, include);
    };
    return EditorClassFor(object, prop, query);
}

void TDFCustomPropertyInspector::FilterProperty(QObject* object, const TPropInfo& prop,
                                                bool& include)
{
    if (OnFilterProp)
        OnFilterProp(object, prop, include);
}

void TDFCustomPropertyInspector::GetComponent(const QString& name, QObject*& component)
{
    if (OnGetComponent)
        OnGetComponent(name, component);
}

void TDFCustomPropertyInspector::GetComponentNames(const QMetaObject* cls, QStringList& names)
{
    if (OnGetComponentNames)
        OnGetComponentNames(cls, names);
}

void TDFCustomPropertyInspector::GetComponentName(QObject* component, QString& name)
{
    if (OnGetComponentName)
        OnGetComponentName(component, name);
}

void TDFCustomPropertyInspector::CaptionColorEvent(const TDFPropType& type, const QString& name,
                                                   TColor& color)
{
    if (OnGetCaptionColor)
        OnGetCaptionColor(type, name, color);
}

bool TDFCustomPropertyInspector::closedComponentRef(const TDFPropEditor* editor) const
{
    // A component reference stays closed, with no child rows, only while m_expandComponentRefs is
    // off.
    return (editor->Attributes() & TDFPropEditor::ComponentRef) && !m_expandComponentRefs;
}

void TDFCustomPropertyInspector::bindRow(TDFPropertyInspectorItem* row,
                                         std::unique_ptr<TDFPropEditor> editor)
{
    // Each write reports the editor's first property info and re-reads all rows through Modified.
    editor->OnModified = [this](TDFPropEditor* source) { Modified(source->GetPropInfo(0)); };
    TDFComponentLookups lookups;
    // The lookups route through the virtual methods, so a derived class's overrides reach the
    // editor.
    lookups.GetComponent = [this](const QString& name, QObject*& component) {
        GetComponent(name, component);
    };
    lookups.GetComponentNames = [this](const QMetaObject* cls, QStringList& names) {
        GetComponentNames(cls, names);
    };
    lookups.GetComponentName = [this](QObject* component, QString& name) {
        GetComponentName(component, name);
    };
    editor->Lookups = lookups;
    row->SetEditor(std::move(editor));
    updateRow(row);
}

void TDFCustomPropertyInspector::updateRow(TDFPropertyInspectorItem* row)
{
    const TDFPropEditor* editor = row->Editor();
    if (!editor)
        return;
    const TDFPropAttributes attributes = editor->Attributes();
    row->SetCaption(editor->Name());
    // A read-only page keeps the simple style; otherwise a value list wins over a dialog when an
    // editor has both.
    TDFEditStyle style = TDFEditStyle::esSimple;
    if (!m_readOnly) {
        if (attributes & TDFPropEditor::ValueList)
            style = TDFEditStyle::esPickList;
        else if (attributes & TDFPropEditor::Dialog)
            style = TDFEditStyle::esEllipsis;
    }
    row->SetEditStyle(style);
    row->SetListOnly((attributes & TDFPropEditor::ListOnly) && !m_readOnly);
    // Child rows are offered only for sub-properties that are not a closed component reference.
    row->SetChildrenMode((attributes & TDFPropEditor::SubProperties) && !closedComponentRef(editor)
                             ? TDFChildrenMode::cmAlways
                             : TDFChildrenMode::cmNever);
    row->SetReadOnly((attributes & TDFPropEditor::ReadOnlyValue) || m_readOnly);
    row->SetAutoApply(attributes & TDFPropEditor::AutoApply);
    row->SetOwnerDrawValues(attributes & TDFPropEditor::OwnerDrawValues);
    // When the objects hold different values, the cell is left empty.
    row->SetValueText(editor->AllEqual() ? editor->Value() : QString());
}

void TDFCustomPropertyInspector::updateRows(TDFPropsPageItem* parent, int count)
{
    for (int i = 0; i < count; ++i) {
        // A null parent means the top level. The walk is depth-first over existing rows only, and
        // collapsed rows have no children because RowCollapsed frees them.
        TDFPropsPageItem* item = parent ? parent->Items(i) : Items().Items(i);
        updateRow(asRow(item));
        updateRows(item, item->Count());
    }
}

void TDFCustomPropertyInspector::UpdateValues()
{
    TDFPropsPageUpdate update(this);
    updateRows(nullptr, Items().Count());
}

void TDFCustomPropertyInspector::Modified(const TPropInfo& prop)
{
    UpdateValues();
    if (OnModified)
        OnModified(prop);
}

// ---- settings ----

void TDFCustomPropertyInspector::SetPropKinds(TDFPropertyInspectorPropKinds value)
{
    // A setting that changes which rows exist or how they behave refills the grid; setting the
    // same value again does nothing.
    if (value == m_propKinds)
        return;
    m_propKinds = value;
    fill();
}

void TDFCustomPropertyInspector::SetExpandComponentRefs(bool value)
{
    if (value == m_expandComponentRefs)
        return;
    m_expandComponentRefs = value;
    fill();
}

void TDFCustomPropertyInspector::SetReadOnly(bool value)
{
    if (value == m_readOnly)
        return;
    m_readOnly = value;
    fill();
}

void TDFCustomPropertyInspector::SetSortList(bool value)
{
    if (value == m_sortList)
        return;
    m_sortList = value;
    fill();
}

void TDFCustomPropertyInspector::SetComponentRefColor(TColor value)
{
    m_componentRefColor = value;
    // Colours only change painting, so a repaint is enough.
    viewport()->update();
}

void TDFCustomPropertyInspector::SetComponentRefChildColor(TColor value)
{
    m_componentRefChildColor = value;
    viewport()->update();
}

// ---- rows ----

std::unique_ptr<TDFPropsPageItem> TDFCustomPropertyInspector::CreateItem(TDFPropsPageItem* parent)
{
    return std::make_unique<TDFPropertyInspectorItem>(this, parent);
}

void TDFCustomPropertyInspector::RowExpanded(TDFPropsPageItem* item)
{
    TDFPropertyInspectorItem* row = asRow(item);
    const TDFPropEditor* editor = row->Editor();
    if (!editor || closedComponentRef(editor))
        return;
    TDFPropEditorList subEditors;
    editor->GetSubEditors(subEditors, m_sortList, EditorChoice(), this);
    for (auto& sub : subEditors)
        bindRow(asRow(row->Add()), std::move(sub));
}

void TDFCustomPropertyInspector::RowCollapsed(TDFPropsPageItem* item)
{
    // Children are freed on collapse and made anew by RowExpanded, so a reopened row gets fresh
    // sub-editors.
    item->Clear();
}

void TDFCustomPropertyInspector::ApplyRowText(TDFPropertyInspectorItem* row, const QString& text)
{
    TDFPropEditor* editor = row->Editor();
    // Text equal to what the row shows is not written, so leaving a cell untouched changes
    // nothing.
    if (!editor || text == row->DisplayValue())
        return;
    const QString before = row->ValueText();
    {
        // m_valueChanging is set only for the write and is restored even when the write throws, so
        // AddObject and ClearObjects throw instead of freeing this row under it.
        FlagScope changing(m_valueChanging);
        QString value = text;
        // OnSetValue may take over the write by setting handled; it may also rewrite the text that
        // the editor then receives.
        bool handled = RowApplyValueText(row, value);
        if (!handled)
            editor->SetValue(value);
    }
    // Read back: what the editor now shows.
    updateRow(row);
    // Comparing the read-back text with the text before tells whether the write changed anything;
    // a refused or equal value does not count.
    if (row->ValueText() != before) {
        row->Change();
        // Sub-properties marked volatile are rebuilt by closing and reopening the row, which frees
        // and recreates its children.
        if (row->Expanded() && (editor->Attributes() & TDFPropEditor::VolatileSubProperties)) {
            row->Collapse();
            row->Expand();
        }
    }
}

void TDFCustomPropertyInspector::RowList(TDFPropertyInspectorItem* row, QStringList& list)
{
    RowDropDownList(row, list);
}

bool TDFCustomPropertyInspector::DropDownList(TDFPropsPageItem* item, QStringList& list)
{
    TDFPropertyInspectorItem* row = asRow(item);
    const TDFPropEditor* editor = row->Editor();
    if (!editor)
        return false;
    bool handled = false;
    if (OnGetPickList)
        OnGetPickList(editor->PropType(), list, handled);
    if (!handled)
        editor->GetValues(list);
    if (editor->Attributes() & TDFPropEditor::SortValues)
        list.sort();
    // Returning true for every row with an editor keeps the page from falling back to the item's
    // own list; sorting also covers lists from OnGetPickList.
    return true;
}

void TDFCustomPropertyInspector::RowDoubleClicked(TDFPropertyInspectorItem* row)
{
    const TDFPropEditor* editor = row->Editor();
    if (m_readOnly || !editor)
        return;
    const TDFPropAttributes attributes = editor->Attributes();
    // A value list without a dialog cycles on double-click, a dialog row opens its dialog, and
    // other rows do nothing.
    if ((attributes & TDFPropEditor::ValueList) && !(attributes & TDFPropEditor::Dialog)) {
        QStringList list;
        RowDropDownList(row, list);
        if (list.isEmpty())
            return;
        // The entry after the current one; the first after the last or when the
        // current value is not listed.
        const int current = int(list.indexOf(row->DisplayValue()));
        // With the list a, b, c and the value c (index 2), the next is (2 + 1) % 3 = 0, which is
        // a; an unlisted value gives -1 and so also a.
        row->SetDisplayValue(list[(current + 1) % list.size()]);
    } else if (attributes & TDFPropEditor::Dialog) {
        RowEditClicked(row);
    }
}

void TDFCustomPropertyInspector::RowEditClicked(TDFPropertyInspectorItem* row)
{
    if (m_readOnly || !row->Editor())
        return;
    row->Editor()->Edit(this);
    // A dialog may have written without a notification (nothing changed): show the
    // values as they are.
    UpdateValues();
}

void TDFCustomPropertyInspector::RowSelected(TDFPropsPageItem* item)
{
    // The path stored here is what fill records in the history and what AfterRowsRebuilt looks
    // for.
    m_selectedPath = item->Path();
}

// ---- wording, colours, drawing ----

void TDFCustomPropertyInspector::CaptionText(TDFPropsPageItem* item, QString& text)
{
    if (OnGetCaption && asRow(item)->Editor())
        OnGetCaption(asRow(item)->Editor()->PropType(), text);
}

void TDFCustomPropertyInspector::ValueText(TDFPropsPageItem* item, QString& text)
{
    if (OnGetValue && asRow(item)->Editor())
        OnGetValue(asRow(item)->Editor()->PropType(), text);
}

void TDFCustomPropertyInspector::ApplyValueText(TDFPropsPageItem* item, QString& text,
                                                bool& handled)
{
    if (OnSetValue && asRow(item)->Editor())
        OnSetValue(asRow(item)->Editor()->PropType(), text, handled);
}

QColor TDFCustomPropertyInspector::CaptionColor(TDFPropsPageItem* item)
{
    TDFPropertyInspectorItem* row = asRow(item);
    const TDFPropEditor* editor = row->Editor();
    if (!editor)
        return TDFCustomPropsPage::CaptionColor(item);
    // The first matching case wins: expandable rows, then dialog rows, then component references,
    // then direct children of a component reference, else the page's colour; the event may still
    // change the choice.
    TColor color;
    if (item->Expandable())
        color = Navy;
    else if (item->EditStyle() == TDFEditStyle::esEllipsis)
        color = Maroon;
    else if (editor->Attributes() & TDFPropEditor::ComponentRef)
        color = m_componentRefColor;
    else if (item->Parent() && asRow(item->Parent())->Editor()
             && (asRow(item->Parent())->Editor()->Attributes() & TDFPropEditor::ComponentRef))
        color = m_componentRefChildColor;
    else {
        const QColor font = TDFCustomPropsPage::CaptionColor(item);
        // The palette colour is packed as TColor with red in the low byte, the order ToQColor
        // unpacks.
        color = TColor(font.red() | font.green() << 8 | font.blue() << 16);
    }
    CaptionColorEvent(editor->PropType(), item->Caption(), color);
    return ToQColor(color);
}

void TDFCustomPropertyInspector::DrawValue(TDFPropsPageItem* item, QPainter& canvas,
                                           const QString& text, const QRect& rect)
{
    const TDFPropEditor* editor = asRow(item)->Editor();
    // Only TColor properties with a shown value get a swatch; the rest draw as usual.
    if (!editor || editor->PropType().Name != "TColor" || asRow(item)->ValueText().isEmpty()) {
        TDFCustomPropsPage::DrawValue(item, canvas, text, rect);
        return;
    }
    // A swatch of the colour before the text.
    const TColor color = TColor(editor->GetOrdValue(0));
    const QColor swatch = ToQColor(color);
    // For a row 20 pixels high the swatch is a 15 by 15 square at (2, 2).
    const int side = rect.height() - 2 - 3;
    const QRect box(2, 2, side, side);
    canvas.fillRect(box, swatch);
    // Light colours get a black outline so they stay visible against the background.
    if (swatch.red() > 192 || swatch.green() > 192 || swatch.blue() > 192) {
        canvas.setPen(Qt::black);
        canvas.drawRect(box.adjusted(0, 0, -1, -1));
    }
    canvas.setPen(ToQColor(ValuesColor()));
    // The text starts one row height in from the left, after the swatch.
    const int x = 1 + RowHeight();
    canvas.drawText(QRect(x, 1, rect.width() - x, rect.height() - 1),
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

// ---- restoring the selection ----

TDFPropsPageItem* TDFCustomPropertyInspector::FindPath(const QString& path)
{
    if (path.isEmpty())
        return nullptr;
    // Segments are captions joined by dots: for "Font.Size" the top-level row Font is found and
    // opened, then its child Size is looked up.
    const QStringList segments = path.split(QLatin1Char('.'));
    TDFPropsPageItem* found = nullptr;
    for (const QString& segment : segments) {
        // Opening the row found so far creates its children through RowExpanded, so the next
        // segment can be looked up among them.
        if (found)
            found->Expand();
        const int count = found ? found->Count() : Items().Count();
        TDFPropsPageItem* next = nullptr;
        for (int i = 0; i < count && !next; ++i) {
            TDFPropsPageItem* candidate = found ? found->Items(i) : Items().Items(i);
            // Captions match without regard to case, and the first match wins.
            if (candidate->Caption().compare(segment, Qt::CaseInsensitive) == 0)
                next = candidate;
        }
        if (!next)
            return nullptr;
        found = next;
    }
    return found;
}

TDFPropertyInspectorItem* TDFCustomPropertyInspector::RowForPath(const QString& path) const
{
    // Only rows in the visible array are searched, so a row inside a collapsed parent is not
    // found.
    for (int i = 0; i < VisibleRowCount(); ++i)
        if (ItemAt(i)->Path().compare(path, Qt::CaseInsensitive) == 0)
            return asRow(ItemAt(i));
    return nullptr;
}

void TDFCustomPropertyInspector::AfterRowsRebuilt()
{
    if (!m_restoreSelection)
        return;
    // Cleared first, so rebuilds that FindPath causes by opening rows do not restore the selection
    // again.
    m_restoreSelection = false;
    if (m_objects.isEmpty())
        return;
    TDFPropsPageItem* row = nullptr;
    // The current selection's path is tried first, else the path remembered for the class; failing
    // both, every older path is tried, newest first.
    if (!m_selectedPath.isEmpty())
        row = FindPath(m_selectedPath);
    else
        row = FindPath(m_history.PathFor(m_previousClass));
    const QStringList older = m_history.NewestFirst();
    for (int i = 0; !row && i < older.size(); ++i)
        row = FindPath(older[i]);
    // The row is chosen once the rebuild ends, not during it.
    if (row)
        SelectAfterRebuild(row);
}
