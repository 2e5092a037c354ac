// The constants file the build puts beside the program, against the public
// figures it was written from.

#include <gtest/gtest.h>

#include "core/cap.h"
#include "core/cell_array.h"
#include "core/pct_of_salary.h"
#include "shell/model/moxapp_constants.h"
#include "tax/cpp_pension.h"
#include "tests/shell/model/shell_fixtures.h"

namespace {

class ShippedConstants : public ShellModelTest {
protected:
    void SetUp() override {
        ShellModelTest::SetUp();
        ASSERT_TRUE(constants.CheckDataFileVersion());
        ASSERT_TRUE(constants.LoadAssetClasses());
        ASSERT_TRUE(constants.LoadMinDistribution());
        ASSERT_TRUE(constants.LoadMaxRateOfReturn());
        ASSERT_TRUE(constants.LoadInvestmentTypes());
        ASSERT_TRUE(constants.LoadConstants());
        ASSERT_TRUE(constants.GetLoadFailures().empty());
        ASSERT_TRUE(messages.shown.empty());
    }
    CMoxAppConstants constants{kRuntimeFolder + "/moxrodat.ini", ""};
};

double At(const CIndexedAmt& amount, int year) { return amount.ValueAt(CSDate(year, 1)).Get(); }

TEST_F(ShippedConstants, BenefitFigures) {
    const CppConstants& cpp = constants.GetCpp();
    EXPECT_EQ(At(cpp.ympe, 2025), 71300.0);
    EXPECT_EQ(At(cpp.ympe, 2026), 74600.0);
    EXPECT_NEAR(At(cpp.ympe, 2027), 76912.60, 1e-6);
    EXPECT_EQ(At(cpp.ympe, 1990), 28900.0);
    EXPECT_EQ(At(cpp.contributionRate, 2026), 0.0595);
    EXPECT_EQ(At(cpp.contributionRate, 2040), 0.0595);
    EXPECT_EQ(At(cpp.contributionRate, 1997), 0.030);
    EXPECT_EQ(At(cpp.ybe, 2030), 3500.0);
    EXPECT_EQ(cpp.maxWorkingAge, 70);
    EXPECT_EQ(cpp.monthsAdjustmentPct, 0.17);
    EXPECT_EQ(cpp.benefitAdjustmentPct, 0.2425174);
    EXPECT_EQ(cpp.lumpSumSurvivorLimit, 2500.0);

    const EiConstants& ei = constants.GetEi();
    EXPECT_EQ(ei.rate, 0.0163);
    EXPECT_EQ(At(ei.maxEarnings, 2026), 68900.0);
    EXPECT_EQ(At(ei.minEarnings, 2040), 2000.0);

    const OasConstants& oas = constants.GetOas();
    EXPECT_EQ(At(oas.max, 2026), 8907.72);
    EXPECT_EQ(At(oas.incomeCap, 2026), 95323.0);
    EXPECT_EQ(oas.max.GetFirstRate(), RateSpec::Named(0)) << "indexed at the plan's inflation";
    EXPECT_EQ(oas.startAge, 65);
    EXPECT_EQ(oas.incomeCapPct, 0.15);
}

// The published 2026 maximum retirement pension at 65 is 1,507.65 a month,
// 18,091.80 a year; the file's figure must give it to the cent for someone
// who has earned the YMPE all working life (born January 1961, starting in
// January 2026).
TEST_F(ShippedConstants, TheCppMaximumAt65In2026ToTheCent) {
    ScopedAppConstants installed(&constants);
    CppPensionBasis basis;
    basis.birth = CSDate(1961, 1);
    basis.retirement = CSDate(2026, 1);
    basis.startAge = 65;
    basis.yearsOfWork = 47;
    basis.earningsPercent = 1.0;
    EXPECT_NEAR(ComputeCppPension(basis, 2026).Get(), 18091.80, 0.005);
}

TEST_F(ShippedConstants, RegisteredPlanFigures) {
    const CCap* rrsp = constants.GetRrspCaps().GetCap();
    ASSERT_NE(rrsp, nullptr);
    EXPECT_EQ(At(*rrsp->GetAmountCap(), 2026), 33810.0);
    EXPECT_EQ(At(*rrsp->GetAmountCap(), 2027), 35390.0);
    EXPECT_NEAR(At(*rrsp->GetAmountCap(), 2028), 36487.09, 0.005);
    EXPECT_EQ(rrsp->GetPercentCap()->GetPercent(), 0.18);
    EXPECT_EQ(At(*constants.GetRppDcCaps().GetCap()->GetAmountCap(), 2026), 35390.0);
    EXPECT_EQ(At(*constants.GetRppDbCaps().GetCap()->GetAmountCap(), 2026), 35390.0);
    EXPECT_NE(constants.GetRppDbCaps().GetCap(), constants.GetRppDcCaps().GetCap()) << "a copy of its own";
    EXPECT_EQ(At(*constants.GetDpspCaps().GetCap()->GetAmountCap(), 2026), 17695.0);

    EXPECT_NEAR(constants.GetMaxPension().GetAmount().Get(), 137627.70, 1e-9);
    EXPECT_EQ(constants.GetMaxPension().GetStartDate(), CSDate(2026, 1));
    EXPECT_EQ(constants.GetRespGrantOnFirst() * constants.GetRespGrantPercent(), 500.0);
    EXPECT_EQ(constants.GetRespMaxMatchAge(), 18);
    EXPECT_EQ(constants.GetRespMaxContribAge(), 31);

    const MinDistribution& minimum = constants.GetMinDistribution();
    EXPECT_EQ(minimum.firstAge, 71);
    EXPECT_EQ(minimum.pct.GetAtOrZero(0), 0.0528);
    EXPECT_EQ(minimum.pct.GetAtOrZero(95 - 71), 0.20);
    EXPECT_EQ(constants.GetCapGainsTaxRate(), 0.5);
    EXPECT_EQ(constants.GetForeignContentLimit(), 1.0);
    EXPECT_EQ(constants.GetDataDate(), "1/2026");
}

TEST_F(ShippedConstants, AssetClassesAndPortfolios) {
    const auto& classes = constants.GetAssetClasses();
    ASSERT_EQ(classes.size(), 8u);
    EXPECT_EQ(classes[7].name, "5-Year GICs");
    EXPECT_TRUE(classes[7].historyReturns.empty());
    for (size_t i = 1; i < 7; ++i) {
        SCOPED_TRACE(classes[i].name);
        const AssetClassRecord& c = classes[i];
        EXPECT_EQ(static_cast<int>(c.historyReturns.size()), c.historyLastYear - c.historyFirstYear + 1);
        double sum = 0;
        for (CCell r : c.historyReturns) sum += r.Get();
        EXPECT_NEAR(sum / c.historyReturns.size(), c.historyAverage.Get(), 0.00006) << "the stated mean";
    }
    for (ForeignContent content : {ForeignContent::unlimited, ForeignContent::limited}) {
        const FrontierSet& set = constants.GetFrontierSet(FrontierSource::builtIn, content);
        ASSERT_EQ(set.portfolios.size(), 12u);
        EXPECT_EQ(set.lowerBound, 0.0242);
        EXPECT_EQ(set.upperBound, content == ForeignContent::unlimited ? 0.069 : 0.0669);
        for (size_t p = 1; p < set.portfolios.size(); ++p) {
            double total = 0;
            for (const auto& share : set.portfolios[p].shares) total += share.second.Get();
            EXPECT_NEAR(total, 1.0, 1e-9) << set.portfolios[p].name;
        }
    }
    EXPECT_EQ(constants.GetInvestmentTypes().size(), 9u);
    EXPECT_EQ(constants.GetInvestmentTypes()[1], "Stock");
    EXPECT_EQ(constants.GetMaxRateOfReturn(), 0.2);
}

}  // namespace
