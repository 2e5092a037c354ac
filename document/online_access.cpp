#include "document/online_access.h"

#include "core/archive_block.h"
#include "core/eff_gen.h"
#include "core/plan_archive.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(COnlineAccess, CModelObj, COnlineAccess::kSchema)
IMPLEMENT_SERIAL(COnlineAccessA, CGenPtrA, COnlineAccessA::kSchema)

void COnlineAccess::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(COnlineAccess));
    CModelObj::Serialize(ar);
    if (ar.IsStoring()) {
        // The second text, a sign-in secret when kept, never goes into the
        // file in the clear: its field always holds the empty text.
        ar << (m_keepFirst != 0 ? m_firstText : std::string()) << std::string() << m_thirdText;
        ar << m_keepFirst << m_keepSecond;
        WriteTimeValue(ar, m_timeStamp);
        ar << m_kinds;
        return;
    }
    ar >> m_firstText >> m_secondText >> m_thirdText >> m_keepFirst >> m_keepSecond;
    m_timeStamp = ReadTimeValue(ar);
    ar >> m_kinds;
}

void COnlineAccessA::Serialize(CArchive& ar) try {
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(COnlineAccessA));
    CGenPtrA::Serialize(ar);
    if (ar.IsLoading()) CheckLoadedElements(*this, RUNTIME_CLASS(COnlineAccess));
    block.End();
} catch (...) {
    if (ar.IsLoading()) RemoveAll();
    throw;
}
