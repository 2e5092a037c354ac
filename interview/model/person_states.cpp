#include "interview/model/person_states.h"

#include "document/moxdoc.h"
#include "portfolio/person_predicates.h"

namespace {

constexpr int kSpouseDeathEvent = 4;

}  // namespace

bool IsRetiredSelf(const CMoxDoc& doc) { return IsRetiredToday(false, &doc.GetEventDates()); }

bool IsRetiredSpouse(const CMoxDoc& doc) { return IsRetiredToday(true, &doc.GetEventDates()); }

bool IsAliveAndRetiresSelf(const CMoxDoc& doc) { return StillRetires(false, &doc.GetEventDates()); }

bool IsAliveAndRetiresSpouse(const CMoxDoc& doc) { return StillRetires(true, &doc.GetEventDates()); }

bool IsAfterDeathSpouse(const CMoxDoc& doc, CSDate month) {
    const CSDate death = CSDate::MakeSymbolic(kSpouseDeathEvent).Resolve(&doc.GetEventDates());
    return !(month < death);
}
