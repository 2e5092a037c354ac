#include "core/detail.h"

#include <new>
#include <vector>

#include "core/archive_block.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CDetail, CModelObj, CDetail::kSchema)
IMPLEMENT_SERIAL(CDetailA, CGenObjA, CDetailA::kSchema)

void CDetail::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CDetail));
    if (ar.IsStoring())
        ar << m_text << m_first << m_second;
    else
        ar >> m_text >> m_first >> m_second;
}

void CDetailA::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CDetailA));
    CGenObjA::Serialize(ar);
    for (int i = 0; i < GetCount(); ++i) At(i).Serialize(ar);
}

void CDetailA::CopyElement(const void* source, void* target) {
    *static_cast<CDetail*>(target) = *static_cast<const CDetail*>(source);
}

void CDetailA::ConstructElement(void* element) { new (element) CDetail(); }

void CDetailA::DestroyElement(void* element) { static_cast<CDetail*>(element)->~CDetail(); }

void CDetailA::MoveElements(void* target, void* source, int count) {
    if (count <= 0 || target == source) return;
    auto* from = static_cast<CDetail*>(source);
    auto* to = static_cast<CDetail*>(target);
    std::vector<CDetail> moved;
    moved.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        moved.push_back(std::move(from[i]));
        from[i].~CDetail();
    }
    for (int i = 0; i < count; ++i) new (&to[i]) CDetail(std::move(moved[static_cast<size_t>(i)]));
}
