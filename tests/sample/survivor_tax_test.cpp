// The tax of the sample couple once Avery dies at 80, in January 2071, and
// Jordan lives on alone on her pension, CPP, OAS and both registered plans'
// minimums. Nobody chose either person's tax rate: each year is taxed at the
// bracket of the person's own income of that year, the withdrawals the plan
// makes included, and the portfolios tax those withdrawals at the same rate.

#include <gtest/gtest.h>

#include "core/kind_sets.h"
#include "core/utilities_growth.h"
#include "plan/retire.h"
#include "tax/tax_info.h"
#include "tax/tax_rate_table.h"
#include "tests/sample/sample_household_fixture.h"

namespace survivor_tax_test {

constexpr int kDeathYear = 2071;
constexpr int kLastSurvivorYear = 2085;

class SurvivorTax : public SampleCoupleTest {
protected:
    void SetUp() override {
        SampleCoupleTest::SetUp();
        Recalculate(80);
    }

    void Recalculate(int16_t yourDeathAge) {
        doc.GetInfo().SetYourDeathAge(yourDeathAge);
        doc.SetDirty(kDirtyRecalc);
        doc.Recalc(nullptr, false, false);
    }

    // The year's cell of an effect of Jordan's tax-deferred portfolio whose
    // kinds hold the category: 20 the withdrawals taxed in full, 40 the tax
    // on them.
    double HerPortfolioCell(EffectList list, int category, int year) {
        const CEffGen* portfolio = static_cast<CRetire*>(doc.GetRetirementGoal())->GetSpouseTaxDefPort();
        double total = 0.0;
        const CEffectA& effects = doc.GetEffectList(list);
        for (int i = 0; i < effects.GetSize(); ++i) {
            const CEffect* effect = effects.GetEffect(i);
            if (effect->GetGenerator() == portfolio && effect->GetKinds().Test(category))
                total += effect->GetAtDate(CSDate(year, 12)).Get();
        }
        return total;
    }
    double Withdrawn(int year) { return HerPortfolioCell(EffectList::Inflows, 20, year); }
    double TaxOnWithdrawals(int year) { return HerPortfolioCell(EffectList::Outflows, 40, year); }
    // The rate her income tax was worked out at.
    double HerRate(int year) {
        return At(DocSeries::IncomeTaxSpouse, year).Get() / At(DocSeries::TaxableIncomeSpouse, year).Get();
    }
    const CTaxInfo& HerRecord() { return doc.GetTaxInfo(false, TaxPeriod::InRetirement); }
};

// Each year after the death Jordan's rate is the table's for her own income
// that year, her registered plans' withdrawals included, in today's dollars,
// not the bracket of the salary she earns today; and her portfolio taxes its
// withdrawals at the same rate.
TEST_F(SurvivorTax, TheWidowsRateIsTheBracketOfHerOwnIncome) {
    ASSERT_TRUE(HerRecord().FollowsIncomes());
    const CTaxRateTable& table = AppTaxRateTable();
    int differsFromToday = 0;
    for (int year = kDeathYear + 1; year <= kLastSurvivorYear; ++year) {
        SCOPED_TRACE(year);
        ASSERT_GT(Withdrawn(year), 0.0) << "she draws both plans' minimums";
        const double income = At(DocSeries::TaxableIncomeSpouse, year).Get() + Withdrawn(year);
        const uint32_t bracket = table.FindBracket(ToTodaysDollars(income, CSDate(year, 12)));
        const double expected = table.GetAverageRatePercent(HerRecord().GetProvince(), bracket).Get() / 100.0;
        EXPECT_NEAR(HerRate(year), expected, 1e-9);
        EXPECT_NEAR(TaxOnWithdrawals(year), Withdrawn(year) * expected, 0.005);
        if (bracket != HerRecord().GetBracket()) ++differsFromToday;
    }
    EXPECT_GT(differsFromToday, 0) << "her income after the death is not today's salary";
}

// A rate she typed stays through the death, on her income and on her
// withdrawals alike.
TEST_F(SurvivorTax, ATypedRateStaysThroughTheDeath) {
    doc.GetTaxInfo(false, TaxPeriod::InRetirement).SetAverageRate(0.22);
    doc.SetDirty(kDirtyRecalc);
    doc.Recalc(nullptr, false, false);
    for (int year = kDeathYear - 2; year <= kLastSurvivorYear; ++year) {
        SCOPED_TRACE(year);
        EXPECT_NEAR(HerRate(year), 0.22, 1e-12);
        EXPECT_NEAR(TaxOnWithdrawals(year), Withdrawn(year) * 0.22, 0.005);
    }
}

// The rates follow the incomes this projection finds, never what an earlier
// one left: a plan changed and changed back projects as it did.
TEST_F(SurvivorTax, APlanEnteredInEitherOrderProjectsTheSame) {
    const Figures first = FiguresOf(doc);
    Recalculate(70);
    ASSERT_FALSE(SameFigures(first, FiguresOf(doc), 1e-9));
    Recalculate(80);
    EXPECT_TRUE(SameFigures(first, FiguresOf(doc), 1e-9));
}

}  // namespace survivor_tax_test
