/*
 * Keeps the list sorted as items enter, so nothing sorts it afterwards; erasing an entry destroys
 * its owning pointer and the item with it.
 */
#include "core/assumption_list.h"

#include <utility>

int CAssumptionList::AddSorted(std::unique_ptr<CAssumptionItem> item) {
    size_t index = m_items.size();
    if (item->GetSortKey() != kSortKeyLast) {
        for (size_t i = 0; i < m_items.size(); ++i) {
            // Strictly greater: a new 2 among keys 1, 2, 5 gets index 2.
            if (m_items[i]->GetSortKey() > item->GetSortKey()) {
                index = i;
                break;
            }
        }
    }
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
    return static_cast<int>(index);
}

void CAssumptionList::DeleteAll() {
    while (!m_items.empty()) RemoveAt(GetSize() - 1);
}

void CAssumptionList::RemoveAt(int index) { m_items.erase(m_items.begin() + index); }
