/*
 * A property-inspector row that hands list, measuring and drawing work to the editor it owns and
 * reports typed text and button or double-click actions to the inspector that created it.
 * SetValueText stores the raw text read from the editor and asks the page to rebuild only when
 * that text changes. GetDisplayValue passes the raw text through the page's RowValueText. With no
 * editor, the list hooks leave their outputs untouched and drawing falls back to the base row.
 */
#include "inspector/DFPropertyInspectorItem.h"

#include "inspector/DFCustomPropertyInspector.h"

#include <QFontMetrics>
#include <QPainter>

TDFPropertyInspectorItem::TDFPropertyInspectorItem(TDFCustomPropertyInspector* inspector,
                                                   TDFPropsPageItem* parent)
    : TDFPropsPageItem(inspector, parent), m_inspector(inspector)
{
}

// The children go before the editor: nested editors share their parent's entries.
TDFPropertyInspectorItem::~TDFPropertyInspectorItem()
{
    FreeItems();
}

void TDFPropertyInspectorItem::SetEditor(std::unique_ptr<TDFPropEditor> editor)
{
    m_editor = std::move(editor);
}

void TDFPropertyInspectorItem::SetValueText(const QString& text)
{
    // Equal text returns early, so rereading an unchanged value does not request a page rebuild.
    if (m_valueText == text)
        return;
    m_valueText = text;
    Change();
}

QString TDFPropertyInspectorItem::GetDisplayValue() const
{
    // The page rewords the raw text. RowValueText takes a mutable row pointer, hence the
    // const_cast.
    return Page()->RowValueText(const_cast<TDFPropertyInspectorItem*>(this), m_valueText);
}

void TDFPropertyInspectorItem::SetDisplayValueText(const QString& text)
{
    // Unlike the base row, which stores the text itself, this hands the text to the inspector and
    // leaves m_valueText as it is.
    m_inspector->ApplyRowText(this, text);
}

void TDFPropertyInspectorItem::GetDropDownList(QStringList& list)
{
    // With no editor the list stays as the caller passed it.
    if (m_editor)
        m_editor->GetValues(list);
}

void TDFPropertyInspectorItem::MeasureListEntryHeight(const QString& value, QPainter& canvas,
                                                      int& height)
{
    // The editor measures with metrics from the canvas font, so sizes match the font the list
    // draws with. `height` is in/out: the editor adjusts the caller's starting value.
    if (m_editor)
        m_editor->ListMeasureHeight(value, QFontMetrics(canvas.font()), height);
}

void TDFPropertyInspectorItem::MeasureListEntryWidth(const QString& value, QPainter& canvas,
                                                     int& width)
{
    if (m_editor)
        m_editor->ListMeasureWidth(value, QFontMetrics(canvas.font()), width);
}

void TDFPropertyInspectorItem::DrawListEntry(const QString& value, QPainter& canvas,
                                             const QRect& rect, bool selected)
{
    if (m_editor)
        m_editor->ListDrawValue(value, canvas, rect, selected);
    else
        TDFPropsPageItem::DrawListEntry(value, canvas, rect, selected);
}

void TDFPropertyInspectorItem::EditButtonClick()
{
    m_inspector->RowEditClicked(this);
}

void TDFPropertyInspectorItem::EditDblClick()
{
    m_inspector->RowDoubleClicked(this);
}
