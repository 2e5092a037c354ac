#pragma once
// The numbered plan-wide changes the document broadcasts to every effect
// generator (CEffGen::OnPlanEvent); each generator decides whether the change
// makes it dirty. Numbers 0, 9 and 10 are never sent.
//
// The data word travels with the event. It is pointer-wide because two
// events carry an object: a salary change its owner kind set (a CFlagSet*),
// a dependant change the dependant (or 0 on removal).

#include <cstdint>

using PlanEventData = uintptr_t;

enum PlanEvent : uint16_t {
    kEventDateMoved = 1,              // data: old resolved month << 16 | event number 1-17
    kInflationChanged = 2,            // data: 0
    kSpouseIncludedChanged = 3,       // data: the new setting
    kPersonNameChanged = 4,           // data: 0
    kSalaryChanged = 5,               // data: const CFlagSet* owner kinds of the salary
    kTaxDataChanged = 6,              // data: 0
    kRetirementFactorChanged = 7,     // data: 0
    kDependantChanged = 8,            // data: the dependant, or 0 when it was removed
    kExcludedKindsChanged = 11,       // data: 0
    kLivingExpenseStopChanged = 12,   // data: 0
    kSurvivorFactorChanged = 13,      // data: 0
    kRegisteredPlanLinkChanged = 14,  // data: 0 or the new link
};

// Event 1's data and its two halves.
constexpr PlanEventData MakeEventDateData(int eventNumber, int16_t oldMonth) {
    return (static_cast<PlanEventData>(static_cast<uint16_t>(oldMonth)) << 16) | static_cast<uint16_t>(eventNumber);
}
constexpr int EventDateNumber(PlanEventData data) { return static_cast<int>(data & 0xFFFF); }
constexpr int16_t EventDateOldMonth(PlanEventData data) { return static_cast<int16_t>((data >> 16) & 0xFFFF); }
