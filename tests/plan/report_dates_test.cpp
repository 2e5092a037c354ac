// The dates an object's report rows show read in the object's own plan, also
// while another plan is current (a report of a window behind the active one).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/report_def.h"
#include "plan/insurance.h"
#include "plan/investment.h"
#include "plan/loan.h"
#include "plan_fixture.h"
#include "report_lines.h"

namespace {

// You Retire 6/2030 in the plan the objects belong to, 6/2040 in the other.
class ReportDates : public PlanTest {
protected:
    ReportDates() {
        doc.eventDates.At(event_date::kYouRetire - 1).SetDate(CSDate(2030, 6));
        other.eventDates.At(event_date::kYouRetire - 1).SetDate(CSDate(2040, 6));
    }

    // Whether a cell of the report shows the text.
    static bool Shows(const CReportDef& report, const std::string& text) {
        for (const std::string& line : ReportLines(report))
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    FakePlanDocument other;
    CEffGen portfolio{"Yours", CFlagSet()};
};

TEST_F(ReportDates, ObjectsShowTheirOwnPlansEventDates) {
    const CSDate retire = CSDate::YouRetire();
    portfolio.SetPlan(&doc);
    // Each object made and joined to its plan while that plan is current.
    CLoan loan("Boat", retire, CSDate(), nullptr, nullptr, CFlagSet::Of({2, 8}));
    loan.SetPlan(&doc);
    CInsurance policy("Whole life", CSDate(2010, 1), retire, retire, 1000.0, 100000.0, false, false, true);
    policy.SetPlan(&doc);
    CInvestment holding("Bank shares", &portfolio);
    holding.SetValueDate(retire);

    const struct {
        const char* why;
        std::function<void(CReportDef&)> addRows;
    } cases[] = {
        {"a loan's start", [&](CReportDef& report) { loan.AddReportRows(report); }},
        {"a policy's premium end", [&](CReportDef& report) { policy.AddReportRows(report); }},
        {"a holding's value date, in its portfolio's plan", [&](CReportDef& report) { holding.AddReportRows(report); }},
    };
    const std::string own = FormatSDate(retire, &doc.eventDates);
    const std::string elsewhere = FormatSDate(retire, &other.eventDates);
    ASSERT_NE(own, elsewhere);
    const ScopedCurrentPlan behind(&other);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        CReportDef report(81, kReportDetailRows);
        c.addRows(report);
        const std::string shown = ::testing::PrintToString(ReportLines(report));
        EXPECT_TRUE(Shows(report, own)) << own << " in " << shown;
        EXPECT_FALSE(Shows(report, elsewhere)) << elsewhere << " in " << shown;
    }
}

}  // namespace
