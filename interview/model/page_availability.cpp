#include "interview/model/page_availability.h"

#include "core/month_date.h"
#include "document/moxdoc.h"
#include "interview/model/person_states.h"
#include "shell/model/outside_settings.h"

namespace {

constexpr uint16_t kBeforeRetirementTab = 33;
constexpr uint16_t kAfterRetirementTab = 34;
constexpr uint16_t kSpouseLifeExpectancyPage = 71;
constexpr uint16_t kSpouseCppBenefitsPage = 81;
constexpr uint16_t kWebLinksSection = 149;

constexpr uint32_t kActionPlanAboutTemplate = 3001;
constexpr uint32_t kRapidoPlanActionAboutTemplate = 3010;

bool InRange(uint16_t id, uint16_t first, uint16_t last) { return id >= first && id <= last; }

// Pages, tabs and sections of the Full Plan alone.
bool IsFullPlanOnly(uint16_t id) {
    return InRange(id, 7, 27) || InRange(id, 29, 32) || id == 42 || InRange(id, 57, 63) || InRange(id, 68, 70) ||
           id == 141 || id == 142;
}

// The short interview's tabs and pages.
bool IsRapidoPlanOnly(uint16_t id) { return InRange(id, 48, 56) || id == 125 || id == 126; }

bool HasSpouse(int spouse, const CMoxDoc* doc) {
    if (spouse != -1) return spouse != 0;
    return doc != nullptr && doc->GetInfo().HasSpouse();
}

}  // namespace

AvailabilityFacts AvailabilityFactsOf(const CMoxDoc* doc) {
    AvailabilityFacts facts;
    facts.webLinks = GetOutsideSettings().GetWebLinksFlag();
    if (doc == nullptr) return facts;
    facts.rapidoPlan = doc->IsRapidoPlan();
    facts.retiredSelf = IsRetiredSelf(*doc);
    facts.retiredSpouse = IsRetiredSpouse(*doc);
    facts.spouseDeadToday = IsAfterDeathSpouse(*doc, TodaySDate());
    facts.selfAliveAndRetires = IsAliveAndRetiresSelf(*doc);
    facts.spouseAliveAndRetires = IsAliveAndRetiresSpouse(*doc);
    return facts;
}

uint16_t PageAvailability(uint16_t pageId, bool hasSpouse, const AvailabilityFacts& facts) {
    const bool fullPlan = !facts.rapidoPlan;
    bool offered = true;
    if (IsFullPlanOnly(pageId)) {
        offered = fullPlan;
    } else if (IsRapidoPlanOnly(pageId)) {
        offered = !fullPlan;
    } else if (pageId == kBeforeRetirementTab) {
        // Nothing lies before retirement once the first person is retired
        // and no spouse is still to retire.
        const bool everyoneRetired = facts.retiredSelf && (!hasSpouse || facts.spouseDeadToday || facts.retiredSpouse);
        offered = fullPlan && !everyoneRetired;
    } else if (pageId == kAfterRetirementTab) {
        offered = fullPlan && (facts.selfAliveAndRetires || (hasSpouse && facts.spouseAliveAndRetires));
    } else if (pageId == kSpouseLifeExpectancyPage || pageId == kSpouseCppBenefitsPage) {
        offered = fullPlan && hasSpouse;
    } else if (pageId == kWebLinksSection) {
        offered = facts.webLinks;
    }
    return offered ? 0 : kRowNotOffered;
}

uint16_t GetPageAvailability(uint16_t pageId, bool hasSpouse, const CMoxDoc* plan) {
    return PageAvailability(pageId, hasSpouse, AvailabilityFactsOf(plan));
}

uint16_t GetPageRowFlags(uint16_t rowFlags, uint16_t pageId, int spouse, const CMoxDoc* plan) {
    return static_cast<uint16_t>(rowFlags | GetPageAvailability(pageId, HasSpouse(spouse, plan), plan));
}

bool IsPageRowExcluded(uint16_t rowFlags, uint16_t pageId, int spouse, const CMoxDoc* plan) {
    return IsRowFlagExcluded(GetPageRowFlags(rowFlags, pageId, spouse, plan));
}

bool IsRowFlagExcluded(uint16_t flags) { return (flags & (kRowFlagDisabled | kRowFlagSkipped)) != 0; }

uint32_t MapBitmapPageId(uint32_t templateId, const CMoxDoc* doc) {
    const bool rapidoPlan = doc != nullptr && doc->IsRapidoPlan();
    return rapidoPlan && templateId == kActionPlanAboutTemplate ? kRapidoPlanActionAboutTemplate : templateId;
}

int GetTabStateFlag(uint16_t rowFlags) { return (rowFlags & kRowFlagCover) != 0 ? 1 : 0; }
