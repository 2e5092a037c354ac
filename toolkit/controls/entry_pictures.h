#pragma once
// The pictures of the entry fields and their pop-downs, as 32 x 32 icons with
// transparent parts, drawn small in the middle: the calculator edit's button,
// the calculator's Enter key and the calendar's month buttons.

#include <cstdint>
#include <vector>

constexpr unsigned kCalendarPrevIcon = 30051;
constexpr unsigned kCalendarNextIcon = 30052;
constexpr unsigned kCalcButtonIcon = 30100;
constexpr unsigned kCalcEnterIcon = 30101;

std::vector<std::uint8_t> EntryPicture(unsigned id);
