/*
 * Checks the plan summary, which is written to a sink as a fixed run of 22 calls. The recording
 * sink turns each call into one line of text, so order, section, key and value are compared
 * together, and it can be told to answer failure or to throw. Most tests fill a PlanSummary by
 * hand and pass it to WritePlanSummary; the last one lets a document gather the summary from a
 * fake source whose numbers reveal where they came from.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/text_string_table.h"
#include "document/moxdoc.h"
#include "document/plan_summary.h"
#include "platform/base/clock.h"

namespace {

class RecordingSink : public CPlanSummarySink {
public:
    bool OpenSection(const std::string& section) override { return Call("open " + section); }
    bool WriteText(const std::string& section, const std::string& key, const std::string& text) override {
        return Call(section + " text " + key + "=" + text);
    }
    bool WriteValue(const std::string& section, const std::string& key, double value) override {
        // The cast drops the fraction, which keeps the expected lines short: 1000.0 reads 1000,
        // and 2549.5 would read 2549.
        return Call(section + " value " + key + "=" + std::to_string(static_cast<long long>(value)));
    }
    bool WriteDate(const std::string& section, const std::string& key, int month, int day, int year) override {
        return Call(section + " date " + key + "=" + std::to_string(month) + "/" + std::to_string(day) + "/" +
                    std::to_string(year));
    }
    std::vector<std::string> calls;
    bool fails = false;
    // The index of the call that throws. The default is a count the list cannot reach, so a sink
    // does not throw unless told to.
    size_t throwAt = SIZE_MAX;

private:
    // The throw comes before the line is stored, so a throwing call leaves no trace, while a call
    // that answers false is still recorded.
    bool Call(std::string call) {
        if (calls.size() == throwAt) throw std::runtime_error("library gone");
        calls.push_back(std::move(call));
        return !fails;
    }
};

class PlanSummaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The table outlives a single test, so each one loads it here and TearDown clears it
        // again.
        ASSERT_TRUE(ProgramStringTable().Load(std::string(MOX_RUNTIME_DIR) + "/moxres.rdb"));
        summary.self = {"Jeanne", "3/15/1970", 63, 91};
        summary.spouse = {"Luc", "7/1/1968", 65, 86};
        // Taxable at retirement and at the end of the plan, then tax-deferred at the same two
        // dates. All eight numbers differ, so a swapped pair shows up in the lines.
        summary.selfValues = {1000, 2000, 3000, 4000};
        summary.spouseValues = {5000, 6000, 7000, 8000};
        summary.path = "/home/j/plan.bvp";
        summary.savedMonth = 3;
        summary.savedDay = 7;
        summary.savedYear = 2026;
    }
    void TearDown() override { ProgramStringTable().Clear(); }
    PlanSummary summary;
    RecordingSink sink;
};

// Plan type and status are left unset here, so the last two lines show what their defaults
// produce.
TEST_F(PlanSummaryTest, TwentyTwoCallsInOrder) {
    summary.hasSpouse = true;
    WritePlanSummary(summary, sink);
    const std::vector<std::string> expected = {
        "open MOX",
        "MOX text name1=Jeanne",
        "MOX text birthday1=3/15/1970",
        "MOX text retire_age1=63",
        "MOX text life_expect1=91",
        "MOX text name2=Luc",
        "MOX text birthday2=7/1/1968",
        "MOX text retire_age2=65",
        "MOX text life_expect2=86",
        "MOX text spouse_included=TRUE",
        "MOX value self_taxable_retirement=1000",
        "MOX value self_taxable_end_of_plan=2000",
        "MOX value self_taxdef_retirement=3000",
        "MOX value self_taxdef_end_of_plan=4000",
        "MOX value spouse_taxable_retirement=5000",
        "MOX value spouse_taxable_end_of_plan=6000",
        "MOX value spouse_taxdef_retirement=7000",
        "MOX value spouse_taxdef_end_of_plan=8000",
        "MOX text mox_filename=/home/j/plan.bvp",
        "MOX date date_saved=3/7/2026",
        "MOX text plan_type=Full Plan",
        "MOX text Plan_Status=Your Plan is Working!",
    };
    EXPECT_EQ(sink.calls, expected);
}

TEST_F(PlanSummaryTest, WithoutASpouse) {
    summary.rapidoPlan = true;
    WritePlanSummary(summary, sink);
    ASSERT_EQ(sink.calls.size(), 22u);
    // The loop counts calls from 1: 6 to 9 are the spouse's name, birthday, retirement age and
    // life expectancy. A line ending in the equals sign has an empty text, so the keys are still
    // sent and later calls keep their places.
    for (size_t key = 6; key <= 9; ++key) EXPECT_EQ(sink.calls[key - 1].back(), '=') << sink.calls[key - 1];
    EXPECT_EQ(sink.calls[9], "MOX text spouse_included=FALSE");
    EXPECT_EQ(sink.calls[14], "MOX value spouse_taxable_retirement=5000") << "the spouse's values still go";
    EXPECT_EQ(sink.calls[17], "MOX value spouse_taxdef_end_of_plan=8000");
    EXPECT_EQ(sink.calls[20], "MOX text plan_type=Rapido Plan");
}

TEST_F(PlanSummaryTest, StatusHeadlines) {
    struct Case {
        int status;
        const char* text;
    };
    // 1 and 2 share a headline; 7 and -1 try numbers above and below the known 0 to 4.
    const Case cases[] = {
        {0, "Your Plan is Working!"},
        {1, "Your plan is working, but check your cash flow."},
        {2, "Your plan is working, but check your cash flow."},
        {3, "Your plan fails, but you have assets you can sell."},
        {4, "Your plan does not succeed."},
        {7, "Unknown plan status"},
        {-1, "Unknown plan status"},
    };
    for (const Case& c : cases) EXPECT_EQ(PlanStatusHeadline(c.status), c.text) << c.status;
}

TEST_F(PlanSummaryTest, AFailingLibraryChangesNothing) {
    sink.fails = true;
    WritePlanSummary(summary, sink);
    EXPECT_EQ(sink.calls.size(), 22u) << "results are not looked at";
    RecordingSink throwing;
    throwing.throwAt = 3;
    EXPECT_NO_THROW(WritePlanSummary(summary, throwing));
    // Calls 0, 1 and 2 are recorded and the fourth throws. The count then stays at 3, so any
    // further call would throw as well.
    EXPECT_EQ(throwing.calls.size(), 3u);
}

// The plan's people, portfolios and status, as its objects will answer them.
class FakeSource : public CPlanSummarySource {
public:
    bool HasSpouse() const override { return true; }
    PlanSummaryPerson GetPerson(bool spouse) const override {
        return spouse ? PlanSummaryPerson{"Luc", "7/1/1968", 65, 86} : PlanSummaryPerson{"Jeanne", "3/15/1970", 63, 91};
    }
    // In 2033 the portfolio numbered 0 is worth 1033 and the next one 2033, so a result gives away
    // both the portfolio and the date that was asked for.
    double PortfolioValue(SummaryPortfolio portfolio, CSDate date) const override {
        // A value that tells the portfolio (its number x 1000) and the year.
        return 1000.0 * (static_cast<int>(portfolio) + 1) + (date.GetYear() - 2000);
    }
    int GetPlanStatus() const override { return 3; }
};

TEST_F(PlanSummaryTest, TheDocumentGathersItsSummary) {
    CMoxDoc doc;
    doc.InitEventDates();
    // The expected values show the roles: event 1 is the own retirement (33), event 2 the spouse's
    // (34) and event 13 the end of the plan (60). Different years make a mixed-up date visible.
    doc.SetEventDate(1, CSDate(2033, 3));
    doc.SetEventDate(2, CSDate(2034, 7));
    doc.SetEventDate(13, CSDate(2060, 11));
    doc.GetChanges().SetRapidoPlanFlag(true);
    // The export is given no date, so the date saved comes from this clock.
    const ScopedFixedTime now(LocalTime{2026, 3, 7});
    doc.ExportPlanSummary("/home/j/plan.bvp", FakeSource(), sink);
    ASSERT_EQ(sink.calls.size(), 22u);
    EXPECT_EQ(sink.calls[5], "MOX text name2=Luc");
    // Own taxable portfolio plus half the joint one (1000 + the year's offset).
    EXPECT_EQ(sink.calls[10], "MOX value self_taxable_retirement=" + std::to_string(2033 + 500 + 16))
        << "2000 + 33, half of 1033";
    // Tax-deferred values take no joint share: 4000 plus 60 for the year 2060.
    EXPECT_EQ(sink.calls[13], "MOX value self_taxdef_end_of_plan=4060");
    // The spouse's own retirement year counts here: 3034 plus half of the joint 1034.
    EXPECT_EQ(sink.calls[14], "MOX value spouse_taxable_retirement=" + std::to_string(3034 + 517));
    EXPECT_EQ(sink.calls[17], "MOX value spouse_taxdef_end_of_plan=5060");
    EXPECT_EQ(sink.calls[19], "MOX date date_saved=3/7/2026");
    EXPECT_EQ(sink.calls[20], "MOX text plan_type=Rapido Plan");
    // The fake source answers status 3.
    EXPECT_EQ(sink.calls[21], "MOX text Plan_Status=Your plan fails, but you have assets you can sell.");
}

}  // namespace
