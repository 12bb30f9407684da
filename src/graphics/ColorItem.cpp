/*
 * Each item holds a glow colour, a centre colour and an alpha, and reports every real change to
 * its owning list. The list passes that on as one OnChange call, or holds it while
 * BeginUpdate/EndUpdate brackets are open. The brackets nest through a counter, and a pending flag
 * makes the outermost EndUpdate report once.
 */
#include "graphics/ColorItem.h"

#include <algorithm>

TColorItem::TColorItem(TColorItems* collection) : m_collection(collection) {}

void TColorItem::changed()
{
    // An item without a collection, such as the temporary in Exchange, reports nowhere.
    if (m_collection)
        m_collection->ItemChanged();
}

void TColorItem::SetColor(TColor value)
{
    if (m_color == value)
        return;
    m_color = value;
    changed();
}

void TColorItem::SetCenterColor(TColor value)
{
    if (m_centerColor == value)
        return;
    m_centerColor = value;
    changed();
}

void TColorItem::SetAlpha(int value)
{
    // 300 is stored as 255, and -4 as 0.
    value = std::clamp(value, 0, 255);
    if (m_alpha == value)
        return;
    m_alpha = value;
    changed();
}

void TColorItem::Assign(const TColorItem* source)
{
    if (!source || source == this)
        return;
    // Copying equal values reports nothing.
    if (m_color == source->m_color && m_centerColor == source->m_centerColor
        && m_alpha == source->m_alpha)
        return;
    m_color = source->m_color;
    m_centerColor = source->m_centerColor;
    m_alpha = source->m_alpha;
    changed();
}

TColorItems::TColorItems(QObject* owner) : ComponentCollection(owner) {}

TColorItems::~TColorItems() = default;

TColorItem* TColorItems::Item(int index) const
{
    return index >= 0 && index < Count() ? m_items[size_t(index)].get() : nullptr;
}

TColorItem* TColorItems::Add()
{
    m_items.push_back(std::make_unique<TColorItem>(this));
    ItemChanged();
    return m_items.back().get();
}

TColorItem* TColorItems::Add(TColor color, TColor centerColor, int alpha)
{
    // The bracket turns the add and the three setters into a single report.
    BeginUpdate();
    TColorItem* item = Add();
    item->SetColor(color);
    item->SetCenterColor(centerColor);
    item->SetAlpha(alpha);
    EndUpdate();
    return item;
}

void TColorItems::Clear()
{
    if (m_items.empty())
        return;
    m_items.clear();
    ItemChanged();
}

void TColorItems::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate leaves the counter at 0.
    if (m_updating > 0 && --m_updating == 0 && m_pending)
        ItemChanged();
}

void TColorItems::Exchange(int first, int second)
{
    TColorItem* a = Item(first);
    TColorItem* b = Item(second);
    if (!a || !b || a == b)
        return;
    BeginUpdate();
    // This temporary has no collection, so assigning to it reports nothing.
    TColorItem saved;
    saved.Assign(a);
    a->Assign(b);
    b->Assign(&saved);
    EndUpdate();
}

void TColorItems::Assign(const TColorItems* source)
{
    if (!source || source == this)
        return;
    BeginUpdate();
    m_items.clear();
    for (int i = 0; i < source->Count(); ++i)
        Add()->Assign(source->Item(i));
    // clear() itself reports nothing, so the flag ensures one report even when the source list is
    // empty and no Add ran.
    m_pending = true;
    EndUpdate();
}

void TColorItems::ItemChanged()
{
    if (m_updating > 0) {
        m_pending = true;
        return;
    }
    m_pending = false;
    if (OnChange)
        OnChange();
}
