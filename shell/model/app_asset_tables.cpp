/*
 * Turns plain records into the portfolio model's objects. SetBuiltInClasses builds the asset
 * classes from the records passed in, while the four frontier getters go through Set, which asks
 * the constants for a set when it is first wanted and keeps the result. Class ids tie the two
 * together: a portfolio's shares refer to a class by its negated index.
 */
#include "shell/model/app_asset_tables.h"

#include <memory>

#include "shell/model/moxapp_constants.h"

namespace {

std::unique_ptr<CAssetClass> MakeAssetClass(const AssetClassRecord& record) {
    const auto& f = record.figures;
    auto assetClass = std::make_unique<CAssetClass>(record.id, record.name, f[0], f[1], f[2], f[3], f[4], f[5]);
    // Without returns the years stay unset; the end year below would otherwise fall one before the
    // first.
    if (!record.historyReturns.empty()) {
        assetClass->SetHistoryStartYear(record.historyFirstYear);
        // Both years count: ten returns from 1990 end in 1999.
        assetClass->SetHistoryEndYear(record.historyFirstYear + static_cast<int>(record.historyReturns.size()) - 1);
        for (size_t i = 0; i < record.historyReturns.size(); ++i)
            assetClass->GetHistory().SetAt(static_cast<int>(i), record.historyReturns[i]);
    }
    assetClass->SetHistoryAverage(record.historyAverage);
    return assetClass;
}

CAssetAllocA MakeAllocations(const FrontierSet& set) {
    CAssetAllocA allocations;
    for (const FrontierPortfolio& portfolio : set.portfolios) {
        const auto& f = portfolio.figures;
        auto alloc = std::make_unique<CAssetAlloc>(f[0], f[1], f[2], f[3], f[4], portfolio.name);
        // The Unknown entry holds no shares: it is wholly unclassified.
        if (allocations.GetSize() == 0) alloc->GetMix().InsertValue({1.0, AssetClassRef(0)});
        // Shares are by the index of the built-in class, whose id is -index.
        for (const auto& [index, share] : portfolio.shares)
            alloc->GetMix().InsertValue({share, AssetClassRef(static_cast<int16_t>(-index))});
        // Added last, since the size test above must still see 0 while the first portfolio is
        // being filled.
        allocations.Add(std::move(alloc));
    }
    allocations.SetBounds(set.lowerBound, set.upperBound);
    return allocations;
}

}  // namespace

void CMoxAppAssetTables::SetBuiltInClasses(const std::vector<AssetClassRecord>& records) {
    // Cleared first, so a second call replaces the classes instead of doubling them.
    m_builtInClasses.RemoveAll();
    for (const AssetClassRecord& record : records) m_builtInClasses.Add(MakeAssetClass(record));
}

const CAssetAllocA& CMoxAppAssetTables::GetFrontierSetUnlimitedForeign() {
    return Set(m_unlimited, FrontierSource::builtIn, ForeignContent::unlimited);
}

const CAssetAllocA& CMoxAppAssetTables::GetFrontierSetLimitedForeign() {
    return Set(m_limited, FrontierSource::builtIn, ForeignContent::limited);
}

const CAssetAllocA& CMoxAppAssetTables::GetPartnerFrontierSetUnlimitedForeign() {
    return Set(m_partnerUnlimited, FrontierSource::partner, ForeignContent::unlimited);
}

const CAssetAllocA& CMoxAppAssetTables::GetPartnerFrontierSetLimitedForeign() {
    return Set(m_partnerLimited, FrontierSource::partner, ForeignContent::limited);
}

const CAssetAllocA& CMoxAppAssetTables::Set(std::optional<CAssetAllocA>& cached, FrontierSource source,
                                            ForeignContent content) {
    // Built once and not reset here: later changes in the constants do not reach a cached set, and
    // the returned reference stays valid as long as this object.
    if (!cached) cached = MakeAllocations(m_constants.GetFrontierSet(source, content));
    return *cached;
}
