#include "interview/model/person_states.h"

#include "document/moxdoc.h"
#include "portfolio/person_predicates.h"

bool IsRetiredSelf(const CMoxDoc& doc) { return IsRetiredToday(false, &doc.GetEventDates()); }

bool IsRetiredSpouse(const CMoxDoc& doc) { return IsRetiredToday(true, &doc.GetEventDates()); }

bool IsAliveAndRetiresSelf(const CMoxDoc& doc) { return StillRetires(false, &doc.GetEventDates()); }

bool IsAliveAndRetiresSpouse(const CMoxDoc& doc) { return StillRetires(true, &doc.GetEventDates()); }

bool WillRetireSelf(const CMoxDoc& doc) { return WillRetire(false, &doc.GetEventDates()); }

bool WillRetireSpouse(const CMoxDoc& doc) { return doc.HasSpouse() && WillRetire(true, &doc.GetEventDates()); }

bool IsAfterDeathSelf(const CMoxDoc& doc, CSDate month) { return IsAfterDeath(false, month, &doc.GetEventDates()); }

bool IsAfterDeathSpouse(const CMoxDoc& doc, CSDate month) { return IsAfterDeath(true, month, &doc.GetEventDates()); }
