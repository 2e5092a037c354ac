#pragma once
// CPlannedAlloc: one planned-return entry of a portfolio: from its date on
// (which may be a named event date such as the retirement, and then moves
// with it) the portfolio earns the rate a year, and the taxed share of each
// year's growth is taxed in the year it is earned. For its rate the system
// suggests a mix: the portfolio of an efficient-frontier set whose expected
// return lies closest, and describes that mix by its historical returns.
//
// CPlannedAllocA: a portfolio's entries in ascending date order.

#include <cstdint>

#include "core/cell.h"
#include "core/gen_ptr_array.h"
#include "core/model_obj.h"
#include "core/month_date.h"

class CAssetAlloc;
class CClassValueA;

class CPlannedAlloc : public CModelObj {
    DECLARE_SERIAL(CPlannedAlloc)
public:
    static constexpr uint16_t kSchema = 252;

    // Date unset, rate and taxed share 0.
    CPlannedAlloc() = default;
    CPlannedAlloc(CSDate date, CCell rate, CCell taxedShare) : m_date(date), m_rate(rate), m_taxedShare(taxedShare) {}
    CPlannedAlloc(const CPlannedAlloc&) = default;
    CPlannedAlloc& operator=(const CPlannedAlloc&) = default;
    ~CPlannedAlloc() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CPlannedAlloc>(*this); }

    // Block of schema 252, version 1: the model-object part, the date (its
    // own date block), the rate, the taxed share.
    void Serialize(CArchive& ar) override;

    CSDate GetDate() const { return m_date; }
    CCell GetRate() const { return m_rate; }
    CCell GetTaxedShare() const { return m_taxedShare; }
    // The portfolios change their entries through their own setters.
    void SetDate(CSDate date) { m_date = date; }
    void SetRate(CCell rate) { m_rate = rate; }
    void SetTaxedShare(CCell share) { m_taxedShare = share; }

    // The suggested mix's portfolio: the nearest to the rate in the set with
    // unlimited foreign content when the plan's foreign-content option is on
    // and foreignContent is set, else in the set with limited foreign
    // content. Null without the application's sets.
    const CAssetAlloc* FindFrontierAllocation(bool foreignContent) const;
    // Its mix; null with no such portfolio.
    const CClassValueA* GetFrontierMix(bool foreignContent) const;
    // The first date of the mix's data that gives n years of history: the
    // latest first history date plus n - 1 years over the mix's classes with
    // a share above 0 (January 1900 with none).
    CSDate MixHistoryStart(bool foreignContent, int years) const;
    // The earliest last history date over those classes (December 2999 with
    // none).
    CSDate MixHistoryEnd(bool foreignContent) const;
    // The share-weighted n-year historical return of the mix's classes; 0
    // before the year the mix's data allows.
    CCell MixHistoricalReturn(bool foreignContent, CSDate date, int years) const;
    // The best or worst of those over the dates from the first end date,
    // every 12 months, up to the mix's history end; 0 with none.
    CCell MixBestOrWorstReturn(bool foreignContent, bool best, CSDate firstEndDate, int years) const;
    CCell MixBestReturn(bool foreignContent, CSDate firstEndDate, int years) const {
        return MixBestOrWorstReturn(foreignContent, true, firstEndDate, years);
    }
    CCell MixWorstReturn(bool foreignContent, CSDate firstEndDate, int years) const {
        return MixBestOrWorstReturn(foreignContent, false, firstEndDate, years);
    }

private:
    CSDate m_date;
    CCell m_rate;
    CCell m_taxedShare;
};

class CPlannedAllocA : public CGenPtrA {
    DECLARE_SERIAL(CPlannedAllocA)
public:
    static constexpr uint16_t kSchema = 152;

    CPlannedAlloc* GetEntry(int index) const { return GetArrayElement<CPlannedAlloc>(index); }

    // The entry in force at the date: the highest index whose date, resolved,
    // is on or before it; -1 when none is (an empty list, or the first
    // entry starts later). Dates naming events resolve through the plan's
    // event dates given.
    int IndexAtDate(CSDate date, const CStrDateA* events) const;

    // Block of schema 152, version 1, around the pointer array; loading
    // refuses elements that are not planned entries.
    void Serialize(CArchive& ar) override;
};
