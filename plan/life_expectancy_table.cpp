#include "plan/life_expectancy_table.h"

#include <algorithm>

#include "core/text_fields.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "core/text_to_amount.h"
#include "platform/base/profile.h"

namespace {

constexpr uint32_t kDefaultRowTextId = 6395;  // "42.9, 35.5, 48.7, 41.7"
constexpr uint32_t kSectionTextId = 6396;     // "Life Expectancy"
constexpr uint32_t kKeyTextId = 6397;         // "Age%1"
// Values are read as a C program would read them into its buffer.
constexpr size_t kValueBuffer = 256;

// String-table texts of the adjustments, by index.
constexpr uint32_t kAdjustmentTextIds[CLifeExpectancyTable::kAdjustments] = {
    6147, 6177, 6168, 6460,        // general health excellent, good, fair, poor
    6429, 6435, 6431, 6173,        // exercise never, occasionally, regularly, frequently
    6197, 6430,                    // high blood pressure, none
    6843, 6616, 6432, 6617, 6844,  // weight overweight, slightly, normal, code 3, underweight
};

std::string TableText(uint32_t id) {
    std::string text;
    LoadResString(text, id);
    return text;
}

}  // namespace

CLifeExpectancyTable::CLifeExpectancyTable(const std::string& dataIniPath) {
    LoadFromIni(dataIniPath);
    LoadDefaults();
}

void CLifeExpectancyTable::LoadFromIni(const std::string& dataIniPath) {
    const std::string section = TableText(kSectionTextId);
    const std::string keyPattern = TableText(kKeyTextId);
    const std::string defaultRow = TableText(kDefaultRowTextId);
    // The file read once for every row.
    const CProfileSnapshot file(dataIniPath);
    for (int age = kFirstAge; age <= kLastAge; ++age) {
        const std::string key = FormatTemplate(keyPattern, std::to_string(age));
        const std::string value = file.GetString(section, key, defaultRow, kValueBuffer);
        for (int column = 0; column < kColumns; ++column)
            m_rows[RowOf(age)][static_cast<size_t>(column)] =
                TextToAmount(SplitCsvField(value, static_cast<size_t>(column)));
    }
}

void CLifeExpectancyTable::LoadDefaults() {
    for (int i = 0; i < kAdjustments; ++i) {
        double value = 0;
        LoadNumberString(value, kAdjustmentTextIds[i]);
        m_adjustments[static_cast<size_t>(i)] = value;
    }
}

CCell CLifeExpectancyTable::ExpectancyAtDate(CSDate birth, uint32_t sex, uint32_t smoker) const {
    // Signed: a birth after today is no great age.
    const int age = TodaySDate().MonthsSince(birth) / 12;
    return ExpectancyAtAge(age, sex, smoker);
}

CCell CLifeExpectancyTable::ExpectancyAtAge(int age, uint32_t sex, uint32_t smoker) const {
    age = std::clamp(age, kFirstAge, kLastAge);
    const int column = (sex != 0 ? 0 : 2) + (smoker != 0 ? 1 : 0);
    return GetRemainingYears(age, column) + CCell(static_cast<int32_t>(age));
}
