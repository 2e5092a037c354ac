// The family's plan printed by a program started under French-Canadian
// regional settings (the environment's, as a user's desktop gives them):
// its money, month dates, cover and page footers follow those settings as
// the entry fields do.

#include <clocale>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>

#include "core/regional.h"
#include "core/typed_values.h"
#include "platform/base/clock.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "results/print_plan_dlg.h"
#include "shell/main_frame.h"
#include "tests/app/program_fixture.h"
#include "tests/support/pdf_text.h"
#include "tests/support/when_shown.h"

namespace program_regional_print_test {

constexpr const char* kFrenchCanada = "fr_CA.UTF-8";

class ProgramRegionalPrint : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (locale_t probe = newlocale(LC_ALL_MASK, kFrenchCanada, locale_t{}); probe != locale_t{})
            freelocale(probe);
        else
            GTEST_SKIP() << kFrenchCanada << " is not installed (scripts/setup.sh makes it)";
        if (const char* was = std::getenv("LC_ALL")) m_previous = was;
        m_cLocale = std::setlocale(LC_ALL, nullptr);
        setenv("LC_ALL", kFrenchCanada, 1);
        ASSERT_FALSE(StartWithSample("sample_family.bvp", "Family").empty());
    }
    void TearDown() override {
        ProgramTest::TearDown();
        if (m_previous)
            setenv("LC_ALL", m_previous->c_str(), 1);
        else
            unsetenv("LC_ALL");
        // The program took the environment's locale for the C library too.
        if (!m_cLocale.empty()) std::setlocale(LC_ALL, m_cLocale.c_str());
        SetProgramRegionalSettings(CRegionalSettings{});
    }

private:
    std::optional<std::string> m_previous;
    std::string m_cLocale;
};

TEST_F(ProgramRegionalPrint, ThePrintedPlanWritesMoneyAndDatesAsTheRegionalSettingsDo) {
    ASSERT_EQ(ProgramRegionalSettings().dateOrder, DateOrder::kYearMonthDay) << "the program took the environment's";
    const fs::path pdf = fs::path(MOX_TEST_OUTPUT_DIR) / "printed_plan_fr_CA.pdf";  // kept for review
    fs::remove(pdf);
    answerPrint = [pdf](const PrintDialogOffer&) { return PrintToFileChoice(pdf.string()); };
    WhenShown<CPrintPlanDlg>([](CPrintPlanDlg& dialog) {
        ::SendMessage(::GetDlgItem(dialog.m_hWnd, CPrintPlanDlg::kPrintButton), BM_CLICK, 0, 0);
    });
    app->GetMainFrame()->SendMessage(WM_COMMAND, kPrintPlanCommand, 0);
    const std::string text = PdfText(pdf.string());
    ASSERT_NE(text.find("Page 2"), std::string::npos) << "the plan printed";

    EXPECT_NE(text.find("15 January 2026"), std::string::npos) << "the cover's day, the day first";
    EXPECT_EQ(text.find("January 15, 2026"), std::string::npos);
    EXPECT_NE(text.find("2026-01-15"), std::string::npos) << "the footers' day, the year first";
    EXPECT_EQ(text.find("01/15/26"), std::string::npos);
    // Daniel retires in April 2040, as the assumptions tell.
    EXPECT_NE(text.find("2040-04"), std::string::npos);
    EXPECT_EQ(text.find("4/2040"), std::string::npos);
    // Money: the symbol after the amount, the digits grouped by the settings
    // (the reader writes their narrow spaces as spaces).
    EXPECT_TRUE(std::regex_search(text, std::regex("[0-9] [0-9]{3} \\$"))) << "as 88 984 $";
    EXPECT_FALSE(std::regex_search(text, std::regex("\\$ ?[0-9]"))) << "no symbol before an amount";
}

}  // namespace program_regional_print_test
