/*
 * Declares the inspector's row type on top of the generic property-page row. It overrides the
 * page-row hooks for display text, drop-down lists, owner-drawn entries and edit actions. It holds
 * a back pointer to its inspector, an owned editor and the raw value text.
 */
#pragma once

#include "inspector/DFPropsPageItem.h"
#include "propedit/PropEditor.h"

#include <memory>

class TDFCustomPropertyInspector;

// A row of the property inspector: it owns the editor of its property and keeps the
// value text last read from it.
class TDFPropertyInspectorItem : public TDFPropsPageItem {
public:
    TDFPropertyInspectorItem(TDFCustomPropertyInspector* inspector, TDFPropsPageItem* parent);
    ~TDFPropertyInspectorItem() override;

    TDFPropEditor* Editor() const { return m_editor.get(); }
    void SetEditor(std::unique_ptr<TDFPropEditor> editor);
    QString ValueText() const { return m_valueText; }
    void SetValueText(const QString& text);
    TDFCustomPropertyInspector* Inspector() const { return m_inspector; }

    QString GetDisplayValue() const override;
    void SetDisplayValueText(const QString& text) override;
    void GetDropDownList(QStringList& list) override;
    void MeasureListEntryHeight(const QString& value, QPainter& canvas, int& height) override;
    void MeasureListEntryWidth(const QString& value, QPainter& canvas, int& width) override;
    void DrawListEntry(const QString& value, QPainter& canvas, const QRect& rect,
                       bool selected) override;
    void EditButtonClick() override;
    void EditDblClick() override;

private:
    // Not owned; edits and clicks are routed back through it.
    TDFCustomPropertyInspector* m_inspector;
    // Null until SetEditor; the hooks that use it check it first.
    std::unique_ptr<TDFPropEditor> m_editor;
    // The raw text before the page's rewording.
    QString m_valueText;
};
