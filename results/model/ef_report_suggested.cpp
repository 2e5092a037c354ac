// The suggested investment schedule (line 31): each portfolio's savings
// split by the asset classes of the efficient-frontier mix nearest its
// planned return, or the savings of every portfolio split by class.

#include <algorithm>
#include <cmath>

#include "core/class_cast.h"
#include "core/current_plan.h"
#include "core/effect.h"
#include "core/effect_selector.h"
#include "core/format_number.h"
#include "core/kind_sets.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "document/moxdoc.h"
#include "portfolio/asset_alloc.h"
#include "portfolio/class_value_array.h"
#include "portfolio/inv_port.h"
#include "portfolio/planned_alloc.h"
#include "results/model/ef_report_model.h"

using namespace ef_item;

namespace ef_suggested_file {

constexpr uint16_t kLine = 31;
constexpr uint32_t kOverallLabel = 6553;
constexpr uint32_t kSavingsTotalLabel = 6575;
constexpr uint32_t kAlsoPaidInLabel = 6576;
constexpr uint32_t kInvestedTotalLabel = 6581;
constexpr uint32_t kReturnHeading = 6573;
constexpr uint32_t kUnknownClass = 6505;
constexpr uint32_t kAboveFrontierNote = 6492;
constexpr uint32_t kBelowFrontierNote = 6493;
constexpr uint32_t kOutsideFrontierNote = 6572;

// The planned return that chooses a portfolio's suggested mix at the month,
// and that mix (the one overall mix when the plan has one, as the
// rebalancing report's); no mix without a planned entry or the
// application's tables.
struct PlannedMix {
    double rate = 0.0;
    const CClassValueA* shares = nullptr;
};

PlannedMix MixOf(CEffGen* portfolio, CSDate at) {
    PlannedMix mix;
    const CInvPort* invested = CLASS_CAST(CInvPort, portfolio);
    if (invested == nullptr) return mix;
    mix.rate = invested->MixSource().GetPlannedReturnAt(at).Get();
    if (const CAssetAlloc* allocation = invested->SuggestedAllocationAt(at)) mix.shares = &allocation->GetMix();
    return mix;
}

// The share of the class in the mix; 0 when the mix lacks it.
double ShareOf(const CClassValueA* shares, AssetClassRef assetClass) {
    if (shares == nullptr) return 0.0;
    const CClassValue* found = shares->FindClass(assetClass);
    return found != nullptr ? found->value.Get() : 0.0;
}

// The series times the share; whole dollars unless amounts are monthly.
std::unique_ptr<CEffect> Scaled(const CEffect& series, double share, bool round) {
    auto scaled = std::make_unique<CEffect>();
    scaled->Create("", series.GetKinds(), series.GetStart(), series.GetEnd(), nullptr, nullptr, nullptr);
    for (int k = 0; k < series.GetCount(); ++k) {
        const double value = series[k].Get() * share;
        scaled->SetAt(k, round ? std::round(value) : value);
    }
    return scaled;
}

}  // namespace ef_suggested_file

using namespace ef_suggested_file;

void CEFReportModel::ExpandSuggestedSchedule() {
    const CSDate start = EffectiveStart();
    if (m_options->totalsOnly) {
        // Every class any shown portfolio's mix holds, in the order first met.
        std::vector<AssetClassRef> classes;
        for (CEffGen* portfolio : ShownPortfolios()) {
            const PlannedMix mix = MixOf(portfolio, start);
            if (mix.shares == nullptr) continue;
            for (int i = 0; i < mix.shares->GetSize(); ++i) {
                const AssetClassRef assetClass = mix.shares->At(i).assetClass;
                if (std::find(classes.begin(), classes.end(), assetClass) == classes.end())
                    classes.push_back(assetClass);
            }
        }
        auto total = MakeItem(kLineTotal, nullptr, Select(EffectList::Outflows, EffKindsSavings()),
                              static_cast<int>(kOverallLabel), Base(), kLine);
        if (total->GetEffect() != nullptr) AddPortfolioRows(std::move(total), nullptr, classes);
        return;
    }
    const CFlagSet kinds = PersonKinds() | EffKindsSavings();
    for (CEffGen* portfolio : ShownPortfolios()) {
        auto total = MakeItem(kLineTotal, nullptr, Select(EffectList::Outflows, kinds, nullptr, portfolio),
                              portfolio->GetName(), Base(), kLine);
        if (total->GetEffect() == nullptr) continue;
        std::vector<AssetClassRef> classes;
        if (const CClassValueA* shares = MixOf(portfolio, start).shares)
            for (int i = 0; i < shares->GetSize(); ++i) classes.push_back(shares->At(i).assetClass);
        AddPortfolioRows(std::move(total), portfolio, classes);
    }
    // What is invested, in two parts named as the savings schedule names
    // them: the household's own savings, that schedule's total, and what an
    // employer or the government pays in for it; then both together, which
    // the portfolios' totals above add up to.
    AddItem(kLineTotal, nullptr, Select(EffectList::Outflows, PersonKinds() | EffKindsOwnSavings()),
            static_cast<int>(kSavingsTotalLabel), Base(), kLine);
    AddItem(kLineTotal, nullptr, Select(EffectList::Outflows, PersonKinds() | EffKindsPaidInForYou()),
            static_cast<int>(kAlsoPaidInLabel), Base() | kBareLabel | kTestZero, 0);
    AddItem(kLineTotal, nullptr, Select(EffectList::Outflows, kinds), static_cast<int>(kInvestedTotalLabel), Base(),
            kLine);
}

void CEFReportModel::AddPortfolioRows(std::unique_ptr<CReportItem> total, CEffGen* portfolio,
                                      const std::vector<AssetClassRef>& classes) {
    const CSDate start = EffectiveStart();
    const double lower = m_doc.GetFrontierLowerBound().Get();
    const double upper = m_doc.GetFrontierUpperBound().Get();
    auto outside = [&](double rate) { return rate < lower || rate > upper; };
    // The shown portfolios that hold investments, for the overall split.
    std::vector<CEffGen*> invested;
    for (CEffGen* shown : ShownPortfolios())
        if (CLASS_CAST(CInvPort, shown) != nullptr) invested.push_back(shown);
    double rate = 0.0;
    bool outOfRange = false;
    bool singleRate = true;
    if (portfolio != nullptr) {
        rate = MixOf(portfolio, start).rate;
        outOfRange = outside(rate);
    } else {
        const CEffGenA& portfolios = m_doc.GetPortfolioList();
        CEffGen* first = portfolios.GetSize() > 0 ? portfolios.GetGenerator(0) : nullptr;
        rate = MixOf(first, start).rate;
        for (CEffGen* other : invested) {
            if (other == first) continue;
            const double otherRate = MixOf(other, start).rate;
            if (outside(otherRate)) outOfRange = true;
            if (otherRate != rate) singleRate = false;
        }
    }
    const std::string rateText = FormatMoney(rate * 100.0, 1);
    const std::string label = total->GetName();
    AddPlain(kSubHeading, singleRate ? FormatTemplate(ResText(kReturnHeading), label, rateText) : label,
             total->GetExpandLine());
    const CEffect& totalSeries = *total->GetEffect();
    const bool round = !m_options->monthly;
    const PlannedMix mix = MixOf(portfolio, start);
    for (AssetClassRef assetClass : classes) {
        std::unique_ptr<CEffect> series;
        double share = 0.0;
        if (portfolio != nullptr) {
            share = ShareOf(mix.shares, assetClass);
            series = Scaled(totalSeries, share, round);
        } else {
            series = NewSeries(EffKindsSavings());
            for (CEffGen* other : invested) {
                const PlannedMix otherMix = MixOf(other, start);
                if (otherMix.shares == nullptr || otherMix.shares->FindClass(assetClass) == nullptr) continue;
                const auto saved = MakeItem(
                    kDetail, nullptr, Select(EffectList::Outflows, PersonKinds() | EffKindsSavings(), nullptr, other),
                    "", Base() | summary_item::kAlwaysCombine, 0);
                if (saved->GetEffect() != nullptr)
                    series->AddSeries(*Scaled(*saved->GetEffect(), ShareOf(otherMix.shares, assetClass), round),
                                      CCellA::kExtendRange);
            }
            const double whole = totalSeries.GetAtDate(start).Get();
            share = whole != 0.0 ? series->GetAtDate(start).Get() / whole : 0.0;
        }
        const std::string name =
            assetClass.GetRaw() == 0 ? ResText(kUnknownClass) : m_doc.GetAssetClassName(assetClass);
        CReportItem& row =
            AddItem(kDetail, std::move(series), nullptr, name, Base() | kOwnsSeries | kInTodaysDollars | kZero, kLine);
        row.SetAltText(FormatMoney(share * 100.0, m_options->totalsOnly ? 2 : 0) + "%");
    }
    Append(std::move(total));
    if (outOfRange) {
        AddPlain(kBlank, "");
        if (portfolio == nullptr)
            AddPlain(kNote, static_cast<int>(kOutsideFrontierNote));
        else if (rate < lower)
            AddPlain(kNote, FormatTemplate(ResText(kBelowFrontierNote), rateText));
        else
            AddPlain(kNote, static_cast<int>(kAboveFrontierNote));
    }
    AddPlain(kBlank, "");
}
