/*
 * Checks how education and special expenses derive their dates, totals, effects, report rows and
 * stored form. Tests that need the plan put the expense into the fixture's doc, change it through
 * setters, call BuildEffects where effects matter, and read them back from the doc's outflow and
 * inflow lists; the others work on local objects. A student name ties an education expense to the
 * dependants list, whose birth date fixes the years of study. The storage tests also write older
 * layouts by hand and load them into default-constructed objects.
 */
#include "plan/college_exp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/archive_block.h"
#include "core/kind_sets.h"
#include "core/plan_archive.h"
#include "core/report_def.h"
#include "plan/dependent.h"
#include "plan/special_exp.h"
#include "plan_fixture.h"
#include "tests/core/archive_test_util.h"

namespace {

// Today 1/2024, End of Plan 8/2050.
class Education : public PlanTest {
protected:
    Education() { doc.eventDates.At(4).SetDate(CSDate(2050, 8)); }

    // The raw pointer is taken before the move because the list owns the expense afterwards. It
    // stays usable only while the expense remains in doc.expenses.
    CCollegeExp* Add(std::unique_ptr<CCollegeExp> expense) {
        CCollegeExp* added = expense.get();
        doc.expenses.Add(std::move(expense));
        return added;
    }
};

TEST_F(Education, ANewOneSpansFourYearsAndTotalsTheIncludedCosts) {
    CCollegeExp college("University", CSDate(2030, 1), nullptr, nullptr, 0.0);
    EXPECT_EQ(college.GetYears(), 4);
    EXPECT_EQ(college.GetStartAge(), 18);
    EXPECT_TRUE(college.GetIncludeRoomAndBoard() && college.GetIncludeBooks() && college.GetIncludeOtherCosts());
    EXPECT_EQ(college.GetRateSpec(), RateSpec(0.05));
    EXPECT_EQ(college.GetKinds(), EffKindsEducationCosts());

    // Books are left out at first, so the total is 8,000 + 6,000 + 500 = 14,500. Turning the flag
    // on leaves that total stale until a cost setter runs. The repeated SetTuition returns false
    // because its value is the same, yet it sums again and brings in the 1,000 for books.
    const RateSpec inflation(0.05);
    college.SetIncludeBooks(0);
    college.SetTuition(8000.0, inflation);
    college.SetRoomAndBoard(6000.0, inflation);
    college.SetBooksAndSupplies(1000.0, inflation);
    college.SetOtherCosts(500.0, inflation);
    EXPECT_DOUBLE_EQ(college.GetIndexedAmt()->GetAmount().Get(), 14500.0);
    college.SetIncludeBooks(1);
    EXPECT_DOUBLE_EQ(college.GetIndexedAmt()->GetAmount().Get(), 14500.0) << "a flag alone recomputes nothing";
    EXPECT_FALSE(college.SetTuition(8000.0, inflation)) << "unchanged";
    EXPECT_DOUBLE_EQ(college.GetIndexedAmt()->GetAmount().Get(), 15500.0) << "but the total is recomputed";
}

// The start is January of the birth year plus the start age of 18: 2010 + 18 gives 1/2028, and
// four whole years end in 12/2031.
TEST_F(Education, FollowsItsStudent) {
    doc.dependents.Add(std::make_unique<CDependent>("Léa", "10/2010"));
    CCollegeExp* college = Add(std::make_unique<CCollegeExp>("University", CSDate(2030, 1), nullptr, nullptr, 0.0));
    college->SetStudentName("Léa");
    EXPECT_EQ(college->GetStartDate(), CSDate(2028, 1));
    EXPECT_EQ(college->GetEndDate(), CSDate(2031, 12)) << "keeps its four years";
    EXPECT_TRUE(college->BelongsToDependant("Léa"));

    // Nothing is called on the expense from here on. Changing the dependant alone must move the
    // start to 2012 + 18 = 2030 and carry the new name over.
    CDependent* lea = doc.dependents.GetDependent(0);
    lea->SetBirthDate("3/2012");
    EXPECT_EQ(college->GetStartDate(), CSDate(2030, 1));
    lea->SetName("Lea");
    EXPECT_EQ(college->GetStudentName(), "Lea");
    CCollegeExp other("Trade school", CSDate(2030, 1), nullptr, nullptr, 0.0);
    other.SetStudentName("Nobody");
    EXPECT_EQ(other.GetStartDate(), CSDate(2042, 1)) << "no such dependant: born today";
}

// No dependant named Marc is added, so he counts as born in 1/2024 and his four years run from
// 1/2042 to 12/2045.
TEST_F(Education, CostFiledEvenAtZeroAndHelpAboveZero) {
    CCollegeExp* college = Add(std::make_unique<CCollegeExp>("University", CSDate(2030, 1), nullptr, nullptr, 0.0));
    college->SetStudentName("Marc");
    college->BuildEffects(doc);
    ASSERT_EQ(doc.GetOutflowList().GetSize(), 1) << "filed at zero";
    const CEffect* cost = doc.GetOutflowList().GetEffect(0);
    EXPECT_EQ(cost->GetLink(), &doc.retirementGoal);
    EXPECT_EQ(cost->GetKinds(), EffKindsEducationCosts());
    EXPECT_EQ(doc.GetInflowList().GetSize(), 0) << "no help";

    // Rebuilding gives the list a cost effect with the new tuition, so effects are fetched again
    // here and the pointer from the first build is not reused. The 0 % rate keeps the 9,000 level
    // from 2024 to 2042.
    college->SetFinancialAid(2000.0, DefaultGrowthRate());
    college->SetTuition(9000.0, RateSpec(0.0));
    college->BuildEffects(doc);
    ASSERT_EQ(doc.GetInflowList().GetSize(), 1);
    const CEffect* aid = doc.GetInflowList().GetEffect(0);
    EXPECT_EQ(aid->GetName(), "Financial Aid for Marc");
    EXPECT_EQ(aid->GetKinds(), EffKindsEducationIncomes());
    EXPECT_EQ(aid->GetStart(), CSDate(2042, 1));
    EXPECT_EQ(aid->GetEnd(), CSDate(2045, 12));
    EXPECT_DOUBLE_EQ(aid->GetAtDate(CSDate(2043, 1)).Get(), 2000.0);
    std::string label;
    college->GetName(label, aid);
    EXPECT_EQ(label, "Financial Aid for Marc");
    EXPECT_DOUBLE_EQ(doc.GetOutflowList().GetEffect(0)->GetAtDate(CSDate(2042, 1)).Get(), 9000.0) << "whole years";
}

TEST_F(Education, StorageRoundTripsAndSkipsTheOldSecondText) {
    CCollegeExp college("University", CSDate(2030, 1), nullptr, nullptr, 0.0);
    college.SetStudentName("Léa");
    college.SetTuition(8000.0, RateSpec(0.05));
    college.SetGiftsContribution(300.0, DefaultGrowthRate());
    CCollegeExp loaded;
    EXPECT_TRUE(RoundTrips(college, loaded));
    EXPECT_DOUBLE_EQ(loaded.GetCostAmount1().Get(), 8000.0);
    EXPECT_DOUBLE_EQ(loaded.GetGiftsContributionValue().Get(), 300.0);

    CCollegeExp copy(college);
    copy.SetTuition(1.0, RateSpec(0.05));
    EXPECT_DOUBLE_EQ(college.GetCostAmount1().Get(), 8000.0) << "costs are the copy's own";

    // No plan is current from here to the end of the test, so the old block and the last round
    // trip have to work from the archive alone.
    ScopedCurrentPlan none(nullptr);
    const Bytes v1 = StoreBytes([&](CArchive& ar) {
        CArchiveBlock block(ar, 1, RUNTIME_CLASS(CCollegeExp));
        college.CExpense::Serialize(ar);
        // After the base expense, version 1 holds the student's name, a second text that loading
        // passes over, the start age and three include flags. The first flag, 0, is the one for
        // room and board.
        ar << std::string("Léa") << std::string("McGill") << int16_t{17} << uint32_t{0} << uint32_t{1} << uint32_t{1};
        // The costs 0, 100, 200 and 300 differ so that a shifted read shows: the fourth must come
        // back as 300. The common rate follows, then three help amounts, in the order the loader
        // reads them.
        for (int i = 0; i < 4; ++i) CIndexedAmt(100.0 * i, CSDate(2024, 1), RateSpec(), 0.0, 0.0).Serialize(ar);
        RateSpec inflation(0.04);
        inflation.Serialize(ar);
        for (int i = 0; i < 3; ++i) CIndexedAmt(10.0, CSDate(2024, 1), RateSpec(), 0.0, 0.0).Serialize(ar);
    });
    CCollegeExp old;
    LoadBytes(v1, [&](CArchive& ar) { old.Serialize(ar); });
    EXPECT_EQ(old.GetStudentName(), "Léa");
    EXPECT_EQ(old.GetStartAge(), 17);
    EXPECT_FALSE(old.GetIncludeRoomAndBoard());
    EXPECT_DOUBLE_EQ(old.GetCostAmount4().Get(), 300.0);
    EXPECT_EQ(old.GetRateSpec(), RateSpec(0.04));
    EXPECT_TRUE(RoundTrips(college, loaded)) << "read and written without a current plan";
}

TEST_F(Education, ReportsTheStudentTheCostsAndTheHelp) {
    CCollegeExp college("University", CSDate(2030, 1), nullptr, nullptr, 0.0);
    college.SetStudentName("Marc");
    college.SetTuition(8000.0, RateSpec(0.05));
    college.SetOtherCosts(500.0, RateSpec(0.05));
    college.SetFinancialAid(2000.0, DefaultGrowthRate());
    CReportDef report(81, kReportDetailRows);
    college.AddReportRows(report);
    // Four characters of the first cell are enough to show which rows appear and in what order.
    // Costs left at 0, such as room and board, add no row.
    std::string labels;
    for (int i = 0; i < report.GetRowCount(); ++i)
        if (!report.GetRow(i).cells.empty()) labels += report.GetRow(i).cells[0].text.substr(0, 4) + " ";
    EXPECT_EQ(labels, "Univ <219 <220 <221 <223 <226 <227 <230 ") << "costs and help only above 0";
}

class Special : public PlanTest {};

// The last cell tells the two states apart: it begins with <96| while start and end are equal, and
// becomes <19|5||||> once a duration of 5 is set.
TEST_F(Special, ANewOneIsOneTimeAndReportsSo) {
    CSpecialExp car("Car", CSDate(2026, 5), nullptr, nullptr, 25000.0);
    EXPECT_EQ(car.GetStartDate(), car.GetEndDate());
    EXPECT_TRUE(car.HasZeroDuration());
    CReportDef once(81, kReportDetailRows);
    car.AddReportRows(once);
    ASSERT_EQ(once.GetRowCount(), 1);
    const auto& cells = once.GetRow(0).cells;
    EXPECT_EQ(cells.front().text, "<16|Car|5/2026|||>");
    EXPECT_EQ(cells.back().text.substr(0, 4), "<96|");

    car.SetDuration(5);
    CReportDef years(81, kReportDetailRows);
    car.AddReportRows(years);
    EXPECT_EQ(years.GetRow(0).cells.back().text, "<19|5||||>");
}

TEST_F(Special, OldBlocksAndOldFilesAreReadIntoDurationMode) {
    CSpecialExp trip("Trip", CSDate(2026, 5), nullptr, nullptr, 5000.0);
    trip.SetEndDate(CSDate(2029, 8));
    CSpecialExp loaded;
    EXPECT_TRUE(RoundTrips(trip, loaded));
    EXPECT_FALSE(loaded.IsDuration());

    // A version 1 block holds just the base expense and says nothing of the mode. Loading then
    // chooses duration mode and keeps the end of 8/2029.
    const Bytes v1 = StoreBytes([&](CArchive& ar) {
        CArchiveBlock block(ar, 1, RUNTIME_CLASS(CSpecialExp));
        trip.CExpense::Serialize(ar);
    });
    CSpecialExp fromBlock;
    LoadBytes(v1, [&](CArchive& ar) { fromBlock.Serialize(ar); });
    EXPECT_TRUE(fromBlock.IsDuration());
    EXPECT_EQ(fromBlock.GetEndDate(), CSDate(2029, 8)) << "the end stays";

    // Files 1.0 and 1.1 hold the base expense with no block around it. The file version has to be
    // set before Serialize, which uses it to decide whether to expect a block.
    const Bytes bare = StoreBytes([&](CArchive& ar) { trip.CExpense::Serialize(ar); });
    for (const uint16_t minor : {0, 1}) {
        CSpecialExp fromOldFile;
        LoadBytes(bare, [&](CArchive& ar) {
            static_cast<CPlanArchive&>(ar).SetFileVersion(1, minor);
            fromOldFile.Serialize(ar);
        });
        EXPECT_TRUE(fromOldFile.IsDuration());
        EXPECT_EQ(fromOldFile.GetEndDate(), CSDate(2029, 8));
    }
    // Under version 1.2 the same bytes lack the expected block, so loading must throw rather than
    // accept them as an old expense.
    CSpecialExp later;
    LoadBytes(bare, [&](CArchive& ar) {
        static_cast<CPlanArchive&>(ar).SetFileVersion(1, 2);
        EXPECT_THROW(later.Serialize(ar), CArchiveException) << "from 1.2 on the block is its own";
    });
}

}  // namespace
