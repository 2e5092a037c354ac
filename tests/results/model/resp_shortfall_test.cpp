// A single parent in Winnipeg whose salary does not carry the household's
// living costs before retirement, with taxable savings, an RRSP and her
// son's RESP, which pays all of his four years of college (2034-2037). With
// the planning option "not sold to cover pre-retirement shortfalls" the
// shortfall stays unfunded in every year before retirement, the college
// years included: the RESP pays the college, so the goal's investments have
// nothing of it left to pay. With the option on, the shortfall is sold for,
// in those years as in the others.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/doc_dirty.h"
#include "core/effect_selector.h"
#include "core/kind_sets.h"
#include "document/moxdoc.h"
#include "plan/account.h"
#include "plan/college_exp.h"
#include "plan/dependent.h"
#include "plan/expense.h"
#include "plan/registered_contribution.h"
#include "plan/salary.h"
#include "sample/sample_plan_parts.h"
#include "sample/shipped_data.h"
#include "tests/sample/sample_couple_fixture.h"

namespace resp_shortfall_test {

constexpr int kFirstYear = 2026;
constexpr int kRetirementYear = 2049;  // born May 1984, retiring at 65
constexpr int kFirstCollegeYear = 2034;
constexpr int kLastCollegeYear = 2037;

class SingleParentInWinnipeg : public ::testing::Test {
protected:
    void Build(bool sellForShortfalls) {
        ASSERT_TRUE(data.IsComplete());
        doc.InitPlanDefaults();
        doc.CreateDefaultObjects();
        CInfo& people = doc.GetInfo();
        people.SetHasSpouse(0);
        people.SetYourName("Nadia");
        people.SetYourBirthDate("5/1984");
        people.SetYourRetireAge(65);
        people.SetYourCppStartAge(65);
        people.SetYourBenefitStartAge(65);
        doc.GetNamedRates().SetInflationRate(0.02);

        CIncomeA& incomes = doc.GetIncomeList();
        for (int i = 0; i < incomes.GetSize(); ++i) {
            auto* salary = dynamic_cast<CSalary*>(incomes.GetGenerator(i));
            if (salary == nullptr || salary->GetOwnerKinds() != EffKindsOwnerSelf()) continue;
            salary->SetName("Nadia's salary");
            salary->SetAmount(64000.0, RateSpec::Fixed(0.02));
            salary->SetInUse(1);
        }
        doc.GetLivingExpenses()->SetLinkedAmount(62000.0);
        doc.GetLivingExpensesAfter()->SetLinkedAmount(40000.0);

        CAccount& rrsp = sample::AccountNamed(doc, 0, "Nadia's RRSP");
        sample::AddHolding(rrsp, "Balanced fund", 90000.0, 0.0, sample::AssetClass::kOther);
        CAccount& savings =
            sample::AddAccount(doc, "Nadia's investments", CAccount::kInvestmentAccount, 0, EffKindsOwnerSelf());
        sample::AddHolding(savings, "Index fund", 150000.0, 120000.0, sample::AssetClass::kCanadianLargeCap);

        doc.GetDependents().Add(std::make_unique<CDependent>("Eli", "2/2016"));
        auto college = std::make_unique<CCollegeExp>("Eli's college", TodaySDate(), nullptr, nullptr, 0.0);
        college->SetStudentName("Eli");
        college->UpdateStartFromStudent();
        college->SetTuition(6000.0, RateSpec::Fixed(0.03));
        college->SetRoomAndBoard(9000.0, RateSpec::Fixed(0.03));
        college->GetIndexedAmt()->SetRates(RateSpec::Fixed(0.03));
        doc.GetExpenseArray().Add(std::move(college));
        CAccount& resp = sample::AddAccount(doc, "Eli's RESP", CAccount::kTaxDeferred, kPlanResp, EffKindsOwnerSelf());
        resp.SetBeneficiaryName("Eli");
        sample::FirstContribution(resp).SetAmount(2500.0);
        resp.GetFirstSource()->SetEndDate(CSDate(2033, 1));
        sample::AddHolding(resp, "Eli's education fund", 60000.0, 0.0, sample::AssetClass::kOther);

        sample::SetPlannedReturns(doc, 0.05, 0.04);
        sample::SetTaxRecords(doc, "Manitoba");
        doc.GetSettings().SetSellInvestmentsForShortfalls(sellForShortfalls);
        doc.SetDirty(kDirtyRecalc);
        doc.Recalc(nullptr, false, false);
    }

    // What the portfolio pays out in the year.
    double Withdrawn(CEffGen* portfolio, int year) {
        EffectSelector selector;
        selector.AttachFull(&doc.GetEffectList(EffectList::Inflows), EffKindsWithdrawals(), portfolio, nullptr,
                            nullptr);
        return selector.SumAtDate(CSDate(year, 12), 0).Get();
    }
    // What Nadia's own portfolios (taxable and RRSP) pay out in the year.
    double Sold(int year) {
        return Withdrawn(doc.GetSelfTaxablePort(), year) + Withdrawn(doc.GetJointTaxablePort(), year) +
               Withdrawn(doc.GetSelfTaxDefPort(), year);
    }
    CEffGen* Resp() {
        CEffGenA& portfolios = doc.GetPortfolioList();
        for (int i = 0; i < portfolios.GetSize(); ++i)
            if (portfolios.GetGenerator(i)->GetName() == "Eli's RESP") return portfolios.GetGenerator(i);
        return nullptr;
    }
    double CashFlow(int year) { return doc.GetSeries(DocSeries::CashFlow).GetAtDate(CSDate(year, 12)).Get(); }

    CShippedData data{kRuntimeFolder};
    ScopedFixedTime today{LocalTime{2026, 1, 15}};
    CMoxDoc doc;
    ScopedCurrentPlan current{&doc};
};

TEST_F(SingleParentInWinnipeg, OptionOffLeavesEveryYearBeforeRetirementUnfundedTheRespYearsIncluded) {
    Build(false);
    ASSERT_NE(Resp(), nullptr);
    for (int year = kFirstCollegeYear; year <= kLastCollegeYear; ++year)
        EXPECT_GT(Withdrawn(Resp(), year), 0.0) << year << ": the RESP pays the college";
    for (int year = kFirstYear; year < kRetirementYear; ++year) {
        SCOPED_TRACE(year);
        EXPECT_LT(CashFlow(year), -1000.0) << "the salary does not carry the living costs";
        EXPECT_NEAR(Sold(year), 0.0, 0.005) << "nothing sold to cover the shortfall";
    }
}

TEST_F(SingleParentInWinnipeg, OptionOnSellsForTheShortfallTheRespYearsIncluded) {
    Build(true);
    for (int year : {kFirstYear, kFirstCollegeYear, kLastCollegeYear}) {
        SCOPED_TRACE(year);
        EXPECT_GT(Sold(year), 1000.0);
    }
}

}  // namespace resp_shortfall_test
