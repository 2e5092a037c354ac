#pragma once
// Typed reads of one key of a profile file, in the forms the constants file
// writes its figures in. A value is a list of fields separated by "," or
// "="; numbers are read with "." as the decimal point whatever the regional
// settings (a field that is no number reads 0); a rate reference is a number
// (a percentage) or the name of one of the plan's rates ("Inflation").
//
// A read that fails leaves its target unchanged, returns false and records
// "[section] key" among the failures, so that the caller can name every
// figure it could not read.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/cell.h"
#include "core/growth_rate.h"
#include "core/text_string_table.h"
#include "platform/base/profile.h"

class CAppModelItem;
class CIndexedAmt;
class CPredefinedThenIndexedAmt;

// The files' section and key names are string-table texts (ResText).

// The rate a rate reference names: against the current plan's named rates,
// or, with no plan current, against the inflation rate every new plan starts
// with. False (rate unchanged) when the text names no rate, or a fixed rate
// outside 0-100 %.
bool ParseRateSpecText(const std::string& text, RateSpec& rate);

// A whole year the program's dates hold (1900 to 2998, so that the year
// after it still fits), else false.
bool ParseYear(const std::string& text, int& year);

// A reader reads its file once, when made: one reader per load, of a file
// that does not change during it.
class CConstantsReader {
public:
    explicit CConstantsReader(const std::string& path) : m_file(path) {}

    // "[section] key" of every failed read, in the order they failed.
    const std::vector<std::string>& GetFailures() const { return m_failures; }

    // A profile string as the program reads one: at most 255 characters, the
    // default when the key is missing.
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue = std::string()) const;
    // The profile integer (its leading digits), the default when missing.
    int ReadInt(const std::string& section, const std::string& key, int defaultValue) const {
        return m_file.GetInt(section, key, defaultValue);
    }

    // The first field as a whole number (16 bits) or a number divided by
    // divisor (100 for a percentage). Fail when the value or its first field is
    // empty, or the whole number does not fit.
    bool ReadIniShort(const std::string& section, const std::string& key, int16_t& target);
    bool ReadIniCell(const std::string& section, const std::string& key, CCell& target, double divisor = 1.0);

    // "amount, first year, rate, second amount": the amount as of January
    // of the first year, indexed at the rate from then on; the second amount
    // is the threshold of the amount's steps.
    bool ReadIndexedAmt(const std::string& section, const std::string& key, CIndexedAmt& target);
    // "amount, first year, rate, switch year, second rate, second amount":
    // indexed at the first rate, at the second from the switch year on.
    bool ReadTwoRateIndexedAmt(const std::string& section, const std::string& key, CIndexedAmt& target);
    // "first year, last year, rate, amount", then the keys key0, key1, ...
    // holding the yearly values of the first to the last year, ten a line.
    // The amount is the value of the year after the last one, indexed at the
    // rate from then on. A missing line, or an empty value among those still
    // needed, fails; the table keeps the values read up to there.
    bool ReadDatedYearlyTable(const std::string& section, const std::string& key, CPredefinedThenIndexedAmt& target);
    // A cap: the key holds a dated yearly table of dollar limits, "Salary"
    // followed by the key the percent of salary (18 for 18 %).
    bool ReadCap(const std::string& section, const std::string& key, CAppModelItem& target);

    // count values on lines of ten, the key of each line named by lineKey
    // from firstLine on; store takes each value's index and value. Fails at
    // the first missing line or empty value, the values before it stored.
    bool ReadValueLines(const std::string& section, const std::function<std::string(int)>& lineKey, int firstLine,
                        int count, const std::function<void(int, CCell)>& store);
    // The key's value, when its first `required` fields are all present and
    // not empty.
    bool ReadValue(const std::string& section, const std::string& key, size_t required, std::string& value);
    // Records a failure of a read made outside the helpers above.
    void Fail(const std::string& section, const std::string& key);

private:
    bool ReadYearRate(const std::string& yearText, const std::string& rateText, int& year, RateSpec& rate) const;

    CProfileSnapshot m_file;
    std::vector<std::string> m_failures;
};
