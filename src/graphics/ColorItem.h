#pragma once

#include "core/FontText.h"   // TColor
#include "rtti/ComponentCollection.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class TColorItems;

// One colour of the lights' list: the glow colour, its centre colour and the opacity.
class TColorItem : public QObject {
    Q_OBJECT
    Q_CLASSINFO("PublishedRoot", "")
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(TColor CenterColor READ CenterColor WRITE SetCenterColor)
    Q_PROPERTY(int Alpha READ Alpha WRITE SetAlpha)
    Q_CLASSINFO("Color", "TColor")
    Q_CLASSINFO("CenterColor", "TColor")
    Q_CLASSINFO("Alpha", "Byte")
public:
    explicit TColorItem(TColorItems* collection = nullptr);

    TColor Color() const { return m_color; }
    TColor CenterColor() const { return m_centerColor; }
    int Alpha() const { return m_alpha; }
    void SetColor(TColor value);
    void SetCenterColor(TColor value);
    void SetAlpha(int value);

    void Assign(const TColorItem* source);

private:
    void changed();

    TColorItems* m_collection;
    TColor m_color = 0;               // black
    TColor m_centerColor = 0xFFFFFF;  // white
    int m_alpha = 100;
};

// The colour list. Every change of an item, or of the list, is reported once through
// OnChange (a whole replacement bracketed by BeginUpdate/EndUpdate reports once at the end).
class TColorItems : public ComponentCollection {
    Q_OBJECT
public:
    explicit TColorItems(QObject* owner = nullptr);
    ~TColorItems() override;

    std::function<void()> OnChange;

    int Count() const override { return int(m_items.size()); }
    TColorItem* Item(int index) const override;
    TColorItem* Add() override;
    void Clear() override;
    void BeginUpdate() override { ++m_updating; }
    void EndUpdate() override;

    // Adds an item with these values.
    TColorItem* Add(TColor color, TColor centerColor = 0xFFFFFF, int alpha = 100);
    // Swaps the values of two items (the list editor's move up and down).
    void Exchange(int first, int second);
    // Copies the other list's items.
    void Assign(const TColorItems* source);

    // Called by the items.
    void ItemChanged();

private:
    std::vector<std::unique_ptr<TColorItem>> m_items;
    int m_updating = 0;
    bool m_pending = false;
};
