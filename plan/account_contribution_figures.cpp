// CAccount's growth rate and the conversion of an old plan's accounts, and
// the contribution figures the entry and limit dialogs read and write of its
// sources: ceilings, employer matches and gifts, combined limits.

#include <cmath>
#include <memory>

#include "core/cap.h"
#include "core/current_plan.h"
#include "core/indexed_amount.h"
#include "core/pct_of_salary.h"
#include "plan/account.h"
#include "plan/employer_gift.h"
#include "plan/employer_match.h"
#include "plan/registered_contribution.h"

namespace {

const CCell kNoCeiling = 99999999.99;

}  // namespace

void CAccount::SetGrowthRate(const RateSpec& rate) {
    m_growthRate = rate;
    for (CFinObj* source : GetSources()) {
        if (CRegisteredContribution* contribution = AsRegisteredContribution(source)) {
            if (!contribution->IsPercentOfSalary()) contribution->SetIndexationRate(rate);
        } else if (CIndexedAmt* amount = source->GetIndexedAmt()) {
            amount->SetRates(rate);
        }
    }
}

void CAccount::ConvertOldPlan() {
    if (m_oldFile == 0) return;
    CFinObj* first = GetFirstSource();
    if (first == nullptr) return;
    if (IsTaxDeferred()) {
        CRegisteredContribution* head = AsRegisteredContribution(first);
        if (head == nullptr) return;
        if (!head->IsPercentOfSalary()) m_growthRate = head->GetIndexationRate();
        CRrspContribution* headRrsp = IsRrsp() ? head->AsRrsp() : nullptr;
        for (CFinObj* source = GetNextSource(first); source != nullptr; source = GetNextSource(source)) {
            CRegisteredContribution* contribution = AsRegisteredContribution(source);
            if (contribution == nullptr) continue;
            if (!contribution->IsPercentOfSalary()) contribution->SetIndexationRate(m_growthRate);
            if (headRrsp != nullptr)
                if (CRrspContribution* rrsp = contribution->AsRrsp()) {
                    rrsp->SetMaximise(headRrsp->IsMaximised());
                    rrsp->SetSpousal(headRrsp->IsSpousal());
                }
        }
        if (IsRrsp()) ClampWithoutRefresh();
        return;
    }
    const CIndexedAmt* headAmount = first->GetIndexedAmt();
    if (headAmount == nullptr) return;
    m_growthRate = headAmount->GetFirstRate();
    for (CFinObj* source = GetNextSource(first); source != nullptr; source = GetNextSource(source))
        if (CIndexedAmt* amount = source->GetIndexedAmt()) amount->SetRates(m_growthRate);
}

CCell CAccount::GetMaxContribution() const {
    CFinObj* first = GetFirstSource();
    if (first == nullptr) return 1.0;
    if (IsTaxable()) return first->GetIndexedAmt() != nullptr ? kNoCeiling : CCell(1.0);
    const CRegisteredContribution* contribution = AsRegisteredContribution(first);
    if (contribution == nullptr) return 1.0;
    return contribution->IsPercentOfSalary() ? contribution->GetPercentLimit() : contribution->GetDollarLimit();
}

bool CAccount::HasNoContributionAmount(bool useOwnAmount) const {
    CFinObj* first = GetFirstSource();
    if (first == nullptr) return true;
    if (IsTaxable()) return first->LacksIndexedAmt();
    const CRegisteredContribution* contribution = AsRegisteredContribution(first);
    return contribution == nullptr || contribution->LacksIndexedAmount(useOwnAmount);
}

void CAccount::SetEmployerMatching(CCell firstPercent, CCell firstCap, CCell secondPercent, CCell secondCap,
                                   bool capIsPercent, const CFlagSet& capKinds, CCell giftPercent) {
    const auto setMatch = [&](CEmployerMatch* match, CCell percent, CCell cap) {
        if (match == nullptr) return;
        match->SetMatchPercent(percent);
        if (capIsPercent)
            match->GetMatchCap().SetPctOfSalary(cap, capKinds);
        else
            match->GetMatchCap().SetToday(cap, DefaultGrowthRate(), 0.0, 0.0);
    };
    for (CFinObj* source : GetSources()) {
        CRegisteredContribution* contribution = AsRegisteredContribution(source);
        CMatchingContribution* matching = contribution != nullptr ? contribution->AsMatching() : nullptr;
        if (matching == nullptr) continue;
        setMatch(matching->GetEmployerMatch(), firstPercent, firstCap);
        setMatch(matching->GetAfterTaxMatch(), secondPercent, secondCap);
        if (CEmployerGift* gift = matching->GetEmployerGift()) gift->SetPercent(giftPercent);
    }
}

CCell CAccount::GetLargestContribution() const {
    CCell largest;
    for (CFinObj* source : GetSources()) {
        CCell figure;
        if (const CRegisteredContribution* contribution = AsRegisteredContribution(source))
            figure = contribution->IsPercentOfSalary() ? contribution->GetPercent() : contribution->GetAmount();
        else if (const CIndexedAmt* amount = source->GetIndexedAmt())
            figure = amount->ValueAt(TodaySDate());
        else if (const CPctOfSalary* share = source->GetPctOfSalary())
            figure = share->GetPercent();
        if (figure > largest) largest = figure;
    }
    return largest;
}

CCell CAccount::GetLargestEmployerShare() const {
    CCell largest;
    if (IsTaxable()) return largest;
    for (CFinObj* source : GetSources()) {
        CRegisteredContribution* contribution = AsRegisteredContribution(source);
        CMatchingContribution* matching = contribution != nullptr ? contribution->AsMatching() : nullptr;
        const CEmployerGift* gift = matching != nullptr ? matching->GetEmployerGift() : nullptr;
        if (gift != nullptr && gift->GetPercent() > largest) largest = gift->GetPercent();
    }
    return largest;
}

CCell CAccount::GetFirstCapToday() const {
    const CRegisteredContribution* first = IsTaxDeferred() ? FirstRegistered() : nullptr;
    return first != nullptr ? first->GetDollarLimit() : CCell();
}

CCell CAccount::GetCombinedDollarLimit() const {
    const CRegisteredContribution* first = IsTaxDeferred() ? FirstRegistered() : nullptr;
    const CCap* cap = first != nullptr ? first->GetCombinedCap() : nullptr;
    const CIndexedAmt* amount = cap != nullptr ? cap->GetAmountCap() : nullptr;
    return amount != nullptr ? amount->ValueAt(TodaySDate()) : CCell();
}

CCell CAccount::GetCombinedPercentLimit() const {
    const CRegisteredContribution* first = IsTaxDeferred() ? FirstRegistered() : nullptr;
    const CCap* cap = first != nullptr ? first->GetCombinedCap() : nullptr;
    const CPctOfSalary* share = cap != nullptr ? cap->GetPercentCap() : nullptr;
    return share != nullptr ? share->GetPercent() : CCell();
}

void CAccount::ApplyCombinedLimits(CCell dollars, CCell percent, CCell step) {
    if (IsTaxable()) return;
    const double unit = step.Get();
    const CCell rounded = unit > 0.0 ? CCell(std::ceil(dollars.Get() / unit) * unit) : CCell(0.0);
    for (CFinObj* source : GetSources()) {
        CRegisteredContribution* contribution = AsRegisteredContribution(source);
        CCap* cap = contribution != nullptr ? contribution->GetCombinedCap() : nullptr;
        if (cap == nullptr) continue;
        if (CIndexedAmt* amount = cap->GetAmountCap(); amount != nullptr && amount->AmountToday() != rounded) {
            // A legal limit follows its schedule of yearly figures, whatever
            // its own amount says: a limit of the user's own replaces it, from
            // today on, indexed as the legal one was.
            auto own = std::make_unique<CIndexedAmt>(*amount);
            own->SetAmount(rounded);
            own->SetStartDate(TodaySDate());
            *cap = CCap(std::move(own), CloneAs(cap->GetPercentCap()));
            source->MarkDirty(kFlagRebuild);
        }
        if (CPctOfSalary* share = cap->GetPercentCap()) share->SetPercent(percent);
    }
}
