#pragma once
// CTaxInfo: one person's average income-tax rate for one period of life
// (before or in retirement), and how it was obtained. The plan holds four:
// each person before and in retirement. The income-tax series multiplies a
// year's taxable income by the rate of the record that applies to the year.
//
// Two modes: rate-table mode looks the rate up in the regional tax-rate
// table by province and income bracket; tax-return mode works it out from
// three figures of the person's return (total income, income tax, Quebec tax)
// rounded up to a whole percent. Either way the user may type a rate over it,
// which the record keeps until one of its inputs changes.
//
// A table-mode record whose bracket and rate nobody chose follows the
// person's income: it holds the bracket of the income today (FindBracket,
// at every recalculation), and each year of the projection is taxed at the
// bracket of that year's income (RateForIncome); a bracket or rate the user
// gives is chosen, and the record keeps it for every year, also in the plan
// file.
//
// Rates are fractions (0.23 is 23 %), always within [0, 0.99]: the portfolio
// steps divide by 1 - rate. Every rate is split into two parts that add up to
// it (federal and Quebec shares); a change of the parts marks both income-tax
// series of the plan stale and broadcasts plan event 6 once.

#include <cstdint>
#include <memory>

#include "core/cell.h"
#include "core/model_obj.h"

class CTaxPlanContext;
class CTaxRateTable;

class CTaxInfo : public CModelObj {
    DECLARE_SERIAL(CTaxInfo)
public:
    static constexpr uint16_t kSchema = 5;
    static constexpr uint8_t kVersion = 2;
    static constexpr uint16_t kNewPlanBracket = 2;
    static constexpr double kMaxRate = 0.99;

    // Rate-table mode, province 0, bracket 2, with the table's rate for them.
    // Building a record tells no plan: it belongs to none yet.
    CTaxInfo();
    CTaxInfo(const CTaxInfo& other) = default;
    CTaxInfo& operator=(const CTaxInfo& other) = default;
    ~CTaxInfo() override = default;

    // Block of schema 5, version 2: the CModelObj part, mode (32 bits),
    // bracket and province (16 bits each), then income tax, Quebec tax, total
    // income, average rate and the two parts (8 bytes each), then whether the
    // user chose the bracket or the rate (32 bits, 0 or 1; a reader of
    // version 1 skips it). A version-1 block does not say: its record counts
    // as chosen where its bracket is not a new plan's. Rates are read as
    // stored; a non-finite figure is damage (CArchiveException), and an
    // average rate outside [0, 0.99] is brought within it and split again.
    void Serialize(CArchive& ar) override;
    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CTaxInfo>(*this); }
    // Every field, the user's choice included.
    void CopyFrom(const CTaxInfo& other) { *this = other; }

    // Setters store the value; those whose input the current mode uses
    // recompute the rate when the value changed. None returns a changed flag.
    void SetMode(uint32_t mode);
    void ResetMode() { SetMode(0); }
    // A bracket given here is chosen: FindBracket leaves it alone.
    void SetBracket(uint16_t bracket);
    void SetProvince(uint16_t province);
    void SetIncomeTax(CCell amount);
    void SetQuebecTax(CCell amount);
    void SetTotalIncome(CCell amount);
    // Stores the rate (within [0, 0.99]) and splits it into its two parts;
    // nothing when it equals the stored rate. A rate given here is chosen:
    // FindBracket then leaves the record alone.
    void SetAverageRate(CCell rate);
    // While the record follows the person's income (FollowsIncomes): the
    // bracket of the person's salaries today; without a salary today the
    // bracket of every taxable income the person has today (pensions, CPP,
    // OAS, special incomes: TaxableIncomeToday); with nothing taxable today
    // a new plan's bracket. The rate is the table's for a bracket that
    // changed; an unchanged bracket keeps the rate the record holds.
    void FindBracket(const CTaxPlanContext& plan, bool firstPerson);
    // Forgets the user's choice: the record follows the person's income
    // again from the next FindBracket on.
    void ClearChoice() { m_chosen = 0; }

    // The rate of a year in which the person's taxable income is income: a
    // record that follows the person's income takes the table's rate of
    // that income's bracket in its province; a year without income, and
    // every other record, the rate the record holds.
    CCell RateForIncome(CCell income) const;

    // The rate the inputs of the current mode give.
    CCell CalcAverageRate() const;
    void Recalc() { StoreAverageRate(CalcAverageRate()); }
    // The tax-return rate of three figures: 100 x taxes / income rounded up
    // to a whole percent, as a fraction within [0, 0.99]; 0 without income.
    static CCell AverageRateOf(CCell incomeTax, CCell quebecTax, CCell totalIncome);

    uint32_t GetMode() const { return m_mode; }
    bool IsTableMode() const { return m_mode != 0; }
    uint16_t GetBracket() const { return m_bracket; }
    uint16_t GetProvince() const { return m_province; }
    // Whether the user chose the bracket or the rate.
    bool IsChosen() const { return m_chosen != 0; }
    // In rate-table mode with nothing chosen: FindBracket moves the bracket
    // with the person's income.
    bool FollowsIncomes() const { return IsTableMode() && !IsChosen(); }
    CCell GetIncomeTax() const { return m_incomeTax; }
    CCell GetQuebecTax() const { return m_quebecTax; }
    CCell GetTotalIncome() const { return m_totalIncome; }
    CCell GetAverageRate() const { return m_averageRate; }
    CCell GetPartRate1() const { return m_partRate1; }
    CCell GetPartRate2() const { return m_partRate2; }

private:
    struct Parts {
        CCell first;
        CCell second;
    };
    void StoreAverageRate(CCell rate);
    // The two parts of a rate in the current mode.
    Parts Split(CCell rate) const;
    // Stores the parts; when either changed, tells the current plan.
    void SetPartRates(const Parts& parts);

    uint32_t m_mode = 1;
    uint16_t m_bracket = kNewPlanBracket;
    uint16_t m_province = 0;
    uint32_t m_chosen = 0;
    CCell m_incomeTax;
    CCell m_quebecTax;
    CCell m_totalIncome;
    CCell m_averageRate;
    CCell m_partRate1;
    CCell m_partRate2;
};
