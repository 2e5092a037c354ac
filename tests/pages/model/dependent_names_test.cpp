// The dependants register's name check: blanks are no name, a name another
// dependant has is refused, a dependant keeps its own.

#include "pages/model/dependent_names.h"

#include <gtest/gtest.h>

#include <memory>

#include "plan/dependent.h"

namespace dependent_names_test {

// Checks typed names against a register of two dependants, trimming each one first as the refusal
// function is given the trimmed text. A refusal is a message number, and 0 means the name may be
// used.
TEST(DependentNames, AreTrimmedGivenAndUnique) {
    CDependentA dependents;
    dependents.Add(std::make_unique<CDependent>("Anna", "5/2/2015"));
    dependents.Add(std::make_unique<CDependent>("Ben", "9/9/2018"));
    const CDependent* anna = dependents.GetDependent(0);
    struct Case {
        const char* typed;
        const CDependent* row;
        uint32_t refusal;
        const char* why;
    };
    // A null row stands for a new dependant, so each existing name counts against it. Given a row,
    // that dependant is left out of the comparison: Anna may stay Anna but may not become Ben.
    const Case cases[] = {
        {"   \t ", nullptr, 6888, "blanks only are no name"},
        {"", anna, 6888, "an emptied name"},
        {"Anna", nullptr, 50199, "a new row with a name taken"},
        {"  Anna ", nullptr, 50199, "taken once trimmed"},
        {"Anna", anna, 0, "Anna renamed to Anna"},
        {"Ben", anna, 50199, "Anna renamed to another's name"},
        {"anna", nullptr, 0, "names differ by case"},
        {"Carl", nullptr, 0, "a new name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(DependentNameRefusal(dependents, c.row, TrimmedDependentName(c.typed)), c.refusal);
    }
    EXPECT_EQ(TrimmedDependentName(" \tAnna Lee  "), "Anna Lee");
}

}  // namespace dependent_names_test
