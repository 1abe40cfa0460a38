// The time list for assistive technology: a list whose rows are made only
// when asked for, so that a long list costs no more than a short one.
#pragma once

class QAccessibleInterface;
class QObject;
class ListWidget;
class TListBox;

// Makes the list's widget answer with these rows from now on.
void AddListAccessible(ListWidget* w, const TListBox& list);
// The interface of the list's widget, or nullptr for any other object.
QAccessibleInterface* MakeListAccessible(QObject* object);
bool IsListAccessible(QAccessibleInterface* iface);
// Tells a screen reader's cache of an entry made or about to go, once the
// bridge has told of it (the cache keeps the list's count by that event).
void UpdateCachedListEntry(QAccessibleInterface* list, int row, bool made);
// The model's selection moved: the rows' states and the focus follow.
void ListSelectionChanged(QAccessibleInterface* list);
