/*
 * Connects the return-mix choice to the open plan: which planned return applies today, which
 * portfolios may be picked, where a chosen rate is stored, and the descriptive texts of an
 * allocation. The variant chosen here is also the index of the planned-return entry that
 * StoreMixRate writes. One plan setting decides whether a rate goes to the picked portfolio or to
 * all of them.
 */
#include "pages/model/return_mix.h"

#include "core/app_constants.h"
#include "core/current_plan.h"
#include "core/text_string_table.h"
#include "document/moxdoc.h"
#include "platform/base/profile.h"
#include "portfolio/inv_port.h"
#include "portfolio/person_predicates.h"
#include "portfolio/tax_def_port.h"
#include "portfolio/taxable_port.h"

namespace {

constexpr uint32_t kSection = 6903;
constexpr uint32_t kTimeKey = 6899;
constexpr uint32_t kToleranceKey = 6900;
constexpr uint32_t kGoalKey = 6901;
constexpr uint32_t kUnknown = 6902;

}  // namespace

ReturnVariant MixReturnVariant(const CMoxDoc& doc) {
    const CStrDateA* events = &doc.GetEventDates();
    // With a spouse, both must be retired; while one still works, the before-retirement entry
    // applies.
    const bool retired = IsRetiredToday(false, events) && (!doc.HasSpouse() || IsRetiredToday(true, events));
    return retired ? ReturnVariant::After : ReturnVariant::Before;
}

std::vector<CInvPort*> MixPortfolioChoices(CMoxDoc& doc) {
    std::vector<CInvPort*> choices;
    const bool spouse = doc.HasSpouse();
    CEffGenA& list = doc.GetPortfolioList();
    for (int i = 0; i < list.GetSize(); ++i) {
        auto* portfolio = dynamic_cast<CInvPort*>(list.GetGenerator(i));
        if (!portfolio) continue;
        const CInvPort* spouseTaxDef = doc.GetSpouseTaxDefPort();
        const CInvPort* spouseTaxable = doc.GetSpouseTaxablePort();
        // The spouse's portfolios can be in the list without a spouse in the plan, so they are
        // filtered out by identity.
        if (!spouse && (portfolio == spouseTaxDef || portfolio == spouseTaxable)) continue;
        choices.push_back(portfolio);
    }
    return choices;
}

void StoreMixRate(CMoxDoc& doc, CInvPort* portfolio, ReturnVariant variant, CCell rate) {
    // The setters mark this plan for a recalculation.
    ScopedCurrentPlan current(&doc);
    const int entry = static_cast<int>(variant);
    if (!doc.GetSettings().GetOneOverallMix()) {
        // Without a picked portfolio the rate is dropped and nothing changes.
        if (portfolio) portfolio->SetPlannedReturn(entry, rate);
        return;
    }
    CEffGenA& list = doc.GetPortfolioList();
    // One overall mix ignores the picked portfolio and also writes to spouse portfolios that
    // MixPortfolioChoices leaves out.
    for (int i = 0; i < list.GetSize(); ++i)
        if (auto* each = dynamic_cast<CInvPort*>(list.GetGenerator(i))) each->SetPlannedReturn(entry, rate);
}

MixProfile ReadMixProfile(const std::string& allocationName) {
    const CAppConstants* constants = GetAppConstants();
    const std::string unknown = ResText(kUnknown);
    if (!constants) return MixProfile{unknown, unknown, unknown};
    const std::string section = ResText(kSection);
    const auto read = [&](uint32_t suffix) {
        // The key is the allocation's name followed directly by the suffix text. A missing key
        // gives the unknown text, so each of the three can fall back by itself.
        return GetPrivateProfileString(section, allocationName + ResText(suffix), unknown, constants->GetDataIniPath());
    };
    return MixProfile{read(kTimeKey), read(kToleranceKey), read(kGoalKey)};
}
