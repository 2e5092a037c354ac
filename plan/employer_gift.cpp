/*
 * Models an income that is a fixed fraction of salaries, and trims it together with a contribution
 * to a yearly limit. The base income holds the amount its yearly values come from, while m_percent
 * keeps a second copy of the fraction, so the two have to change together through SetPercent.
 * SetCapFrom scales by the percent as it stands at the call. FitToLimit is static and works only
 * on the series passed in.
 */
#include "plan/employer_gift.h"

#include "core/archive_block.h"
#include "core/indexed_amount.h"
#include "core/pct_of_salary.h"
#include "plan/limit_fit.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CEmployerGift, CIncome, CEmployerGift::kSchema)

CEmployerGift::CEmployerGift(const std::string& name, CSDate start, CSDate end, CEffGen* source, CCell percent,
                             const CFlagSet& persons, const CFlagSet& ownerKinds)
    : CIncome(name, ownerKinds | CFlagSet::Of({0, 7, 29}), start, end, source, nullptr, percent, ownerKinds | persons,
              ownerKinds | CFlagSet::Of({1, 6, 34})),
      m_percent(percent) {}

void CEmployerGift::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CEmployerGift));
    CIncome::Serialize(ar);
    if (ar.IsStoring())
        ar << m_percent;
    else
        ar >> m_percent;
}

bool CEmployerGift::SetPercent(CCell percent) {
    if (percent == m_percent) return false;
    m_percent = percent;
    if (CPctOfSalary* share = GetPctOfSalary()) share->SetPercent(percent);
    return true;
}

void CEmployerGift::SetCapFrom(const CIndexedAmt* limit) {
    if (limit == nullptr) return;
    GetCappedAmt()->EnsureCap(limit->GetAmount() * m_percent, limit->GetStartDate(), limit->GetFirstRate(),
                              limit->GetStep() * m_percent, limit->GetThreshold() * m_percent);
}

void CEmployerGift::FitToLimit(CCell r, const CCellA& limit, CCellA& combined, CCellA& contribution, CCellA& gift) {
    for (int i = 0; i < limit.GetCount(); ++i) {
        const CSDate year = limit.GetDateOfCell(i);
        const CCell room = limit[i];
        // This part counts against the limit but is not in combined, so the test adds it and the
        // cut divides by 1 + r. With r = 0.25, limit 100, contribution 80 and gift 50, 150 exceeds
        // 100: the gift stays 50 and the contribution becomes 50 / 1.25 = 40, so 40 + 10 + 50
        // fills the limit.
        const CCell own = r * YearValue(contribution, year);
        if (!(room + kFitTolerance < YearValue(combined, year) + own)) continue;
        const CCell g = YearValue(gift, year);
        const CCell gCut = g > room ? room : g;
        SetYearValue(gift, year, gCut, g > room);
        const CCell q = (room - gCut) / (1.0 + r);
        SetYearValue(contribution, year, q, true);
        combined.SetAtDate(year, q + gCut);
    }
}
