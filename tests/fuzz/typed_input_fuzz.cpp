// Typed values from arbitrary text under every regional setting the program
// accepts: byte 0 chooses the settings, the rest is the text typed into a
// field of each kind (month date, year, birth date, rate, money amount,
// percentage), read in the sample couple's plan. A field that accepts the
// text stores a value and shows it; what it shows must read back as the
// same stored value, or every OK of a dialog would change the plan. Text a
// field refuses keeps the old value and is not checked further. Counts are
// read only from their windows today, and are not here.
//
// Each field kind is one function below naming the field's own reader and
// formatter: the one place to change when a field kind reads or shows
// through other functions.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/format_amount.h"
#include "core/regional.h"
#include "document/moxdoc.h"
#include "interview/model/date_entry.h"
#include "interview/model/rate_entry.h"
#include "platform/base/clock.h"
#include "sample/sample_couple.h"
#include "sample/shipped_data.h"
#include "tests/shell/model/fake_outside_settings.h"

namespace {

// The settings a user's locale can give: "." or "," as the decimal
// character, ",", ".", a space or nothing between thousands, the month or
// the day first in dates. 0 is English-Canadian; 1 is French-Canadian with
// the day first (the reproducers of the faults found so far use both).
const CRegionalSettings kSettings[] = {
    {".", ",", "$", true, "/"}, {",", " ", "$", false, "/"}, {".", ",", "$", false, "/"}, {",", " ", "$", true, "/"},
    {".", "", "$", true, "/"},  {".", "", "$", false, "/"},  {".", " ", "$", true, "/"},  {".", " ", "$", false, "/"},
    {",", ".", "$", true, "/"}, {",", ".", "$", false, "/"}, {",", "", "$", true, "/"},   {",", "", "$", false, "/"},
};

// Two faults being mended: birth dates under day-first settings and rates
// under a comma decimal. While MOX_TYPED_INPUT_OPEN_FAULTS is set
// (tests/fuzz/CMakeLists.txt) those two round trips are not checked.
#ifdef MOX_TYPED_INPUT_OPEN_FAULTS
constexpr bool kOpenFaultsSkipped = true;
#else
constexpr bool kOpenFaultsSkipped = false;
#endif

// The longest text an amount or percentage field holds.
constexpr size_t kAmountFieldMax = 25;

// Stops the run naming the field and the texts that broke the round trip.
[[noreturn]] void Fail(const char* field, std::string_view typed, const std::string& shown) {
    std::fprintf(stderr, "%s field: typed \"%.*s\", shown \"%s\", which reads back as another value\n", field,
                 static_cast<int>(typed.size()), typed.data(), shown.c_str());
    std::abort();
}

// The round trip of one field: read the typed text; when the field accepts
// it, show the stored value and read that again.
template <typename Read, typename Show>
void CheckRoundTrip(const char* field, std::string_view typed, Read read, Show show) {
    const auto stored = read(typed);
    if (!stored) return;
    const std::string shown = show(*stored);
    const auto again = read(shown);
    if (!again || !(*again == *stored)) Fail(field, typed, shown);
}

template <typename Value>
std::optional<Value> IfAccepted(const EntryResult<Value>& result) {
    return result.Accepted() ? std::optional<Value>(result.value) : std::nullopt;
}

void MonthDateField(std::string_view typed, CMoxDoc& doc, const CRegionalSettings& regional, bool pastAllowed) {
    CheckRoundTrip(
        "month date", typed,
        [&](std::string_view text) { return IfAccepted(ExchangeSDate(text, &doc, true, pastAllowed, regional)); },
        [&](CSDate date) { return SDateDisplayText(date, &doc); });
}

void YearField(std::string_view typed, CMoxDoc& doc, const CRegionalSettings& regional, bool pastAllowed) {
    CheckRoundTrip(
        "year", typed,
        [&](std::string_view text) { return IfAccepted(ExchangeSDateYear(text, &doc, pastAllowed, regional)); },
        [&](CSDate date) { return YearDisplayText(date, &doc); });
}

// A birth date is stored as the text the field shows.
void BirthDateField(std::string_view typed, const CRegionalSettings& regional) {
    CheckRoundTrip(
        "birth date", typed, [&](std::string_view text) { return IfAccepted(ExchangeBirthDate(text, true, regional)); },
        [](const std::string& stored) { return stored; });
}

// Rates are shown with the program's settings, which the caller installed.
void RateField(std::string_view typed, CMoxDoc& doc) {
    CheckRoundTrip(
        "rate", typed, [&](std::string_view text) { return IfAccepted(ExchangeRate(text, &doc)); },
        [&](const RateSpec& rate) { return RateDisplayText(rate, &doc); });
}

// Amounts and percentages keep the digits typed beyond those the field
// shows until the next OK stores what it shows; the round trip starts from
// that shown value.
template <typename Read, typename Show>
void CheckShownRoundTrip(const char* field, std::string_view typed, Read read, Show show) {
    if (const auto stored = read(typed)) CheckRoundTrip(field, show(*stored), read, show);
}

// The number an amount or percentage field reads, unless it refuses the text.
std::optional<double> ReadFieldNumber(std::string_view text, const CRegionalSettings& regional) {
    if (text.size() > kAmountFieldMax) return std::nullopt;
    const ParsedAmount parsed = ParseAmount(text, regional);
    return parsed ? std::optional<double>(parsed.value) : std::nullopt;
}

// An amount field stores what it reads, in whole units when it shows none,
// and refuses a negative amount.
void AmountField(std::string_view typed, const CRegionalSettings& regional, int decimals) {
    CheckShownRoundTrip(
        "amount", typed,
        [&](std::string_view text) -> std::optional<double> {
            const std::optional<double> number = ReadFieldNumber(text, regional);
            if (!number) return std::nullopt;
            const double amount = decimals == 0 ? std::round(*number) : *number;
            return amount < 0 ? std::nullopt : std::optional<double>(amount);
        },
        [&](double amount) { return FormatAmount(amount, decimals, true, false, regional); });
}

// A percentage field shows percent and stores the fraction.
void PercentField(std::string_view typed, const CRegionalSettings& regional, int decimals) {
    CheckShownRoundTrip(
        "percentage", typed,
        [&](std::string_view text) -> std::optional<double> {
            const std::optional<double> number = ReadFieldNumber(text, regional);
            return number ? std::optional<double>(*number * 0.01) : std::nullopt;
        },
        [&](double fraction) { return FormatAmount(fraction * 100, decimals, true, false, regional); });
}

// The sample couple, loaded once: named rates and event dates to find by
// their text.
struct TypedInputPlan {
    CShippedData data{"."};
    ScopedFixedTime today{SampleCoupleToday()};
    CFakeOutsideSettings settings;
    CMoxDoc doc;

    TypedInputPlan() {
        if (!data.IsComplete()) std::abort();
        doc.InitPlanDefaults();
        BuildSampleCouple(doc);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TypedInputPlan plan;
    if (size == 0) return 0;
    const CRegionalSettings& regional = kSettings[data[0] % std::size(kSettings)];
    const std::string_view typed(reinterpret_cast<const char*>(data + 1), size - 1);
    SetProgramRegionalSettings(regional);
    ScopedCurrentPlan current(&plan.doc);

    for (const bool pastAllowed : {true, false}) {
        MonthDateField(typed, plan.doc, regional, pastAllowed);
        YearField(typed, plan.doc, regional, pastAllowed);
    }
    if (!kOpenFaultsSkipped || regional.monthFirst) BirthDateField(typed, regional);
    if (!kOpenFaultsSkipped || regional.decimal != ",") RateField(typed, plan.doc);
    for (const int decimals : {0, 2}) AmountField(typed, regional, decimals);
    PercentField(typed, regional, 1);
    SetProgramRegionalSettings(CRegionalSettings());
    return 0;
}
