// Report 100, the plan alerts: the builder, the topic sections' alerts and
// the plan objects' own, group by group.

#include "results/model/report_alerts.h"

#include <string>

#include "core/kind_sets.h"
#include "core/report_def.h"
#include "document/moxdoc.h"
#include "plan/investment.h"
#include "results/model/report_alerts_checks.h"
#include "results/model/topic_frame.h"

namespace {

// Builds a selector for one generator list and kind set, used for this call alone;
// AddGroupAlertRows then sets the class's build flags before the selector asks its generators for
// rows.
void AddGroup(CMoxDoc& doc, CReportDef& report, AlertClass alertClass, GenList list, const CFlagSet& kinds) {
    EffGenSelector selector(&doc.GetObjectLists().GetGeneratorList(list), kinds);
    AddGroupAlertRows(selector, report, alertClass);
}

// Both persons' groups of a kind, the spouse's only in a plan with one.
void AddPersonGroups(CMoxDoc& doc, CReportDef& report, AlertClass alertClass, GenList list, const CFlagSet& kinds) {
    // The owner flags are joined to the kinds here, so callers pass one kind set for both persons,
    // and the first person's rows come before the spouse's.
    AddGroup(doc, report, alertClass, list, EffKindsOwnerSelf() | kinds);
    if (doc.HasSpouse()) AddGroup(doc, report, alertClass, list, EffKindsOwnerSpouse() | kinds);
}

// The holdings portfolio by portfolio: the retirement goal's, the spouse's
// only in a plan with one, then the education portfolios in list order. A
// portfolio the plan lacks has no holdings to ask (a missing portfolio
// would otherwise ask every holding).
void AddHoldingsByPortfolio(CMoxDoc& doc, CReportDef& report) {
    using Port = CPlanDocument::TaxablePort;
    const bool spouse = doc.HasSpouse();
    const CEffGen* portfolios[] = {
        doc.GetTaxablePort(Port::Self),
        spouse ? doc.GetTaxablePort(Port::Spouse) : nullptr,
        doc.GetTaxablePort(Port::Joint),
        doc.GetTaxDefPort(false),
        spouse ? doc.GetTaxDefPort(true) : nullptr,
    };
    // The array order is the row order. A holding assigned to a portfolio outside this array and
    // the education loop below, such as the spouse's in a plan without one, is not asked.
    for (const CEffGen* portfolio : portfolios)
        if (portfolio != nullptr) AddInvestmentAlertRows(doc, report, portfolio);
    for (EffGenSelector education(&doc.GetPortfolioList(), FlagSet_8003()); !education.AtEnd(); education.Next())
        AddInvestmentAlertRows(doc, report, education.Current());
}

// Looks at row types rather than the row count: rows of type kRowPlain do not count as alerts, so
// a report holding nothing else still gets the no-alerts text.
bool HasRowsBeyondPlain(const CReportDef& report) {
    for (int i = 0; i < report.GetRowCount(); ++i)
        if (report.GetRow(i).type != kRowPlain) return true;
    return false;
}

}  // namespace

// Sets the titles first, so that a plan whose period is over has them too, then makes one full
// pass for problems and a second for cautions. Each pass runs the topic sections before the plan's
// data.
void BuildAlertsReport(CMoxDoc& doc, CReportDef& report) {
    const std::string title = FormatDbText(kAlertsTitle);
    report.SetTitle(title);
    report.SetPrintTitle(title);
    // Here one red row is the whole body of the report: no section or plan object is asked, and
    // the no-alerts text is not added.
    if (!TopicDates::Of(doc).IsOpen()) {
        report.AddRedTextRow(kPlanPeriodOverText);
        return;
    }
    for (AlertClass alertClass : {kAlertProblems, kAlertCautions}) {
        AddTopicAlertRows(doc, report, alertClass);
        AddPlanDataAlertRows(doc, report, alertClass);
    }
    // Tested after both passes, since a problem or a caution alone is enough to suppress the text.
    if (!HasRowsBeyondPlain(report)) report.AddDbTextRow(kNoAlertsText);
}

// The sections share one signature and are all called in both passes; the class handed to them is
// what tells the passes apart. The order of the array is the order of the rows, so moving an entry
// moves its alerts in the report.
void AddTopicAlertRows(CMoxDoc& doc, CReportDef& report, AlertClass alertClass) {
    const TopicSection sections[] = {
        AddCashFlowGeneralRows,
        AddCashFlowBeforeRetirementRows,
        AddCashFlowAfterRetirementRows,
        AddIncomeGeneralRows,
        AddIncomeBeforeRetirementRows,
        AddIncomeAfterRetirementRows,
        AddExpensesGeneralRows,
        AddExpensesBeforeRetirementRows,
        AddExpensesAfterRetirementRows,
        AddWithdrawalsGeneralRows,
        AddWithdrawalsBeforeRetirementRows,
        AddWithdrawalsAfterRetirementRows,
        AddSavingsRows,
        AddPortfolioValueRows,
    };
    for (TopicSection section : sections) section(doc, report, alertClass);
}

// Asks the plan's objects group by group, the order of the calls being the order of the rows. Two
// checks belong to a single class and are guarded by it: the assumptions run only for cautions,
// the overlapping homes only for problems.
void AddPlanDataAlertRows(CMoxDoc& doc, CReportDef& report, AlertClass alertClass) {
    const bool spouse = doc.HasSpouse();
    AddPersonGroups(doc, report, alertClass, GenList::Incomes, EffKindsEarnings());
    AddGroup(doc, report, alertClass, GenList::Incomes, SpecialIncomeKinds());
    if (alertClass == kAlertCautions) AddAssumptionCautions(doc, report);
    AddPersonGroups(doc, report, alertClass, GenList::Expenses, EffKindsRegisteredContributions());
    AddGroup(doc, report, alertClass, GenList::Expenses, EffKindsSavingsDeposits());
    // The holdings answer under whatever flags the report holds, and AddInvestmentAlertRows sets
    // none, so they are set here rather than left to the group before.
    report.SetBuildFlags(AlertBuildFlags(alertClass));
    AddHoldingsByPortfolio(doc, report);
    // Placed ahead of the homes group so that the overlap sentence precedes the homes' own rows.
    if (alertClass == kAlertProblems) AddOverlappingHomesAlert(doc, report);
    AddGroup(doc, report, alertClass, GenList::Homes, EffKindsHomes());
    AddGroup(doc, report, alertClass, GenList::InsurancePolicies, EffKindsInsurancePolicies());
    AddGroup(doc, report, alertClass, GenList::Assets, EffKindsBalance());
    AddGroup(doc, report, alertClass, GenList::Loans, AllLoanKinds());
    AddGroup(doc, report, alertClass, GenList::Expenses, EffKindsLivingExpenses());
    AddGroup(doc, report, alertClass, GenList::Expenses, EffKindsEducationCosts());
    AddGroup(doc, report, alertClass, GenList::Expenses, EffKindsSpecialExpenses());
    AddPersonGroups(doc, report, alertClass, GenList::Incomes, EffKindsCppBenefit());
    AddGroup(doc, report, alertClass, GenList::Pensions, PensionKindsSelf());
    if (spouse) AddGroup(doc, report, alertClass, GenList::Pensions, PensionKindsSpouse());
}

void AddGroupAlertRows(EffGenSelector& selector, CReportDef& report, AlertClass alertClass) {
    // Must come before the selector runs: the class is not passed on to it, so the flags in the
    // report are what carries it.
    report.SetBuildFlags(AlertBuildFlags(alertClass));
    selector.AddReportRows(report);
}

// Walks the plan's whole holdings list on each call and filters it, so rows within a portfolio
// follow list order.
void AddInvestmentAlertRows(CMoxDoc& doc, CReportDef& report, const CEffGen* portfolio) {
    const CInvestmentA& holdings = doc.GetInvestmentList();
    for (int i = 0; i < holdings.GetSize(); ++i) {
        CInvestment* holding = holdings.GetInvestment(i);
        if (holding == nullptr || !holding->IsInUse()) continue;
        if (portfolio == nullptr || holding->GetPortfolio() == portfolio) holding->AddReportRows(report);
    }
}
