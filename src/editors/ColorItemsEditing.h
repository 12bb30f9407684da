#pragma once

class TColorItems;

// The list operations of the colour-list dialog. Indexes are item indexes (0 the first
// colour); each returns the index the selection moves to, so it follows the item.
namespace ColorItemsEditing {

// The first colour is the lights' base colour: a list is never left empty.
bool canDelete(const TColorItems& items, int index);
// Appends a white item; its index.
int addWhite(TColorItems& items);
// Deletes the item when allowed; the selection stays on the same row, or the last one.
int deleteItem(TColorItems& items, int index);
// One place up (nothing from the first) or down (nothing from the last).
int moveUp(TColorItems& items, int index);
int moveDown(TColorItems& items, int index);

} // namespace ColorItemsEditing
