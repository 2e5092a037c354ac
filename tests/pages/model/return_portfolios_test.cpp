// Which portfolios the planned-return pages offer on the sample couple
// (January 2026; Avery born 1991, Jordan 1993, both retiring in 2056),
// as the people's retirements and deaths move, and where a typed rate goes.

#include "pages/model/return_portfolios.h"

#include "pages/model/return_mix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/moxdoc.h"
#include "portfolio/child_port.h"
#include "portfolio/inv_port.h"
#include "portfolio/tax_def_port.h"
#include "portfolio/taxable_port.h"
#include "sample/sample_couple.h"
#include "tests/interview/model/sample_couple_plan.h"

namespace return_portfolios_test {

// The sample couple with a dependant's portfolio.
void BuildCoupleWithChild(CMoxDoc& plan) {
    plan.InitPlanDefaults();
    BuildSampleCouple(plan);
    plan.GetPortfolioList().Add(std::make_unique<CChildPort>(0.04, "Sky"));
}

// The offered portfolios by short names, sorted.
std::string Offered(CMoxDoc& doc, ReturnVariant variant) {
    const std::pair<const CInvPort*, const char*> names[] = {
        {doc.GetSelfTaxDefPort(), "your-rrsp"}, {doc.GetSpouseTaxDefPort(), "spouse-rrsp"},
        {doc.GetSelfTaxablePort(), "your-tax"}, {doc.GetSpouseTaxablePort(), "spouse-tax"},
        {doc.GetJointTaxablePort(), "joint"},
    };
    std::vector<std::string> listed;
    for (const CInvPort* p : OfferedPortfolios(doc, variant)) {
        std::string name = "child";
        for (const auto& [portfolio, label] : names)
            if (portfolio == p) name = label;
        listed.push_back(name);
    }
    std::sort(listed.begin(), listed.end());
    std::string text;
    for (const std::string& name : listed) text += (text.empty() ? "" : " ") + name;
    return text;
}

class ReturnPortfolios : public SampleCouplePlan {
protected:
    void SetUp() override {
        SampleCouplePlan::SetUp();
        doc.GetPortfolioList().Add(std::make_unique<CChildPort>(0.04, "Sky"));
    }
};

TEST_F(ReturnPortfolios, EachPageOffersThePortfoliosOfThePeopleItStillConcerns) {
    struct Case {
        const char* what;
        std::function<void(CInfo&)> change;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"nobody retired", [](CInfo&) {}, "child joint spouse-rrsp spouse-tax your-rrsp your-tax",
         "joint spouse-rrsp spouse-tax your-rrsp your-tax"},
        // The spouse retired at 30 (2023): nothing before retirement, and the
        // earlier retirement is over for the shared portfolio.
        {"spouse retired", [](CInfo& i) { i.SetSpouseRetireAge(30); }, "child your-rrsp your-tax",
         "joint spouse-rrsp spouse-tax your-rrsp your-tax"},
        {"you retired", [](CInfo& i) { i.SetYourRetireAge(30); }, "child spouse-rrsp spouse-tax",
         "joint spouse-rrsp spouse-tax your-rrsp your-tax"},
        // Dead at 32 (2025), before retiring at 63.
        {"spouse died", [](CInfo& i) { i.SetSpouseDeathAge(32); }, "child joint your-rrsp your-tax",
         "joint your-rrsp your-tax"},
        {"single", [](CInfo& i) { i.SetHasSpouse(0); }, "child joint your-rrsp your-tax", "joint your-rrsp your-tax"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMoxDoc plan;
        ScopedCurrentPlan current(&plan);
        BuildCoupleWithChild(plan);
        c.change(plan.GetInfo());
        EXPECT_EQ(Offered(plan, ReturnVariant::Before), c.before);
        EXPECT_EQ(Offered(plan, ReturnVariant::After), c.after);
    }
}

TEST_F(ReturnPortfolios, ATypedRateReachesEveryPortfolioOnlyWithOneOverallMix) {
    CInvPort* spouseRrsp = doc.GetSpouseTaxDefPort();
    const auto entries = [&](int entry) {
        std::vector<double> rates;
        for (int i = 0; i < doc.GetPortfolioList().GetSize(); ++i)
            if (auto* p = dynamic_cast<CInvPort*>(doc.GetPortfolioList().GetGenerator(i)))
                // A dependant's portfolio has no entry after retirement.
                if (p->GetPlannedCount() > entry) rates.push_back(p->GetPlannedReturn(entry).Get());
        return rates;
    };
    ASSERT_TRUE(doc.GetSettings().GetOneOverallMix());
    StoreMixRate(doc, spouseRrsp, ReturnVariant::After, 0.045);
    EXPECT_EQ(entries(1).size(), 5u);
    for (const double r : entries(1)) EXPECT_DOUBLE_EQ(r, 0.045);
    doc.GetSettings().SetOneInvestmentMix(false);
    StoreMixRate(doc, spouseRrsp, ReturnVariant::Before, 0.03);
    int changed = 0;
    for (const double r : entries(0)) changed += r == 0.03;
    EXPECT_EQ(changed, 1);
    EXPECT_DOUBLE_EQ(spouseRrsp->GetPlannedReturn(0).Get(), 0.03);
}

TEST_F(ReturnPortfolios, TheEffectiveForeignContentFollowsThePlansOptionForPortfoliosThatTakeIt) {
    CPlanSettings& settings = doc.GetSettings();
    for (const bool option : {false, true}) {
        settings.SetForeignContentOption(option);
        ChooseForeignContentFor(doc, true);
        EXPECT_EQ(settings.GetUnlimitedForeignContent(), option);
        ChooseForeignContentFor(doc, false);
        EXPECT_FALSE(settings.GetUnlimitedForeignContent());
    }
}

}  // namespace return_portfolios_test
