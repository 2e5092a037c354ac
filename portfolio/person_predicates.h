#pragma once
// What the plan report rows and the what-if search ask about the people
// today, read from a plan's event dates (retirements 1 and 2, deaths 3 and
// 4) and whether the plan has a spouse. A person counts as retired when the
// retirement date is not after today, and as alive while today is before
// the death date.

class CSDate;
class CStrDateA;

// The first person (the spouse when spouse is set) is retired today.
bool IsRetiredToday(bool spouse, const CStrDateA* events);
// The first person (or the spouse) is alive today and retires before death.
bool StillRetires(bool spouse, const CStrDateA* events);
// The first person (or the spouse) still retires and is not retired today.
bool WillRetire(bool spouse, const CStrDateA* events);
// The month is not before the first person's (or the spouse's) death date.
bool IsAfterDeath(bool spouse, CSDate month, const CStrDateA* events);

// A spouse is present and alive today.
bool IsSpouseAliveToday(bool hasSpouse, const CStrDateA* events);
// The first person is alive and not retired today, and neither is a living
// spouse retired.
bool NobodyRetiredToday(bool hasSpouse, const CStrDateA* events);
// The first person, or a present spouse, is alive today and retires before
// death.
bool AnyoneStillRetires(bool hasSpouse, const CStrDateA* events);
// The first person, or a present spouse, is alive, not retired today and
// retires before death: someone's retirement is still ahead.
bool IsRetirementAhead(bool hasSpouse, const CStrDateA* events);
