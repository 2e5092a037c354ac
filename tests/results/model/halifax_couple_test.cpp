// What Gerald's death in March 2031 does to the rest of the Halifax couple's
// plan: his incomes end that month and Marie's survivor's benefits start the
// next; from 2032 his investments and his RRIF are hers, and the portfolio
// tables show them leaving his portfolios and reaching hers; her survivor's
// CPP with her own pension stays within the year's maximum pension.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/app_constants.h"
#include "core/display_options.h"
#include "core/effect.h"
#include "core/effect_selector.h"
#include "core/kind_sets.h"
#include "core/report_def.h"
#include "core/text_string_table.h"
#include "plan/retire.h"
#include "portfolio/tax_def_port.h"
#include "portfolio/taxable_port.h"
#include "results/model/ef_report_model.h"
#include "results/model/report_ids.h"
#include "results/model/report_summary.h"
#include "tax/cpp_pension.h"
#include "tax/yearly_figures.h"
#include "tests/results/model/ef_report_fixture.h"
#include "tests/results/model/halifax_couple_fixture.h"

namespace halifax_couple_test {

constexpr uint32_t kEndingBalanceLabel = 6511;
constexpr uint32_t kDepositsLabel = 6556;
constexpr uint32_t kWithdrawalsLabel = 6537;

class HalifaxCouple : public HalifaxCoupleTest {
protected:
    CRetire& Goal() { return *static_cast<CRetire*>(doc.GetRetirementGoal()); }
    CInvPort& HisTaxable() { return *static_cast<CInvPort*>(Goal().GetSelfTaxablePort()); }
    CInvPort& HerTaxable() { return *static_cast<CInvPort*>(Goal().GetSpouseTaxablePort()); }
    CInvPort& HisRrif() { return *static_cast<CInvPort*>(Goal().GetSelfTaxDefPort()); }
    CInvPort& HerRrif() { return *static_cast<CInvPort*>(Goal().GetSpouseTaxDefPort()); }

    // The value at the end of the year, to the cent.
    static double Value(const CInvPort& portfolio, int year) {
        return portfolio.GetValueEffect()->GetAtDate(CSDate(year, 12)).Get();
    }
    // What the first portfolio passed on to the second in the year.
    double PassedOn(CInvPort& from, CInvPort& to, int year) {
        EffectSelector passed;
        passed.AttachFull(&doc.GetEffectList(EffectList::Transfers), EffKindsPassedOn(), &from, &to, nullptr);
        return passed.SumAtDate(CSDate(year, 12), 0).Get();
    }
    // The effects of the inflows the generator made with the owner's bit.
    std::vector<const CEffect*> Inflows(const CEffGen* generator, int ownerBit) {
        std::vector<const CEffect*> found;
        const CEffectA& inflows = doc.GetEffectList(EffectList::Inflows);
        for (int i = 0; i < inflows.GetSize(); ++i) {
            const CEffect* effect = inflows.GetEffect(i);
            if (effect->GetGenerator() == generator && effect->GetKinds().Test(ownerBit)) found.push_back(effect);
        }
        return found;
    }
    // Marie's CPP of the year: her own pension and the survivor's pension.
    double HerCpp(int year) {
        EffectSelector cpp;
        cpp.AttachKinds(&doc.GetEffectList(EffectList::Inflows), EffKindsCppSpouse());
        return cpp.SumAtDate(CSDate(year, 12), 0).Get();
    }
    // The year's maximum retirement pension: a pension started at 65 pays
    // "Benefit Adjustment Percentage" of the YMPE (18,091.80 in 2026).
    static double MaximumPension(int year) {
        const CppConstants& cpp = GetAppConstants()->GetCpp();
        return cpp.benefitAdjustmentPct.Get() * FigureForYear(nullptr, cpp.ympe, year).Get();
    }
};

TEST_F(HalifaxCouple, HisInvestmentsAndRrifAreHersTheYearAfterHisDeath) {
    const struct {
        CInvPort& his;
        CInvPort& hers;
        const char* why;
    } moves[] = {{HisTaxable(), HerTaxable(), "his investments"}, {HisRrif(), HerRrif(), "his RRIF"}};
    for (const auto& move : moves) {
        SCOPED_TRACE(move.why);
        const double held = Value(move.his, kDeathYear);
        ASSERT_GT(held, 100000.0) << "still his in the year he dies";
        EXPECT_NEAR(PassedOn(move.his, move.hers, kDeathYear + 1), held, 0.005);
        EXPECT_EQ(PassedOn(move.his, move.hers, kDeathYear), 0.0);
        EXPECT_EQ(PassedOn(move.his, move.hers, kDeathYear + 2), 0.0) << "nothing is left to pass on";
        for (int year = kDeathYear + 1; year <= 2049; ++year) EXPECT_EQ(Value(move.his, year), 0.0) << year;
        EXPECT_EQ(PassedOn(move.hers, move.his, kDeathYear + 1), 0.0) << "she survives him";
    }
}

// The roll-forward of every portfolio adds up year after year, the year of
// the move included: his portfolios lose what they held among their
// withdrawals, hers receive it among their deposits.
TEST_F(HalifaxCouple, ThePortfolioTableAddsUpInTheYearOfTheMove) {
    CDisplayOptions options;
    options.start = CSDate(2030, 1);
    options.end = CSDate(2034, 12);
    options.totalsOnly = false;
    options.todaysDollars = false;
    CEFReportModel model(doc, options);
    model.SetReportId(report_id::kPortfolioValue);
    model.BuildReport();
    ASSERT_EQ(model.GetColumnCount(), 5);
    const int moveColumn = kDeathYear + 1 - 2030;

    const std::string ending = ResText(kEndingBalanceLabel);
    std::string block;
    std::vector<double> sum(5, 0.0);
    int blocks = 0;
    for (const CEFRow& row : model.Rows()) {
        const std::string label = model.LabelText(row, 0).text;
        if (row.kind == ef_item::kHeading) {
            block = label;
            sum.assign(5, 0.0);
            continue;
        }
        if (row.kind != ef_item::kDetail && row.kind != ef_item::kLineTotal) continue;
        std::vector<double> values;
        for (int c = 0; c < 5; ++c) values.push_back(Amount(model.CellText(row, c).text));
        if (label != ending) {
            for (int c = 0; c < 5; ++c) sum[c] += values[c];
            if (block == HisTaxable().GetName() && label == ResText(kWithdrawalsLabel)) {
                EXPECT_NEAR(values[moveColumn], -std::round(Value(HisTaxable(), kDeathYear)), 1.0);
            }
            if (block == HerRrif().GetName() && label == ResText(kDepositsLabel)) {
                EXPECT_GE(values[moveColumn], std::round(Value(HisRrif(), kDeathYear)) - 1.0);
            }
            continue;
        }
        ++blocks;
        for (int c = 0; c < 5; ++c) {
            SCOPED_TRACE(block + ", " + std::to_string(2030 + c));
            // Each shown figure is rounded to the dollar.
            EXPECT_NEAR(sum[c], values[c], 4.0);
        }
    }
    EXPECT_EQ(blocks, 5) << "both people's two portfolios and the shared one";
}

// Marie draws her own CPP since 2022; from April 2031 the survivor's
// pension adds to it no more than the year's maximum pension allows (his
// pension's 60 % would take her far above it).
TEST_F(HalifaxCouple, HerSurvivorsAndOwnCppStayWithinTheYearsMaximum) {
    EXPECT_NEAR(MaximumCppPension(2026, nullptr).Get(), 18091.80, 0.01) << "the public maximum at 65 in 2026";
    for (int year = kDeathYear + 1; year <= 2049; ++year) {
        SCOPED_TRACE(year);
        EXPECT_LE(HerCpp(year), MaximumPension(year) + 0.005);
    }
    // The year of the death: her own pension all year, the survivor's from
    // April within what the maximum leaves, and the death benefit.
    const std::vector<const CEffect*> survivors = Inflows(doc.GetCppBenefitsSelf(), 5);
    ASSERT_EQ(survivors.size(), 1u);
    const double own = HerCpp(kDeathYear) - survivors[0]->GetAtDate(CSDate(kDeathYear, 12)).Get();
    EXPECT_NEAR(HerCpp(kDeathYear), own + 2500.0 + (MaximumPension(kDeathYear) - own) * 9 / 12, 0.005);
    EXPECT_GT(HerCpp(2032), own) << "the survivor's pension still adds to hers";
}

// His portfolios are empty from 2032 because they passed to Marie: the
// summary does not tell it as money running out.
TEST_F(HalifaxCouple, TheSummaryDoesNotCountHisPassedPortfoliosAsEmpty) {
    CReportDef report(105);
    report.Build([&](CReportDef& store) { BuildSummaryReport(doc, store); });
    int rows = 0;
    for (int i = 0; i < report.GetRowCount(); ++i)
        for (const CReportCell& cell : report.GetRow(i).cells) {
            ++rows;
            for (const CInvPort* his : {&HisTaxable(), &HisRrif()})
                EXPECT_EQ(cell.text.find(his->GetCaption(true) + " is empty"), std::string::npos) << cell.text;
        }
    EXPECT_GT(rows, 10);
}

// His pension, CPP and OAS end with March 2031; her survivor's pension and
// survivor's CPP begin in April.
TEST_F(HalifaxCouple, HisIncomesEndInTheMonthOfHisDeathAndHersBeginTheNext) {
    const CEffGen* pension = doc.GetObjectLists().pensions.GetPension(0);
    const CEffGen* cpp = doc.GetCppBenefitsSelf();
    for (const CEffGen* generator : {pension, cpp}) {
        const std::vector<const CEffect*> his = Inflows(generator, 4);
        const std::vector<const CEffect*> hers = Inflows(generator, 5);
        ASSERT_EQ(his.size(), 1u);
        ASSERT_EQ(hers.size(), 1u);
        EXPECT_EQ(his[0]->GetEnd(), CSDate(kDeathYear, 3)) << his[0]->GetName();
        EXPECT_EQ(hers[0]->GetStart(), CSDate(kDeathYear, 4)) << hers[0]->GetName();
    }
    EXPECT_EQ(doc.GetSeries(DocSeries::OasSelf).GetEnd(), CSDate(kDeathYear, 3));
}

}  // namespace halifax_couple_test
