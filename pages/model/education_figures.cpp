/*
 * Works out an education expense's description, whether its first entry can be accepted, how many
 * years remain and what one year costs. The functions keep no state and do not call each other;
 * the current year and the plan's end come from the caller.
 */
#include "pages/model/education_figures.h"

#include "core/text_template.h"
#include "plan/college_exp.h"

namespace {
constexpr uint32_t kNoStudent = 6155;
constexpr uint32_t kGraduated = 6156;
constexpr uint32_t kStartsBeforeThisYear = 6157;
constexpr uint32_t kStartsAfterPlan = 6163;
}  // namespace

std::string EducationDescription(const std::string& description, const std::string& student,
                                 const std::string& defaultName, const std::string& forPattern) {
    // Filling the pattern with an empty name leaves its fixed text, so a description naming an
    // earlier student is recognised by its start and can be given the new name.
    const std::string forPrefix = FormatTemplate(forPattern, "");
    const bool followsStudent = description == defaultName || description.rfind(defaultName + forPrefix, 0) == 0;
    if (!followsStudent || student.empty()) return description;
    return defaultName + FormatTemplate(forPattern, student);
}

uint32_t EducationFirstEntryRefusal(const std::string& trimmedStudent, int startYear, int years, int thisYear,
                                    int planEndYear) {
    if (trimmedStudent.empty()) return kNoStudent;
    // A start in 2020 with 4 years gives 2024, which passes in 2024 and is refused in 2025.
    if (startYear + years < thisYear) return years >= 2 ? kGraduated : kStartsBeforeThisYear;
    if (startYear >= planEndYear) return kStartsAfterPlan;
    return 0;
}

int EducationYearsLeft(int startYear, int endYear, int years, int thisYear) {
    if (startYear >= thisYear) return years;
    if (endYear < thisYear) return 0;
    // Both end years count: from 2025 to an end in 2027 three years remain.
    return endYear - thisYear + 1;
}

EducationYear EducationOneYear(const CCollegeExp& expense) {
    EducationYear year;
    year.tuition = expense.GetCostAmount1();
    // A cost that is not included keeps its amount in the expense but adds nothing to the total.
    year.roomAndBoard = expense.GetIncludeRoomAndBoard() ? expense.GetCostAmount2() : CCell();
    year.books = expense.GetIncludeBooks() ? expense.GetCostAmount3() : CCell();
    year.other = expense.GetIncludeOtherCosts() ? expense.GetCostAmount4() : CCell();
    year.total = year.tuition + year.roomAndBoard + year.books + year.other;
    year.help =
        expense.GetFinancialAidValue() + expense.GetStudentContributionValue() + expense.GetGiftsContributionValue();
    // Help is not capped at the costs, so the net is negative when help exceeds them.
    year.net = year.total - year.help;
    return year;
}
