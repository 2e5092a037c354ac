#pragma once
// CPlanSettings: the plan document's plan-wide settings, one part of
// CMoxDoc: the surplus-cash sweep, the investments (one overall mix, the
// foreign-content option, the suggested-allocation source, the automatic
// update from the linked data file, the last import and the reminder), and
// what the insurance-needs analysis changes (the excluded kinds, the
// living-expense stop date, the sell-for-shortfalls flag, the retirement
// and survivor expense factors). Every setter compares first: the current
// value marks nothing and sends no plan event. It is the plan as the
// insurance-needs analysis changes it (CInsurancePlan): these settings, the
// document's people, lists and change word; it runs the analysis when the
// change word asks for it.
//
// The document block reads and writes the fields in its own order
// (doc_contents_storage.cpp), and a new plan sets them (doc_defaults.cpp).

#include <cstdint>
#include <string>

#include "core/cell.h"
#include "core/current_plan.h"
#include "core/flag_set.h"
#include "core/month_date.h"
#include "plan/insurance_plan.h"

class CDocAssumptions;
class CDocChangeWord;
struct CDocObjectLists;

class CPlanSettings : public CInsurancePlan {
public:
    // A part of plan's document, given what the analysis reads and changes:
    // the change word, the object lists, the people (info) and whether they
    // include a spouse (assumptions).
    CPlanSettings(CPlanContext& plan, CDocChangeWord& changes, CDocObjectLists& objects, CInfo& info,
                  const CDocAssumptions& assumptions)
        : m_plan(plan), m_changes(changes), m_objects(objects), m_info(info), m_assumptions(assumptions) {}
    CPlanSettings(const CPlanSettings&) = delete;
    CPlanSettings& operator=(const CPlanSettings&) = delete;

    CCell GetSweepFraction() const { return m_sweepFraction; }
    bool SetSweepFraction(CCell fraction);
    bool GetSuggestedAllocationSource() const { return m_suggestedAllocationSource != 0; }
    bool SetSuggestedAllocationSource(bool first);
    bool GetAutoUpdateInvestments() const { return m_autoUpdateInvestments != 0; }
    bool SetAutoUpdateInvestments(bool on);
    uint16_t GetImportReminderMonths() const { return m_importReminderMonths; }
    bool SetImportReminderMonths(uint16_t months);
    // Where the investments were imported from and when they were last.
    const std::string& GetLinkedFilePath() const { return m_linkedDataFile; }
    void SetLinkedDataFile(const std::string& path) { m_linkedDataFile = path; }
    CSDate GetLastImportDate() const { return m_lastImportDate; }
    void SetLastImportDate(CSDate date) { m_lastImportDate = date; }

    // The foreign-content option: a change updates the views and writes
    // the copy the planned-return page reads and may set.
    bool GetForeignContentOption() const { return m_foreignContent != 0; }
    bool SetForeignContentOption(bool on);
    bool GetUnlimitedForeignContent() const { return m_foreignContentCopy != 0; }
    void SetUnlimitedForeignContent(bool on) { m_foreignContentCopy = on ? 1 : 0; }
    // One overall investment mix (on by default): one planned return for
    // every portfolio, which the joint taxable portfolio offers as the
    // what-if assumptions; off, each portfolio offers its own. A change
    // requests a recalculation; false when unchanged.
    bool GetOneOverallMix() const { return m_oneInvestmentMix != 0; }
    bool SetOneInvestmentMix(bool on);

    // A change of the mask requests a recalculation and broadcasts event
    // 11; the previous mask is returned.
    const CFlagSet& GetExcludedKinds() const override { return m_excludedKinds; }
    CFlagSet SetExcludedKinds(const CFlagSet& mask) override;
    CSDate GetLivingExpenseStopDate() const override { return m_livingExpenseStopDate; }
    bool SetLivingExpenseStopDate(CSDate date) override;
    bool GetSellInvestmentsForShortfalls() const override { return m_sellForShortfalls != 0; }
    bool SetSellInvestmentsForShortfalls(bool sell) override;
    CCell GetRetirementExpenseFactor() const { return m_retirementExpenseFactor; }
    bool SetRetirementExpenseFactor(CCell factor);
    CCell GetSurvivorExpenseFactor() const { return m_survivorExpenseFactor; }
    bool SetSurvivorExpenseFactor(CCell factor);

    // Both people's insurance-needs analysis (the spouse's only with a
    // spouse), when bit 16 is set and none is running.
    void RecalcInsuranceNeeds();

    // The rest of what the analysis reads and changes: the document's.
    CInfo& GetInfo() override;
    CDependentA& GetDependents() override;
    CLoanA& GetLoanList() override;
    CExpenseA& GetExpenseArray() override;
    CIncomeA& GetIncomeList() override;
    CInsuranceA& GetInsuranceList() override;
    const CStrDateA* GetEventDates() const override { return m_plan.GetEventDateSource(); }
    DocDirtyFlags GetDirtyFlags() const override;
    void SetDirtyFlags(DocDirtyFlags flags) override;

private:
    friend class CMoxDoc;

    CPlanContext& m_plan;
    CDocChangeWord& m_changes;
    CDocObjectLists& m_objects;
    CInfo& m_info;
    const CDocAssumptions& m_assumptions;
    uint32_t m_insuranceBusy = 0;
    uint32_t m_autoUpdateInvestments = 0;
    CCell m_sweepFraction = 0.0;
    uint32_t m_suggestedAllocationSource = 1;
    std::string m_linkedDataFile;
    CSDate m_lastImportDate;
    uint16_t m_importReminderMonths = 0;
    CFlagSet m_excludedKinds = DefaultExcludedKinds();
    CSDate m_livingExpenseStopDate;
    uint32_t m_sellForShortfalls = 0;
    CCell m_retirementExpenseFactor = 1.0;
    CCell m_survivorExpenseFactor = 0.8;
    uint32_t m_foreignContent = 0;
    uint32_t m_foreignContentCopy = 0;
    uint32_t m_oneInvestmentMix = 1;
};
