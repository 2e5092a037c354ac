// A new plan: the objects it starts with, its file, and whether the plan
// counts as changed after new and open and after a change of the user's.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/desk_top.h"
#include "core/kind_sets.h"
#include "document/desk_top_book.h"
#include "document/doc_lifecycle.h"
#include "document/plan_view.h"
#include "plan/dependent.h"
#include "plan/loan.h"
#include "plan/plan_portfolio.h"
#include "plan/registered_contribution.h"
#include "plan/retire.h"
#include "plan/salary.h"
#include "platform/base/clock.h"
#include "platform/base/runtime_class.h"
#include "tax/resp_contrib.h"
#include "tests/core/fake_app_constants.h"
#include "tests/core/scoped_c_locale.h"
#include "tests/document/plan_file_fixtures.h"
#include "tests/platform/base/temp_folder.h"

namespace {

// The measures of a desktop with large fonts and a maximised child window.
class LargeFontHooks : public CDocLifecycleHooks {
public:
    int CountOpenPlans() override { return 1; }
    bool IsTaxImportStart() override { return false; }
    void ImportTaxData(CMoxDoc&) override {}
    bool CommitEdits(CMoxDoc&) override { return true; }
    NewFrameMeasures MeasureNewFrame() override { return {10, 20, true}; }
    void CaptureWindowState(CMoxDoc&) override {}
    void ExportPlanSummary(CMoxDoc&, const std::string&) override {}
    void AutoUpdateInvestments(CMoxDoc&) override {}
};

// A window of the plan: the notebook or a result window that needs the
// projection.
class PlanWindow : public CPlanView {
public:
    explicit PlanWindow(bool notebook) : m_notebook(notebook) {}
    bool IsNotebook() const override { return m_notebook; }
    int GetReportId() const override { return 1; }
    void OnUpdate() override {}

private:
    bool m_notebook;
};

std::vector<bool> InUse(const CGenPtrA& list) {
    std::vector<bool> flags;
    for (int i = 0; i < list.GetSize(); ++i) flags.push_back(list.GetAt(i)->IsInUse());
    return flags;
}

std::vector<std::string> Names(const CEffGenA& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.GetSize(); ++i) names.push_back(list.GetGenerator(i)->GetName());
    return names;
}

class NewPlan : public PlanFileTest {
protected:
    void SetUp() override {
        PlanFileTest::SetUp();
        doc.SetLifecycleHooks(&hooks);
    }

    ScopedFixedTime now{LocalTime{2026, 6, 15}};
    LargeFontHooks hooks;
    TempFolder folder;
};

// A plan just made, current for the reading the tests do on it.
class NewPlanMade : public NewPlan {
protected:
    void SetUp() override {
        NewPlan::SetUp();
        ASSERT_TRUE(doc.OnNewDocument());
        // Making the plan leaves no plan current: the reading is work on it.
        current.emplace(&doc);
    }
    void TearDown() override {
        current.reset();
        NewPlan::TearDown();
    }

    const CSDate today{2026, 6};
    std::optional<ScopedCurrentPlan> current;
};

TEST_F(NewPlanMade, HoldsTheRetirementGoalAndTheRoughEstimates) {
    ASSERT_EQ(doc.GetObjectLists().goals.GetSize(), 1);
    EXPECT_NE(dynamic_cast<CRetire*>(doc.GetObjectLists().goals.GetGoal(0)), nullptr);
    EXPECT_EQ(doc.GetObjectLists().goals.GetGoal(0)->GetName(), "Retirement");

    // The rough estimates first, then the contributions of the three accounts.
    const CExpenseA& expenses = doc.GetExpenseArray();
    EXPECT_EQ(Names(expenses), (std::vector<std::string>{"Rough estimate BEFORE retirement",
                                                         "Rough estimate AFTER retirement", "Your tax-deferred account",
                                                         "Spouse tax-deferred account", "Taxable account"}));
    EXPECT_EQ(InUse(expenses), (std::vector<bool>{true, true, false, false, false}));
    const auto* before = static_cast<const CExpense*>(expenses.GetGenerator(0));
    const auto* after = static_cast<const CExpense*>(expenses.GetGenerator(1));
    EXPECT_EQ(doc.GetLivingExpenses(), before);
    EXPECT_EQ(doc.GetLivingExpensesAfter(), after);
    EXPECT_EQ(before->GetKinds(), EffKindsLivingExpenses());
    EXPECT_EQ(before->GetStartDate(), today);
    EXPECT_EQ(before->GetEndDate().GetRaw(), CSDate::EventDate14().GetRaw());
    EXPECT_EQ(after->GetStartDate().GetRaw(), CSDate::EventDate14().GetRaw());
    EXPECT_EQ(after->GetEndDate().GetRaw(), CSDate::EndOfPlan().GetRaw());
}

TEST_F(NewPlanMade, HoldsTwoSalariesOutOfUseAndTheCppBenefits) {
    // Two salaries out of use, then the CPP benefits the document keeps.
    const CIncomeA& incomes = doc.GetIncomeList();
    ASSERT_EQ(incomes.GetSize(), 4);
    EXPECT_EQ(InUse(incomes), (std::vector<bool>{false, false, true, true}));
    const CInfo& people = doc.GetInfo();
    EXPECT_EQ(Names(incomes), (std::vector<std::string>{people.GetYourPossessive() + " salary",
                                                        people.GetSpousePossessive() + " salary", "Self CPP Benefits",
                                                        "Spouse CPP Benefits"}));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const auto* salary = dynamic_cast<const CSalary*>(incomes.GetIncome(i));
        ASSERT_NE(salary, nullptr);
        EXPECT_EQ(salary->GetKinds(),
                  EffKindsEmploymentIncome() | (i == 0 ? EffKindsOwnerSelf() : EffKindsOwnerSpouse()));
        EXPECT_EQ(salary->GetStartDate(), today);
        EXPECT_EQ(salary->GetEndDate().GetRaw(), (i == 0 ? CSDate::YouRetire() : CSDate::SpouseRetire()).GetRaw());
    }
    EXPECT_EQ(doc.GetCppBenefitsSelf(), incomes.GetIncome(2));
    EXPECT_EQ(doc.GetCppBenefitsSpouse(), incomes.GetIncome(3));
    EXPECT_TRUE(doc.GetCppBenefitsSpouse()->IsSpouseOwner());
}

TEST_F(NewPlanMade, HoldsThreeAccountsEachWithItsHoldingAndContribution) {
    // Three accounts, each with its holding and its contribution, none in use.
    const CAccountA& accounts = doc.GetAccountList();
    ASSERT_EQ(accounts.GetSize(), 3);
    EXPECT_EQ(InUse(accounts), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(InUse(doc.GetInvestmentList()), (std::vector<bool>{false, false, false}));
    struct Expected {
        const char* account;
        const char* investment;
        bool rrsp;
        CFlagSet owner;
    };
    const Expected expected[] = {
        {"Your tax-deferred account", "Your tax-deferred investments", true, EffKindsOwnerSelf()},
        {"Spouse tax-deferred account", "Spouse tax-deferred investments", true, EffKindsOwnerSpouse()},
        {"Taxable account", "Taxable investments", false, CFlagSet()},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].account);
        const CAccount* account = accounts.GetAccount(i);
        EXPECT_EQ(account->GetName(), expected[i].account);
        EXPECT_EQ(account->IsRrsp(), expected[i].rrsp);
        EXPECT_EQ(account->IsInvestmentAccount(), !expected[i].rrsp);
        EXPECT_EQ(account->GetOwnerKinds(), expected[i].owner);
        ASSERT_NE(account->FindInvestment(), nullptr);
        EXPECT_EQ(account->FindInvestment()->GetName(), expected[i].investment);
        EXPECT_EQ(account->FindNextInvestment(account->FindInvestment()), nullptr);
        ASSERT_EQ(account->GetSources().size(), 1u);
        CFinObj* source = account->GetSources()[0];
        if (expected[i].rrsp) {
            CRegisteredContribution* registered = AsRegisteredContribution(source);
            ASSERT_NE(registered, nullptr);
            EXPECT_NE(registered->AsRrsp(), nullptr);
        } else {
            EXPECT_NE(dynamic_cast<const CExpense*>(source), nullptr);
        }
    }
    EXPECT_EQ(accounts.GetAccount(0)->GetTargetPortfolio(), doc.GetTaxDefPort(false));
    EXPECT_EQ(accounts.GetAccount(1)->GetTargetPortfolio(), doc.GetTaxDefPort(true));
    EXPECT_EQ(accounts.GetAccount(2)->GetTargetPortfolio(), doc.GetTaxablePort(CPlanDocument::TaxablePort::Joint));
}

TEST_F(NewPlanMade, HoldsThePensionsTheRateAndTheSettingsOfANewPlan) {
    const CPensionA& pensions = doc.GetObjectLists().pensions;
    ASSERT_EQ(pensions.GetSize(), 2);
    EXPECT_EQ(InUse(pensions), (std::vector<bool>{false, false}));
    EXPECT_EQ(pensions.GetPension(0)->GetKinds(), PensionKindsSelf());
    EXPECT_EQ(pensions.GetPension(1)->GetKinds(), PensionKindsSpouse());

    ASSERT_EQ(doc.GetNamedRates().GetCount(), 1);
    EXPECT_EQ(doc.GetNamedRates().GetRates().At(0).GetText(), "Inflation");
    EXPECT_EQ(doc.GetNamedRates().GetRates().At(0).GetFirst(), 0.033);
    EXPECT_TRUE(doc.HasSpouse());
    EXPECT_EQ(doc.GetObjectLists().insInfos.GetSize(), 2);
    EXPECT_NE(doc.GetObjectLists().GetSpouseInsInfo(), nullptr);
    EXPECT_TRUE(doc.GetSettings().GetOneOverallMix());
    EXPECT_EQ(doc.GetSettings().GetSweepFraction(), 0.0);
    EXPECT_EQ(doc.GetSettings().GetImportReminderMonths(), 3);
    EXPECT_EQ(doc.GetSettings().GetLastImportDate(), today);
}

TEST_F(NewPlanMade, PlacesTheNotebookAsTheActiveChildWindowIs) {
    // The notebook's 365 x 271 dialog units in the measured pixels, placed
    // as the active child window is, and not yet a window's placement.
    CDeskTopA& deskTops = doc.GetDeskTops();
    ASSERT_EQ(deskTops.GetSize(), 2);
    const auto* frame = dynamic_cast<const CDeskTopFrame*>(deskTops.GetAt(0));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetNormal(), (DeskTopRect{0, 0, 912, 677}));
    EXPECT_TRUE(frame->IsMaximised());
    EXPECT_FALSE(frame->IsMinimised());
    EXPECT_FALSE(frame->IsRecorded());
    EXPECT_NE(dynamic_cast<const CDeskTopBook*>(deskTops.GetAt(1)), nullptr);
}

TEST_F(NewPlan, SavesToAFileThatOpensAndSavesTheSameBytes) {
    FakeAppConstants constants;
    CMoxDoc made;
    made.GetPlanFile().SetUserInterface(&ui);
    made.SetLifecycleHooks(&hooks);
    ASSERT_TRUE(made.OnNewDocument());
    EXPECT_GT(made.GetSeries(DocSeries::CashFlow).GetCount(), 0) << "recalculated";
    // A new plan leaves international stock out of its suggested mixes;
    // every opened plan offers it, so the saved plan offers it already.
    EXPECT_FALSE(made.GetSettings().GetForeignContentOption());
    made.GetSettings().SetForeignContentOption(true);
    const std::string path = folder / "new.bvp";
    ASSERT_TRUE(made.GetPlanFile().SaveToFile(path));

    CMoxDoc reopened;
    reopened.GetPlanFile().SetUserInterface(&ui);
    ASSERT_TRUE(reopened.OnOpenDocument(path)) << (ui.shown.empty() ? "" : ui.shown.front());
    EXPECT_EQ(reopened.GetAccountList().GetSize(), 3);
    EXPECT_TRUE(SamePlanFileBytes(SaveBytes(made), SaveBytes(reopened)));
}

TEST_F(NewPlan, EveryWayOfMakingAPlanBindsItsCalculations) {
    // Constructed by the program, or by class name as the framework does
    // when it opens a file.
    struct Maker {
        std::unique_ptr<CMoxDoc> (*make)();
        const char* why;
    };
    const Maker kMakers[] = {
        {[] { return std::make_unique<CMoxDoc>(); }, "constructed"},
        {[] { return std::unique_ptr<CMoxDoc>(static_cast<CMoxDoc*>(RUNTIME_CLASS(CMoxDoc)->CreateObject())); },
         "made by class name"},
    };
    const auto expectComputed = [](CMoxDoc& plan) {
        for (int i = 0; i < kDocSeriesCount; ++i)
            EXPECT_NE(plan.GetSeries(static_cast<DocSeries>(i)).GetCompute(), nullptr) << "series " << i;
        EXPECT_GT(plan.GetSeries(DocSeries::CashFlow).GetCount(), 0);
        EXPECT_GT(plan.GetSeries(DocSeries::TotalExpenses).GetCount(), 0) << "the living expenses";
    };
    const std::string path = folder / "made.bvp";
    for (const Maker& maker : kMakers) {
        SCOPED_TRACE(maker.why);
        FakeAppConstants constants;
        const std::unique_ptr<CMoxDoc> made = maker.make();
        ASSERT_NE(made, nullptr);
        made->GetPlanFile().SetUserInterface(&ui);
        made->SetLifecycleHooks(&hooks);
        ASSERT_TRUE(made->OnNewDocument());
        expectComputed(*made);
        ASSERT_TRUE(made->GetPlanFile().SaveToFile(path));

        const std::unique_ptr<CMoxDoc> opened = maker.make();
        opened->GetPlanFile().SetUserInterface(&ui);
        ASSERT_TRUE(opened->OnOpenDocument(path));
        opened->Recalc(nullptr, false, false);
        expectComputed(*opened);
    }
}

TEST_F(NewPlan, NewAndOpenLeaveItUnchangedUntilTheUserChangesIt) {
    PlanWindow notebook(true);
    PlanWindow graph(false);
    doc.GetProjection().AddView(&notebook);
    doc.GetProjection().AddView(&graph);
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_FALSE(doc.GetChanges().GetModified());
    EXPECT_TRUE(doc.GetChanges().GetMaySwitchToRapidoPlan());
    EXPECT_FALSE(doc.GetChanges().TestDirty(kDirtyRecalc));

    // The recalculation's own requests are no change of the user's, nor is
    // the idle check's.
    doc.GetChanges().SetDirtyFlags(kDirtyRecalc);
    doc.GetProjection().IdleRecalc();
    EXPECT_FALSE(doc.GetChanges().TestDirty(kDirtyRecalc));
    EXPECT_FALSE(doc.GetChanges().GetModified());
    EXPECT_TRUE(doc.GetChanges().GetMaySwitchToRapidoPlan());

    // A change of the user's marks it, and the recalculation keeps the mark.
    EXPECT_TRUE(doc.GetNamedRates().SetInflationRate(0.02));
    doc.GetProjection().IdleRecalc();
    EXPECT_FALSE(doc.GetChanges().TestDirty(kDirtyRecalc));
    EXPECT_TRUE(doc.GetChanges().GetModified());
    EXPECT_FALSE(doc.GetChanges().GetMaySwitchToRapidoPlan());

    const std::string path = folder / "plan.bvp";
    ASSERT_TRUE(doc.OnSaveDocument(path));
    CMoxDoc opened;
    opened.GetPlanFile().SetUserInterface(&ui);
    opened.GetProjection().AddView(&graph);
    ASSERT_TRUE(opened.OnOpenDocument(path));
    EXPECT_FALSE(opened.GetChanges().GetModified());
    EXPECT_FALSE(opened.GetChanges().GetMaySwitchToRapidoPlan()) << "as the file has it";
    EXPECT_TRUE(opened.SaveModified()) << "nothing to ask";
    EXPECT_TRUE(ui.questions.empty());

    EXPECT_TRUE(opened.GetSettings().SetSweepFraction(0.5));
    opened.Recalc(nullptr, false, true);
    EXPECT_TRUE(opened.GetChanges().GetModified());
}

// The rates a new plan and its first loan and RESP take from the program's
// texts ("0.08", "0.065"), the same under a comma-decimal C library locale as
// under the C locale, where the C library would read them as 0.
struct NewPlanRates {
    std::vector<double> portfolios;  // planned return of each portfolio of a new plan
    double loan = 0;
    double resp = 0;
};

TEST_F(NewPlan, TakesItsDefaultRatesWhateverTheCLibraryLocale) {
    const auto made = [this] {
        NewPlanRates rates;
        EXPECT_TRUE(doc.OnNewDocument());
        ScopedCurrentPlan current(&doc);
        const CSDate today(2026, 6);
        CEffGenA& portfolios = doc.GetPortfolioList();
        for (int i = 0; i < portfolios.GetSize(); ++i)
            rates.portfolios.push_back(AsPlanPortfolio(portfolios.GetGenerator(i))->GetPlannedReturnAt(today).Value());
        rates.loan = CLoan().GetFirstRate().Value();
        doc.GetDependents().Add(std::make_unique<CDependent>("Sam", "6/2020"));
        const CRespContrib resp(EffKindsOwnerSelf(), today, CSDate(2038, 12), nullptr);
        CEffGen* child = AsChildPortfolio(resp.GetSource1()) != nullptr ? resp.GetSource1() : nullptr;
        EXPECT_NE(child, nullptr);
        if (child != nullptr) rates.resp = AsPlanPortfolio(child)->GetPlannedReturnAt(today).Value();
        return rates;
    };
    const NewPlanRates underC = made();
    ASSERT_EQ(underC.portfolios.size(), 5u);
    for (double rate : underC.portfolios) EXPECT_EQ(rate, 0.08);
    EXPECT_EQ(underC.loan, 0.065);
    EXPECT_EQ(underC.resp, 0.08);

    ScopedCLocale comma(kCommaDecimalLocale);
    if (!comma.IsSet()) GTEST_SKIP() << kCommaDecimalLocale << " is not installed (scripts/setup.sh makes it)";
    const NewPlanRates underComma = made();
    EXPECT_EQ(underComma.portfolios, underC.portfolios) << "the planned returns";
    EXPECT_EQ(underComma.loan, underC.loan) << "a new loan's rate";
    EXPECT_EQ(underComma.resp, underC.resp) << "a new RESP's child portfolio";
}

}  // namespace
