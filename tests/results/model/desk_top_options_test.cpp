#include "results/model/desk_top_options.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/display_options.h"
#include "document/desk_top_book.h"
#include "tests/interview/model/sample_couple_plan.h"

namespace desk_top_options_test {

// The sample couple, made with a new plan's desk-top book.
class DeskTopOptions : public SampleCouplePlan {
protected:
    void SetUp() override {
        SampleCouplePlan::SetUp();
        ASSERT_NE(doc.GetDeskTopBook(), nullptr);
    }
};

std::vector<int32_t> AllOptions(const CDeskTopBook& book) {
    std::vector<int32_t> options;
    for (int i = 0; i < CDeskTopBook::kOptions; ++i) options.push_back(book.GetOption(i));
    return options;
}

TEST(DisplayOptions, FreshOptionsNeedNoPlan) {
    ScopedCurrentPlan none(nullptr);
    const CDisplayOptions fresh;
    EXPECT_TRUE(fresh.investmentGains);
    EXPECT_FALSE(fresh.todaysDollars);
    EXPECT_TRUE(fresh.totalsOnly);
    EXPECT_FALSE(fresh.hideDetails);
    EXPECT_TRUE(fresh.drillDown);
    EXPECT_EQ(fresh.step, 1);
    EXPECT_EQ(fresh.start.GetRaw(), CSDate::StartOfPlan().GetRaw()) << "the plan's start, by name";
    EXPECT_EQ(fresh.end.GetRaw(), CSDate::EndOfPlan().GetRaw());
}

TEST_F(DeskTopOptions, ANewBookGivesTheDeskTopDefaults) {
    CDisplayOptions screen;
    LoadFromDeskTop(screen, doc, kScreenOptions);
    EXPECT_TRUE(screen.todaysDollars) << "the other way round from fresh options";
    EXPECT_FALSE(screen.investmentGains);
    EXPECT_TRUE(screen.totalsOnly);
    EXPECT_TRUE(screen.hideDetails);
    EXPECT_EQ(screen.start.GetRaw(), CSDate::StartOfPlan().GetRaw());
    EXPECT_EQ(screen.end.GetRaw(), CSDate::EndOfPlan().GetRaw());

    CDisplayOptions printed;
    printed.monthly = true;
    printed.drillDown = false;
    LoadFromDeskTop(printed, doc, kPrintedPlanOptions);
    EXPECT_TRUE(printed.investmentGains) << "the printed plan shows gains";
    EXPECT_TRUE(printed.monthly) << "the printed plan keeps no monthly option";
    EXPECT_FALSE(printed.drillDown) << "never stored, never loaded";

    CDisplayOptions untouched;
    untouched.step = 5;
    LoadFromDeskTop(untouched, doc, 2);
    EXPECT_EQ(untouched.step, 5) << "another block does nothing";
    EXPECT_TRUE(untouched.investmentGains);
}

TEST_F(DeskTopOptions, SavingWritesOnlyTheOfferedFields) {
    CDeskTopBook& book = *doc.GetDeskTopBook();
    CDisplayOptions options;
    options.start = CSDate(2030, 1);
    options.end = CSDate::YouRetire();
    options.todaysDollars = false;
    options.investmentGains = true;
    options.totalsOnly = false;
    options.hideDetails = false;
    options.monthly = true;
    options.step = 10;

    // A graph's mask (0x397) leaves totals only (7) and hide details (10).
    std::vector<int32_t> expected = AllOptions(book);
    expected[5] = CSDate(2030, 1).GetRaw();
    expected[6] = CSDate::YouRetire().GetRaw();
    expected[8] = 0;
    expected[9] = 1;
    expected[12] = 10;
    SaveOptionsForReport(options, 30, doc, kScreenOptions);
    EXPECT_EQ(AllOptions(book), expected);

    // Every bit: only the eight screen slots change, drillDown has none.
    options.drillDown = false;
    SaveToDeskTop(options, 0xFFFF, doc, kScreenOptions);
    expected[7] = 0;
    expected[10] = 0;
    expected[11] = 1;
    EXPECT_EQ(AllOptions(book), expected);

    SaveToDeskTop(options, 0xFFFF, doc, kPrintedPlanOptions);
    for (int slot : {30, 31, 32, 33, 34, 35, 37}) expected[static_cast<size_t>(slot)] = expected[slot - 25];
    EXPECT_EQ(AllOptions(book), expected) << "the printed plan's block, without monthly";

    SaveToDeskTop(CDisplayOptions(), 0xFFFF, doc, 2);
    EXPECT_EQ(AllOptions(book), expected) << "another block does nothing";

    CDisplayOptions loaded;
    LoadFromDeskTop(loaded, doc, kScreenOptions);
    options.drillDown = true;
    EXPECT_EQ(loaded, options) << "what was saved loads back";
}

TEST_F(DeskTopOptions, StoredValuesOutsideTheirRangeLoadAsThePlans) {
    CDeskTopBook& book = *doc.GetDeskTopBook();
    struct StepCase {
        int32_t stored;
        int16_t loaded;
    };
    for (const StepCase& c : {StepCase{0, 1}, StepCase{3, 1}, StepCase{-5, 1}, StepCase{2, 2}, StepCase{5, 5},
                              StepCase{10, 10}, StepCase{0x10005, 5}}) {
        book.SetOption(12, c.stored);
        CDisplayOptions options;
        options.step = 2;
        LoadFromDeskTop(options, doc, kScreenOptions);
        EXPECT_EQ(options.step, c.loaded) << "stored step " << c.stored << " (a 16-bit option)";
    }

    struct DateCase {
        int16_t stored;
        CSDate loaded;
        const char* why;
    };
    const DateCase dates[] = {
        {0, CSDate::StartOfPlan(), "unset"},
        {CSDate::kInvalid, CSDate::StartOfPlan(), "invalid"},
        {-18, CSDate::StartOfPlan(), "no event 18"},
        {13201, CSDate::StartOfPlan(), "after December 2999"},
        {CSDate(2040, 1).GetRaw(), CSDate(2040, 1), "a month"},
        {CSDate::SpouseRetire().GetRaw(), CSDate::SpouseRetire(), "an event"},
    };
    for (const DateCase& c : dates) {
        SCOPED_TRACE(c.why);
        book.SetOptionRaw(5, c.stored);
        book.SetOptionRaw(6, c.stored);
        CDisplayOptions options;
        options.start = options.end = CSDate(2031, 1);
        LoadFromDeskTop(options, doc, kScreenOptions);
        EXPECT_EQ(options.start.GetRaw(), c.loaded.GetRaw());
        const CSDate end = c.loaded.GetRaw() == CSDate::StartOfPlan().GetRaw() ? CSDate::EndOfPlan() : c.loaded;
        EXPECT_EQ(options.end.GetRaw(), end.GetRaw()) << "the end the plan's end";
    }
}

}  // namespace desk_top_options_test
