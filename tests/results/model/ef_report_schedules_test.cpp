// The schedule lines: RRSP limits, each portfolio's roll-forward, the
// withdrawal blocks and the suggested investment schedule.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/format_number.h"
#include "core/kind_sets.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "portfolio/child_port.h"
#include "portfolio/planned_alloc.h"
#include "tests/results/model/ef_report_fixture.h"
#include "tests/results/model/results_texts_fixture.h"

namespace ef_report_schedules_test {

class EFSampleSchedules : public ResultsPlan {
protected:
    void SetUp() override {
        ResultsPlan::SetUp();
        doc.Recalc(nullptr, false, false);
        options.totalsOnly = false;
    }
    std::unique_ptr<CEFReportModel> Build(int16_t reportId, uint16_t line = 0) {
        auto model = std::make_unique<CEFReportModel>(doc, options);
        model->SetReportId(reportId);
        model->SetSingleLine(line);
        model->BuildReport();
        return model;
    }
    // The joint portfolio's first planned entry, shown over 2026-2030.
    CPlannedAlloc* JointEntryOverFiveYears() {
        options.start = CSDate(2026, 1);
        options.end = CSDate(2030, 12);
        return doc.GetJointTaxablePort()->GetPlannedAllocs().GetEntry(0);
    }
    CDisplayOptions options;
};

TEST_F(EFSampleSchedules, TheUnusedRoomOpensTheNextYearUntilMinimumWithdrawalsNear) {
    // The couple contribute their whole room; 1,000 a year less leaves room.
    CSumEff& contributions = doc.GetSeries(DocSeries::RrspContributionSelf);
    for (int k = 0; k < contributions.GetCount(); ++k) contributions.SetAt(k, contributions[k].Get() - 1000.0);
    options.start = CSDate(2058, 1);
    options.end = CSDate(2063, 12);
    auto model = Build(4, 18);
    const auto opening = RowsNamed(*model, "Opening balance");
    const auto unused = RowsNamed(*model, "Unused contribution room");
    ASSERT_EQ(opening.size(), 2u) << "both persons";
    ASSERT_EQ(unused.size(), 2u);
    for (size_t c = 1; c < opening[0].size(); ++c) EXPECT_EQ(opening[0][c], unused[0][c - 1]) << c;
    // They contribute until they retire in January 2056: the room their
    // 2055 salaries opened for 2056 stays unused (34,994 and 25,785). Born in
    // 1991, minimum withdrawals from 71: the room ends with 2061.
    EXPECT_EQ(unused[0], (std::vector<double>{35994, 35994, 35994, 35994, 0, 0}));
    EXPECT_EQ(unused[1], (std::vector<double>{25785, 25785, 25785, 25785, 25785, 25785}))
        << "the spouse contributes all but the last room";
    // Totals only: the limits and nothing of the room.
    options.totalsOnly = true;
    model = Build(4, 18);
    EXPECT_TRUE(RowsNamed(*model, "Opening balance").empty());
    EXPECT_TRUE(RowsNamed(*model, "Unused contribution room").empty());
    EXPECT_EQ(RowsNamed(*model, doc.GetInfo().GetYourPossessive() + " RRSP limit").size(), 1u);
}

TEST_F(EFSampleSchedules, InflationRowsStartAtNothingOverTheWholePlan) {
    options.todaysDollars = true;
    auto limits = Build(4, 18);
    for (const auto& inflation : RowsNamed(*limits, "Less: Inflation")) EXPECT_EQ(inflation[0], 0.0);
    EXPECT_EQ(RowsNamed(*limits, "Less: Inflation").size(), 2u);
    auto values = Build(6);
    const auto subtotals = RowsNamed(*values, "Subtotal");
    const auto inflation = RowsNamed(*values, "Less: Inflation");
    const auto endings = RowsNamed(*values, "Ending Balance");
    ASSERT_EQ(subtotals.size(), 5u);
    ASSERT_EQ(inflation.size(), 5u);
    ASSERT_EQ(endings.size(), 5u);
    for (size_t p = 0; p < 5; ++p) {
        EXPECT_EQ(inflation[p][0], 0.0);
        // The inflation is shown as a deduction: the subtotal less it.
        for (size_t c = 0; c < endings[p].size(); ++c)
            EXPECT_NEAR(subtotals[p][c] + inflation[p][c], endings[p][c], 1.0) << p << ", " << c;
    }
}

TEST_F(EFSampleSchedules, SuggestedInvestmentsSplitTheSavingsByTheFrontierMix) {
    CInvPort* joint = doc.GetJointTaxablePort();
    CPlannedAlloc* entry = JointEntryOverFiveYears();
    ASSERT_NE(entry, nullptr);
    entry->SetRate(0.075);
    auto model = Build(11);
    const std::vector<CEFRow> rows = model->Rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(model->LabelText(rows[0], 0).text, joint->GetName() + " (7.5% Return)");
    // Each class row holds its share of the portfolio's savings.
    double shares = 0;
    for (size_t r = 1; r < rows.size() && rows[r].kind == 6; ++r) {
        const CEFRow& row = rows[r];
        const std::string share = model->LabelText(row, 1).text;
        ASSERT_EQ(share.back(), '%');
        shares += Amount(share.substr(0, share.size() - 1));
    }
    EXPECT_NEAR(shares, 100.0, 2.0);
    EXPECT_EQ(model->DoubleClickOutcome(rows[1]).kind, CEFClickOutcome::Kind::Nothing) << "a class row opens nothing";
    // Outside the frontier: a note closes the block.
    const double lower = doc.GetFrontierLowerBound().Get();
    const double upper = doc.GetFrontierUpperBound().Get();
    ASSERT_LT(lower, upper);
    struct Case {
        double rate;
        std::string note;
    };
    const Case cases[] = {
        {upper + 0.01, ResText(6492)},
        {lower - 0.01, FormatTemplate(ResText(6493), FormatMoney((lower - 0.01) * 100.0, 1))},
    };
    for (const Case& c : cases) {
        entry->SetRate(c.rate);
        model = Build(11);
        const Lines lines = RowLines(*model);
        EXPECT_NE(std::find(lines.begin(), lines.end(), "4:/" + c.note + "/////"), lines.end()) << c.note;
    }
    // Over every portfolio (totals only) with a mix for each, the rates
    // differ: the plain label and the overall note.
    doc.GetSettings().SetOneInvestmentMix(false);
    options.totalsOnly = true;
    model = Build(11);
    const Lines lines = RowLines(*model);
    EXPECT_EQ(lines[0], "2:Overall Portfolio//////");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "4:/" + ResText(6572) + "/////"), lines.end());
    EXPECT_EQ(model->GetLabelColumnCount(), 2);
    EXPECT_EQ(model->Rows()[1].kind, 6) << "table 11 shows its classes with totals only";
}

// A planned return above every suggested mix invests as the riskiest of
// them, the mix at the upper bound: never all of it in "Unknown".
TEST_F(EFSampleSchedules, AboveTheFrontierTheSavingsFollowTheRiskiestMix) {
    CPlannedAlloc* entry = JointEntryOverFiveYears();
    ASSERT_NE(entry, nullptr);
    const auto labels = [&](double rate) {
        entry->SetRate(rate);
        auto model = Build(11);
        std::vector<std::string> found;
        // The class rows, each with its share.
        for (const CEFRow& row : model->Rows())
            if (const std::string share = model->LabelText(row, 1).text; !share.empty())
                found.push_back(model->LabelText(row, 0).text + "|" + share);
        return found;
    };
    const std::vector<std::string> riskiest = labels(doc.GetFrontierUpperBound().Get());
    ASSERT_GE(riskiest.size(), 3u);
    EXPECT_EQ(labels(doc.GetFrontierUpperBound().Get() + 0.01), riskiest);
    EXPECT_EQ(std::count(riskiest.begin(), riskiest.end(), "Unknown|100%"), 0);
}

class EFSchedules : public EFReportTest {};

TEST_F(EFSchedules, WithoutASpouseTheFirstPersonsAndTheJointPortfoliosRollForward) {
    ASSERT_FALSE(doc.HasSpouse());
    const std::pair<CEffGen*, double> balances[] = {
        {doc.GetSelfTaxablePort(), 1},  {doc.GetSelfTaxDefPort(), 2},    {doc.GetJointTaxablePort(), 3},
        {doc.GetSpouseTaxDefPort(), 4}, {doc.GetSpouseTaxablePort(), 5},
    };
    for (const auto& [portfolio, value] : balances)
        File(EffectList::Balances, CFlagSet::Of({0, 1, 8}), kPlanStart, CSDate(2040, 12), value, portfolio);
    std::vector<double> shown;
    for (const auto& ending : RowsNamed(*Build(6), "Ending Balance")) shown.push_back(ending[0]);
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<double>{1, 2, 3}));
    // The spouse's choice keeps the same three blocks.
    SetPersonChoice(2);
    EXPECT_EQ(RowsNamed(*Build(6), "Ending Balance").size(), 3u);
}

TEST_F(EFSchedules, WithoutWithdrawalsTheMoneyLeftIsLessTheDeductions) {
    File(EffectList::Outflows, EffKindsTaxWithdrawals(), kPlanStart, CSDate(2040, 12), 30.0);
    File(EffectList::Outflows, EffKindsInvestMinDistribution(), kPlanStart, CSDate(2040, 12), 20.0);
    options.totalsOnly = true;
    EXPECT_TRUE(SameLines(
        {
            "3:Total Withdrawal/0/0/0/",
            "7:Less: Total taxes/-30/-30/-30/",
            "7:Less: Reinvested min distribution/-20/-20/-20/",
            "8:Net to pay expenses/-50/-50/-50/",
            "0:////",
        },
        Table(5, 72)));
}

// Each row is its effects' exact sum, rounded once as it is shown: in a year
// whose withdrawals go wholly to taxes and the reinvested minimum, nothing
// is left to pay expenses, not a dollar either way from parts rounded one by
// one (1,000.40 twice read 2,000 but are 2,000.80).
TEST_F(EFSchedules, WithdrawalsSpentOnTaxesAndTheMinimumLeaveExactlyNothing) {
    struct Case {
        std::vector<double> withdrawn;
        std::vector<double> taxes;
        double reinvested;
        const char* left;
    };
    const Case cases[] = {
        {{1000.4, 1000.4}, {1700.5}, 300.3, "0"},
        {{1000.4, 1000.4, 1000.4}, {700.2, 700.2}, 1600.8, "0"},
        {{600.6}, {300.3, 300.3}, 0.0, "0"},
        {{1000.4, 1000.4}, {1000.0}, 0.0, "1,001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        for (EffectList list : {EffectList::Inflows, EffectList::Outflows}) doc.GetEffectList(list).RemoveAll();
        for (double value : c.withdrawn)
            File(EffectList::Inflows, EffKindsWithdrawalsTaxable(), kPlanStart, CSDate(2040, 12), value,
                 doc.GetSelfTaxDefPort());
        for (double value : c.taxes)
            File(EffectList::Outflows, EffKindsTaxWithdrawals(), kPlanStart, CSDate(2040, 12), value,
                 doc.GetSelfTaxDefPort());
        if (c.reinvested > 0.0)
            File(EffectList::Outflows, EffKindsInvestMinDistribution(), kPlanStart, CSDate(2040, 12), c.reinvested);
        // Nothing left is nothing in today's dollars too.
        for (bool todaysDollars : {false, true}) {
            if (todaysDollars && std::string(c.left) != "0") continue;
            options.todaysDollars = todaysDollars;
            const auto model = Build(5, 72);
            int shown = 0;
            for (const CEFRow& row : model->Rows()) {
                if (model->LabelText(row, 0).text != "Net to pay expenses") continue;
                for (int column = 0; column < model->GetColumnCount(); ++column, ++shown) {
                    EXPECT_EQ(model->CellText(row, column).text, c.left) << column;
                }
            }
            EXPECT_GT(shown, 0);
        }
    }
}

TEST_F(EFSchedules, WithdrawalsWithoutASpouseListTheFirstPersonsPortfolios) {
    File(EffectList::Inflows, EffKindsWithdrawalsTaxable(), kPlanStart, CSDate(2040, 12), 40.0,
         doc.GetSelfTaxDefPort());
    File(EffectList::Inflows, EffKindsWithdrawalsTaxable(), kPlanStart, CSDate(2040, 12), 60.0,
         doc.GetSpouseTaxDefPort());
    File(EffectList::Outflows, EffKindsTaxWithdrawals(), kPlanStart, CSDate(2040, 12), 10.0, doc.GetSelfTaxDefPort());
    auto model = Build(5);
    EXPECT_EQ(RowsNamed(*model, "Total Withdrawal").size(), 2u) << "the first person's block and line 72";
    EXPECT_EQ(RowsNamed(*model, "Net after taxes"), (std::vector<std::vector<double>>{{30, 30, 30}}));
    // Without a portfolio, line 71 has nothing to show.
    EXPECT_TRUE(SameLines({"3:No Items////", "0:////"}, Table(5, 71)));
}

TEST_F(EFSchedules, WithdrawalsWithoutASpouseListEachChildsPortfolioToo) {
    auto owned = std::make_unique<CChildPort>(0.05, "Alex");
    CChildPort* child = owned.get();
    doc.GetPortfolioList().Add(std::move(owned));
    File(EffectList::Inflows, EffKindsWithdrawalsTaxable(), kPlanStart, CSDate(2040, 12), 40.0,
         doc.GetSelfTaxDefPort());
    File(EffectList::Inflows, EffKindsWithdrawalsTaxFree(), kPlanStart, CSDate(2040, 12), 25.0, child);
    File(EffectList::Outflows, EffKindsTaxWithdrawals(), kPlanStart, CSDate(2040, 12), 10.0, doc.GetSelfTaxDefPort());
    auto model = Build(5);
    EXPECT_EQ(RowsNamed(*model, "Net after taxes"), (std::vector<std::vector<double>>{{30, 30, 30}, {25, 25, 25}}));
    const std::vector<CEFRow> rows = model->Rows();
    const CEFRow* heading = FindRow(*model, rows, child->GetName());
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->kind, 3);
    EXPECT_EQ(heading->item->GetExpandLine(), 71);
}

}  // namespace ef_report_schedules_test
