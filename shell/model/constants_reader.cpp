/*
 * Reads typed figures out of a profile file and notes which of them could not be read. ReadString
 * fetches the raw text, ReadValue checks that the needed fields are there, and the typed reads
 * build on these two, parsing into locals first and touching the target only when the parts they
 * need have passed. Yearly tables and caps go further: they keep what was read and still return
 * false. ReadCap joins a percentage and a dollar table, each noting its own failure.
 */
#include "shell/model/constants_reader.h"

#include <cmath>
#include <memory>

#include "core/app_model_item.h"
#include "core/cap.h"
#include "core/current_plan.h"
#include "core/indexed_amount.h"
#include "core/linear_schedule.h"
#include "core/pct_of_salary.h"
#include "core/predefined_then_indexed_amount.h"
#include "core/text_fields.h"
#include "core/text_string_table.h"
#include "core/text_to_amount.h"

namespace {

// The name a new plan gives its inflation rate (named rate 0).
constexpr uint32_t kInflationNameId = 50077;
// "Salary", put before a cap's key to name its percent of salary.
constexpr uint32_t kSalaryPrefixId = 50146;
// The program reads profile strings through a buffer of this many characters.
constexpr size_t kIniBuffer = 256;

// The rates a plan starts with, for references read while no plan is current.
class NewPlanRates : public CNamedRateSource {
public:
    int GetCount() const override { return 1; }
    std::string GetName(int) const override { return ResText(kInflationNameId); }
    CCell GetRate(int) const override { return 0.0; }
};

// Yearly values lie on lines of this many values.
constexpr size_t kValuesPerLine = 10;

constexpr int kFirstDataYear = 1900;
constexpr int kLastDataYear = 2998;

}  // namespace

bool ParseYear(const std::string& text, int& year) {
    const double value = TextToAmount(text).Get();
    if (text.empty() || value != std::floor(value) || value < kFirstDataYear || value > kLastDataYear) return false;
    year = static_cast<int>(value);
    return true;
}

std::string CConstantsReader::ReadString(const std::string& section, const std::string& key,
                                         const std::string& defaultValue) const {
    return m_file.GetString(section, key, defaultValue, kIniBuffer);
}

bool ParseRateSpecText(const std::string& text, RateSpec& rate) {
    static const NewPlanRates kNewPlanRates;
    // With a plan open its own rates decide which names are known; otherwise only the one
    // inflation rate, at 0, is.
    const CNamedRateSource* rates = CurrentNamedRates();
    RateSpec parsed;
    // A fixed rate outside 0-100 % would only ever be a damaged file.
    if (!parsed.ParseText(text, rates != nullptr ? rates : &kNewPlanRates) || !parsed.IsValid()) return false;
    rate = parsed;
    return true;
}

void CConstantsReader::Fail(const std::string& section, const std::string& key) {
    m_failures.push_back("[" + section + "] " + key);
}

bool CConstantsReader::ReadValue(const std::string& section, const std::string& key, size_t required,
                                 std::string& value) {
    std::string read = ReadString(section, key);
    // With required 2, fields 0 and 1 are checked; later fields may be empty and are left to the
    // caller to judge.
    for (size_t i = 0; i < required; ++i) {
        if (SplitCsvField(read, i).empty()) {
            Fail(section, key);
            return false;
        }
    }
    value = std::move(read);
    return true;
}

bool CConstantsReader::ReadValueLines(const std::string& section, const std::function<std::string(int)>& lineKey,
                                      int firstLine, int count, const std::function<void(int, CCell)>& store) {
    // index counts values and line counts keys, so 23 values take three lines, of which the third
    // gives its first 3 fields. A count of 0 reads nothing and succeeds.
    for (int index = 0, line = firstLine; index < count; ++line) {
        const std::string key = lineKey(line);
        const std::string values = ReadString(section, key);
        for (size_t field = 0; field < kValuesPerLine && index < count; ++field, ++index) {
            const std::string text = SplitCsvField(values, field);
            if (text.empty()) {
                Fail(section, key);
                return false;
            }
            store(index, TextToAmount(text));
        }
    }
    return true;
}

bool CConstantsReader::ReadIniShort(const std::string& section, const std::string& key, int16_t& target) {
    std::string text;
    if (!ReadValue(section, key, 1, text)) return false;
    // The fraction is dropped first, so 71.9 gives 71. The range is tested on the double because
    // converting one that does not fit to 16 bits is undefined.
    const double value = std::trunc(TextToAmount(SplitCsvField(text, 0)).Get());
    if (value < INT16_MIN || value > INT16_MAX) {
        Fail(section, key);
        return false;
    }
    target = static_cast<int16_t>(value);
    return true;
}

bool CConstantsReader::ReadIniCell(const std::string& section, const std::string& key, CCell& target, double divisor) {
    std::string value;
    if (!ReadValue(section, key, 1, value)) return false;
    // With a divisor of 100 a field of 18 is stored as 0.18.
    target = TextToAmount(SplitCsvField(value, 0)) / divisor;
    return true;
}

bool CConstantsReader::ReadYearRate(const std::string& yearText, const std::string& rateText, int& year,
                                    RateSpec& rate) const {
    return ParseYear(yearText, year) && ParseRateSpecText(rateText, rate);
}

bool CConstantsReader::ReadIndexedAmt(const std::string& section, const std::string& key, CIndexedAmt& target) {
    std::string value;
    // Only the amount and year are required here; ReadYearRate judges the rate, and a missing last
    // field gives a threshold of 0.
    if (!ReadValue(section, key, 2, value)) return false;
    int year = 0;
    RateSpec rate;
    if (!ReadYearRate(SplitCsvField(value, 1), SplitCsvField(value, 2), year, rate)) {
        Fail(section, key);
        return false;
    }
    target.AssignParams(TextToAmount(SplitCsvField(value, 0)), CSDate(year, 1), rate, rate, CSDate(), 0.0,
                        TextToAmount(SplitCsvField(value, 3)));
    return true;
}

bool CConstantsReader::ReadTwoRateIndexedAmt(const std::string& section, const std::string& key, CIndexedAmt& target) {
    std::string value;
    if (!ReadValue(section, key, 4, value)) return false;
    int year = 0;
    int switchYear = 0;
    RateSpec first;
    RateSpec second;
    if (!ReadYearRate(SplitCsvField(value, 1), SplitCsvField(value, 2), year, first) ||
        !ReadYearRate(SplitCsvField(value, 3), SplitCsvField(value, 4), switchYear, second)) {
        Fail(section, key);
        return false;
    }
    // With 39000,1996,0,2001,Inflation the amount starts at 39000 in January 1996, holds at 0 %
    // and follows inflation from January 2001.
    target.AssignParams(TextToAmount(SplitCsvField(value, 0)), CSDate(year, 1), first, second, CSDate(switchYear, 1),
                        0.0, TextToAmount(SplitCsvField(value, 5)));
    return true;
}

bool CConstantsReader::ReadDatedYearlyTable(const std::string& section, const std::string& key,
                                            CPredefinedThenIndexedAmt& target) {
    std::string value;
    if (!ReadValue(section, key, 2, value)) return false;
    int first = 0;
    int last = 0;
    RateSpec rate;
    // A last year before the first would give a count below 1; equal years are a table of one
    // value.
    if (!ParseYear(SplitCsvField(value, 0), first) ||
        !ReadYearRate(SplitCsvField(value, 1), SplitCsvField(value, 2), last, rate) || last < first) {
        Fail(section, key);
        return false;
    }
    // The amount is the value of the year after the table, indexed from then on.
    const CSDate after(last + 1, 1);
    const CCell amount = TextToAmount(SplitCsvField(value, 3));
    // Set before the yearly values are read, so that a table which breaks off still has its start
    // date; ReadCap tells by that date whether there is a table at all.
    target.AssignParams(amount, after, rate, rate, CSDate(), 0.0, 0.0);
    CNumbFctA& schedule = target.GetPredefinedValues();
    schedule.RemoveAll();

    // For 1991 to 2002 that is 12 values: ten from key0, two from key1, with value 11 dated
    // January 2002.
    const bool complete = ReadValueLines(
        section, [&](int line) { return key + std::to_string(line); }, 0, last - first + 1,
        [&](int i, CCell v) { schedule.Add(std::make_unique<CNumbFct>(CSDate(first + i, 1), v, 0.0)); });
    // Added even when the values broke off, so the schedule ends with the amount at the year after
    // the table.
    schedule.Add(std::make_unique<CNumbFct>(after, amount, 0.0));
    return complete;
}

bool CConstantsReader::ReadCap(const std::string& section, const std::string& key, CAppModelItem& target) {
    const std::string salaryPrefix = ResText(kSalaryPrefixId);
    CCell fraction;
    // Both parts are read before either result is looked at, so that each failure gets recorded.
    const bool readPercent = ReadIniCell(section, salaryPrefix + key, fraction, 100.0);
    auto dollars = std::make_unique<CPredefinedThenIndexedAmt>();
    const bool readDollars = ReadDatedYearlyTable(section, key, *dollars);
    // A part that could not be read at all limits nothing; a table that
    // broke off keeps the years it read.
    const bool hasDollars = !dollars->GetStartDate().IsUnset();
    // With neither part readable the target keeps the cap it had.
    if (!readPercent && !hasDollars) return false;
    if (!hasDollars) dollars.reset();
    std::unique_ptr<CPctOfSalary> percent;
    if (readPercent) percent = std::make_unique<CPctOfSalary>(fraction, CPctOfSalary().GetPersons());
    target.SetCap(std::make_unique<CCap>(std::move(dollars), std::move(percent)));
    // False here can go with a cap that was set, from the one part that could be read or from a
    // broken-off table.
    return readPercent && readDollars;
}
