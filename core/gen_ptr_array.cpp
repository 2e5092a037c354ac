#include "core/gen_ptr_array.h"

#include <utility>

#include "platform/base/archive.h"
#include "platform/base/archive_exception.h"

IMPLEMENT_SERIAL(CGenPtrA, CObject, CGenPtrA::kSchema)

void CGenPtrA::Copy(const CGenPtrA& other) {
    RemoveAll();
    const size_t head = Head();
    m_items.reserve(head + static_cast<size_t>(other.GetSize()));
    for (int i = 0; i < other.GetSize(); ++i) {
        const CModelObj* item = other.GetAt(i);
        m_items.push_back(item != nullptr ? item->Clone() : nullptr);
        SetHead(head);
        if (m_items.back() != nullptr) Adopt(*m_items.back());
    }
}

void CGenPtrA::DropFrontGap() {
    m_items.erase(m_items.begin(), m_items.begin() + static_cast<std::ptrdiff_t>(Head()));
    SetHead(0);
}

void CGenPtrA::InsertAt(int index, std::unique_ptr<CModelObj> object) {
    if (object != nullptr) Adopt(*object);
    const size_t head = Head();
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(head) + index, std::move(object));
    SetHead(head);
}

std::unique_ptr<CModelObj> CGenPtrA::SetAt(int index, std::unique_ptr<CModelObj> object) {
    if (object != nullptr) Adopt(*object);
    std::unique_ptr<CModelObj> replaced = std::exchange(m_first[index], std::move(object));
    if (replaced != nullptr) Release(*replaced);
    return replaced;
}

int CGenPtrA::Find(const CModelObj* object) const {
    for (int i = 0; i < GetSize(); ++i)
        if (GetAt(i) == object) return i;
    return -1;
}

// A deleted element goes while it still belongs here, so that it can take
// what it owns out of the same place.
void CGenPtrA::RemoveAt(int index) { TakeOut(index).reset(); }

void CGenPtrA::RemoveAll() {
    while (GetSize() > 0) RemoveAt(GetUpperBound());
}

std::unique_ptr<CModelObj> CGenPtrA::Detach(int index) {
    std::unique_ptr<CModelObj> item = TakeOut(index);
    if (item != nullptr) Release(*item);
    return item;
}

std::unique_ptr<CModelObj> CGenPtrA::TakeOut(int index) {
    const size_t head = Head();
    std::unique_ptr<CModelObj> item = std::move(m_first[index]);
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(head) + index);
    SetHead(head);
    return item;
}

void CGenPtrA::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<uint32_t>(GetSize()));
        for (int i = 0; i < GetSize(); ++i) ar.WriteObject(GetAt(i));
        return;
    }
    RemoveAll();
    // The count comes from the file: elements are added one by one as they
    // are read, so a damaged count ends in an archive error, not in a huge
    // allocation.
    const uint32_t count = ar.ReadCount();
    const size_t head = Head();
    try {
        for (uint32_t i = 0; i < count; ++i) {
            // The list owns what it reads: an object another owner (or this
            // list) already holds would be deleted twice, and is refused.
            auto* item = static_cast<CModelObj*>(ar.ReadListElement(RUNTIME_CLASS(CModelObj)));
            // Every list of a plan holds objects: an element that is none is
            // a damaged file, which no list's reader has to look out for.
            if (item == nullptr) throw CArchiveException(CArchiveException::generic);
            m_items.emplace_back(item);
            SetHead(head);
            Adopt(*m_items.back());
        }
    } catch (...) {
        // A list that fails to load keeps none of what it read: the elements
        // are its own, and nobody else would ever delete them.
        RemoveAll();
        throw;
    }
}
