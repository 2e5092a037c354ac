#pragma once
// The people's states today, as the notebook's availability rule and the
// results ask them of a plan, each read from that plan's own event dates: a
// person is retired when the retirement date is not after today's month,
// alive while today is before the death date, "alive and retires" when alive
// today and retiring before death, and "will retire" when alive and retires
// but not retired yet. Today is the clock's month (TodaySDate).

#include "core/month_date.h"

class CMoxDoc;

bool IsRetiredSelf(const CMoxDoc& doc);
bool IsRetiredSpouse(const CMoxDoc& doc);
bool IsAliveAndRetiresSelf(const CMoxDoc& doc);
bool IsAliveAndRetiresSpouse(const CMoxDoc& doc);
bool WillRetireSelf(const CMoxDoc& doc);
// False in a plan without a spouse, whatever the spouse's dates hold.
bool WillRetireSpouse(const CMoxDoc& doc);
// The month is not before the first person's death date (event date 3), or
// the spouse's (event date 4).
bool IsAfterDeathSelf(const CMoxDoc& doc, CSDate month);
bool IsAfterDeathSpouse(const CMoxDoc& doc, CSDate month);
