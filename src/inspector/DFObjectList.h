#pragma once

#include <memory>
#include <vector>

// An owning list of child objects with change notifications. Item is the class of the
// children (the rows of a property page are lists of rows themselves). Bulk changes set
// the updating flag so that only one change is raised at their end.
template <class Item>
class TDFObjectList {
public:
    TDFObjectList() = default;
    TDFObjectList(const TDFObjectList&) = delete;
    TDFObjectList& operator=(const TDFObjectList&) = delete;
    virtual ~TDFObjectList() = default;   // subclasses clear in their own destructor

    int Count() const { return int(m_items.size()); }
    Item* Items(int index) const { return m_items[size_t(index)].get(); }
    int IndexOf(const Item* item) const
    {
        for (size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i].get() == item)
                return int(i);
        return -1;
    }
    bool Updating() const { return m_updating; }

    Item* Add()
    {
        std::unique_ptr<Item> item = CreateItem();
        Item* raw = item.get();
        BeforeAdd(raw);
        m_items.push_back(std::move(item));
        AfterAdd(raw);
        if (!m_updating)
            Change();
        return raw;
    }
    void Delete(int index)
    {
        Item* item = Items(index);
        BeforeDelete(item);
        // Taken out first, so that a notification from the item's destructor sees a
        // list without it.
        std::unique_ptr<Item> owned = std::move(m_items[size_t(index)]);
        m_items.erase(m_items.begin() + index);
        owned.reset();
        AfterDelete();
        if (!m_updating)
            Change();
    }
    void SetCount(int count)
    {
        if (count == Count())
            return;
        const bool was = m_updating;
        m_updating = true;
        while (Count() < count)
            Add();
        while (Count() > count)
            Delete(Count() - 1);
        m_updating = was;
        if (!m_updating)
            Change();
    }
    void Clear() { SetCount(0); }

protected:
    // Frees every item without notifications (for destructors).
    void FreeItems()
    {
        m_updating = true;
        while (!m_items.empty()) {
            std::unique_ptr<Item> owned = std::move(m_items.back());
            m_items.pop_back();
        }
    }

    virtual std::unique_ptr<Item> CreateItem() = 0;
    virtual void BeforeAdd(Item*) {}
    virtual void BeforeDelete(Item*) {}
    virtual void Change() {}
    virtual void AfterAdd(Item*) {}
    virtual void AfterDelete() {}

private:
    std::vector<std::unique_ptr<Item>> m_items;
    bool m_updating = false;
};
