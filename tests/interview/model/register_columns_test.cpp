// The register columns on the sample couple (today January 2026; born 1991
// and 1993; the plan ends in 2086): what each column type selects, and how
// the text of a cell is checked and rewritten.

#include "interview/model/register_columns.h"

#include <gtest/gtest.h>

#include "interview/model/register_order.h"
#include "plan/income.h"
#include "plan/salary.h"
#include "tests/interview/model/sample_couple_plan.h"

namespace {

using RegisterColumns = SampleCouplePlan;

// What one column type must select: the control with its style and alignment, and the rule its
// cells are checked by.
struct ShapeCase {
    uint32_t type;
    RegisterControl control;
    uint32_t style;
    uint32_t align;
    bool dropButton;
    RegisterRule rule;
    const char* why;
};

// Types are matched as whole values, not tested bit by bit: 0x11 contains 0x10 yet falls back to
// free text. Only the date field takes variants, 0x4000 to 0x4003, where adding 1 means year only
// and adding 2 means no past; 0x4004 is already outside.
const ShapeCase kShapes[] = {
    {0x10, RegisterControl::Edit, 134, 2, false, RegisterRule::MonthDate, "month date typed as text"},
    {0x20, RegisterControl::Edit, 134, 2, false, RegisterRule::Amount, "amount in an edit"},
    {0x40, RegisterControl::Edit, 134, 2, false, RegisterRule::WholeNumber, "1 to limit A"},
    {0x80, RegisterControl::Edit, 134, 2, false, RegisterRule::WholeNumber, "0 to limit A"},
    {0x100, RegisterControl::Edit, 134, 2, false, RegisterRule::WholeNumber, "1 to limit B"},
    {0x200, RegisterControl::Edit, 134, 2, false, RegisterRule::FullDate, "full date"},
    {0x400, RegisterControl::CalcEditNoCents, 134, 2, true, RegisterRule::Amount, "calculator amount"},
    {0x800, RegisterControl::Display, 0, 2, false, RegisterRule::None, "display only"},
    {0x1000, RegisterControl::DropDown, 3, 0, false, RegisterRule::None, "drop-down list"},
    {0x2000, RegisterControl::Rate, 0, 0, true, RegisterRule::Rate, "rate field"},
    {0x4000, RegisterControl::Date, 0, 0, true, RegisterRule::MonthDate, "date field"},
    {0x4001, RegisterControl::Date, 0, 0, true, RegisterRule::MonthDate, "date field, year only"},
    {0x4002, RegisterControl::Date, 0, 0, true, RegisterRule::MonthDate, "date field, no past"},
    {0x4003, RegisterControl::Date, 0, 0, true, RegisterRule::MonthDate, "date field, year only, no past"},
    {0x8000, RegisterControl::SpinPercent, 134, 2, false, RegisterRule::None, "percentage with arrows"},
    {0x11, RegisterControl::Text, 128, 0, false, RegisterRule::None, "not an exact value: free text"},
    {0x4004, RegisterControl::Text, 128, 0, false, RegisterRule::None, "past the date range: free text"},
    {1, RegisterControl::Text, 128, 0, false, RegisterRule::None, "the default type"},
};

TEST_F(RegisterColumns, EachTypeSelectsItsControlAndCheck) {
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(c.why);
        const RegisterColumnShape shape = RegisterColumnShapeOf(c.type);
        EXPECT_EQ(shape.control, c.control);
        EXPECT_EQ(shape.style, c.style);
        EXPECT_EQ(shape.align, c.align);
        EXPECT_EQ(shape.dropButtonWidth, c.dropButton);
        // The rule comes from a separate function given the same type, so each row also holds the
        // two lookups together. A new type has to be added to both.
        EXPECT_EQ(RegisterRuleOf(c.type), c.rule);
    }
}

// One text put into a cell of a given type, and the outcome of its check.
struct CellCase {
    uint32_t type;
    const char* text;
    // Matters here for a past date: 2025 in a 0x4003 column gives the page's own message while
    // editing and 6136 otherwise.
    bool editing;
    // Null on refused rows, where the text handed back is not compared.
    const char* rewritten;  // when accepted
    unsigned message;
    const char* why;
};

// Handed in through the limits, so meeting it again in a result shows that the caller's number was
// passed on.
constexpr unsigned kPageMessage = 6683;

// Today is January 2026, which decides the bare years: 2026 becomes 12/2026 in a no-past column
// but 1/2026 in a plain one. The plan's end in 2086 refuses 1/2087, and the birth year 1991
// refuses 1/1990. Amounts are rounded to whole dollars, so 12,345.60 becomes 12,346.
const CellCase kCells[] = {
    {0x4001, "2010", true, "2010", 0, "a year-only column takes a bare year"},
    {0x4003, "2025", true, nullptr, kPageMessage, "last year refused with the page's message while editing"},
    {0x4003, "2025", false, nullptr, 6136, "and as a date that became past otherwise"},
    {0x4003, "2026", true, "2026", 0, "this year is December of it: not past"},
    {0x4002, "2026", true, "12/2026", 0, "a bare year in a no-past column means December"},
    {0x4000, "2026", true, "1/2026", 0, "elsewhere January"},
    {0x10, "2010", true, "1/2010", 0, "a typed month date is read the same way"},
    {0x4000, "abc", true, nullptr, 6357, "no date"},
    {0x4000, "", true, nullptr, 6357, "an empty date"},
    {0x4000, "1/2087", true, nullptr, 6912, "after the end of the plan"},
    {0x4000, "1/1990", true, nullptr, 6913, "before the earliest birth year"},
    {0x20, "250000000", true, nullptr, 6358, "above 99,999,999"},
    {0x20, "-5", true, nullptr, 6358, "negative"},
    {0x400, "12,345.60", true, "12,346", 0, "rewritten in whole dollars"},
    {0x40, "0", true, nullptr, 61714, "0 below 1"},
    {0x40, "101", true, nullptr, 61714, "101 above limit A"},
    {0x40, "100", true, "100", 0, "limit A itself"},
    {0x80, "0", true, "0", 0, "0 allowed from zero"},
    {0x100, "125", true, "125", 0, "limit B"},
    {0x100, "126", true, nullptr, 61714, "above limit B"},
    {0x200, "2-28-1970", true, "2/28/1970", 0, "a full date normalised"},
    {0x200, "2-30-1970", true, nullptr, 6871, "30 February"},
    {0x200, "xyz", true, nullptr, 6871, "no full date"},
    {0x2000, "5", true, "5.0% per year", 0, "a rate"},
    {0x2000, "150", true, nullptr, 6359, "above 100 percent"},
    {0x1000, "anything", true, "anything", 0, "drop-down never fails"},
    {0x800, "anything", true, "anything", 0, "display never fails"},
    {0x11, "abc", true, "abc", 0, "free text never fails"},
};

TEST_F(RegisterColumns, CellsAreCheckedByTheirType) {
    // Only the past message is set. The bounds in the table, 100 for limit A and 125 for limit B,
    // are therefore the defaults of the limits, and changing those defaults changes which rows
    // pass.
    RegisterLimits limits;
    limits.pastMessage = kPageMessage;
    for (const CellCase& c : kCells) {
        SCOPED_TRACE(c.why);
        const RegisterCellCheck check = CheckRegisterCell(c.type, c.text, &doc, limits, c.editing);
        EXPECT_EQ(check.message, c.message);
        if (c.rewritten) {
            EXPECT_EQ(check.text, c.rewritten);
        }
    }
}

TEST_F(RegisterColumns, TheRangeMessageNamesTheBounds) {
    RegisterLimits limits;
    // Moved off its default, so the bound in the result must come from the limits passed in.
    limits.limitA = 70;
    // Type 0x80 counts from 0, and 71 is the first number above the limit.
    const RegisterCellCheck check = CheckRegisterCell(0x80, "71", &doc, limits, true);
    EXPECT_EQ(check.message, 61714u);
    // The bounds come back as text, lower one first, apart from the message number.
    EXPECT_EQ(check.first, "0");
    EXPECT_EQ(check.second, "70");
}

TEST_F(RegisterColumns, RowsSortByNameOrDateWithEqualKeysInArrayOrder) {
    // The three salaries are chosen so that the keys disagree: Zed is last by name but starts
    // before Amy and ends after her, and Bob shares Zed's start.
    const CSalary early("Zed", CFlagSet::Of({4}), CSDate(2020, 1), CSDate(2040, 1), 0.0);
    const CSalary late("Amy", CFlagSet::Of({4}), CSDate(2030, 1), CSDate(2035, 1), 0.0);
    const CSalary sameStart("Bob", CFlagSet::Of({4}), CSDate(2020, 1), CSDate(2050, 1), 0.0);
    // The sign follows the first argument: 1 when it sorts after the second, -1 when before, 0
    // when neither goes first.
    EXPECT_EQ(CompareRegisterObjects(register_sort::kByName, early, late), 1);
    EXPECT_EQ(CompareRegisterObjects(register_sort::kByStart, early, late), -1);
    EXPECT_EQ(CompareRegisterObjects(register_sort::kByEnd, early, late), 1);
    EXPECT_EQ(CompareRegisterObjects(register_sort::kNone, early, late), 0);
    // In start order, 2020 then 2030, but not in name order.
    const std::vector<const CEffGen*> rows{&early, &late};
    // Bob's 2020 ties with Zed in row 0 and comes before Amy's 2030 in row 1, so he goes in at 1.
    // Stopping at the equal row would give 0 and reverse the order of equal keys.
    EXPECT_EQ(FindRegisterInsertIndex(register_sort::kByStart, sameStart, rows), 1) << "after its equal";
    // Bob sorts before Zed, the very first row, so the later Amy does not push him down.
    EXPECT_EQ(FindRegisterInsertIndex(register_sort::kByName, sameStart, rows), 0);
    // Without a sort the answer is -1, not the row count 2, so a caller has to handle it before
    // using the result as an index.
    EXPECT_EQ(FindRegisterInsertIndex(register_sort::kNone, sameStart, rows), -1) << "appended";
}

}  // namespace
