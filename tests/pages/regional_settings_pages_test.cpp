// The person page and a rate field's detail dialog under regional settings
// other than the defaults (a comma decimal, day-first and year-first dates):
// a page committed and a dialog's Done pressed without typing, or after
// typing the shown value in another form the settings read the same, leave
// the plan's bytes as they were; a text that cannot be read keeps the old
// value with the field's message naming the order in force.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/kind_sets.h"
#include "core/typed_values.h"
#include "pages/pension_detail_dlg.h"
#include "pages/pensions_page.h"
#include "pages/person_info_page.h"
#include "pages/you_info_page.h"
#include "plan/info.h"
#include "plan/pension.h"
#include "tests/pages/incomes_pages_fixture.h"

namespace regional_settings_pages_test {

using Detail = CPensionDtlDlg;

struct Setting {
    const char* name;
    CRegionalSettings regional;
    const char* birthShown;  // 5 March 1990
    const char* birthRetyped;
    const char* hint;
    const char* rateShown;  // 3.5 %
    const char* rateRetyped;
};

const Setting kSettings[] = {
    {"comma_day_first",
     {",", ".", "$", DateOrder::kDayMonthYear, "/"},
     "5/3/1990",
     "05/03/1990",
     "(dd/mm/yyyy)",
     "3,5% per year",
     "3.5"},
    {"fr_CA_year_first",
     {",", "\u202F", "$", DateOrder::kYearMonthDay, "-"},
     "1990-03-05",
     "1990/3/5",
     "(yyyy-mm-dd)",
     "3,5% per year",
     "3.5"},
    {"en_CA_month_first",
     {".", ",", "$", DateOrder::kMonthDayYear, "/"},
     "3/5/1990",
     "03-05-1990",
     "(mm/dd/yyyy)",
     "3.5% per year",
     "3,5"},
};

class RegionalSettingsPages : public IncomesPagesTest {
protected:
    void SetUp() override {
        IncomesPagesTest::SetUp();
        doc.GetInfo().SetYourBirthDate("3/5/1990");
        std::unique_ptr<CPension> pension = CPension::CreateForPerson(PensionKindsSelf());
        pension->SetAmount(CCell(24000.0));
        pension->SetIndexRate(RateSpec::FixedThousandths(35));
        doc.GetObjectLists().pensions.Add(std::move(pension));
    }
    void TearDown() override {
        SetProgramRegionalSettings(CRegionalSettings{});
        IncomesPagesTest::TearDown();
    }
    // The person page opened, its birth date retyped (or left) and the page left.
    void PassPersonPage(const Setting& s, const char* typed) {
        ASSERT_NE(Open(RUNTIME_CLASS(CYouInfoDlgC), 1), nullptr);
        EXPECT_EQ(Text(kYouBirthDateId), s.birthShown);
        EXPECT_EQ(Text(kBirthDateHintId), s.hint);
        if (typed) Enter(kYouBirthDateId, typed);
        LeavePage();
    }
    // The pension's detail dialog opened from its register, its rate retyped
    // (or left), then Done.
    void PassRateDialog(const Setting& s, const char* typed, const std::string& picture = {}) {
        ASSERT_NE(Open(RUNTIME_CLASS(CRBPensionDlg), 0), nullptr);
        RunDialog<Detail>(kRegEditButtonId, [&](Detail&) {
            EXPECT_EQ(TextIn(Detail::kIncrease), s.rateShown);
            if (!picture.empty()) SaveDialog(picture, Detail::kIncrease);
            if (typed) TypeIn(Detail::kIncrease, typed);
            Done();
        });
        LeavePage();
    }
};

TEST_F(RegionalSettingsPages, OkWithoutTypingLeavesThePlansBytes) {
    for (const Setting& s : kSettings) {
        SCOPED_TRACE(s.name);
        SetProgramRegionalSettings(s.regional);
        const std::vector<uint8_t> before = SaveBytes();
        PassPersonPage(s, nullptr);
        PassRateDialog(s, nullptr, std::string("regional_rate_") + s.name + ".png");
        EXPECT_TRUE(boxes.empty()) << boxes.front();
        EXPECT_TRUE(SaveBytes() == before) << "the plan file changed";
        EXPECT_EQ(doc.GetInfo().GetYourBirthDateText(), "3/5/1990");

        PassPersonPage(s, s.birthRetyped);
        PassRateDialog(s, s.rateRetyped);
        EXPECT_TRUE(boxes.empty()) << boxes.front();
        EXPECT_TRUE(SaveBytes() == before) << "the same values typed in another form";
    }
}

TEST_F(RegionalSettingsPages, TheBirthDateInTheOrderInForceAndItsMessage) {
    const Setting& french = kSettings[1];
    SetProgramRegionalSettings(french.regional);
    ASSERT_NE(Open(RUNTIME_CLASS(CYouInfoDlgC), 1), nullptr);
    SavePage("regional_person_fr_CA.png", kYouBirthDateId);
    Enter(kYouBirthDateId, "1990-03-14");
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(doc.GetInfo().GetYourBirthDateText(), "3/14/1990");
    Enter(kYouBirthDateId, "1990-02-30");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("yyyy-mm-dd"), std::string::npos) << boxes[0];
    EXPECT_EQ(doc.GetInfo().GetYourBirthDateText(), "3/14/1990") << "the old value kept";
}

}  // namespace regional_settings_pages_test
