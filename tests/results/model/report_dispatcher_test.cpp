/*
 * Builds reports by id through BuildReport and checks which rows come out and what state the plan
 * was in when the audit callback ran. Build() passes RecordAudit to the dispatcher, and a call to
 * it appends one entry to g_audits, which the tests then read. That vector is shared by the whole
 * namespace, so SetUp() empties it, and a test that counts entries over several builds has to
 * empty it between them.
 */
#include "results/model/report_dispatcher.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/report_def.h"
#include "tests/results/model/results_texts_fixture.h"

namespace report_dispatcher_test {

// What the audit pass saw when the dispatcher ran it.
struct AuditCall {
    const CMoxDoc* doc;
    bool current;  // the plan was current
    bool stale;    // the plan was still marked for recalculation
};
std::vector<AuditCall> g_audits;

// Takes the snapshot during the call, because the recalculation mark and the current plan can both
// have changed by the time Build() returns.
void RecordAudit(CMoxDoc& doc) {
    g_audits.push_back(
        {&doc, CurrentPlan() == static_cast<CPlanContext*>(&doc), doc.GetChanges().TestDirty(kDirtyRecalc)});
}

class ReportDispatcher : public ResultsPlan {
protected:
    void SetUp() override {
        ResultsPlan::SetUp();
        g_audits.clear();
    }

    // The rows of report id over the plan, as a report control builds them.
    Lines Build(int16_t id, bool todaysDollars) {
        CReportDef report(id);
        report.GetOptions().todaysDollars = todaysDollars;
        report.Build([&](CReportDef& store) { BuildReport(doc, store, RecordAudit); });
        // Looks writes fonts, colours and alignment that differ from the defaults into the rows,
        // so the closing note matches only when its cells are plain.
        return ReportLines(report, CellDetail::Looks);
    }
};

// A report without a builder shows an empty page in its window and in the
// printed plan, so every topic and summary report must be in the table.
TEST(ReportDispatcherTable, EveryTopicAndSummaryReportHasItsBuilder) {
    for (int16_t id : {81, 82, 83, 84, 85, 86, 87, 100, 101, 105, 106}) {
        SCOPED_TRACE(id);
        EXPECT_NE(FindReportBuilder(id), nullptr);
    }
}

TEST_F(ReportDispatcher, TheAssumptionsShowThePlanAsItStands) {
    // Marked by hand so that a recalculation would show: it would clear the mark, as the test for
    // the other reports expects.
    doc.SetDirty(kDirtyRecalc);
    Build(kAssumptionsReportId, false);
    EXPECT_TRUE(doc.GetChanges().TestDirty(kDirtyRecalc)) << "not recalculated";
    EXPECT_TRUE(g_audits.empty()) << "the year flags untouched";
}

TEST_F(ReportDispatcher, EveryOtherReportRecalculatesThenAudits) {
    for (int16_t id : {100, 81, 105, 106, 30}) {
        SCOPED_TRACE(id);
        g_audits.clear();
        doc.SetDirty(kDirtyRecalc);
        Build(id, false);
        EXPECT_FALSE(doc.GetChanges().TestDirty(kDirtyRecalc));
        ASSERT_EQ(g_audits.size(), 1u);
        EXPECT_FALSE(g_audits[0].stale) << "the audit reads the recalculated projection";
    }
}

TEST_F(ReportDispatcher, TodaysDollarsCloseWithANoteWhereTheIdOffersThem) {
    const Lines note = {"0:", "4:" + Db(35) + "/", "0:"};
    struct Case {
        int16_t id;
        bool todaysDollars;
        bool noted;
        const char* why;
    };
    const Case cases[] = {
        {105, true, true, "the plan summary offers today's dollars"},
        {86, true, true, "so does the portfolio-value analysis"},
        {87, true, true, "and the net-worth analysis, after its own rows"},
        {87, false, false, "not in today's dollars"},
        {100, true, false, "the alerts never"},
        {101, true, false, "nor the assumptions"},
        {106, true, false, "nor the action steps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const Lines rows = Build(c.id, c.todaysDollars);
        // The size is tested first because end() minus three is only valid with three rows or
        // more; a report of two rows counts as having no note.
        const bool noted = rows.size() >= note.size() &&
                           SameLines(note, Lines(rows.end() - static_cast<long>(note.size()), rows.end()));
        EXPECT_EQ(noted, c.noted);
    }
    EXPECT_TRUE(Build(999, true).empty()) << "an id outside the table gives an empty report";
}

TEST_F(ReportDispatcher, ThePlanGivenIsCurrentWhileItsReportIsBuilt) {
    CMoxDoc other;
    other.InitPlanDefaults();
    // Makes a different plan current, so the audit can find doc current only if the dispatcher
    // switched to it.
    ScopedCurrentPlan otherCurrent(&other);
    Build(100, false);
    ASSERT_EQ(g_audits.size(), 1u);
    EXPECT_EQ(g_audits[0].doc, &doc);
    EXPECT_TRUE(g_audits[0].current) << "the report's plan, not the active window's";
    EXPECT_EQ(CurrentPlan(), static_cast<CPlanContext*>(&other)) << "and the other plan is current again after";
}

}  // namespace report_dispatcher_test
