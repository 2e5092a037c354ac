#pragma once
// Texts of the string database that the plan objects' report rows share:
// the same number means the same text in every report.

#include <cstdint>

namespace report_text {

constexpr uint32_t kYes = 1;
constexpr uint32_t kNo = 2;
constexpr uint32_t kNoValue = 3;               // "-"
constexpr uint32_t kDurationHeading = 11;      // "Duration"
constexpr uint32_t kItemHeading = 12;          // "Item"
constexpr uint32_t kYearlyAmountHeading = 14;  // "Yearly amount and growth"
constexpr uint32_t kDateRange = 15;            // "%1, %2 to %3"
constexpr uint32_t kNameAndDate = 16;          // "%1 (%2)"
constexpr uint32_t kYears = 19;                // "%1 years"
constexpr uint32_t kOneTime = 96;              // "One time"

constexpr uint32_t YesNo(bool on) { return on ? kYes : kNo; }

}  // namespace report_text
