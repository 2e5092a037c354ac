/*
 * Stores and loads a list of percentage links and narrows their objects to effect generators on
 * request.
 */
#include "core/percent_array.h"

#include "core/archive_block.h"
#include "core/eff_gen.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CPercentA, CGenObjA, CPercentA::kSchema)

void CPercentA::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CPercentA));
    // The base part comes first, since the loop below relies on its element count.
    CGenObjA::Serialize(ar);
    for (int i = 0; i < GetCount(); ++i) {
        CArchiveBlock element(ar, 1, PercentLink::kSchema);
        PercentLink& link = At(i);
        if (ar.IsStoring()) {
            ar << link.percent << link.object;
        } else {
            ar >> link.percent >> link.object;
        }
    }
}

CEffGen* CPercentA::GetGenerator(int index) const {
    CModelObj* object = At(index).object;
    // The class test precedes the cast, so an object of another class gives null.
    return object != nullptr && object->IsKindOf(RUNTIME_CLASS(CEffGen)) ? static_cast<CEffGen*>(object) : nullptr;
}

// Null entries pass; the first object of another class throws.
void CPercentA::CheckGenerators() const {
    for (int i = 0; i < GetCount(); ++i)
        if (At(i).object != nullptr && GetGenerator(i) == nullptr) throw CArchiveException(CArchiveException::badClass);
}
