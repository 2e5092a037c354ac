#include "results/model/summary_pages.h"

std::optional<uint32_t> FirstGlanceTextId(int status) {
    switch (status) {
    case 0: return 61300;
    case 1:
    case 2: return 61301;
    case 3:
    case 4: return 61302;
    default: return std::nullopt;
    }
}

int16_t AssumptionsPageReportId(int choice) { return choice == 1 ? int16_t{100} : int16_t{101}; }

uint32_t AssumptionsNoteTextId(bool rapidoPlan) { return rapidoPlan ? 6347 : 6346; }

bool IsLivingExpenseShare(double fraction) {
    // A typed percentage is read to its decimals; a hair past a bound is the
    // bound.
    constexpr double kSlack = 1e-9;
    return fraction >= -kSlack && fraction <= kLivingExpenseShareMax + kSlack;
}
