#pragma once
// CLifeExpectancyTable: remaining years of life by age (15 to 110) for a man
// and a woman, each as a non-smoker and a smoker, and the adjustments in
// years that the other health answers add. The application makes one on
// first use and keeps it for the run (CAppConstants::GetLifeExpectancyTable).
//
// The rows come from the constants file, section "Life Expectancy" (string-
// table text 6396), keys "Age15" .. "Age110" (text 6397, "Age%1"), each four
// comma-separated numbers in the column order below; a missing key reads the
// default text 6395, a missing field 0. The adjustments are string-table
// texts.

#include <array>
#include <string>

#include "core/cell.h"
#include "core/month_date.h"

class CLifeExpectancyTable {
public:
    static constexpr int kFirstAge = 15;
    static constexpr int kLastAge = 110;
    static constexpr int kRows = kLastAge - kFirstAge + 1;
    static constexpr int kColumns = 4;  // man, man smoking, woman, woman smoking
    static constexpr int kAdjustments = 15;

    // Adjustment indexes: general health 0-3 (excellent .. poor), exercise
    // 4-7 (never .. frequently), high blood pressure 8 and its absence 9,
    // weight 10-14 (overweight .. underweight; 13 is a code no page gives).
    static constexpr int kGeneralHealthAdjustment = 0;
    static constexpr int kExerciseAdjustment = 4;
    static constexpr int kHighBloodPressureAdjustment = 8;
    static constexpr int kNormalBloodPressureAdjustment = 9;
    static constexpr int kWeightAdjustment = 10;

    // Every cell 0, then the rows from the constants file at the path (none
    // found: the default text's values in every row), then the adjustments.
    explicit CLifeExpectancyTable(const std::string& dataIniPath);

    void LoadFromIni(const std::string& dataIniPath);
    void LoadDefaults();

    // The expected age at death: the age reached by today's month (a birth
    // still to come counts as age 0), its row's remaining years added.
    CCell ExpectancyAtDate(CSDate birth, uint32_t sex, uint32_t smoker) const;
    // Ages below 15 read the row of 15, ages above 110 that of 110; the age
    // added is the one whose row was read. Sex 0 is a woman.
    CCell ExpectancyAtAge(int age, uint32_t sex, uint32_t smoker) const;

    CCell GetRemainingYears(int age, int column) const { return m_rows[RowOf(age)][static_cast<size_t>(column)]; }
    CCell GetAdjustment(int index) const { return m_adjustments[static_cast<size_t>(index)]; }

private:
    static size_t RowOf(int age) { return static_cast<size_t>(age - kFirstAge); }

    std::array<std::array<CCell, kColumns>, kRows> m_rows{};
    std::array<CCell, kAdjustments> m_adjustments{};
};
