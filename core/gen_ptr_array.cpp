#include "core/gen_ptr_array.h"

#include <utility>

#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CGenPtrA, CObject, CGenPtrA::kSchema)

void CGenPtrA::Copy(const CGenPtrA& other) {
    RemoveAll();
    m_items.reserve(other.m_items.size());
    for (const auto& item : other.m_items) {
        m_items.push_back(item != nullptr ? item->Clone() : nullptr);
        if (m_items.back() != nullptr) Adopt(*m_items.back());
    }
}

int CGenPtrA::Add(std::unique_ptr<CModelObj> object) {
    m_items.push_back(std::move(object));
    if (m_items.back() != nullptr) Adopt(*m_items.back());
    return GetUpperBound();
}

void CGenPtrA::InsertAt(int index, std::unique_ptr<CModelObj> object) {
    if (object != nullptr) Adopt(*object);
    m_items.insert(m_items.begin() + index, std::move(object));
}

std::unique_ptr<CModelObj> CGenPtrA::SetAt(int index, std::unique_ptr<CModelObj> object) {
    if (object != nullptr) Adopt(*object);
    std::unique_ptr<CModelObj> replaced = std::exchange(m_items[static_cast<size_t>(index)], std::move(object));
    if (replaced != nullptr) Release(*replaced);
    return replaced;
}

int CGenPtrA::Find(const CModelObj* object) const {
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == object) return static_cast<int>(i);
    return -1;
}

// A deleted element goes while it still belongs here, so that it can take
// what it owns out of the same place.
void CGenPtrA::RemoveAt(int index) { TakeOut(index).reset(); }

void CGenPtrA::RemoveAll() {
    while (!m_items.empty()) RemoveAt(GetUpperBound());
}

std::unique_ptr<CModelObj> CGenPtrA::Detach(int index) {
    std::unique_ptr<CModelObj> item = TakeOut(index);
    if (item != nullptr) Release(*item);
    return item;
}

std::unique_ptr<CModelObj> CGenPtrA::TakeOut(int index) {
    std::unique_ptr<CModelObj> item = std::move(m_items[static_cast<size_t>(index)]);
    m_items.erase(m_items.begin() + index);
    return item;
}

void CGenPtrA::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<uint32_t>(m_items.size()));
        for (const auto& item : m_items) ar.WriteObject(item.get());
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
            m_items.emplace_back(static_cast<CModelObj*>(ar.ReadListElement(RUNTIME_CLASS(CModelObj))));
            if (m_items.back() != nullptr) Adopt(*m_items.back());
        }
    } catch (...) {
        // A list that fails to load keeps none of what it read: the elements
        // are its own, and nobody else would ever delete them.
        RemoveAll();
        throw;
    }
}
