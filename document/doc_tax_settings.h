#pragma once
// CDocTaxSettings: the plan document's tax settings, one part of CMoxDoc:
// each person's average income-tax rate before and in retirement (CTaxInfo)
// and starting RRSP deduction limit (CRrspLimitInfo), built with the
// document and kept in its file. It is the plan as the tax code reads it
// (CTaxPlanContext): those records, the spouse setting and the incomes.

#include <array>
#include <optional>
#include <vector>

#include "core/cell.h"
#include "core/month_date.h"
#include "tax/rrsp_limit_info.h"
#include "tax/tax_info.h"
#include "tax/tax_plan.h"

class CArchive;
class CDocAssumptions;
class CStrDateA;
struct CDocObjectLists;

class CDocTaxSettings : public CTaxPlanContext {
public:
    // A part of the plan document, reading its incomes and CPP benefits
    // (objects), its event dates and whether its people include a spouse
    // (assumptions).
    CDocTaxSettings(const CDocObjectLists& objects, const CStrDateA& eventDates, const CDocAssumptions& assumptions)
        : m_objects(objects), m_eventDates(eventDates), m_assumptions(assumptions) {}
    CDocTaxSettings(const CDocTaxSettings&) = delete;
    CDocTaxSettings& operator=(const CDocTaxSettings&) = delete;

    CTaxInfo& GetTaxInfo(bool firstPerson, TaxPeriod period) override;
    // The RRSP series start each person's limit from these records; the
    // editable record, and the one the series read.
    CRrspLimitInfo& GetRrspLimitInfo(bool firstPerson) { return m_rrspLimits[firstPerson ? 0 : 1]; }
    const CRrspLimitInfo* GetRrspLimitInfo(bool firstPerson) const override {
        return &m_rrspLimits[firstPerson ? 0 : 1];
    }
    // Whether the people include a spouse (the assumptions part's people).
    bool HasSpouse() const override;
    // The incomes in use as a tax bracket is chosen from them: each income's
    // and pension's kinds, dates and the value today of its indexed amount (0
    // for any other); each CPP benefit from its first month, at this year's
    // pension; each person's OAS from the month after the birthday of its
    // start age, at this year's maximum less the person's OAS reduction.
    std::vector<IncomeToday> GetIncomesToday() const override;
    // What today's incomes settle, at each recalculation and save, so that
    // the projection follows the household's figures whether or not a page
    // showing them was ever opened (the spouse's only with a spouse): the
    // tax records' bracket (SettleBrackets) and, from today's salaries,
    // once, the rough CPP estimate's share of the YMPE.
    void SettleFromTodaysIncomes();
    // Each person's tax records (the spouse's only with a spouse) that
    // follow the person's income take the bracket of the income today
    // (CTaxInfo::FindBracket), the record in retirement in the province of
    // the record before it; a record whose bracket or rate the user chose
    // keeps them. The recalculation and the tax pages all settle them here,
    // so that opening a page changes no figure.
    void SettleBrackets();
    // After a page changed the person's record before retirement, whose
    // rate was heldRate: while neither record has a choice of the user, the
    // record in retirement takes the province only and goes on following
    // the person's income; otherwise a rate before retirement that changed
    // becomes the rate in retirement, as the user set it.
    void CarryIntoRetirement(bool firstPerson, CCell heldRate);
    // The share of today's YMPE (at most 1) the person's CPP-paying salaries
    // in use earn today; none without such a salary or a YMPE.
    std::optional<CCell> CppEarningsShareToday(bool firstPerson) const;
    // The person's rate for a month: the record before retirement until the
    // month before the person's retirement date (event date 1 or 2), the
    // one in retirement from that month on; a record nobody chose at the
    // bracket of the person's income of the month's year as the projection
    // last found it (RateForIncome), the withdrawals included.
    CCell GetTaxRateAt(bool firstPerson, CSDate date);
    // The incomes of each year the rates follow, which each recalculation
    // works out anew.
    CYearIncomes* GetYearIncomes() override { return &m_yearIncomes; }
    // The tax-rate table's top marginal rate of the region of the first
    // person's tax settings before retirement, as a fraction.
    CCell GetTopMarginalRateSelf();

    // The records in the document block's order: the first person's two
    // (before, then in retirement), then the spouse's; the RRSP limit
    // records, which the block keeps elsewhere, the first person's first.
    void SerializeTaxInfos(CArchive& ar);
    void SerializeRrspLimits(CArchive& ar);

private:
    void SettleBrackets(bool firstPerson);
    // A record in retirement that follows the person's income takes the
    // province of the record before retirement.
    void TakeTheProvinceInRetirement(bool firstPerson);
    void SettleCppEarningsShare(bool firstPerson);
    void AddOasToday(std::vector<IncomeToday>& incomes) const;

    const CDocObjectLists& m_objects;
    const CStrDateA& m_eventDates;
    const CDocAssumptions& m_assumptions;
    std::array<CTaxInfo, 4> m_taxInfos;
    std::array<CRrspLimitInfo, 2> m_rrspLimits;
    CYearIncomes m_yearIncomes;
};
