/*
 * Free functions that edit a TColorItems through Add, Assign and Exchange. Each returns the index
 * the selection should move to.
 */
#include "editors/ColorItemsEditing.h"

#include "graphics/ColorItem.h"

#include <algorithm>

namespace ColorItemsEditing {

bool canDelete(const TColorItems& items, int index)
{
    // Index 0 is never deletable, and neither is an index of -1.
    return index >= 1 && index < items.Count();
}

int addWhite(TColorItems& items)
{
    items.Add(0xFFFFFF);
    return items.Count() - 1;
}

int deleteItem(TColorItems& items, int index)
{
    if (!canDelete(items, index))
        return index;
    // The list has no removal of its own: rebuild it without the item, reported once.
    TColorItems kept;
    for (int i = 0; i < items.Count(); ++i)
        if (i != index)
            kept.Add()->Assign(items.Item(i));
    items.Assign(&kept);
    // Example: deleting index 2 of three items leaves two, so the selection moves to min(2, 1) =
    // 1.
    return std::min(index, items.Count() - 1);
}

int moveUp(TColorItems& items, int index)
{
    if (index < 1 || index >= items.Count())
        return index;
    items.Exchange(index, index - 1);
    return index - 1;
}

int moveDown(TColorItems& items, int index)
{
    // The last index, Count() - 1, stays where it is.
    if (index < 0 || index >= items.Count() - 1)
        return index;
    items.Exchange(index, index + 1);
    return index + 1;
}

} // namespace ColorItemsEditing
