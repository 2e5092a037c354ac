/*
 * Checks what a report id leads to: its title, its option mask, its help context and the progress
 * message shown while it is created. The first two tests run tables of ids, including ids with no
 * title or help context. The plan's own title depends on the people in the plan and therefore
 * needs the document passed along. The progress test swaps in a recorder and puts the earlier
 * receiver back at the end.
 */
#include "results/model/report_ids.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/display_options.h"
#include "plan/info.h"
#include "results/model/report_progress.h"
#include "tests/results/model/results_texts_fixture.h"

namespace report_ids_test {

using ReportIds = ResultsPlan;

TEST_F(ReportIds, TitlesWithAndWithoutTheirSuffix) {
    struct Case {
        int16_t id;
        bool withSuffix;
        std::string title;
        const char* why;
    };
    // The suffix is part of the result only where there is a title: ids 60, 38 and 999 ask for it
    // and still expect an empty string, not a lone "Report".
    const Case cases[] = {
        {30, true, "Cash Flow Graph", "a summary graph"},
        {10, true, "Savings Schedule Report", "a schedule table is a report"},
        {7, false, "Net Worth", "no suffix unless asked"},
        {4, true, "Savings Table", "a year table"},
        {45, true, "Assets Graph", "a one-year graph has its own title text"},
        {52, true, "How to Rebalance Your Portfolios Report", "the rebalancing report"},
        {81, true, Db(39) + " Report", "text reports take theirs from the string database"},
        {101, false, Db(48), "the assumptions"},
        {105, false, Db(47), "the plan summary"},
        {60, true, "", "an allocation graph has none"},
        {38, true, "", "an unused id between the graphs"},
        {999, true, "", "outside the table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(GetReportTitle(c.id, c.withSuffix), c.title) << c.id;
    }
}

TEST(ReportIdTable, MasksAndHelpContexts) {
    struct Case {
        int16_t id;
        uint16_t mask;
        // Empty means the id has no help context, which is separate from its mask: 52 and 1000
        // have a mask but no help, while 81 has help and a mask of 0.
        std::optional<uint32_t> help;
    };
    const Case cases[] = {
        {1, 0x1DF, 53265},   {3, 0x1DF, 53267},  {4, 0x15F, 53268},  {11, 0x15F, 53273}, {33, 0x317, 53277},
        {36, 0x317, 53281},  {37, 0x317, 53282}, {40, 0x093, 53283}, {41, 0x093, 53284}, {42, 0x013, 53285},
        {52, 0x008, {}},     {81, 0, 53290},     {86, 0x010, 53295}, {87, 0x010, 53297}, {105, 0x010, 53300},
        {106, 0x008, 53301}, {1000, 0x1DF, {}},  {60, 0, {}},        {999, 0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetReportTypeFlags(c.id), c.mask) << c.id;
        EXPECT_EQ(GetReportHelpContext(c.id), c.help) << c.id;
    }
    // What the pages and the options dialog rely on.
    for (int16_t id : {30, 31, 32, 33, 34, 35, 36, 37, 40, 41, 42, 43, 44, 45, 46}) {
        // Ids 30, 31, 32, 34, 35 and 43 to 46 have no exact mask in the table above, so these bit
        // checks are what covers them here.
        EXPECT_EQ(GetReportTypeFlags(id) & display_option::kTotals, 0) << "no graph offers totals only: " << id;
        EXPECT_EQ(GetReportTypeFlags(id) & display_option::kMonthly, 0) << id;
    }
    for (int16_t id = 40; id <= 46; ++id) {
        EXPECT_TRUE(GetReportTypeFlags(id) & display_option::kStart) << "a one-year graph has a year: " << id;
        EXPECT_FALSE(GetReportTypeFlags(id) & display_option::kEnd) << "but no end year: " << id;
    }
}

TEST_F(ReportIds, ThePlanTitleIsThePlansPeoples) {
    EXPECT_EQ(GetReportTitle(kPlanTitleReportId, false, &doc), "Avery & Jordan's Plan");
    EXPECT_EQ(GetReportTitle(kPlanTitleReportId, true, &doc), "Avery & Jordan's Plan Report");
    EXPECT_EQ(GetReportTitle(kPlanTitleReportId, false), "") << "no plan, no title";

    CInfo& people = doc.GetInfo();
    people.SetHasSpouse(0);
    EXPECT_EQ(GetReportTitle(kPlanTitleReportId, false, &doc), "Avery's Plan") << "the possessive alone";
    CMoxDoc other;
    other.InitPlanDefaults();
    EXPECT_EQ(GetPlanTitle(other.GetInfo()), "Your Plan") << "a new plan's people have the default names";
}

struct ProgressRecorder : CReportProgress {
    void SetProgressStep(uint32_t stringId, const std::vector<std::string>& texts) override {
        // A step without texts is recorded as the id and colon alone, since texts[0] must not be
        // read from an empty list.
        steps.push_back(std::to_string(stringId) + ":" + (texts.empty() ? "" : texts[0]));
    }
    std::vector<std::string> steps;
};

TEST_F(ReportIds, ProgressNamesTheReportWithItsSuffix) {
    ShowCreatingReport(30);  // nothing installed: nowhere to go
    ProgressRecorder recorder;
    CReportProgress* previous = InstallReportProgress(&recorder);
    ShowCreatingReport(30);
    ShowCreatingReport(kPlanTitleReportId, &doc);
    // Installing returns the receiver it replaces. The earlier one has to be back before the test
    // ends, because the installed pointer refers to a local object.
    EXPECT_EQ(InstallReportProgress(previous), &recorder);
    EXPECT_EQ(recorder.steps, (std::vector<std::string>{"6873:Cash Flow Graph", "6873:Avery & Jordan's Plan Report"}));
}

}  // namespace report_ids_test
