/*
 * Changes the size and order of a vector of object pointers. Out-of-range indexes are clamped on
 * insertion and ignored on removal. Removed pointers are dropped without deleting their objects.
 */
#include "platform/base/ob_array.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CObArray, CObject)

void CObArray::SetSize(int size) { m_elements.resize(static_cast<std::size_t>(std::max(size, 0)), nullptr); }

int CObArray::Add(CObject* element) {
    m_elements.push_back(element);
    return GetUpperBound();
}

void CObArray::InsertAt(int index, CObject* element) {
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, GetSize()));
    m_elements.insert(m_elements.begin() + static_cast<std::ptrdiff_t>(at), element);
}

void CObArray::RemoveAt(int index, int count) {
    if (index < 0 || count <= 0 || index >= GetSize()) return;
    // With 5 elements, index 3 and count 4 remove just the last two.
    const int end = std::min(GetSize(), index + count);
    m_elements.erase(m_elements.begin() + index, m_elements.begin() + end);
}
