// The document as the plan the what-if search and the insurance-needs
// analysis work on, with its own recalculation: a small real plan is solved
// for and analysed, and is left as it was found.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/assumption_item.h"
#include "core/doc_series.h"
#include "core/kind_sets.h"
#include "core/text_string_table.h"
#include "document/moxdoc.h"
#include "plan/dependent.h"
#include "plan/expense.h"
#include "plan/ins_info.h"
#include "plan/investment.h"
#include "plan/retire.h"
#include "plan/salary.h"
#include "platform/base/clock.h"
#include "tests/core/fake_app_constants.h"
#include "tests/document/counting_doc.h"
#include "tests/document/source_plan.h"

namespace {

// What a recalculation leaves: the status and every computed series.
struct Outcome {
    PlanStatus status = 0;
    CSDate statusDate;
    std::vector<CSDate> starts;
    std::vector<std::vector<double>> series;

    // Compares the doubles exactly, with no tolerance, and the lengths of the series too. A plan
    // that is put back only approximately fails.
    bool operator==(const Outcome&) const = default;
};

// Today January 2026. Robin, born January 1971, earns 80,000 until retiring
// at 65 and lives to 90; living expenses of 50,000 a year run to the end of
// the plan; 150,000 (basis 100,000) in Robin's taxable portfolio; every
// surplus is saved. Tax 25 % before retirement, 20 % in it.
class WhatIfRecalc : public ::testing::Test {
protected:
    WhatIfRecalc() {
        // The new portfolios' planned returns are texts of the string table.
        EXPECT_TRUE(ProgramStringTable().Load(std::string(MOX_RUNTIME_DIR) + "/moxres.rdb"));
        doc.InitPlanDefaults();
        CInfo& info = doc.GetInfo();
        info.SetYourName("Robin");
        info.SetYourBirthDate("1/1971");
        info.SetYourRetireAge(65);
        info.SetYourDeathAge(90);
        doc.GetTaxInfo(true, TaxPeriod::BeforeRetirement).SetAverageRate(0.25);
        doc.GetTaxInfo(true, TaxPeriod::InRetirement).SetAverageRate(0.20);
        doc.GetSettings().SetSweepFraction(1.0);
        // Comes before the holding is added, since the goal brings the portfolios and Hold needs
        // the taxable one.
        doc.CreateRetirementGoal();
        doc.GetIncomeList().Add(
            std::make_unique<CSalary>("Job", EffKindsOwnerSelf(), CSDate(2026, 1), CSDate::YouRetire(), 80000.0));
        doc.GetExpenseArray().Add(std::make_unique<CExpense>("Living", EffKindsLivingExpenses(), CSDate(2026, 1),
                                                             CSDate::EndOfPlan(), nullptr, nullptr, 50000.0));
        Hold(doc.GetTaxablePort(CPlanDocument::TaxablePort::Self), 150000.0, 100000.0);
        // Only marks the plan; each test starts the recalculation it needs itself.
        doc.SetDirty(kDirtyRecalc);
    }

    void Hold(CEffGen* portfolio, double value, double basis) {
        auto fund = std::make_unique<CInvestment>("Fund", portfolio);
        // Value and basis are set before the move, after which fund is empty and the plan's list
        // owns the holding.
        fund->SetValue(value);
        fund->SetCostBasis(basis);
        doc.GetInvestmentList().Add(std::move(fund));
    }

    // Reads the plan as it stands and does not recalculate it, so a caller that changed something
    // must do that first. The entries of starts and series share one index, that of the DocSeries.
    Outcome Measure() {
        Outcome outcome{doc.GetPlanStatus(), doc.GetProjection().GetStatusDate(), {}, {}};
        for (int i = 0; i < kDocSeriesCount; ++i) {
            CSumEff& series = doc.GetSeries(static_cast<DocSeries>(i));
            // Brings the series up to date before its start and cells are read, as they could
            // otherwise be stale.
            series.RecalcIfDirty();
            outcome.starts.push_back(series.GetStart());
            // The reference holds only until the next pass adds another vector, which may move the
            // earlier ones.
            std::vector<double>& cells = outcome.series.emplace_back();
            for (int year = 0; year < series.GetCount(); ++year) cells.push_back(series[year].Get());
        }
        return outcome;
    }

    // The order of the members matters. The clock, the constants and the asset tables are in place
    // before the document is built and outlive it, since members are destroyed in reverse; the
    // current plan needs the document's address and so comes last.
    ScopedFixedTime clock{LocalTime{2026, 1, 15}};
    FakeAppConstants constants;
    ScopedAppConstants installed{&constants};
    OneBuiltInClass tables;
    ScopedAppAssetTables installedTables{&tables};
    CountingDoc doc;
    ScopedCurrentPlan current{&doc};
};

TEST_F(WhatIfRecalc, TheMeasuresComeFromThePlan) {
    doc.GetAssumptions().RecalcPlan(true);
    const auto* goal = static_cast<const CRetire*>(doc.GetObjectLists().goals.GetGoal(0));
    EXPECT_FALSE(doc.GetAssumptions().IsPlanWorking()) << "25 years of 50,000 outrun the savings";
    EXPECT_EQ(doc.GetAssumptions().GetShortfallTotal(), goal->GetShortfallTotal());
    EXPECT_LT(doc.GetAssumptions().GetShortfallTotal(), 0.0);
    EXPECT_EQ(doc.GetAssumptions().GetResourceTotal(), goal->GetResourceTotal());
    // Robin turns 65 in January 2036 and 90 in January 2061, so these two checks place the date
    // between retirement and death.
    EXPECT_GT(doc.GetProjection().GetStatusDate(), CSDate(2036, 1)) << "the money runs out in retirement";
    EXPECT_LT(doc.GetProjection().GetStatusDate(), CSDate(2061, 1));
    // The holding is counted, grows at 8 % less 25 % tax, and the year's
    // surplus of 10,000 is swept into the joint portfolio.
    CSumEff& invested = doc.GetSeries(DocSeries::PortfolioValue);
    invested.RecalcIfDirty();
    // The salary of 80,000 less 25 % tax leaves 60,000, and less 50,000 of living expenses 10,000.
    // The return of 8 % keeps 6 % after tax, so the bound is 159,000 + 10,000 = 169,000.
    EXPECT_GT(invested.GetAtDate(CSDate(2026, 12)), 150000.0 * 1.06 + 10000.0);

    EXPECT_TRUE(doc.GetAssumptions().IsRetirementAhead());
    EXPECT_TRUE(doc.GetAssumptions().NobodyRetiredToday());
    EXPECT_EQ(doc.GetAssumptions().GetTaxRateAt(true, CSDate(2035, 12)), 0.25);
    EXPECT_EQ(doc.GetAssumptions().GetTaxRateAt(true, CSDate(2036, 1)), 0.20) << "from the retirement month";
    EXPECT_EQ(doc.GetAssumptions().GetTaxablePlannedReturnAt(true, CSDate(2026, 1)), 0.08)
        << "a new plan's taxable return";

    const std::vector<CAssumptionSource*> sources = doc.GetAssumptions().GetPortfolioSources();
    // Fatal on a mismatch, because the loop below indexes five entries. It compares addresses: the
    // sources are the plan's own portfolios, not copies.
    ASSERT_EQ(sources.size(), 5U);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(sources[static_cast<size_t>(i)], doc.GetPortfolioList().GetGenerator(i)) << "list order";

    // Left to the end, because goal points at an object of the list emptied here.
    doc.GetObjectLists().goals.RemoveAll();
    EXPECT_EQ(doc.GetAssumptions().GetResourceTotal(), 0.0) << "a plan without the retirement goal";
    EXPECT_EQ(doc.GetAssumptions().GetShortfallTotal(), 0.0);
}

TEST_F(WhatIfRecalc, RetirementAheadFollowsThePeopleAndToday) {
    struct Case {
        LocalTime today;
        bool spouse;
        int16_t spouseRetireAge;
        bool ahead;
        const char* why;
    };
    // The spouse's retirement year is 1975 plus the age: 70 gives 2045, still ahead of 2040, and
    // 60 gives 2035, already past.
    const Case cases[] = {
        {{2026, 1, 15}, false, 65, true, "Robin retires in 2036"},
        {{2036, 1, 15}, false, 65, false, "the retirement month counts as retired"},
        {{2040, 1, 15}, false, 65, false, "retired"},
        {{2040, 1, 15}, true, 70, true, "the spouse, born 1975, retires in 2045"},
        {{2040, 1, 15}, true, 60, false, "both retired"},
    };
    // No recalculation runs in this test: the answer has to follow from the people and today's
    // date alone.
    CInfo& info = doc.GetInfo();
    info.SetSpouseBirthDate("1/1975");
    info.SetSpouseDeathAge(90);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Replaces the fixture's January 2026 for this pass only.
        ScopedFixedTime today{c.today};
        info.SetHasSpouse(c.spouse ? 1 : 0);
        info.SetSpouseRetireAge(c.spouseRetireAge);
        EXPECT_EQ(doc.GetAssumptions().IsRetirementAhead(), c.ahead);
    }
    info.SetHasSpouse(0);
    // The same as the death age set by the fixture, so no time in retirement is left.
    info.SetYourRetireAge(90);
    EXPECT_FALSE(doc.GetAssumptions().IsRetirementAhead()) << "retiring at death is no retirement";
}

// The search on the real recalculation: every trial is a recalculation of
// the plan, and restoring leaves the plan exactly as it was.
TEST_F(WhatIfRecalc, SolveItRunsOnTheRecalculationAndPutsThePlanBack) {
    doc.GetAssumptions().RecalcPlan(true);
    const Outcome before = Measure();
    // The search needs a failing plan, or there would be nothing to solve.
    ASSERT_FALSE(doc.GetAssumptions().IsPlanWorking());
    // Item 5 is a cell value, the retirement expense factor, and item 1 a whole number, Robin's
    // retirement age, so both kinds of value are searched.
    for (uint32_t id : {5U, 1U}) {
        SCOPED_TRACE(id);
        // Counts this search alone; otherwise the setup and the previous pass would spoil the
        // bounds below.
        doc.recalcs = 0;
        CAssumptionItem item(id, 1, &doc.GetAssumptions(), doc.GetAssumptions().AssumptionCurrentValue(id), true);
        const SolveState state = item.SolveForAssumption(true);
        EXPECT_EQ(state, SolveState::Solved);
        EXPECT_GE(doc.recalcs, 3);
        EXPECT_LE(doc.recalcs, 24);
        // Nothing is recalculated here first, so the search itself must have put the value back
        // and recalculated the plan.
        EXPECT_EQ(Measure(), before) << "the value from before the search, recalculated";
        EXPECT_EQ(doc.GetRetirementExpenseFactor(), 1.0);
        EXPECT_EQ(doc.GetInfo().GetYourRetireAge(), 65);

        // The solution makes the plan work; one step less favourable does not.
        ASSERT_EQ(item.GetState(), SolveState::Solved);
        item.ApplySolution();
        // The verdict comes from the last recalculation, so the applied solution shows only after
        // a new one.
        doc.GetAssumptions().RecalcPlan(false);
        EXPECT_TRUE(doc.GetAssumptions().IsPlanWorking()) << item.GetSolutionText();
        // A copy, so that the item's own solution stays as found. Worse means spending 0.05 more
        // of the expenses in retirement, or retiring a year earlier: a solution of 68 would be
        // tried at 67. Failing there shows that the search stopped within one step of the limit.
        AssumptionValue worse(*item.GetSolution());
        if (id == 5)
            worse.SetCell(worse.GetCell() + 0.05);
        else
            worse.SetWhole(static_cast<int16_t>(worse.GetWhole() - 1));
        item.TrySetValue(&worse);
        doc.GetAssumptions().RecalcPlan(false);
        EXPECT_FALSE(doc.GetAssumptions().IsPlanWorking());

        // The fixture's starting values, written out instead of taken from the item. Setting them
        // back also gives the next pass the same plan to start from.
        const AssumptionValuePtr original = id == 5 ? MakeCellValue(1.0) : MakeWholeValue(65);
        item.SetValue(original.get());
        doc.GetAssumptions().RecalcPlan(true);
        EXPECT_EQ(Measure(), before);
    }
}

// The survivors' plan on the real recalculation: Robin, the earner, dies
// this month; Kim, without income, and their child live on.
TEST_F(WhatIfRecalc, TheInsuranceNeedsRunOnTheRecalculationAndGiveThePlanBack) {
    CInfo& info = doc.GetInfo();
    info.SetHasSpouse(1);
    info.SetSpouseName("Kim");
    info.SetSpouseBirthDate("1/1973");
    info.SetSpouseRetireAge(65);
    info.SetSpouseDeathAge(90);
    doc.GetDependents().Add(std::make_unique<CDependent>("Alex", "6/2018"));
    doc.GetObjectLists().GetYourInsInfo()->SetDependentFunding(15000.0);
    // The spouse, the child and the funding came after the fixture's setup, so the plan is
    // recalculated with them before it is measured.
    doc.SetDirty(kDirtyRecalc);
    doc.GetAssumptions().RecalcPlan(true);
    const Outcome before = Measure();

    // Marks the insurance analysis alone; the plan itself is already up to date.
    doc.SetDirty(kDirtyInsurance);
    doc.Recalc(nullptr, true, true);
    // The two needs differ because only Robin earns: Robin's death takes the salary away, while
    // Kim's leaves it in place.
    EXPECT_GT(doc.GetObjectLists().GetYourInsInfo()->GetNeed(), 0.0) << "Kim and Alex cannot live on the savings alone";
    EXPECT_EQ(doc.GetObjectLists().GetSpouseInsInfo()->GetNeed(), 0.0) << "Robin's salary carries the survivor's plan";
    EXPECT_FALSE(doc.GetChanges().TestDirty(kDirtyInsurance));
    EXPECT_FALSE(doc.GetObjectLists().GetYourInsInfo()->IsAnalysisActive());
    // Measured without another recalculation, so the analysis itself must have restored the people
    // and recomputed the series.
    EXPECT_EQ(Measure(), before) << "the plan recalculated as it was before the analysis";
}

}  // namespace
