#pragma once
// CInsInfo: one person's life-insurance needs: the inputs of the question
// "how much would the family need today if this person died now" (final
// expenses, estate taxes, bequests, funding for each dependant, whether the
// debts are paid off, until when the survivor's living expenses run) and the
// last answer.
//
// The answer is searched, not computed: RunNeedsAnalysis turns the plan into
// the survivors' plan (the insured dies this month, the lump sums fall due,
// debts are paid off, dependants are funded, the person's own policies pay
// nothing) with one "Insurance Analysis Benefit" added; RecalcNeeds lets the
// Solve It search find the smallest benefit with which that plan works and
// keeps it as the need; RemoveAnalysisObjects gives the plan back.
// AnalyseNeeds runs the three so that a failure in the middle still gives
// the plan back. The objects of a run carry scenario bit 120 (left out of
// ordinary runs) and 122 for the first person's run or 121 for the spouse's
// (the plan's excluded kinds then leave out only the other person's).
//
// CInsInfoA: the plan's two records, the first person's and the spouse's.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/cell.h"
#include "core/month_date.h"
#include "platform/base/runtime_class.h"

class CAssumptionItem;
class CInsPlanStateGuard;
class CInsurancePlan;
class CPlanContext;
class CSpecialExp;
class CSpecialInc;

class CInsInfo : public CObject {
    DECLARE_SERIAL(CInsInfo)
public:
    static constexpr uint16_t kSchema = 6;
    static constexpr uint8_t kVersion = 1;
    static constexpr int16_t kDefaultFundingAge = 18;

    explicit CInsInfo(bool firstPerson = true);
    // A record in the middle of a run gives the plan back first.
    ~CInsInfo() override;
    CInsInfo(const CInsInfo&) = delete;
    CInsInfo& operator=(const CInsInfo&) = delete;

    // Block of schema 6, version 1: the survivor expense end (a date block),
    // dependant funding, funding age (16 bits), final expenses, estate taxes,
    // bequests, need (8 bytes each), the first-person flag (32 bits), the
    // links to the final-expenses, estate-taxes, bequests and a spare expense
    // and to the benefit (object references), keep debts (32 bits), the link
    // to the pay-off-debt expense. A record read back is idle: each linked
    // object is taken out of the plan's expense or income list and deleted;
    // a link to an object no list holds is a damaged file.
    void Serialize(CArchive& ar) override;

    // Setters of the insurance-needs pages: a change marks the plan's
    // setting changed (bit 4).
    void SetSurvivorExpenseEnd(CSDate date);
    void SetDependentFunding(CCell amount);
    void SetFundingAge(int16_t age);
    void SetFinalExpenses(CCell amount);
    void SetEstateTaxes(CCell amount);
    void SetBequests(CCell amount);
    void SetNeed(CCell amount);
    // With apply, and while a run is on, the debts to pay off follow at once.
    void SetKeepDebts(bool keep, bool apply);

    CSDate GetSurvivorExpenseEnd() const { return m_survivorExpenseEnd; }
    CCell GetDependentFunding() const { return m_dependentFunding; }
    int16_t GetFundingAge() const { return m_fundingAge; }
    CCell GetFinalExpenses() const { return m_finalExpenses; }
    CCell GetEstateTaxes() const { return m_estateTaxes; }
    CCell GetBequests() const { return m_bequests; }
    CCell GetNeed() const { return m_need; }
    bool GetKeepDebts() const { return m_keepDebts != 0; }
    bool IsFirstPerson() const { return m_firstPerson != 0; }
    bool IsAnalysisActive() const { return m_active != 0; }

    // The death benefits of the person's policies started by the date
    // (today when unset).
    CCell GetExistingCoverage(bool firstPerson, CSDate date) const;
    // The need less the person's coverage today.
    CCell GetAdditionalNeed() const;

    // The three steps of one run on the plan given to RunNeedsAnalysis, which
    // the run keeps until it gives the plan back. A second RunNeedsAnalysis
    // while a run is on, and RemoveAnalysisObjects while none is, do
    // nothing. RecalcNeeds keeps the previous need when the search finds no
    // usable value.
    void RunNeedsAnalysis(CPlanContext& plan);
    void RecalcNeeds();
    void RemoveAnalysisObjects();
    // The three in order; the plan is given back also when the search throws.
    void AnalyseNeeds(CPlanContext& plan);

    // The objects of a run, for the pages that show them; null while idle.
    CSpecialInc* GetBenefitIncome() const { return m_benefit; }
    CSpecialExp* GetPayOffDebtExpense() const { return m_payOffDebt; }
    const std::vector<CSpecialExp*>& GetDependentFundingExpenses() const { return m_dependentFundingList; }

private:
    void BuildInsuranceBenefit(CInsurancePlan& plan);
    void BuildDeathExpenses(CInsurancePlan& plan);
    void BuildDependentFunding(CInsurancePlan& plan);
    void UpdateDebtPayoff(CInsurancePlan& plan);
    void StopLivingExpenses(CInsurancePlan& plan);
    void MoveDeathToThisMonth(CInsurancePlan& plan);
    void DeleteDeathExpenses(CInsurancePlan& plan);
    // A new analysis expense in the plan's expense list: a lump sum this
    // month, or yearly until the end.
    CSpecialExp* AddAnalysisExpense(CInsurancePlan& plan, const char* name, CCell amount, CSDate end);
    // Takes the object out of its list, deletes it and leaves the plan
    // marked exactly "recalculate, setting changed".
    template <typename Object>
    void RemoveAnalysisObject(CInsurancePlan& plan, Object*& object);
    bool SetCell(CCell& field, CCell value);
    void MarkSettingChanged();

    CSDate m_survivorExpenseEnd = CSDate::EndOfPlan();
    CCell m_dependentFunding = 0.0;
    int16_t m_fundingAge = kDefaultFundingAge;
    CCell m_finalExpenses = 10000.0;
    CCell m_estateTaxes = 0.0;
    CCell m_bequests = 0.0;
    CCell m_need = 0.0;
    uint32_t m_firstPerson;
    uint32_t m_keepDebts = 0;
    // The objects of a run, owned by the plan's lists while it is on.
    CSpecialExp* m_finalExpensesLink = nullptr;
    CSpecialExp* m_estateTaxesLink = nullptr;
    CSpecialExp* m_bequestsLink = nullptr;
    CSpecialExp* m_spareLink = nullptr;
    CSpecialExp* m_payOffDebt = nullptr;
    CSpecialInc* m_benefit = nullptr;
    std::unique_ptr<CAssumptionItem> m_item;
    std::unique_ptr<CInsPlanStateGuard> m_guard;
    // The plan of the run in progress; null while idle.
    CPlanContext* m_runPlan = nullptr;
    uint32_t m_active = 0;
    std::vector<CSpecialExp*> m_dependentFundingList;
};

class CInsInfoA : public CObject {
    DECLARE_SERIAL(CInsInfoA)
public:
    static constexpr uint16_t kSchema = 0xB1;

    CInsInfoA() = default;
    CInsInfoA(const CInsInfoA&) = delete;
    CInsInfoA& operator=(const CInsInfoA&) = delete;
    ~CInsInfoA() override;

    // Block of schema 0xB1, version 1: the count, then each record as an
    // object with its class.
    void Serialize(CArchive& ar) override;

    // Appends the records a plan lacks: the first person's, then the spouse's.
    void EnsureRecords();
    // Deletes the records, the last first.
    void RemoveAll();

    int GetSize() const { return static_cast<int>(m_records.size()); }
    // Null when there is no such record.
    CInsInfo* GetAt(int index) const;
    void Add(std::unique_ptr<CInsInfo> record) { m_records.push_back(std::move(record)); }

private:
    std::vector<std::unique_ptr<CInsInfo>> m_records;
};
