/*
 * Estimates a person's age at death by adding adjustments for the health answers to the figure of
 * the application's life-expectancy table, and words the health line for display. Both estimates
 * share GetHealthAdjustment and differ only in whether the table is asked by birth month or by
 * age. The table is fetched anew on each call, so nothing here holds on to it. Answer codes are
 * checked where they are used, not where they are set or read.
 */
#include "plan/health_info.h"

#include "core/app_constants.h"
#include "core/archive_block.h"
#include "core/string_db.h"
#include "plan/life_expectancy_table.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CHealthInfo, CModelObj, CHealthInfo::kSchema)

namespace {

// Database texts of the health line.
constexpr uint32_t kHealthTextId = 70;       // "%1 health%2"
constexpr uint32_t kFirstHealthWordId = 71;  // "Excellent" .. "Poor"
constexpr uint32_t kSmokerTextId = 75;
constexpr uint32_t kNonSmokerTextId = 76;

// These are upper bounds for the codes. The weight bound is 5 although only four answers exist,
// because underweight is code 4 and 3 is a gap.
constexpr uint32_t kHealthCodes = 4;
constexpr uint32_t kExerciseCodes = 4;
constexpr uint32_t kWeightCodes = 5;

const CLifeExpectancyTable* ApplicationTable() {
    CAppConstants* constants = GetAppConstants();
    return constants != nullptr ? constants->GetLifeExpectancyTable() : nullptr;
}

// A cast alone would cut off the fraction, so rounding comes first: 81.6 gives 82, not 81.
int16_t RoundedYears(CCell years) { return static_cast<int16_t>(years.Rounded().Get()); }

}  // namespace

void CHealthInfo::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CHealthInfo));
    CModelObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_sex << m_smoker << m_highBloodPressure << static_cast<uint16_t>(m_generalHealth)
           << static_cast<uint16_t>(m_exercise) << static_cast<uint16_t>(m_weight);
        return;
    }
    // The last three answers take 16 bits each in the archive, so they are read through locals of
    // that width; reading straight into the 32-bit members would consume too many bytes.
    uint16_t generalHealth = 0;
    uint16_t exercise = 0;
    uint16_t weight = 0;
    ar >> m_sex >> m_smoker >> m_highBloodPressure >> generalHealth >> exercise >> weight;
    m_generalHealth = generalHealth;
    m_exercise = exercise;
    m_weight = weight;
}

int16_t CHealthInfo::LifeExpectancyAt(CSDate birth) const {
    const CLifeExpectancyTable* table = ApplicationTable();
    const CCell expected = table != nullptr ? table->ExpectancyAtDate(birth, m_sex, m_smoker) : CCell();
    // The sum is rounded once. A table value of 78.4 with adjustments of 1.3 makes 79.7 and gives
    // 80, whereas rounding each part first would give 79.
    return RoundedYears(expected + GetHealthAdjustment());
}

int16_t CHealthInfo::LifeExpectancyAtAge(int age) const {
    const CLifeExpectancyTable* table = ApplicationTable();
    const CCell expected = table != nullptr ? table->ExpectancyAtAge(age, m_sex, m_smoker) : CCell();
    return RoundedYears(expected + GetHealthAdjustment());
}

CCell CHealthInfo::GetHealthAdjustment() const {
    const CLifeExpectancyTable* table = ApplicationTable();
    if (table == nullptr) return CCell();
    CCell sum;
    // The codes are unsigned, so one upper bound covers the whole range check. Each code is an
    // offset from the first entry of its group, and an unchecked one would reach into another
    // group.
    if (m_generalHealth < kHealthCodes)
        sum = sum +
              table->GetAdjustment(CLifeExpectancyTable::kGeneralHealthAdjustment + static_cast<int>(m_generalHealth));
    if (m_exercise < kExerciseCodes)
        sum = sum + table->GetAdjustment(CLifeExpectancyTable::kExerciseAdjustment + static_cast<int>(m_exercise));
    if (m_weight < kWeightCodes)
        sum = sum + table->GetAdjustment(CLifeExpectancyTable::kWeightAdjustment + static_cast<int>(m_weight));
    // Blood pressure adds an entry in either case, since normal pressure has one of its own. A
    // value other than 0 counts as high.
    sum = sum + table->GetAdjustment(m_highBloodPressure != 0 ? CLifeExpectancyTable::kHighBloodPressureAdjustment
                                                              : CLifeExpectancyTable::kNormalBloodPressureAdjustment);
    return sum;
}

std::string CHealthInfo::GetHealthText() const {
    std::string word;
    // Code 2 loads text 73. Without the check, code 4 would load 75, which is the smoker text; an
    // unknown code leaves the word empty instead.
    if (m_generalHealth < kHealthCodes) LoadDbString(word, kFirstHealthWordId + m_generalHealth);
    std::string smoker;
    LoadDbString(smoker, m_smoker != 0 ? kSmokerTextId : kNonSmokerTextId);
    std::string text;
    LoadDbFormat(text, kHealthTextId, word, smoker);
    return text;
}
