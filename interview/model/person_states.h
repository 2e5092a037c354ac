#pragma once
// The people's states today, as the notebook's availability rule and the
// result pages ask them of a plan: a person is retired when the retirement
// date is not after today's month, alive while today is before the death
// date, and "alive and retires" when alive today and retiring before death.
// Today is the clock's month (TodaySDate).

#include "core/month_date.h"

class CMoxDoc;

bool IsRetiredSelf(const CMoxDoc& doc);
bool IsRetiredSpouse(const CMoxDoc& doc);
bool IsAliveAndRetiresSelf(const CMoxDoc& doc);
bool IsAliveAndRetiresSpouse(const CMoxDoc& doc);
// The month is not before the spouse's death date (event date 4).
bool IsAfterDeathSpouse(const CMoxDoc& doc, CSDate month);
