#pragma once
// CTaxDefContrib: a person's regular contributions to one tax-deferred
// account (RRSP, RPP, DPSP, RESP), the base of every registered-plan
// contribution class. It makes no effect of its own: it owns two expenses,
// the pre-tax (deductible) and the after-tax contribution, whose outflows the
// account collects by kind, and ties them to the account that receives the
// money.
//
// Kinds of the children:
//   pre-tax    {1, 10} with the owner bit and the deposit kinds
//   after-tax  {1, 17} with the owner bit and the deposit kinds
// A share of salary is taken of the owner's salaries of the salary kinds.
// Both children follow the contribution's dates and count whole years.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "core/flag_set.h"
#include "core/pct_of_salary.h"
#include "plan/registered_contribution.h"
#include "plan/super_fin_obj.h"

class CAppConstants;
class CAppModelItem;
class CDpspContrib;
class CExpense;
class CIndexedAmt;
class CRppDefinedBenefit;
class CRppDefinedContrib;
class CYearFlagsA;

class CTaxDefContrib : public CSuperFinObj, public CRegisteredContribution {
    DECLARE_SERIAL(CTaxDefContrib)
public:
    CRegisteredContribution* RegisteredSide() override { return this; }
    static constexpr uint16_t kSchema = 0x15E;
    static constexpr uint8_t kVersion = 5;

    // A contribution being read: no children, no kinds, no account.
    CTaxDefContrib() = default;
    // The pre-tax child a share percent of the owner's salaries of
    // salaryKinds, the after-tax child 0 % of them.
    CTaxDefContrib(const CFlagSet& owner, CSDate start, CSDate end, CEffGen* target, CCell percent,
                   const CFlagSet& salaryKinds, const CFlagSet& depositKinds, uint32_t limitOnNetSalary);
    // Both children indexed dollar amounts without growth: the pre-tax one
    // amount, the after-tax one 0.
    struct DollarForm {};
    CTaxDefContrib(DollarForm, const CFlagSet& owner, CSDate start, CSDate end, CEffGen* target, CCell amount,
                   const CFlagSet& salaryKinds, const CFlagSet& depositKinds, uint32_t limitOnNetSalary);
    // Copies hold clones of the children and of the salary ceiling, and share
    // the account.
    CTaxDefContrib(const CTaxDefContrib& other);
    CTaxDefContrib& operator=(const CTaxDefContrib& other);
    ~CTaxDefContrib() override;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CTaxDefContrib>(*this); }

    // Block of schema 0x15E, version 5, after the composite's block: the
    // pre-tax index (16 bits), the net-salary flag (32 bits), the salary and
    // deposit kinds (16 bytes each), the account (a reference), the after-tax
    // index (16 bits), the salary ceiling (a reference, null allowed).
    // Version 1 holds the salary kinds as one word and no deposit kinds,
    // account or after-tax index; version 2 no deposit kinds, account or
    // after-tax index; versions 3 and 4 no deposit kinds. A missing account
    // or after-tax child is made anew; below version 5 the children's kinds
    // are set again.
    void Serialize(CArchive& ar) override;
    // The contribution and the pre-tax child take the name, the after-tax
    // child "%1: After-tax".
    void SetName(const std::string& name) override;
    void SetSource1(CEffGen* source) override;
    void SetSource2(CEffGen* source) override;
    // Event 5 dirties it; in a RapidoPlan a moved retirement or death of the
    // owner moves its end to the retirement (still to come) or the death.
    void OnPlanEvent(int event, PlanEventData data) override;
    // The children, with a net-salary limit p built as p / (1 + p).
    void BuildEffects(CPlanContext& plan) override;
    // Date checks (bit 8): a start after the end, else an end already past;
    // the summary of the amounts (bit 2); the years the amounts were limited
    // (512) or not (1024); else the composite's rows.
    void AddReportRows(CReportDef& report) override;
    // Put before a list of contributions: the column headings of the report
    // the build flags name.
    static void AddReportSectionHeader(CReportDef& report);
    // The register column's text: "Pre=%1, Post=%2" with both amounts when
    // the after-tax one is not 0, else the pre-tax amount's text.
    virtual std::string FormatAmountText() const;

    CExpense* GetPreTaxExpense() const { return ChildExpense(m_preTaxIndex); }
    CExpense* GetAfterTaxExpense() const { return ChildExpense(m_afterTaxIndex); }
    const CFlagSet& GetSalaryKinds() const { return m_salaryKinds; }
    uint32_t GetLimitOnNetSalary() const { return m_limitOnNetSalary; }
    CIndexedAmt* GetSalaryCeiling() const { return m_salaryCeiling.get(); }
    bool DepositKindsAreBit7() const;
    // The persons a share of salary reads: the owner with the salary kinds.
    CFlagSet SalaryPersons() const;

    // The pre-tax amount.
    void SetPercentOfSalary(CCell percent, const CFlagSet& kinds);
    void SetIndexedAmount(CCell amount, const RateSpec& rate);
    bool IsDollarAmount() const { return !IsPercentOfSalary(); }
    // With the after-tax amount when it has the same form.
    CCell GetTotalPercent() const;
    CCell GetTotalAmount() const;

    // CRegisteredContribution.
    CAccount* GetAccount() const override { return m_account; }
    void SetAccount(CAccount* account) override;
    bool IsPercentOfSalary() const override;
    CCell GetPercent() const override;
    CCell GetAmount() const override;
    void SetPercent(CCell percent) override;
    void SetAmount(CCell amount) override;
    RateSpec GetIndexationRate() const override;
    void SetIndexationRate(const RateSpec& rate) override;
    // ownPart: the pre-tax child; else the after-tax child.
    bool LacksIndexedAmount(bool ownPart) const override;
    const CFlagSet& GetDepositKinds() const override { return m_depositKinds; }
    void SetDestinationPortfolio(CEffGen* portfolio) override { SetSource1(portfolio); }
    CEffGen* GetDestinationPortfolio() const override { return GetSource1(); }
    CSDate GetEarliestStart() const override { return CSDate(); }
    CSDate GetLatestEnd() const override { return CSDate(); }
    // The pre-tax child's cap: its share of salary, its dollar amount today;
    // 0 without one.
    CCell GetPercentLimit() const override;
    CCell GetDollarLimit() const override;
    CCap* GetCombinedCap() const override { return nullptr; }
    void ApplyPlanLimits() override {}
    CRrspContribution* AsRrsp() override { return nullptr; }
    CRespContribution* AsResp() override { return nullptr; }
    CMatchingContribution* AsMatching() override { return nullptr; }
    // Plan-kind queries of the employer plans: the object in its own class,
    // null in every other.
    virtual CRppDefinedContrib* AsRppDefinedContrib() { return nullptr; }
    virtual CRppDefinedBenefit* AsRppDefinedBenefit() { return nullptr; }
    virtual CDpspContrib* AsDpsp() { return nullptr; }
    // The cells of the summary row after its label: the pre-tax amount (an
    // RRSP set to the most it may, a DPSP, say it their own way).
    virtual void AddSummaryCells(CReportDef& report) const;
    // The string-database entry a report row uses in place of id.
    virtual uint32_t ReportTextId(uint32_t id) const { return id; }
    // The plan type of the account a contribution of this class feeds; -1
    // for the base.
    virtual int16_t GetPlanKind() const { return -1; }
    // Whether an employer (or the government) pays in too, and whether more
    // than one part of the contribution is at work.
    virtual bool HasEmployerPart() const { return false; }
    virtual bool HasSeveralParts() const { return false; }
    // Sets the employee share back to what the plan allows (nothing here).
    virtual void ResetPlanShares() {}

    // What-if assumptions 201 (the pre-tax amount) and 204 (the after-tax
    // amount): a share of salary (a fraction) or a dollar amount today, as
    // the child holds it. Other ids get the interface's default answers.
    static constexpr uint32_t kPreTaxAssumptionId = 201;
    static constexpr uint32_t kAfterTaxAssumptionId = 204;
    // 201, and 204 when the after-tax amount is not 0, while in use (or in a
    // RapidoPlan) and not the spouse's in a plan without one; sort key 40 for
    // the first person's, 41 for the spouse's.
    void AssumptionAddItems(CAssumptionList& list) override;
    // 201 and 204 while the contribution has the child that holds them.
    bool AssumptionOwns(uint32_t id) const override { return AssumptionChild(id) != nullptr; }
    // A share, or the amount held down to the dollar limit.
    AssumptionValuePtr AssumptionCurrentValue(uint32_t id) override;
    // A percentage for a share, else an amount.
    void AssumptionSetFromText(uint32_t id, const std::string& text, AssumptionValue* record) override;
    void AssumptionSetValue(uint32_t id, const AssumptionValue* value, AssumptionValue* record) override;
    int16_t AssumptionValueKind(uint32_t id) override;
    void AssumptionLimits(uint32_t id, AssumptionValuePtr& low, AssumptionValuePtr& high) override;
    // 0.005, or 500.
    AssumptionValuePtr AssumptionSpinStep(uint32_t id) override;
    // The percent or dollar limit (no limit: 100 % or the largest amount);
    // 0 is the unfavourable end.
    AssumptionValuePtr AssumptionFavourableLimit(uint32_t id) override;
    AssumptionValuePtr AssumptionUnfavourableLimit(uint32_t id) override;
    // The secant step on steps of 0.5 % or of 500.
    void AssumptionNextTrial(uint32_t id, const AssumptionValue* a, const AssumptionValue* b, CCell resultA,
                             CCell resultB, AssumptionValue* trial) override;
    // A percent with one decimal, or money without cents.
    std::string AssumptionFormat(uint32_t id, const AssumptionValue* value) override;
    // "%1 (%2-%3):" with the child's name and the years, then " (% of
    // salary)" or " ($)".
    std::string AssumptionName(uint32_t id) override;

protected:
    // Build flags of the contribution reports: contribution summaries (64,
    // 128, 256) and the years capped (512) or not (1024).
    static constexpr uint16_t kReportContributionSummaries = 64 | 128 | 256;
    static constexpr uint16_t kReportUncoveredYears = 64;
    static constexpr uint16_t kReportCappedYears = 512;
    static constexpr uint16_t kReportUncappedYears = 1024;
    // The toolkit's second shared font.
    static constexpr int kSecondFont = 2;
    static constexpr uint32_t kPercentTextId = 113;  // "%1 % of salary"

    // The persons' kinds of the children: the owner bit and the deposit kinds.
    CFlagSet PreTaxKinds() const;
    CFlagSet AfterTaxKinds() const;
    // Adds a child and gives its index.
    int16_t AddChild(std::unique_ptr<CFinObj> child);
    // What a build of the contribution files and takes away, for a hold of
    // the salary sums (CHeldSalarySums): its parts' effects alone, each of
    // its part's kinds or, an income's deposits, of its outflow kinds.
    class PartKinds final : public CFiledKinds {
    public:
        explicit PartKinds(const CTaxDefContrib& contribution) : m_contribution(contribution) {}
        bool MaySelect(const CKindFilter& filter) const override;

    private:
        const CTaxDefContrib& m_contribution;
    };
    bool HasAfterTaxAmount() const;
    // A share of salary (a fraction) as the reports show it: a percentage
    // with one decimal, or two when it has more than three.
    static std::string PercentText(CCell fraction);
    // The year flags of the child's first outflow in the plan; null when it
    // is out of use or has none.
    static const CYearFlagsA* OutflowReasons(const CFinObj* child);
    // Whether the first person's contribution (else the spouse's).
    bool IsFirstPersonContribution() const { return !(IsSpouseOwner() && !IsFirstPersonOwner()); }
    // The string-table pattern filled with the owner's possessive ("Your",
    // "Pat's"); the bare pattern's text without a plan document.
    std::string NameForOwner(uint32_t patternId) const;
    // A copy of one of the application's legal limits (none while no
    // constants hold one) whose share of salary reads the owner's salaries
    // of the salary kinds; the object is marked dirty.
    using LegalLimit = const CAppModelItem& (CAppConstants::*)() const;
    void CopyLegalLimit(LegalLimit limit, CCap& into);
    // The combined cap's dollar amount today and its share of salary; 0
    // without a cap or without the part.
    CCell CombinedDollarLimit() const;
    CCell CombinedPercentLimit() const;
    // The years it runs in which none of the parts paid in and the owner
    // paid no CPP: a row with the name and those years; nothing when there
    // are none. The yearly reasons given (the plan's, or a copy) get reason 1
    // in the years a part's outflow is above 0, and in no other.
    void AddUncoveredYearsRow(CReportDef& report, CYearFlagsA& reasons,
                              std::initializer_list<const CFinObj*> parts) const;

private:
    CExpense* ChildExpense(int16_t index) const;
    // The child an assumption id names; null for other ids.
    CExpense* AssumptionChild(uint32_t id) const;
    bool IsPercentAssumption(uint32_t id) const;
    void CopyFrom(const CTaxDefContrib& other);
    void RepairAfterLoad(uint8_t version);
    void AddAfterTaxChild(bool dollarForm);
    // The cells of a child's amount in a summary row.
    static void AddAmountCells(CReportDef& report, const CExpense& child);
    // The years the employee parts were limited (or not, as the report
    // asks), their flags combined.
    void AddCappedYearsRow(CReportDef& report) const;

    int16_t m_preTaxIndex = -1;
    int16_t m_afterTaxIndex = -1;
    uint32_t m_limitOnNetSalary = 0;
    CFlagSet m_salaryKinds;
    CFlagSet m_depositKinds;
    std::unique_ptr<CIndexedAmt> m_salaryCeiling;
    CAccount* m_account = nullptr;
};
