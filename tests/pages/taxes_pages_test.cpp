// The average tax rate pages on the sample couple with the shipped tax-rate
// table: the tax return's figures checked against the highest rate, a new
// bracket moving the before and after rates, the same rate typed leaving
// the after-retirement record alone, a province or a visit choosing no rate,
// the one-person page, the pictures of both entries and round trips through
// a saved plan.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/doc_dirty.h"
#include "core/doc_series.h"
#include "core/kind_sets.h"
#include "document/moxdoc.h"
#include "pages/taxes_after_page.h"
#include "pages/taxes_page.h"
#include "plan/salary.h"
#include "platform/win/message_loop.h"
#include "tax/tax_info.h"
#include "tax/tax_rate_table.h"
#include "tests/core/scoped_c_locale.h"
#include "tests/pages/incomes_pages_fixture.h"

namespace taxes_pages_test {

using Before = CTaxesDlgCan;
using After = CTaxesP3Dlg;

class TaxesPages : public IncomesPagesTest {
protected:
    CTaxInfo& Record(bool first, TaxPeriod period) { return doc.GetTaxInfo(first, period); }
    double Rate(bool first, TaxPeriod period) { return Record(first, period).GetAverageRate().Value(); }
    bool Shown(int id) { return ::IsWindowVisible(Item(id)) != 0; }
};

TEST_F(TaxesPages, TaxReturnFiguresAboveTheHighestRateAreRefused) {
    ASSERT_NE(Open(RUNTIME_CLASS(CTaxesDlgCan), 0), nullptr);
    EXPECT_TRUE(Checked(Before::kEstimate));
    SavePage("8012.png", Before::kYourRate);
    Click(Before::kReturns);
    EXPECT_FALSE(Record(true, TaxPeriod::BeforeRetirement).IsTableMode());
    EXPECT_TRUE(Shown(Before::kEnterAmounts));
    Enter(Before::kYourIncome, "45000");
    Enter(Before::kYourQuebecTax, "0");
    boxes.clear();
    Enter(Before::kYourTax, "30000");
    EXPECT_EQ(boxes, std::vector<std::string>{"Please change the tax or income amounts you have entered.  Otherwise, "
                                              "your average tax rate would be 67%, which is larger than the maximum "
                                              "tax rate of 60%."});
    EXPECT_DOUBLE_EQ(Record(true, TaxPeriod::BeforeRetirement).GetIncomeTax().Value(), 0.0) << "nothing stored";
    SavePage("8012_returns.png", Before::kYourIncome);

    // The refused field keeps the focus until its figure fits.
    EXPECT_EQ(FocusId(), Before::kYourTax);
    boxes.clear();
    Enter(Before::kYourTax, "3000");
    EXPECT_DOUBLE_EQ(Rate(true, TaxPeriod::BeforeRetirement), 0.07) << "6.67 % rounded up";
    Enter(Before::kYourIncome, "0");
    Enter(Before::kYourTax, "30000");
    EXPECT_TRUE(boxes.empty());
    EXPECT_DOUBLE_EQ(Rate(true, TaxPeriod::BeforeRetirement), 0.0) << "no income, rate 0";
    EXPECT_DOUBLE_EQ(Record(true, TaxPeriod::BeforeRetirement).GetIncomeTax().Value(), 30000.0);

    Enter(Before::kYourIncome, "100000");
    EXPECT_DOUBLE_EQ(Rate(true, TaxPeriod::BeforeRetirement), 0.3);
    EXPECT_DOUBLE_EQ(Rate(true, TaxPeriod::InRetirement), 0.3) << "the after rate follows";
    const std::vector<uint8_t> saved = SaveBytes();
    LeavePage();
    LoadBytes(saved);
    ASSERT_NE(Open(RUNTIME_CLASS(CTaxesDlgCan), 0), nullptr);
    EXPECT_TRUE(Checked(Before::kReturns));
    EXPECT_EQ(Text(Before::kYourIncome), "100,000");
    EXPECT_EQ(Text(Before::kYourRate), "30");
}

TEST_F(TaxesPages, ANewBracketMovesBothRatesTheSameTypedRateNeither) {
    ASSERT_NE(Open(RUNTIME_CLASS(CTaxesDlgCan), 0), nullptr);
    Record(true, TaxPeriod::InRetirement).SetAverageRate(0.11);
    const double before = Rate(true, TaxPeriod::BeforeRetirement);
    Enter(Before::kYourRate, Text(Before::kYourRate));
    EXPECT_DOUBLE_EQ(Rate(true, TaxPeriod::InRetirement), 0.11) << "the rate the record already has";

    ::SetFocus(Item(Before::kYourBracket));
    PumpMessages();
    Press(Before::kYourBracket, VK_DOWN);
    LeavePage();
    const double moved = Rate(true, TaxPeriod::BeforeRetirement);
    EXPECT_NE(moved, before);
    EXPECT_DOUBLE_EQ(Rate(true, TaxPeriod::InRetirement), moved);

    ASSERT_NE(Open(RUNTIME_CLASS(CTaxesP3Dlg), 0), nullptr);
    EXPECT_EQ(Text(After::kYourYear), "Your post-retirement tax rate takes effect in 2056.");
    Enter(After::kYourRate, "18");
    EXPECT_DOUBLE_EQ(Rate(true, TaxPeriod::InRetirement), 0.18);
    SavePage("8139.png", After::kYourRate);
    const std::vector<uint8_t> saved = SaveBytes();
    for (int i = 0; i < 2; ++i) Press(FocusId(), VK_TAB);
    LeavePage();
    EXPECT_EQ(SaveBytes(), saved) << "tabbing through without typing";
}

// A province chosen on the Income Taxes page is no choice of a rate: both
// of the person's records take it and go on following the salary, as they
// do after a visit of the after-retirement page; a rate typed there stays
// whatever the salary.
TEST_F(TaxesPages, AProvinceOrAVisitChoosesNoRateATypedRateStays) {
    const auto periods = {TaxPeriod::BeforeRetirement, TaxPeriod::InRetirement};
    const auto salaryToday = [&](double amount) {
        for (int i = 0; i < doc.GetIncomeList().GetSize(); ++i) {
            auto* salary = dynamic_cast<CSalary*>(doc.GetIncomeList().GetGenerator(i));
            if (salary != nullptr && salary->GetOwnerKinds() == EffKindsOwnerSelf()) salary->SetLinkedAmount(amount);
        }
        doc.SetDirty(kDirtyRecalc);
        doc.Recalc(nullptr, false, false);
    };
    for (const TaxPeriod period : periods) ASSERT_TRUE(Record(true, period).FollowsIncomes());
    const uint16_t held = Record(true, TaxPeriod::BeforeRetirement).GetProvince();
    ASSERT_NE(Open(RUNTIME_CLASS(CTaxesDlgCan), 0), nullptr);
    ::SetFocus(Item(Before::kProvince));
    PumpMessages();
    Press(Before::kProvince, VK_DOWN);
    LeavePage();
    ASSERT_NE(Open(RUNTIME_CLASS(CTaxesP3Dlg), 0), nullptr);
    LeavePage();
    const uint16_t province = Record(true, TaxPeriod::BeforeRetirement).GetProvince();
    EXPECT_NE(province, held);
    salaryToday(250000.0);
    for (const TaxPeriod period : periods) {
        const CTaxInfo& record = Record(true, period);
        EXPECT_EQ(record.GetProvince(), province);
        EXPECT_TRUE(record.FollowsIncomes());
        EXPECT_EQ(record.GetBracket(), AppTaxRateTable().FindBracket(250000.0)) << "the raised salary's";
        EXPECT_EQ(record.GetAverageRate(),
                  AppTaxRateTable().GetAverageRatePercent(province, record.GetBracket()) / 100.0);
    }

    ASSERT_NE(Open(RUNTIME_CLASS(CTaxesP3Dlg), 0), nullptr);
    Enter(After::kYourRate, "18");
    LeavePage();
    salaryToday(60000.0);
    EXPECT_EQ(Record(true, TaxPeriod::BeforeRetirement).GetBracket(), AppTaxRateTable().FindBracket(60000.0));
    EXPECT_DOUBLE_EQ(Rate(true, TaxPeriod::InRetirement), 0.18) << "the rate typed stays";
}

TEST_F(TaxesPages, ASinglePlanHidesTheSpouseAndSpeaksOfOnePerson) {
    doc.GetInfo().SetHasSpouse(0);
    ASSERT_NE(Open(RUNTIME_CLASS(CTaxesDlgCan), 0), nullptr);
    for (int id : {Before::kSpouseBracket, Before::kSpouseRate, Before::kSpouseIncome}) EXPECT_FALSE(Shown(id)) << id;
    EXPECT_EQ(Text(Before::kStatement).rfind("Based on the 2026 tax rates, ", 0), 0u);
    EXPECT_EQ(Text(Before::kStatement).find("spouse"), std::string::npos);
    SavePage("8012_single.png", Before::kYourRate);
    LeavePage();
    ASSERT_NE(Open(RUNTIME_CLASS(CTaxesP3Dlg), 0), nullptr);
    EXPECT_FALSE(Shown(After::kSpouseRate));
    SavePage("8139_single.png", After::kYourRate);
}

// A new plan: the after-retirement page shows each person's rate the
// projection charges in retirement (income tax over taxable income of a
// year after both have retired).
TEST_F(TaxesPages, ANewPlansAfterRetirementRatesAreTheProjections) {
    CloseNotebook();
    ASSERT_TRUE(doc.OnNewDocument());
    // The tax records as a new document starts them (this one held the
    // couple's).
    for (const bool first : {true, false})
        for (const TaxPeriod period : {TaxPeriod::BeforeRetirement, TaxPeriod::InRetirement})
            Record(first, period) = CTaxInfo();
    doc.SetDirty(kDirtyRecalc);
    OpenNotebook();
    ASSERT_NE(Open(RUNTIME_CLASS(CTaxesP3Dlg), 0), nullptr);
    SavePage("8139_new_plan.png", After::kYourRate);
    const std::string shown[] = {Text(After::kYourRate), Text(After::kSpouseRate)};
    LeavePage();
    doc.Recalc(nullptr, false, false);
    const CSDate late(CSDate::MakeSymbolic(1).Resolve(&doc.GetEventDates()).GetYear() + 2, 12);
    int checked = 0;
    for (const bool spouse : {false, true}) {
        SCOPED_TRACE(spouse ? "the spouse" : "the first person");
        const double taxable =
            doc.GetSeries(spouse ? DocSeries::TaxableIncomeSpouse : DocSeries::TaxableIncomeSelf).GetAtDate(late).Get();
        const double tax =
            doc.GetSeries(spouse ? DocSeries::IncomeTaxSpouse : DocSeries::IncomeTaxSelf).GetAtDate(late).Get();
        if (taxable <= 0) continue;
        ++checked;
        EXPECT_EQ(shown[spouse], std::to_string(static_cast<int>(std::lround(100 * tax / taxable))));
    }
    EXPECT_GT(checked, 0) << "someone pays tax in retirement";
}

// A French-Canadian user: a comma for the decimal point, a space between
// thousands, and the C library's whole locale as the application object sets
// it from the environment. The statement's rates and the rate worked out
// from the returns read whole, with no stray decimal character.
TEST_F(TaxesPages, FrenchCanadianSettingsShowWholeRates) {
    const ScopedCLocale comma(kCommaDecimalLocale);
    if (!comma.IsSet()) GTEST_SKIP() << kCommaDecimalLocale << " is not installed (scripts/setup.sh makes it)";
    const CRegionalSettings saved = ProgramRegionalSettings();
    SetProgramRegionalSettings(FrenchCanadianSettings());
    ASSERT_NE(Open(RUNTIME_CLASS(CTaxesDlgCan), 0), nullptr);
    const std::string statement = Text(Before::kStatement);
    SavePage("8012_fr_CA.png", Before::kYourRate);
    Click(Before::kReturns);
    Enter(Before::kYourIncome, "100\u202f000");
    Enter(Before::kYourQuebecTax, "0");
    Enter(Before::kYourTax, "23\u202f000");
    const double rate = Rate(true, TaxPeriod::BeforeRetirement);
    const std::string shown = Text(Before::kYourRate);
    SavePage("8012_returns_fr_CA.png", Before::kYourIncome);
    SetProgramRegionalSettings(saved);

    EXPECT_EQ(statement.find(",%"), std::string::npos) << statement;
    EXPECT_NE(statement.find("% "), std::string::npos) << statement;
    EXPECT_DOUBLE_EQ(rate, 0.23);
    EXPECT_EQ(shown, "23");
}

}  // namespace taxes_pages_test
