/*
 * Matches a planned rate with the nearest efficient-frontier portfolio and derives history dates
 * and returns from that portfolio's mix. The mix functions share one path: they look the portfolio
 * up anew at each call, walk its held classes and fold each class into a single result, so a
 * changed rate or plan setting needs no refresh. The list half finds the entry in force at a date
 * and guards loading.
 */
#include "portfolio/planned_alloc.h"

#include <algorithm>
#include <functional>

#include "core/archive_block.h"
#include "core/asset_class_ref.h"
#include "core/eff_gen.h"
#include "platform/base/archive.h"
#include "portfolio/app_asset_tables.h"
#include "portfolio/asset_alloc.h"
#include "portfolio/asset_class.h"
#include "portfolio/portfolio_plan.h"

IMPLEMENT_SERIAL(CPlannedAlloc, CModelObj, CPlannedAlloc::kSchema)
IMPLEMENT_SERIAL(CPlannedAllocA, CGenPtrA, CPlannedAllocA::kSchema)

namespace {

// Starting values for the max and min folds below, wide enough for real history dates to replace
// them.
constexpr CSDate kFirstMonth = CSDate(1900, 1);
constexpr CSDate kLastMonth = CSDate(2999, 12);

}  // namespace

void CPlannedAlloc::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CPlannedAlloc));
    CModelObj::Serialize(ar);
    m_date.Serialize(ar);
    if (ar.IsStoring())
        ar << m_rate << m_taxedShare;
    else
        ar >> m_rate >> m_taxedShare;
}

const CAssetAlloc* CPlannedAlloc::FindFrontierAllocation(bool foreignContent) const {
    const CPortfolioPlanContext* plan = CurrentPortfolioPlan();
    // The plan is asked only when the caller allows foreign content; without a plan the limited
    // vendor set is used.
    const bool unlimited = foreignContent && plan != nullptr && plan->GetForeignContentOption();
    const CAssetAllocA* set = PlanFrontierSet(plan == nullptr || plan->GetUsesVendorAllocations(), unlimited);
    return set != nullptr ? set->FindNearestByReturn(m_rate) : nullptr;
}

// The mix is part of the allocation found, so the caller must not delete it.
const CClassValueA* CPlannedAlloc::GetFrontierMix(bool foreignContent) const {
    const CAssetAlloc* alloc = FindFrontierAllocation(foreignContent);
    return alloc != nullptr ? &alloc->GetMix() : nullptr;
}

namespace {

// Calls visit with the share and the class of every element of the mix
// whose share is above 0 and whose class resolves.
void ForEachHeldClass(const CClassValueA* mix, const std::function<void(CCell, const CAssetClass&)>& visit) {
    if (mix == nullptr) return;
    for (int i = 0; i < mix->GetCount(); ++i) {
        const CClassValue& element = mix->At(i);
        if (!(element.value > 0.0)) continue;
        if (const CAssetClass* assetClass = ResolveAssetClassRef(element.assetClass)) visit(element.value, *assetClass);
    }
}

}  // namespace

CSDate CPlannedAlloc::MixHistoryStart(bool foreignContent, int years) const {
    CSDate start = kFirstMonth;
    ForEachHeldClass(GetFrontierMix(foreignContent), [&](CCell, const CAssetClass& assetClass) {
        // A history starting in January 1970 with years at 5 adds 48 months and gives January
        // 1974. The latest such date wins, because the mix needs data from every held class.
        start = std::max(start, assetClass.GetHistory().GetStart().PlusMonths(12 * (years - 1)));
    });
    return start;
}

CSDate CPlannedAlloc::MixHistoryEnd(bool foreignContent) const {
    CSDate end = kLastMonth;
    ForEachHeldClass(GetFrontierMix(foreignContent), [&](CCell, const CAssetClass& assetClass) {
        end = std::min(end, assetClass.GetHistory().GetEnd());
    });
    return end;
}

CCell CPlannedAlloc::MixHistoricalReturn(bool foreignContent, CSDate date, int years) const {
    // Only the years are compared, so a date in March passes when the mix's start falls in June of
    // the same year.
    if (date.GetYear() < MixHistoryStart(foreignContent, years).GetYear()) return 0.0;
    CCell sum;
    ForEachHeldClass(GetFrontierMix(foreignContent), [&](CCell share, const CAssetClass& assetClass) {
        // The shares are used as they are, without scaling to 1: shares of 0.6 and 0.4 with
        // returns of 0.10 and 0.05 give 0.08.
        sum += share * assetClass.HistoricalReturn(date, years);
    });
    return sum;
}

CCell CPlannedAlloc::MixBestOrWorstReturn(bool foreignContent, bool best, CSDate firstEndDate, int years) const {
    return BestOrWorstOverYears(best, firstEndDate, MixHistoryEnd(foreignContent),
                                [&](CSDate date) { return MixHistoricalReturn(foreignContent, date, years); });
}

int CPlannedAllocA::IndexAtDate(CSDate date, const CStrDateA* events) const {
    const CSDate resolved = date.Resolve(events);
    // Searching from the end relies on the ascending order: with entries at 2010, 2020 and 2030, a
    // date in 2025 gives index 1.
    for (int i = GetUpperBound(); i >= 0; --i) {
        const CPlannedAlloc* entry = GetEntry(i);
        if (entry != nullptr && !MonthBefore(resolved, entry->GetDate(), events)) return i;
    }
    return -1;
}

// A list whose block fails to load keeps none of what it read.
void CPlannedAllocA::Serialize(CArchive& ar) try {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CPlannedAllocA));
    CGenPtrA::Serialize(ar);
    if (ar.IsLoading()) CheckLoadedElements(*this, RUNTIME_CLASS(CPlannedAlloc));
    block.End();
} catch (...) {
    // Only a failed load empties the list; a failed save must leave the entries in memory as they
    // were.
    if (ar.IsLoading()) RemoveAll();
    throw;
}
