/*
 * Checks how a salary fills in its defaults, announces changes, follows events and owner names,
 * prints report rows and survives storage. Tests that need a document add the salary to the
 * fixture's doc, change something, then read the rebuild flag on the salary and the logs on doc,
 * broadcasts and salaryChanges. Those logs grow until cleared, so what a test expects depends on
 * when they were last emptied.
 */
#include "plan/salary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/kind_sets.h"
#include "core/report_def.h"
#include "income_fixture.h"
#include "report_lines.h"
#include "tests/core/archive_test_util.h"

namespace {

class Salary : public IncomeTest {
protected:
    // Ownership goes to AddIncome and the test keeps a plain pointer. Flags and logs are cleared
    // last, so that what adding the salary left there is not counted as a result of the test's own
    // steps.
    CSalary* AddSalary(const CFlagSet& owner, CSDate end) {
        CSalary* salary = AddIncome(std::make_unique<CSalary>("Job", owner, CSDate(2024, 1), end, 60000.0));
        salary->ClearFlags(CEffGen::kAllFlags);
        doc.broadcasts.clear();
        doc.salaryChanges.clear();
        return salary;
    }
};

TEST_F(Salary, NewSalaryIsEmploymentWithBothSwitchesOn) {
    const CSalary salary("Job", EffKindsOwnerSelf(), CSDate(2024, 1), CSDate::YouRetire(), 50000.0);
    EXPECT_EQ(salary.GetKinds(), CFlagSet::Of({0, 4, 6, 8}));
    EXPECT_TRUE(salary.GetCppPaid());
    EXPECT_TRUE(salary.GetEiPaid());
    EXPECT_EQ(salary.GetEmploymentStatus(), 0u);
    EXPECT_TRUE(salary.GetOutflowKinds().IsEmpty());
    EXPECT_EQ(salary.GetIndexedAmt()->GetAmount(), 50000.0);
    EXPECT_EQ(salary.GetIndexedAmt()->GetStartDate(), CSDate(2024, 1)) << "as of today";
}

TEST_F(Salary, AmountAndDateChangesAreAnnounced) {
    CSalary* salary = AddSalary(EffKindsOwnerSelf(), CSDate::YouRetire());
    const RateSpec inflation;
    salary->SetAmount(60000.0, inflation);
    salary->SetStartDate(CSDate(2024, 1));
    salary->SetEndDate(CSDate::YouRetire());
    EXPECT_TRUE(doc.broadcasts.empty()) << "the same amount, rate and dates";
    EXPECT_FALSE(salary->TestFlagBit(CEffGen::kFlagRebuild));

    // Two real changes give two entries, not one merged entry, and each holds the owner's kinds.
    salary->SetAmount(65000.0, inflation);
    salary->SetEndDate(CSDate(2029, 12));
    EXPECT_EQ(doc.salaryChanges, (std::vector<CFlagSet>{EffKindsOwnerSelf(), EffKindsOwnerSelf()}));
    EXPECT_TRUE(salary->TestFlagBit(CEffGen::kFlagRebuild));

    doc.broadcasts.clear();
    doc.salaryChanges.clear();
    salary->SetCppPaid(0);
    salary->SetEmploymentStatus(2);
    EXPECT_TRUE(doc.broadcasts.empty()) << "the switches and the status announce nothing";
    EXPECT_FALSE(salary->GetCppPaid());
}

TEST_F(Salary, AnEventThatDirtiesItIsAnnouncedOnce) {
    CSalary* salary = AddSalary(EffKindsOwnerSelf(), CSDate::YouRetire());
    // This one ends in a fixed month, so moving event 1 cannot shift it, while the first salary's
    // end follows You Retire.
    CSalary* other = AddSalary(EffKindsOwnerSpouse(), CSDate(2029, 12));
    ASSERT_TRUE(doc.SetEventDate(1, CSDate(2031, 6)));
    EXPECT_TRUE(salary->TestFlagBit(CEffGen::kFlagRebuild));
    EXPECT_EQ(doc.salaryChanges, std::vector<CFlagSet>{EffKindsOwnerSelf()}) << "its answer to event 5 is silent";
    EXPECT_FALSE(other->GetFlags() & CEffGen::kFlagRebuild) << "the spouse's salary did not move";

    // Flags it had before an event survive it.
    doc.salaryChanges.clear();
    // The rebuild flag was not cleared along with the log, so it is still set when the tax event
    // arrives.
    salary->SetEiPaid(0);
    doc.BroadcastEvent(kTaxDataChanged, {});
    EXPECT_TRUE(salary->TestFlagBit(CEffGen::kFlagRebuild));
    EXPECT_TRUE(doc.salaryChanges.empty()) << "the event itself changed nothing";
}

TEST_F(Salary, RenamedWithItsOwnerOnlyInRapidoPlan) {
    doc.info.SetHasSpouse(1);
    CSalary* salary = AddSalary(EffKindsOwnerSpouse(), CSDate::SpouseRetire());
    // The full plan has to come first, because the RapidoPlan rename below overwrites "Job".
    doc.info.SetSpouseName("Marie Roy");
    EXPECT_EQ(salary->GetName(), "Job") << "a full plan keeps the name";
    doc.rapido = true;
    doc.info.SetSpouseName("Anne Roy");
    EXPECT_EQ(salary->GetName(), "Anne's salary");
    EXPECT_TRUE(salary->TestFlagBit(CEffGen::kFlagRebuild));
}

TEST_F(Salary, ReportRows) {
    CSalary* salary = AddSalary(EffKindsOwnerSelf(), CSDate(2030, 12));
    salary->SetKinds(CFlagSet::Of({0, 4, 6, 9}));
    // One switch off and the other on makes the last two full-plan cells differ, so swapped
    // columns would fail. RapidoPlan leaves out both cells and their headings.
    salary->SetEiPaid(0);
    const std::string range = "<15|Job|2024|2030||>";
    struct Case {
        bool rapido;
        Lines lines;
    };
    const Case cases[] = {
        {false,
         {"0:" + Db(12) + "/" + Db(14) + "/" + Db(80) + "/" + Db(82) + "/" + Db(83) + "/",
          "6:" + range + "/$60,000/Inflation/" + Db(1) + "/" + Db(1) + "/" + Db(2) + "/"}},
        {true, {"0:" + Db(12) + "/" + Db(14) + "/" + Db(80) + "/", "6:" + range + "/$60,000/Inflation/" + Db(1) + "/"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rapido ? "RapidoPlan" : "full plan");
        doc.rapido = c.rapido;
        CReportDef report(81, kReportHeadingCells | kReportDetailRows);
        salary->AddReportRows(report);
        EXPECT_EQ(ReportLines(report), c.lines);
        EXPECT_EQ(report.GetRow(1).cells.back().alignment, kAlignCentre);
    }
}

TEST_F(Salary, StorageRoundTrips) {
    CSalary salary("Job", EffKindsOwnerSpouse(), CSDate(2024, 1), CSDate::SpouseRetire(), 42000.0);
    // Status 3 and CPP off differ from a new salary's 0 and on, so a field lost in storage would
    // show.
    salary.SetEmploymentStatus(3);
    salary.SetCppPaid(0);
    CSalary loaded;
    EXPECT_TRUE(RoundTrips(salary, loaded));
    EXPECT_EQ(loaded.GetEmploymentStatus(), 3u);
    EXPECT_FALSE(loaded.GetCppPaid());
    EXPECT_TRUE(loaded.GetEiPaid());
    const std::unique_ptr<CModelObj> clone = salary.Clone();
    // static_cast checks nothing at run time, so this relies on Clone returning a CSalary.
    EXPECT_FALSE(static_cast<CSalary&>(*clone).GetCppPaid());
}

}  // namespace
