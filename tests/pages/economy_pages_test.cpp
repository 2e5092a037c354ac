// The OAS adjustment and inflation pages on the sample couple (January
// 2026, Avery retiring in 2056): one OAS reduction for both people, whole
// percentages in 0..100, "No" storing 0; the inflation rate with its
// spending example, hidden once retirement has come; the pictures and
// round trips through a saved plan.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app_constants.h"
#include "core/indexed_amount.h"
#include "pages/inflation_page.h"
#include "pages/oas_adjustment_page.h"
#include "tax/cpp_benefits.h"
#include "tests/core/scoped_c_locale.h"
#include "tests/pages/incomes_pages_fixture.h"

namespace economy_pages_test {

class EconomyPages : public IncomesPagesTest {
protected:
    double Reduction(bool first) {
        return (first ? doc.GetCppBenefitsSelf() : doc.GetCppBenefitsSpouse())->GetOasReduction().Value();
    }
    double Inflation() { return doc.GetNamedRates().GetRates().At(0).GetFirst().Value(); }
};

// The table beside the reduction, from the data file's OAS figures of
// 2026: the maximum 8,907.72 (8,908 shown), recovered at 15 % of the
// income above 95,323, so nothing is left from 95,323 + 8,908 / 0.15 =
// 154,710 (rounded up); the two bands between show the benefit at their
// middle.
TEST_F(EconomyPages, TheOasTableIsThisYearsFigures) {
    ASSERT_NE(Open(RUNTIME_CLASS(COasBAdjDlg), 0), nullptr);
    const OasConstants& oas = GetAppConstants()->GetOas();
    ASSERT_DOUBLE_EQ(oas.max.ValueAt(TodaySDate()).Get(), 8907.72);
    ASSERT_DOUBLE_EQ(oas.incomeCap.ValueAt(TodaySDate()).Get(), 95323.0);
    ASSERT_DOUBLE_EQ(oas.incomeCapPct.Get(), 0.15);
    const char* const expected[] = {"$0 - $95,323",        "$8,908", "$95,324 - $125,017", "$6,681",
                                    "$125,018 - $154,710", "$2,227", "$154,711 +",         "$0"};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Text(COasBAdjDlg::kFirstTableCell + i), expected[i]) << i;
    Click(COasBAdjDlg::kYes);
    SavePage("8202_table.png", COasBAdjDlg::kPercent);
}

TEST_F(EconomyPages, OneWholeOasReductionForBothPeople) {
    doc.GetCppBenefitsSpouse()->SetOasReduction(0.4);
    ASSERT_NE(Open(RUNTIME_CLASS(COasBAdjDlg), 0), nullptr);
    EXPECT_TRUE(Checked(COasBAdjDlg::kNo)) << "the first person's reduction is 0";
    EXPECT_FALSE(::IsWindowEnabled(Item(COasBAdjDlg::kPercent)));
    Click(COasBAdjDlg::kYes);
    ASSERT_TRUE(::IsWindowEnabled(Item(COasBAdjDlg::kPercent)));
    SavePage("8202.png", COasBAdjDlg::kPercent);

    const struct {
        const char* typed;
        const char* refusal;
    } refused[] = {{"-1", "This number must be between 0 and 99,999,999."},
                   {"101", "Please enter an integer between 0 and 100."}};
    // The spin puts a value it cannot take back into its range once the
    // field is left; the page's own checks stand behind it.
    EXPECT_DOUBLE_EQ(Reduction(false), 0.0) << "Yes committed 0 for both";
    for (const auto& c : refused) {
        boxes.clear();
        Type(COasBAdjDlg::kPercent, c.typed);
        EXPECT_FALSE(book->GetCurrentPageDlg()->UpdateData(TRUE));
        EXPECT_EQ(boxes, std::vector<std::string>{c.refusal}) << c.typed;
        EXPECT_DOUBLE_EQ(Reduction(true), 0.0) << "nothing stored";
    }
    // A whole-percent field refuses a fraction instead of rounding it unseen.
    boxes.clear();
    Type(COasBAdjDlg::kPercent, "7.5");
    EXPECT_FALSE(book->GetCurrentPageDlg()->UpdateData(TRUE));
    EXPECT_EQ(boxes, std::vector<std::string>{"Please enter an integer."});
    EXPECT_DOUBLE_EQ(Reduction(true), 0.0) << "nothing stored";
    boxes.clear();
    Type(COasBAdjDlg::kPercent, "13");
    EXPECT_TRUE(book->GetCurrentPageDlg()->UpdateData(TRUE));
    EXPECT_TRUE(boxes.empty());
    EXPECT_DOUBLE_EQ(Reduction(true), 0.13);
    EXPECT_DOUBLE_EQ(Reduction(false), 0.13) << "the spouse's own value is replaced";

    const std::vector<uint8_t> saved = SaveBytes();
    LeavePage();
    LoadBytes(saved);
    ASSERT_NE(Open(RUNTIME_CLASS(COasBAdjDlg), 0), nullptr);
    EXPECT_TRUE(Checked(COasBAdjDlg::kYes));
    EXPECT_EQ(Text(COasBAdjDlg::kPercent), "13");
    Click(COasBAdjDlg::kNo);
    LeavePage();
    EXPECT_DOUBLE_EQ(Reduction(true), 0.0);
    EXPECT_DOUBLE_EQ(Reduction(false), 0.0);
}

TEST_F(EconomyPages, TheInflationRateAndWhatTodaysThousandCostsAtRetirement) {
    ASSERT_NE(Open(RUNTIME_CLASS(CInflationDlg), 0), nullptr);
    Enter(CInflationDlg::kRate, "3");
    EXPECT_DOUBLE_EQ(Inflation(), 0.03);
    EXPECT_EQ(Text(CInflationDlg::kExample),
              "When you retire in 2056, you will spend $2,427 for every $1,000 you spend today.");
    SavePage("8031.png", CInflationDlg::kRate);
    const std::vector<uint8_t> saved = SaveBytes();
    LeavePage();
    EXPECT_EQ(SaveBytes(), saved);
    LoadBytes(saved);
    ASSERT_NE(Open(RUNTIME_CLASS(CInflationDlg), 0), nullptr);
    EXPECT_EQ(Text(CInflationDlg::kRate), "3.0");
    const std::vector<uint8_t> reloaded = SaveBytes();
    for (int i = 0; i < 2; ++i) Press(FocusId(), VK_TAB);
    LeavePage();
    EXPECT_EQ(SaveBytes(), reloaded) << "tabbing through without typing";

    doc.GetInfo().SetYourBirthDate("1/1961");
    ASSERT_NE(Open(RUNTIME_CLASS(CInflationDlg), 0), nullptr);
    EXPECT_FALSE(::IsWindowVisible(Item(CInflationDlg::kExample))) << "retiring this year";
}

// Under French-Canadian settings both amounts of the example follow them.
TEST_F(EconomyPages, TheInflationExampleUnderFrenchCanadianSettings) {
    const CRegionalSettings saved = ProgramRegionalSettings();
    SetProgramRegionalSettings(FrenchCanadianSettings());
    ASSERT_NE(Open(RUNTIME_CLASS(CInflationDlg), 0), nullptr);
    Enter(CInflationDlg::kRate, "3");
    const std::string example = Text(CInflationDlg::kExample);
    SavePage("8031_fr_CA.png", CInflationDlg::kRate);
    SetProgramRegionalSettings(saved);
    EXPECT_EQ(example, "When you retire in 2056, you will spend $2\u202f427 for every $1\u202f000 you spend today.");
}

}  // namespace economy_pages_test
