#pragma once
// What the tax code needs of the plan being worked on beyond what every
// model object gets through CPlanContext: its four tax settings (each
// person's before and in retirement),
// whether the plan includes a spouse, and the plan's incomes as the choice
// of a tax bracket reads them. The plan document implements it beside
// CPlanContext; the tax code finds it on the current plan.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/cell.h"
#include "core/cell_array.h"
#include "core/flag_set.h"
#include "core/month_date.h"

class CPlanContext;
class CRrspLimitInfo;
class CTaxInfo;

enum class TaxPeriod { BeforeRetirement, InRetirement };

// An income as a bracket is chosen from it: its kinds, its first and last
// month and its yearly amount for the current month. The plan lists its
// incomes, pensions, CPP benefits and OAS benefits this way.
struct IncomeToday {
    CFlagSet kinds;
    CSDate start;
    CSDate end;
    CCell amountToday;
};

// Each person's taxable income of each calendar year as the rates nobody
// chose follow it (CTaxInfo::RateForIncome): the taxable income the
// income-tax series last read, plus the withdrawals the projection's first
// pass made from the person's own tax-deferred portfolio (minimums
// included), which the portfolios tax at that rate and the taxable income
// leaves out. A recalculation empties it first, so that no projection reads
// what an earlier one left: the first pass then follows the taxable income
// alone, the second the income with the first pass's withdrawals, the same
// two steps whatever the plan held before.
class CYearIncomes {
public:
    void Clear();
    void SetTaxable(bool firstPerson, const CCellA& taxable);
    void SetWithdrawals(bool firstPerson, const CCellA& withdrawals);
    // The person's income of the year on the scale of the tax-rate table:
    // a whole year's (the plan's first year, which holds the months from
    // today on, at the pace of those months) in today's dollars at the
    // plan's inflation, as the table's brackets move with prices. None while
    // no taxable income was recorded for the person; 0 outside its years.
    std::optional<CCell> Of(bool firstPerson, int year) const;

private:
    struct Years {
        int firstYear = 0;
        std::vector<CCell> cells;
        CCell At(int year) const;
        void Set(const CCellA& series);
    };
    std::array<Years, 2> m_taxable;
    std::array<Years, 2> m_withdrawals;
};

class CTaxPlanContext {
public:
    virtual ~CTaxPlanContext() = default;
    // The person's settings (the first person when firstPerson, else the
    // spouse) for one period of life.
    virtual CTaxInfo& GetTaxInfo(bool firstPerson, TaxPeriod period) = 0;
    virtual bool HasSpouse() const = 0;
    // Every income of the plan in use, in list order: the incomes, the
    // pensions, then each person's OAS benefit.
    virtual std::vector<IncomeToday> GetIncomesToday() const = 0;
    // The person's RRSP limit record, whose starting limit opens the RRSP
    // limit series; null while the plan keeps none (the limit starts at 0).
    virtual const CRrspLimitInfo* GetRrspLimitInfo(bool /*firstPerson*/) const { return nullptr; }
    // The incomes the rates follow; null for a plan that keeps none (its
    // rates are then those its records hold).
    virtual CYearIncomes* GetYearIncomes() { return nullptr; }
};

// The plan's tax services, which every plan the tax code works in has.
CTaxPlanContext& TaxPlanOf(const CPlanContext& plan);
// The current plan's tax services; null without a current plan or when the
// current plan has none.
CTaxPlanContext* CurrentTaxPlan();

// A person's tax records (At: the record for a month number, January 1900
// being 1: the one before retirement up to and with the person's retirement
// date, event date 1 or 2 of the plan, the one in retirement after it),
// looked up once for a run over many months while neither the settings nor
// the plan's event dates change.
struct PersonTaxRates {
    const CTaxInfo* beforeRetirement = nullptr;
    const CTaxInfo* inRetirement = nullptr;
    int16_t retirement = 0;
    const CTaxInfo& At(int month) const { return month <= retirement ? *beforeRetirement : *inRetirement; }
};
PersonTaxRates TaxRatesOf(CTaxPlanContext& plan, bool firstPerson, const CStrDateA* events);

// The amounts today of the person's salaries that run this month.
CCell SalaryIncomeToday(const CTaxPlanContext& plan, bool firstPerson);
// Every taxable income of the person that runs this month (salaries,
// pensions, CPP, OAS, special incomes), with half of those the couple holds
// together, as the person's taxable income counts them.
CCell TaxableIncomeToday(const CTaxPlanContext& plan, bool firstPerson);
