#pragma once
// A plan's event dates as the document sets them up: the six texts, and
// dates for the retirements, the end and the start of the plan.

#include "core/str_date.h"

inline CStrDateA MakeEventDates() {
    CStrDateA events;
    const char* texts[] = {"You Retire", "Sps Retire", "Your Death", "Sps Death", "End of Plan", "Start of Plan"};
    for (int i = 0; i < 6; ++i) events.At(i).SetText(texts[i]);
    events.At(0).SetDate(CSDate(2031, 6));
    events.At(1).SetDate(CSDate(2033, 1));
    events.At(4).SetDate(CSDate(2060, 12));
    events.At(5).SetDate(CSDate(2024, 3));
    return events;
}
