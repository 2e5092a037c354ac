#pragma once
// CAssumptionList: the what-if assumptions the plan offers, ordered by sort
// key, as the what-if page lists them. It owns its items: removing one
// deletes it, and so does destroying the list.

#include <memory>
#include <vector>

#include "core/assumption_item.h"

class CAssumptionList {
public:
    CAssumptionList() = default;
    CAssumptionList(const CAssumptionList&) = delete;
    CAssumptionList& operator=(const CAssumptionList&) = delete;
    virtual ~CAssumptionList() = default;

    // Puts the item before the first one with a greater sort key (after
    // those with an equal key, so they keep the order in which they came);
    // an item keyed kSortKeyLast is appended. Returns its index.
    int AddSorted(std::unique_ptr<CAssumptionItem> item);
    // Removes and deletes every item, last first.
    void DeleteAll();
    // Removes the item and deletes it.
    virtual void RemoveAt(int index);

    int GetSize() const { return static_cast<int>(m_items.size()); }
    CAssumptionItem* GetAt(int index) const { return m_items[static_cast<size_t>(index)].get(); }

private:
    std::vector<std::unique_ptr<CAssumptionItem>> m_items;
};
