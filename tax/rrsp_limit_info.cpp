#include "tax/rrsp_limit_info.h"

#include "platform/base/archive.h"
#include "platform/base/clock.h"

CRrspLimitInfo::CRrspLimitInfo() : m_amount2(static_cast<double>(GetLocalTime().year)) {}

void CRrspLimitInfo::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_amount1 << m_amount2 << m_amount3 << m_amount4 << m_amount5 << m_estimate;
        return;
    }
    ar >> m_amount1 >> m_amount2 >> m_amount3 >> m_amount4 >> m_amount5 >> m_estimate;
}

bool CRrspLimitInfo::IsEntered() const {
    const CRrspLimitInfo fresh;
    return m_amount1 != fresh.m_amount1 || m_amount3 != fresh.m_amount3 || m_amount4 != fresh.m_amount4 ||
           m_amount5 != fresh.m_amount5 || m_estimate != fresh.m_estimate;
}
