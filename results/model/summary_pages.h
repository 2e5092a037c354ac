#pragma once
// What the notebook's summary pages and the living-expense pages decide:
// the first glance's encouragement by plan status, the report the
// assumptions page shows and its note, and the living-expense shares the
// adjustments dialog accepts.

#include <cstdint>
#include <optional>

// The first glance's encouragement for a plan status: 61300 for a plan that
// works (0), 61301 for one that works with problems (1, 2), 61302 for one
// that fails (3, 4); none for any other status (the text stays).
std::optional<uint32_t> FirstGlanceTextId(int status);

// The assumptions page's report by its choice (desk-top option 24):
// the assumptions (101) for 0, the plan's alerts (100) for 1.
int16_t AssumptionsPageReportId(int choice);
// The note that completes the page's introduction: a RapidoPlan's data are
// the plan's assumptions, a full plan's are what the user entered.
uint32_t AssumptionsNoteTextId(bool rapidoPlan);

// The living-expense graph's own today's-dollars choice (0 or 1).
constexpr int kLivingExpenseDollarsOption = 50;

// The shares of living expenses the adjustments dialog accepts, as
// fractions (1.0 is 100 %), and the spin's step.
constexpr double kLivingExpenseShareMax = 2.0;
constexpr double kLivingExpenseShareStep = 0.05;
constexpr int kLivingExpenseSharePercentMax = 200;
bool IsLivingExpenseShare(double fraction);
