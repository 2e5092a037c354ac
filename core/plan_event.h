#pragma once
// The numbered plan-wide changes the document broadcasts to every effect
// generator (CEffGen::OnPlanEvent); each generator decides whether the change
// makes it dirty. Numbers 0, 9 and 10 are never sent.
//
// The data travels with the event as one of the typed payloads below; an
// event that carries nothing sends the empty one (std::monostate). A reader
// takes its payload with std::get_if, so data of another kind reads as absent
// instead of as a wrong number or pointer.

#include <cstdint>
#include <variant>

#include "core/flag_set.h"
#include "core/month_date.h"

class CDependent;
class CEffGen;

// Event 1: event date `eventNumber` (1-17) moved away from the resolved month `oldMonth`.
struct EventDateMove {
    int eventNumber = 0;
    CSDate oldMonth;
    friend bool operator==(const EventDateMove&, const EventDateMove&) = default;
};

// Event 3: whether the plan now includes a spouse.
struct SpouseSetting {
    bool included = false;
    friend bool operator==(const SpouseSetting&, const SpouseSetting&) = default;
};

// Event 5: the owner kinds of the salary that changed.
struct SalaryOwner {
    CFlagSet kinds;
    friend bool operator==(const SalaryOwner&, const SalaryOwner&) = default;
};

// Event 8: the dependant that changed, or none when one was removed.
struct DependantChange {
    const CDependent* dependant = nullptr;
    friend bool operator==(const DependantChange&, const DependantChange&) = default;
};

// Event 14: the contribution that now links a registered plan, or none when a link went away.
struct RegisteredPlanLink {
    const CEffGen* link = nullptr;
    friend bool operator==(const RegisteredPlanLink&, const RegisteredPlanLink&) = default;
};

using PlanEventData =
    std::variant<std::monostate, EventDateMove, SpouseSetting, SalaryOwner, DependantChange, RegisteredPlanLink>;

enum PlanEvent : uint16_t {
    kEventDateMoved = 1,              // data: EventDateMove
    kInflationChanged = 2,            // data: none
    kSpouseIncludedChanged = 3,       // data: SpouseSetting
    kPersonNameChanged = 4,           // data: none
    kSalaryChanged = 5,               // data: SalaryOwner
    kTaxDataChanged = 6,              // data: none
    kRetirementFactorChanged = 7,     // data: none
    kDependantChanged = 8,            // data: DependantChange
    kExcludedKindsChanged = 11,       // data: none
    kLivingExpenseStopChanged = 12,   // data: none
    kSurvivorFactorChanged = 13,      // data: none
    kRegisteredPlanLinkChanged = 14,  // data: RegisteredPlanLink
};

// Event 1's two halves: 0 and unset when the data is not a move.
inline int EventDateNumber(const PlanEventData& data) {
    const auto* move = std::get_if<EventDateMove>(&data);
    return move != nullptr ? move->eventNumber : 0;
}
inline CSDate EventDateOldMonth(const PlanEventData& data) {
    const auto* move = std::get_if<EventDateMove>(&data);
    return move != nullptr ? move->oldMonth : CSDate();
}
// The dependant of event 8, nullptr for a removal or data of another kind.
inline const CDependent* ChangedDependant(const PlanEventData& data) {
    const auto* change = std::get_if<DependantChange>(&data);
    return change != nullptr ? change->dependant : nullptr;
}
