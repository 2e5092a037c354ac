#include "core/source_mix.h"

#include <new>
#include <vector>

#include "core/archive_block.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CSourceMix, CModelObj, CSourceMix::kSchema)
IMPLEMENT_SERIAL(CSourceMixA, CGenObjA, CSourceMixA::kSchema)

void CSourceMix::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CSourceMix));
    if (ar.IsStoring())
        ar << m_text << m_value;
    else
        ar >> m_text >> m_value;
}

void CSourceMixA::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CSourceMixA));
    CGenObjA::Serialize(ar);
    for (int i = 0; i < GetCount(); ++i) At(i).Serialize(ar);
}

void CSourceMixA::CopyElement(const void* source, void* target) {
    *static_cast<CSourceMix*>(target) = *static_cast<const CSourceMix*>(source);
}

void CSourceMixA::ConstructElement(void* element) { new (element) CSourceMix(); }

void CSourceMixA::DestroyElement(void* element) { static_cast<CSourceMix*>(element)->~CSourceMix(); }

void CSourceMixA::MoveElements(void* target, void* source, int count) {
    if (count <= 0 || target == source) return;
    auto* from = static_cast<CSourceMix*>(source);
    auto* to = static_cast<CSourceMix*>(target);
    // Through a side buffer, so overlapping ranges need no care.
    std::vector<CSourceMix> moved;
    moved.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        moved.push_back(std::move(from[i]));
        from[i].~CSourceMix();
    }
    for (int i = 0; i < count; ++i) new (&to[i]) CSourceMix(std::move(moved[static_cast<size_t>(i)]));
}
