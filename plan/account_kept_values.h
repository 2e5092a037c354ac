#pragma once
// AccountKeptValues: what an account's plan file block carries that the
// program keeps without reading: it is read, copied with the account and
// written back as it came (new accounts write the defaults). Each value is
// named by what it is and where the block holds it.

#include <array>
#include <cstdint>
#include <string>

#include "core/cell.h"
#include "core/source.h"

struct AccountKeptValues {
    // A day of the calendar: day, month, year - 1900 (all 0: none).
    struct DayDate {
        uint8_t day = 0;
        uint8_t month = 0;
        int16_t yearsSince1900 = 0;
        friend bool operator==(const DayDate&, const DayDate&) = default;
    };

    // Texts 1 and 2 follow the types, texts 3-5 the flag after the day date.
    std::array<std::string, 5> texts;
    // The amount after the itemised flag.
    CCell amountAfterItemised;
    DayDate dayDate;
    // The flag words after the day date and after texts 3-5.
    uint32_t flagAfterDayDate = 1;
    uint32_t flagAfterTexts = 1;
    // The source list of the oldest plans.
    CSourceA legacySources;
    uint32_t timeStamp = 0;
    uint16_t settingWord = 0;
};
