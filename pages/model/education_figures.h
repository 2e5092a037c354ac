#pragma once
// The education dialog's rules: the description that follows the student,
// the check of its first entry, the years still to pay and one year's costs
// and help.

#include <cstdint>
#include <string>

#include "core/cell.h"
#include "core/month_date.h"

class CCollegeExp;

// "Education Expense" (or it followed by " for ") becomes "Education
// Expense for <student>"; a description of the user's own stays.
std::string EducationDescription(const std::string& description, const std::string& student,
                                 const std::string& defaultName, const std::string& forPattern);

// 0 when the first entry may be left, else the message: no student (6155),
// graduated already (6156 for two years or more, else 6157), starting at or
// after the End of Plan's year (6163).
uint32_t EducationFirstEntryRefusal(const std::string& trimmedStudent, int startYear, int years, int thisYear,
                                    int planEndYear);

// The years from this year on: all of them for an expense not yet begun,
// else those from this year to its end (none when it ended).
int EducationYearsLeft(int startYear, int endYear, int years, int thisYear);

struct EducationYear {
    CCell tuition;
    CCell roomAndBoard;  // 0 when not included
    CCell books;         // 0 when not included
    CCell other;         // 0 when not included
    CCell total;
    CCell help;  // aid, contribution and gifts
    CCell net;   // total - help
};
EducationYear EducationOneYear(const CCollegeExp& expense);
