/*
 * Stores a detail record, and a list of them as the base part followed by each element.
 */
#include "core/detail.h"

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
    // This must come before the loop, which takes its element count from GetCount() afterwards.
    CGenObjA::Serialize(ar);
    for (int i = 0; i < GetCount(); ++i) At(i).Serialize(ar);
}
