#include "core/gen_ptr_array.h"

#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CGenPtrA, CObject, CGenPtrA::kSchema)

void CGenPtrA::Copy(const CGenPtrA& other) {
    RemoveAll();
    m_items.reserve(other.m_items.size());
    for (const CModelObj* item : other.m_items) m_items.push_back(item != nullptr ? item->Clone() : nullptr);
}

int CGenPtrA::Add(CModelObj* object) {
    m_items.push_back(object);
    return GetUpperBound();
}

void CGenPtrA::InsertAt(int index, CModelObj* object) {
    m_items.insert(m_items.begin() + index, object);
}

int CGenPtrA::Find(const CModelObj* object) const {
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i] == object) return static_cast<int>(i);
    return -1;
}

void CGenPtrA::RemoveAt(int index) {
    CModelObj* item = m_items[static_cast<size_t>(index)];
    m_items.erase(m_items.begin() + index);
    delete item;
}

void CGenPtrA::RemoveAll() {
    while (!m_items.empty()) RemoveAt(GetUpperBound());
}

CModelObj* CGenPtrA::Detach(int index) {
    CModelObj* item = m_items[static_cast<size_t>(index)];
    m_items.erase(m_items.begin() + index);
    return item;
}

void CGenPtrA::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<uint32_t>(m_items.size()));
        for (const CModelObj* item : m_items) ar.WriteObject(item);
        return;
    }
    RemoveAll();
    // The count comes from the file: elements are added one by one as they
    // are read, so a damaged count ends in an archive error, not in a huge
    // allocation.
    const uint32_t count = ar.ReadCount();
    try {
        for (uint32_t i = 0; i < count; ++i) {
            // The list owns what it reads: an object another owner (or this
            // list) already holds would be deleted twice, and is refused.
            m_items.push_back(static_cast<CModelObj*>(ar.ReadListElement(RUNTIME_CLASS(CModelObj))));
        }
    } catch (...) {
        // A list that fails to load keeps none of what it read: the elements
        // are its own, and nobody else would ever delete them.
        RemoveAll();
        throw;
    }
}
