#include "core/percent_array.h"

#include "core/archive_block.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CPercentA, CGenObjA, CPercentA::kSchema)

void CPercentA::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CPercentA));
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
