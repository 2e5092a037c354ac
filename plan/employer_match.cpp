/*
 * Computes an employer's match as an income whose yearly values are cut by a second amount,
 * m_matchCap. SetFromContribution scales the contribution's amount and dollar cap by the match
 * percent and stores the results; MakeEffect later turns the amount into a yearly series and
 * applies the cap. The scaled figures do not follow a new match percent until SetFromContribution
 * runs again. FitToLimit and FitTwoToLimit change only the series passed in, not the stored
 * amounts.
 */
#include "plan/employer_match.h"

#include <utility>

#include "core/archive_block.h"
#include "core/effect.h"
#include "core/indexed_amount.h"
#include "core/pct_of_salary.h"
#include "core/recalc_context.h"
#include "plan/limit_fit.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CEmployerMatch, CIncome, CEmployerMatch::kSchema)

CEmployerMatch::CEmployerMatch(const std::string& name, const CFlagSet& kinds, const CFlagSet& outflowKinds,
                               CSDate start, CSDate end, CEffGen* source, CCell matchPercent, CCell capPercent,
                               const CFlagSet& persons)
    : CIncome(name, kinds | persons, start, end, source, nullptr, CCell(), persons, outflowKinds | persons),
      m_matchPercent(matchPercent), m_matchCap(std::make_unique<CPctOfSalary>(capPercent, persons)) {}

void CEmployerMatch::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CEmployerMatch));
    CIncome::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_matchPercent;
        m_matchCap.Serialize(ar);
        return;
    }
    ar >> m_matchPercent;
    if (block.GetVersion() >= 2) {
        m_matchCap.Serialize(ar);
        return;
    }
    // A version 1 cap is a bare number, so its persons come from the owner kinds, which
    // CIncome::Serialize has to restore first.
    CCell capPercent;
    ar >> capPercent;
    m_matchCap = CCappedAmt(std::make_unique<CPctOfSalary>(capPercent, GetOwnerKinds()));
}

bool CEmployerMatch::TestFlagBit(uint16_t bits) const {
    return CIncome::TestFlagBit(bits) || m_matchCap.TestFlagBit(bits);
}

void CEmployerMatch::ClearFlags(uint16_t bits) {
    CIncome::ClearFlags(bits);
    m_matchCap.ClearFlags(bits);
}

bool CEmployerMatch::SetMatchPercent(CCell percent) {
    if (percent == m_matchPercent) return false;
    m_matchPercent = percent;
    MarkDirty(kFlagRebuild);
    return true;
}

CCell CEmployerMatch::GetCapPercent() const {
    const CPctOfSalary* cap = m_matchCap.AsPctOfSalary();
    return cap != nullptr ? cap->GetPercent() : CCell();
}

void CEmployerMatch::SetFromContribution(const CCappedAmt& contribution, const CFlagSet& persons) {
    CCappedAmt& amount = *GetCappedAmt();
    // Scaling keeps the form of the contribution: a match of 0.5 on 6 % of salary becomes 3 % of
    // salary. When neither form is present the amount stays as it was.
    if (const CPctOfSalary* share = contribution.AsPctOfSalary()) {
        amount.SetPctOfSalary(m_matchPercent * share->GetPercent(), persons);
    } else if (const CIndexedAmt* dollars = contribution.AsIndexedAmt()) {
        amount.Set(m_matchPercent * dollars->GetAmount(), dollars->GetStartDate(), dollars->GetFirstRate(), CCell(),
                   CCell());
    }
    if (const CIndexedAmt* limit = contribution.GetCapAmount()) {
        m_matchCap.Set(limit->GetAmount() * m_matchPercent, limit->GetStartDate(), limit->GetFirstRate(),
                       limit->GetStep() * m_matchPercent, limit->GetThreshold() * m_matchPercent);
    } else {
        m_matchCap.RemoveCapAmount();
    }
}

std::unique_ptr<CEffect> CEmployerMatch::MakeEffect(CPlanContext& plan, CSDate from, CSDate to) {
    std::unique_ptr<CEffect> effect = CIncome::MakeEffect(plan, from, to);
    if (effect == nullptr) return nullptr;
    // The series takes the effect's own start and end so that its cells line up with the years
    // CapBy compares.
    const CScratchSeries limit(RecalcContextOf(&plan), effect->GetStart(), effect->GetEnd());
    if (const CPctOfSalary* share = m_matchCap.AsPctOfSalary()) {
        // The cap percent is of the salary the employee's contribution is
        // matched on; the match may reach its match percent of that.
        CPctOfSalary cap(m_matchPercent * share->GetPercent(), share->GetPersons());
        cap.FillSeries(plan, *limit);
        effect->CapBy(*limit);
    } else if (CIndexedAmt* dollars = m_matchCap.AsIndexedAmt()) {
        // A dollar cap is a whole year's figure.
        dollars->FillSeries(plan, *limit);
        // The comparison is between whole-year figures, so these two calls precede CapBy and the
        // proration of the first and last year follows it.
        effect->ProrateEnds2();
        effect->ProrateLastYear2();
        effect->CapBy(*limit);
        effect->ProrateEnds();
        effect->ProrateLastYear();
    }
    return effect;
}

void CEmployerMatch::FitToLimit(CCell r, const CCellA& limit, CCellA& combined, CCellA& contribution, CCellA& match,
                                CCellA& matchCopy) const {
    const CCell m = m_matchPercent;
    // Solves Q + m * Q + r * Q = room for Q. With m = 0.5, r = 0.25 and room 175, Q is 100, the
    // match 50 and the r share 25.
    const CCell k1 = 1.0 / (1.0 + m + r);
    const CCell k2 = 1.0 / (1.0 + r);
    for (int i = 0; i < limit.GetCount(); ++i) {
        const CSDate year = limit.GetDateOfCell(i);
        const CCell room = limit[i];
        const CCell q = YearValue(contribution, year);
        if (!(room + kFitTolerance < YearValue(combined, year) + r * q)) continue;
        const CCell d = YearValue(match, year);
        CCell qCut = room * k1;
        CCell dCut = m * qCut;
        // With m = 0.5, r = 0, room 100, contribution 90 and match 20, the plain cut gives 66.67
        // and 33.33, which would raise a match held at 20. The rest of 80 would earn 40, so the
        // result is 80 and 20. A match of 40 would leave 60, which earns only 30, and the plain
        // cut stands.
        if (d + kFitTolerance < m * q) {
            // The cap holds the match below its share: keep it when the
            // contribution cut to the rest of the room still earns it.
            const CCell rest = (room - d) * k2;
            if (d <= m * rest) {
                qCut = rest;
                dCut = d;
            }
        }
        SetYearValue(contribution, year, qCut, q > qCut);
        SetYearValue(match, year, dCut, d > dCut);
        SetYearValue(matchCopy, year, dCut, d > dCut);
        // Stored without r * Q, because the test above adds that part itself.
        combined.SetAtDate(year, qCut + dCut);
    }
}

void CEmployerMatch::FitTwoToLimit(CCell r, const CCellA& limit, CCellA& combined, CCellA& contribution, CCellA& match,
                                   CCellA& matchCopy, CCell m2, CCellA* second, CCellA& secondMatch,
                                   CCellA& secondMatchCopy) const {
    if (second == nullptr) {
        FitToLimit(r, limit, combined, contribution, match, matchCopy);
        return;
    }
    const CCell k1 = 1.0 / (1.0 + m2 + r);
    const CCell k2 = 1.0 / (1.0 + r);
    bool firstToFit = false;
    for (int i = 0; i < limit.GetCount(); ++i) {
        const CSDate year = limit.GetDateOfCell(i);
        const CCell room = limit[i];
        const CCell q = YearValue(contribution, year);
        const CCell x = YearValue(*second, year);
        if (!(room + kFitTolerance < r * q + r * x + YearValue(combined, year))) continue;
        const CCell y = YearValue(secondMatch, year);
        // What the first pair leaves.
        const CCell left = room - r * q - (q + YearValue(match, year));
        CCell xCut = 0.0;
        CCell yCut = 0.0;
        // A negative remainder means the first pair alone exceeds the limit; its fitting waits
        // until the loop has taken the second pair out of combined.
        if (left < 0.0) {
            firstToFit = true;
        } else {
            xCut = left * k1;
            yCut = m2 * xCut;
            if (y + kFitTolerance < m2 * x) {
                const CCell rest = (left - y) * k2;
                if (y <= m2 * rest) {
                    xCut = rest;
                    yCut = y;
                }
            }
        }
        // Takes off just what the second pair lost, so combined still holds the first pair whole.
        combined.SetAtDate(year, YearValue(combined, year) - (x - xCut + y - yCut));
        SetYearValue(*second, year, xCut, x > xCut);
        SetYearValue(secondMatch, year, yCut, y > yCut);
        SetYearValue(secondMatchCopy, year, yCut, y > yCut);
    }
    // Goes over the years again, but one whose second pair was cut into the room left now passes
    // the test there and stays as it is.
    if (firstToFit) FitToLimit(r, limit, combined, contribution, match, matchCopy);
}
