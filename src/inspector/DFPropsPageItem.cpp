/*
 * Implements the generic property-page row and the root-row list. Every setter funnels into
 * Change, which asks the page to rebuild its visible rows. Expand and Collapse flip the state
 * inside a page-update scope and then call the page's hooks. Level and Path walk the parent chain,
 * and the shown value passes through the page's RowValueText. The drop-down hooks do nothing by
 * default; subclasses supply them. Child and root rows are both created by the page, with this row
 * or null as the parent.
 */
#include "inspector/DFPropsPageItem.h"

#include "inspector/DFCustomPropsPage.h"

#include <QFontMetrics>
#include <QPainter>

TDFPropsPageItem::TDFPropsPageItem(TDFCustomPropsPage* page, TDFPropsPageItem* parent)
    : m_parent(parent), m_page(page)
{
}

TDFPropsPageItem::~TDFPropsPageItem()
{
    // Child rows are freed before the page is told this row is gone.
    FreeItems();
    m_page->ItemDestroyed(this);
}

std::unique_ptr<TDFPropsPageItem> TDFPropsPageItem::CreateItem()
{
    // The page creates the child with this row as its parent, so the page decides the row type.
    return m_page->CreateItem(this);
}

void TDFPropsPageItem::Change()
{
    m_page->RequestRebuild();
}

// When the value is unchanged, the macro returns from the enclosing setter, so setting the same
// value triggers no rebuild.
#define SET_FIELD(field, value) \
    do {                        \
        if (field == value)     \
            return;             \
        field = value;          \
        Change();               \
    } while (false)

void TDFPropsPageItem::SetChildrenMode(TDFChildrenMode value) { SET_FIELD(m_childrenMode, value); }
void TDFPropsPageItem::SetCaption(const QString& value) { SET_FIELD(m_caption, value); }
void TDFPropsPageItem::SetEditStyle(TDFEditStyle value) { SET_FIELD(m_editStyle, value); }
void TDFPropsPageItem::SetReadOnly(bool value) { SET_FIELD(m_readOnly, value); }
void TDFPropsPageItem::SetAutoApply(bool value) { SET_FIELD(m_autoApply, value); }
void TDFPropsPageItem::SetOwnerDrawValues(bool value) { SET_FIELD(m_ownerDrawValues, value); }
void TDFPropsPageItem::SetListOnly(bool value) { SET_FIELD(m_listOnly, value); }

#undef SET_FIELD

bool TDFPropsPageItem::Expandable() const
{
    switch (m_childrenMode) {
    // cmAuto checks the current child count, so a row without children cannot expand until some
    // are added.
    case TDFChildrenMode::cmAuto: return Count() > 0;
    case TDFChildrenMode::cmAlways: return true;
    case TDFChildrenMode::cmNever: return false;
    }
    return false;
}

void TDFPropsPageItem::Expand()
{
    if (m_expanded || !Expandable())
        return;
    m_expanded = true;
    // The rebuild request and the page hook both run while the update scope is still open.
    TDFPropsPageUpdate update(m_page);
    Change();
    m_page->RowExpandedHook(this);
}

void TDFPropsPageItem::Collapse()
{
    if (!m_expanded)
        return;
    m_expanded = false;
    TDFPropsPageUpdate update(m_page);
    Change();
    m_page->RowCollapsedHook(this);
}

int TDFPropsPageItem::Level() const
{
    int level = 0;
    for (const TDFPropsPageItem* p = m_parent; p; p = p->m_parent)
        ++level;
    return level;
}

QString TDFPropsPageItem::Path() const
{
    QString path = m_caption;
    // For example, captions Font > Style > Bold give "Font.Style.Bold", and Level() for Bold is 2.
    for (const TDFPropsPageItem* p = m_parent; p; p = p->m_parent)
        path = p->m_caption + QLatin1Char('.') + path;
    return path;
}

QString TDFPropsPageItem::DisplayValue() const
{
    // The non-virtual entry point goes through the virtual getter, so a subclass's value source
    // applies.
    return GetDisplayValue();
}

QString TDFPropsPageItem::GetDisplayValue() const
{
    return m_page->RowValueText(const_cast<TDFPropsPageItem*>(this), m_displayValue);
}

void TDFPropsPageItem::SetDisplayValueText(const QString& text)
{
    if (m_displayValue == text)
        return;
    m_displayValue = text;
    Change();
}

void TDFPropsPageItem::GetDropDownList(QStringList&) {}

void TDFPropsPageItem::MeasureListEntryHeight(const QString&, QPainter&, int&) {}

void TDFPropsPageItem::MeasureListEntryWidth(const QString&, QPainter&, int&) {}

void TDFPropsPageItem::DrawListEntry(const QString& value, QPainter& canvas, const QRect& rect,
                                     bool)
{
    // The text is indented 2px and centred vertically; the selection flag is ignored here.
    canvas.drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, value);
}

std::unique_ptr<TDFPropsPageItem> TDFPropsPageItems::CreateItem()
{
    // Root rows are created with a null parent.
    return m_page->CreateItem(nullptr);
}

void TDFPropsPageItems::Change()
{
    m_page->RequestRebuild();
}
