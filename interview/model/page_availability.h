#pragma once
// Which sections, tabs and pages of the notebook a plan offers. Every row of
// the page tables carries a page id; one rule decides from it, the plan's
// mode (RapidoPlan or Full Plan), the household and the people's retirement
// and death states today whether the row is offered. An excluded row gets no
// tab, is not drawn and is skipped by every navigation step.
//
// The rule reads the plan it is given and the application's web-links flag
// (GetOutsideSettings). Without a plan it answers as for a Full Plan whose
// people are alive and not yet retired.

#include <cstdint>

class CMoxDoc;

// Row flag bits the rule reads; the page tables' rows carry them with the
// same values.
constexpr uint16_t kRowFlagDisabled = 0x1;
constexpr uint16_t kRowFlagCover = 0x4;
constexpr uint16_t kRowFlagSkipped = 0x10;
// The availability flag ORed into a row's flags: the row is not offered.
constexpr uint16_t kRowNotOffered = kRowFlagDisabled;

// What the rule reads of the plan and the application, found once.
struct AvailabilityFacts {
    bool rapidoPlan = false;
    bool retiredSelf = false;
    bool retiredSpouse = false;
    bool spouseDeadToday = false;
    bool selfAliveAndRetires = true;
    bool spouseAliveAndRetires = true;
    bool webLinks = false;
};
AvailabilityFacts AvailabilityFactsOf(const CMoxDoc* plan);

// 0 when the page id is offered, 1 when not.
uint16_t PageAvailability(uint16_t pageId, bool hasSpouse, const AvailabilityFacts& facts);
uint16_t GetPageAvailability(uint16_t pageId, bool hasSpouse, const CMoxDoc* plan);

// The row's own flags with the availability flag ORed in; spouse -1 takes
// the plan's has-spouse flag, any other value is the flag itself.
uint16_t GetPageRowFlags(uint16_t rowFlags, uint16_t pageId, int spouse, const CMoxDoc* plan);
// The row is disabled or skipped, by its own flags or by the rule.
bool IsPageRowExcluded(uint16_t rowFlags, uint16_t pageId, int spouse, const CMoxDoc* plan);
// Flags already combined hold the disabled or the skipped bit.
bool IsRowFlagExcluded(uint16_t flags);
// The About page of the Action Plan shows template 3010 in place of 3001 in
// a RapidoPlan; every other template, and every template of a Full Plan,
// stays.
uint32_t MapBitmapPageId(uint32_t templateId, const CMoxDoc* plan);
// A row's cover bit as 0 or 1: the hidden state a tab strip gives its tab.
int GetTabStateFlag(uint16_t rowFlags);
