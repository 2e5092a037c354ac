// One suggested mix for one planned return: with the plan's one overall
// investment mix, the suggested investment schedule (each portfolio's block
// and the overall block the action steps show), the rebalancing report and
// the allocation graph embedded in it name the same mix, on the sample
// family (savings into both tax-deferred portfolios and a child's),
// with and without unlimited foreign content, for a return inside the
// suggested mixes' range and one above it.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/format_number.h"
#include "core/text_string_table.h"
#include "portfolio/asset_alloc.h"
#include "portfolio/inv_port.h"
#include "portfolio/planned_alloc.h"
#include "results/model/asset_alloc_graph_model.h"
#include "results/model/asset_alloc_report_model.h"
#include "results/model/ef_report_model.h"
#include "tests/sample/sample_household_fixture.h"

namespace one_mix_test {

// A mix as class name -> share (fraction).
using Mix = std::map<std::string, double>;

class OneMix : public SampleFamilyTest {
protected:
    // The planned return before and after retirement of every portfolio, as
    // the planned-return page stores it under one overall mix.
    void PlanReturn(double rate) {
        CEffGenA& portfolios = doc.GetPortfolioList();
        for (int i = 0; i < portfolios.GetSize(); ++i)
            if (auto* portfolio = dynamic_cast<CInvPort*>(portfolios.GetGenerator(i))) {
                portfolio->SetPlannedReturn(0, rate);
                portfolio->SetPlannedReturn(1, rate);
            }
        doc.SetDirty(kDirtyRecalc);
        doc.Recalc(nullptr, false, false);
    }
    std::string ClassName(AssetClassRef assetClass) {
        return assetClass.GetRaw() == 0 ? ResText(6505) : doc.GetAssetClassName(assetClass);
    }
    Mix MixOf(const CAssetAlloc& allocation) {
        Mix mix;
        const CClassValueA& shares = allocation.GetMix();
        for (int i = 0; i < shares.GetCount(); ++i)
            if (shares.At(i).value.Get() != 0.0) mix[ClassName(shares.At(i).assetClass)] = shares.At(i).value.Get();
        return mix;
    }
    // Each block of the suggested investment schedule of a month: its class
    // rows' shares, read back from their percentages.
    std::vector<Mix> ScheduleBlocks(bool totalsOnly) {
        CDisplayOptions options;
        options.start = options.end = CSDate(2027, 3);
        options.monthly = true;
        options.totalsOnly = totalsOnly;
        CEFReportModel model(doc, options);
        model.SetReportId(11);
        model.BuildReport();
        std::vector<Mix> blocks;
        for (const CEFRow& row : model.Rows()) {
            if (row.kind == 2) blocks.emplace_back();
            const std::string share = model.LabelText(row, 1).text;
            if (row.kind != 6 || share.empty() || blocks.empty()) continue;
            const double percent = std::stod(share.substr(0, share.size() - 1));
            if (percent != 0.0) blocks.back()[model.LabelText(row, 0).text] = percent / 100.0;
        }
        // A portfolio that saves nothing that month shows no class.
        std::erase_if(blocks, [](const Mix& block) { return block.empty(); });
        return blocks;
    }
    // The rebalancing report's planned shares, class by class.
    Mix Rebalancing() {
        CAssetAllocRepModel model(doc);
        model.SetTotalsOnly(true);
        model.Build();
        Mix mix;
        for (const CAARow& row : model.GetRows())
            if (row.item != nullptr && row.item->type == aa_report::kClass && row.item->plannedShare.Get() > 0.0)
                mix[row.item->text] = row.item->plannedShare.Get();
        return mix;
    }
    static void ExpectSame(const Mix& expected, const Mix& found, double within, const char* where) {
        SCOPED_TRACE(where);
        ASSERT_EQ(found.size(), expected.size());
        for (const auto& [name, share] : expected) {
            ASSERT_TRUE(found.count(name)) << name;
            EXPECT_NEAR(found.at(name), share, within) << name;
        }
    }
};

TEST_F(OneMix, ScheduleRebalancingAndGraphNameTheSameMixForOneReturn) {
    ASSERT_TRUE(doc.GetSettings().GetOneOverallMix());
    const double above = doc.GetFrontierUpperBound().Get() + 0.011;
    struct Case {
        double rate;
        bool foreign;
        const char* why;
    };
    const Case cases[] = {
        {0.05, false, "inside the range, limited foreign content"},
        {0.05, true, "inside the range, unlimited foreign content in the taxable portfolios"},
        {above, true, "above the range: the riskiest mix, the same everywhere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        doc.GetSettings().SetForeignContentOption(c.foreign);
        PlanReturn(c.rate);
        // The one mix: the joint taxable portfolio's, chosen as a taxable
        // portfolio chooses.
        const CPlannedAlloc* entry = doc.GetJointTaxablePort()->GetPlannedAllocs().GetEntry(0);
        const CAssetAlloc* allocation = entry->FindFrontierAllocation(true);
        ASSERT_NE(allocation, nullptr);
        const Mix one = MixOf(*allocation);

        ExpectSame(one, Rebalancing(), 1e-12, "the rebalancing report");
        const std::vector<Mix> blocks = ScheduleBlocks(false);
        ASSERT_GE(blocks.size(), 3u) << "both tax-deferred portfolios and a child's save";
        for (const Mix& block : blocks) ExpectSame(one, block, 0.005, "a portfolio's block, whole percents");
        const std::vector<Mix> overall = ScheduleBlocks(true);
        ASSERT_EQ(overall.size(), 1u);
        ExpectSame(one, overall.front(), 0.00005, "the overall block, two decimals");

        CAssetAllocGphModel graph;
        graph.SetPlan(&doc);
        graph.SetId(asset_alloc_graph::kBothMixes);
        graph.SetPortfolio(doc.GetSelfTaxDefPort());
        ASSERT_NE(graph.GetMixAllocation(), nullptr);
        ExpectSame(one, MixOf(*graph.GetMixAllocation()), 1e-12, "the rebalancing report's graph");
    }
}

}  // namespace one_mix_test
