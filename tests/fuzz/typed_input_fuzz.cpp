// Typed values from arbitrary text under every regional setting the program
// accepts: byte 0 chooses the settings, the rest is the text typed into a
// field of each kind (month date, year, birth date, rate, money amount,
// percentage, count), read in the sample couple's plan by the kind's reader
// and shown by its formatter (core/typed_values.h). A field holds a value;
// on OK it stores what it reads from the typed text, or keeps what it held
// when it refuses the text. What it then shows must read back as the value
// it stores, or every OK of a dialog would change the plan.
//
// Each field kind is one function below naming the kind's own reader and
// formatter, and the value the field holds before the text is typed.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/current_plan.h"
#include "core/regional.h"
#include "core/typed_values.h"
#include "document/moxdoc.h"
#include "platform/base/clock.h"
#include "sample/sample_couple.h"
#include "sample/shipped_data.h"
#include "tests/shell/model/fake_outside_settings.h"

namespace {

constexpr DateOrder kMonthFirst = DateOrder::kMonthDayYear;
constexpr DateOrder kDayFirst = DateOrder::kDayMonthYear;
constexpr DateOrder kYearFirst = DateOrder::kYearMonthDay;

// The settings a user's locale can give: "." or "," as the decimal
// character; ",", ".", a space, a no-break space, a narrow no-break space or
// nothing between thousands; month, day or year first in dates, separated
// by "/", "-" or ".". 0 is English-Canadian; 1 has a comma decimal and the
// day first (the reproducers of the faults found so far use both); 13 is
// French-Canadian.
const CRegionalSettings kSettings[] = {
    {".", ",", "$", kMonthFirst, "/"}, {",", " ", "$", kDayFirst, "/"},       {".", ",", "$", kDayFirst, "/"},
    {",", " ", "$", kMonthFirst, "/"}, {".", "", "$", kMonthFirst, "/"},      {".", "", "$", kDayFirst, "/"},
    {".", " ", "$", kMonthFirst, "/"}, {".", " ", "$", kDayFirst, "/"},       {",", ".", "$", kMonthFirst, "/"},
    {",", ".", "$", kDayFirst, "/"},   {",", "", "$", kMonthFirst, "/"},      {",", "", "$", kDayFirst, "/"},
    {".", ",", "$", kYearFirst, "-"},  {",", "\u202F", "$", kYearFirst, "-"}, {",", ".", "\u20AC", kDayFirst, "."},
    {".", " ", "$", kYearFirst, "/"},  {".", ",", "\u00A3", kDayFirst, "/"},  {",", "\u00A0", "$", kYearFirst, "."},
    {".", "", "$", kYearFirst, "/"},   {",", ".", "$", kYearFirst, "-"},      {".", ",", "$", kMonthFirst, "-"},
    {",", " ", "$", kDayFirst, "."},
};

// The longest text an amount, percentage or 16-bit count field holds.
constexpr size_t kAmountFieldMax = 25;
constexpr size_t kCountFieldMax = 6;

// Stops the run naming the field and the texts that broke the round trip.
[[noreturn]] void Fail(const char* field, std::string_view typed, const std::string& shown) {
    std::fprintf(stderr, "%s field: typed \"%.*s\", shown \"%s\", which reads back as another value\n", field,
                 static_cast<int>(typed.size()), typed.data(), shown.c_str());
    std::abort();
}

// One field kind: its reader (nullopt when the field refuses the text), its
// formatter, and the value it holds before the text is typed.
template <typename Value, typename Read, typename Show>
struct Field {
    const char* name;
    Value held;
    Read read;
    Show show;

    // The value an OK leaves in the field.
    Value Ok(std::string_view text) const { return read(text).value_or(held); }

    // An OK of the typed text, then of the text the field shows for what it
    // stored: the second OK keeps the value.
    void CheckRoundTrip(std::string_view typed) const { CheckShown(typed, Ok(typed)); }

    // Amounts and percentages keep the digits typed beyond those the field
    // shows until an OK stores what it shows; the round trip starts there.
    void CheckShownRoundTrip(std::string_view typed) const {
        const Value stored = Ok(typed);
        const std::string shown = show(stored);
        const std::optional<Value> read = this->read(shown);
        if (!read) Fail(name, typed, shown);
        CheckShown(typed, *read);
    }

    void CheckShown(std::string_view typed, const Value& stored) const {
        const std::string shown = show(stored);
        const std::optional<Value> again = read(shown);
        if (!again || !Same(*again, stored)) Fail(name, typed, shown);
    }

    // A date holding an event must read back as that event, not as its month.
    static bool Same(const Value& a, const Value& b) {
        if constexpr (std::is_same_v<Value, CSDate>)
            return a.GetRaw() == b.GetRaw();
        else
            return a == b;
    }
};

template <typename Value, typename Read, typename Show>
Field<Value, Read, Show> MakeField(const char* name, Value held, Read read, Show show) {
    return {name, held, read, show};
}

// A date field stores an empty text as no date, and refuses an unreadable one.
std::optional<CSDate> Accepted(CSDate date) { return date.IsValid() ? std::optional<CSDate>(date) : std::nullopt; }

// A bare year is the month the field assumes: January, or December where
// the field refuses past dates.
void MonthDateField(std::string_view typed, const CRegionalSettings& regional, int assumedMonth,
                    const CStrDateA* events) {
    MakeField(
        "month date", CSDate(2030, 3),
        [&](std::string_view text) { return Accepted(ReadMonthDate(text, events, assumedMonth, nullptr, regional)); },
        [&](CSDate date) { return ShowMonthDate(date, events); })
        .CheckRoundTrip(typed);
}

void YearField(std::string_view typed, const CRegionalSettings& regional, const CStrDateA* events) {
    MakeField(
        "year", CSDate(2056, 1), [&](std::string_view text) { return Accepted(ReadYear(text, events, regional)); },
        [&](CSDate date) { return ShowYear(date, events); })
        .CheckRoundTrip(typed);
}

// A birth date is stored month first and shown in the order in force.
void BirthDateField(std::string_view typed, const CRegionalSettings& regional) {
    MakeField(
        "birth date", std::string("3/14/1990"), [&](std::string_view text) { return ReadBirthDate(text, regional); },
        [&](const std::string& stored) { return ShowBirthDate(stored, regional); })
        .CheckRoundTrip(typed);
}

// A rate field refuses a rate outside 0-100 %.
void RateField(std::string_view typed, const CRegionalSettings& regional, const CNamedRateSource* names) {
    MakeField(
        "rate", RateSpec::FixedThousandths(35),
        [&](std::string_view text) {
            const RateSpec rate = ReadRate(text, names, regional);
            return rate.IsValid() ? std::optional<RateSpec>(rate) : std::nullopt;
        },
        [&](const RateSpec& rate) { return ShowRate(rate, names, regional); })
        .CheckRoundTrip(typed);
}

// An amount field stores what it reads, in whole units when it shows none,
// and refuses a negative amount.
void AmountField(std::string_view typed, const CRegionalSettings& regional, int decimals) {
    MakeField(
        "amount", 1234.5,
        [&](std::string_view text) -> std::optional<double> {
            if (text.size() > kAmountFieldMax) return std::nullopt;
            const ParsedAmount parsed = ReadMoney(text, regional);
            if (!parsed) return std::nullopt;
            const double amount = decimals == 0 ? std::round(parsed.value) : parsed.value;
            return amount < 0 ? std::nullopt : std::optional<double>(amount);
        },
        [&](double amount) { return ShowMoney(amount, decimals, regional); })
        .CheckShownRoundTrip(typed);
}

// A percentage field shows percent and stores the fraction.
void PercentField(std::string_view typed, const CRegionalSettings& regional, int decimals) {
    MakeField(
        "percentage", 0.035,
        [&](std::string_view text) {
            return text.size() > kAmountFieldMax ? std::nullopt : ReadPercent(text, regional);
        },
        [&](double fraction) { return ShowPercent(fraction, decimals, regional); })
        .CheckShownRoundTrip(typed);
}

// A count field (an age, a number of years) holds 16 bits; the reader
// itself is checked over its whole range.
void CountField(std::string_view typed, const CRegionalSettings& regional) {
    const auto show = [&](long count) { return ShowCount(count, regional); };
    MakeField(
        "count", 65L, [&](std::string_view text) { return ReadCount(text, regional); }, show)
        .CheckRoundTrip(typed);
    MakeField(
        "16-bit count", 65L,
        [&](std::string_view text) -> std::optional<long> {
            const std::optional<long> count = text.size() > kCountFieldMax ? std::nullopt : ReadCount(text, regional);
            return count && *count >= INT16_MIN && *count <= UINT16_MAX ? count : std::nullopt;
        },
        show)
        .CheckRoundTrip(typed);
}

// The sample couple, loaded once: named rates and event dates to find by
// their text, and the string table the rates are shown with.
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
    // The program's settings too, for anything below that reads them.
    SetProgramRegionalSettings(regional);
    ScopedCurrentPlan current(&plan.doc);

    const CStrDateA* events = plan.doc.GetEventDateSource();
    for (const int assumedMonth : {1, 12}) MonthDateField(typed, regional, assumedMonth, events);
    YearField(typed, regional, events);
    BirthDateField(typed, regional);
    RateField(typed, regional, plan.doc.GetNamedRateSource());
    for (const int decimals : {0, 2}) AmountField(typed, regional, decimals);
    PercentField(typed, regional, 1);
    CountField(typed, regional);
    SetProgramRegionalSettings(CRegionalSettings());
    return 0;
}
