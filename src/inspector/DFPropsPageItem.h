#pragma once

#include "inspector/DFObjectList.h"

#include <QRect>
#include <QString>
#include <QStringList>

class QPainter;
class TDFCustomPropsPage;

// How a row may open.
enum class TDFChildrenMode : quint8 {
    cmAuto = 0,     // expandable when it has child rows
    cmAlways = 1,   // always expandable
    cmNever = 2     // never expandable
};

// How the value of a row is edited.
enum class TDFEditStyle : quint8 {
    esSimple = 0,     // plain text
    esEllipsis = 1,   // text with an ellipsis button
    esPickList = 2    // text with a drop-down list
};

// One row of a property page; its children are its sub-rows.
class TDFPropsPageItem : public TDFObjectList<TDFPropsPageItem> {
public:
    TDFPropsPageItem(TDFCustomPropsPage* page, TDFPropsPageItem* parent);
    ~TDFPropsPageItem() override;

    TDFPropsPageItem* Parent() const { return m_parent; }
    TDFCustomPropsPage* Page() const { return m_page; }

    TDFChildrenMode ChildrenMode() const { return m_childrenMode; }
    void SetChildrenMode(TDFChildrenMode value);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& value);
    TDFEditStyle EditStyle() const { return m_editStyle; }
    void SetEditStyle(TDFEditStyle value);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value);
    bool AutoApply() const { return m_autoApply; }
    void SetAutoApply(bool value);
    bool OwnerDrawValues() const { return m_ownerDrawValues; }
    void SetOwnerDrawValues(bool value);
    bool ListOnly() const { return m_listOnly; }
    void SetListOnly(bool value);

    bool Expanded() const { return m_expanded; }
    bool Expandable() const;
    void Expand();
    void Collapse();
    void Toggle() { m_expanded ? Collapse() : Expand(); }

    // Position among the visible rows; -1 when not visible.
    int RowIndex() const { return m_rowIndex; }
    int Level() const;
    // The captions from the root row down to this one, joined with ".".
    QString Path() const;

    // The value text as shown (after the page's rewording).
    QString DisplayValue() const;
    // Applies a text typed or picked for this row.
    void SetDisplayValue(const QString& text) { SetDisplayValueText(text); }

    virtual QString GetDisplayValue() const;
    virtual void SetDisplayValueText(const QString& text);
    virtual void GetDropDownList(QStringList& list);
    virtual void MeasureListEntryHeight(const QString& value, QPainter& canvas, int& height);
    virtual void MeasureListEntryWidth(const QString& value, QPainter& canvas, int& width);
    virtual void DrawListEntry(const QString& value, QPainter& canvas, const QRect& rect,
                               bool selected);
    virtual void EditButtonClick() {}
    virtual void EditDblClick() {}

    // Any field changed: the page rebuilds its visible rows.
    void Change() override;

protected:
    std::unique_ptr<TDFPropsPageItem> CreateItem() override;
    // Stores the raw value text without notification (subclasses keep their own).
    void StoreDisplayValue(const QString& text) { m_displayValue = text; }

private:
    friend class TDFCustomPropsPage;

    TDFPropsPageItem* m_parent;
    TDFCustomPropsPage* m_page;
    TDFChildrenMode m_childrenMode = TDFChildrenMode::cmAuto;
    QString m_caption;
    bool m_expanded = false;
    QString m_displayValue;
    TDFEditStyle m_editStyle = TDFEditStyle::esSimple;
    int m_rowIndex = -1;
    bool m_readOnly = false;
    bool m_autoApply = false;
    bool m_ownerDrawValues = false;
    bool m_listOnly = false;
};

// The root rows of a page.
class TDFPropsPageItems : public TDFObjectList<TDFPropsPageItem> {
public:
    explicit TDFPropsPageItems(TDFCustomPropsPage* page) : m_page(page) {}
    ~TDFPropsPageItems() override { FreeItems(); }
    void Clear() { TDFObjectList::Clear(); }

protected:
    std::unique_ptr<TDFPropsPageItem> CreateItem() override;
    void Change() override;

private:
    friend class TDFCustomPropsPage;
    TDFCustomPropsPage* m_page;
};
