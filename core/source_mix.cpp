/*
 * Reads and writes a mix as an array block followed by one block for each part.
 */
#include "core/source_mix.h"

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
    // Serves both directions: on loading, the base call has already set the count.
    for (int i = 0; i < GetCount(); ++i) At(i).Serialize(ar);
}
