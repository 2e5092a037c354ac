#include "results/model/shown_scope.h"

#include <algorithm>

#include "core/class_cast.h"
#include "core/effect.h"
#include "core/effect_selector.h"
#include "core/kind_sets.h"
#include "document/desk_top_book.h"
#include "document/moxdoc.h"
#include "plan/account.h"
#include "plan/employer_match.h"
#include "plan/info.h"
#include "portfolio/tax_def_port.h"
#include "portfolio/taxable_port.h"

namespace {

constexpr int kPersonChoiceOption = 70;

}  // namespace

CSDate ShownStart(const CDisplayOptions& options, const CStrDateA* events) {
    const CSDate start = options.start.Resolve(events);
    const CSDate planStart = CSDate::StartOfPlan().Resolve(events);
    return start < planStart ? planStart : start;
}

CSDate ShownEnd(const CDisplayOptions& options, const CStrDateA* events) {
    CSDate end = options.end.Resolve(events);
    const CSDate lastMonth = KeyDateRef13().Resolve(events);
    if (lastMonth < end) end = lastMonth;
    const CSDate start = ShownStart(options, events);
    return end < start ? start : end;
}

int ShownPerson(const CMoxDoc& plan) {
    const CDeskTopBook* book = plan.GetDeskTopBook();
    const int32_t choice = book != nullptr ? book->GetOption(kPersonChoiceOption) : 0;
    return choice >= 0 && choice <= 2 ? choice : 0;
}

int ShownPerson(const CMoxDoc& plan, const CDisplayOptions& options) {
    return options.bothPersons ? 0 : ShownPerson(plan);
}

CFlagSet ShownPersonKinds(int choice) {
    switch (choice) {
    case 1: return CFlagSet::Of({4});
    case 2: return CFlagSet::Of({5});
    default: return CFlagSet();
    }
}

std::array<std::string, 3> PersonChoiceNames(const CMoxDoc& plan) {
    const CInfo& info = plan.GetInfo();
    return {"All", info.GetYourDisplayName(), info.GetSpouseDisplayName()};
}

std::string TitleForPerson(const CMoxDoc& plan, int choice, const std::string& title) {
    switch (choice) {
    case 1: return plan.GetInfo().GetYourPossessive() + " " + title;
    case 2: return plan.GetInfo().GetSpousePossessive() + " " + title;
    default: return title;
    }
}

std::vector<CEffGen*> RespGrantSources(CMoxDoc& plan) {
    std::vector<CEffGen*> sources;
    EffectSelector inflows;
    inflows.AttachKinds(&plan.GetEffectList(EffectList::Inflows), EffKindsEmployerContributions());
    for (inflows.Reset(); !inflows.AtEnd(); inflows.Next()) {
        auto* match = dynamic_cast<CEmployerMatch*>(inflows.Current()->GetGenerator());
        const CAccount* account = match != nullptr ? CLASS_CAST(CAccount, match->GetLinkedAccount()) : nullptr;
        if (account != nullptr && account->IsResp() &&
            std::find(sources.begin(), sources.end(), match) == sources.end())
            sources.push_back(match);
    }
    return sources;
}

bool IsPersonsPortfolio(const CMoxDoc& plan, const CEffGen* portfolio, int person) {
    if (portfolio == nullptr) return false;
    if (person == 1)
        return portfolio == static_cast<const CEffGen*>(plan.GetSelfTaxDefPort()) ||
               portfolio == static_cast<const CEffGen*>(plan.GetSelfTaxablePort());
    if (person == 2)
        return portfolio == static_cast<const CEffGen*>(plan.GetSpouseTaxDefPort()) ||
               portfolio == static_cast<const CEffGen*>(plan.GetSpouseTaxablePort());
    return false;
}

bool IsRespAccountEffect(const CEffect& effect) {
    const CAccount* account = CLASS_CAST(CAccount, effect.GetGenerator());
    return account != nullptr && account->IsResp();
}

std::unique_ptr<EffectSelector> SelectShown(CMoxDoc& plan, EffectList list, const CFlagSet& kinds, CEffGen* generator,
                                            CEffGen* counterpart) {
    auto selector = std::make_unique<EffectSelector>();
    selector->AttachKinds(&plan.GetEffectList(list), kinds);
    selector->SetGeneratorFilter(generator);
    selector->SetCounterpartFilter(counterpart);
    return selector;
}
