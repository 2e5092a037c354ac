// The Assumptions page as the family's plan shows it in the notebook and
// prints it: the values beside their labels on the page, and on paper every
// heading whole, however narrow the labels' column is made to fit the page.

#include <string>

#include "interview/book_dlg.h"
#include "platform/win/host_window.h"
#include "platform/win/message_loop.h"
#include "platform/win/window.h"
#include "results/report_definition_ctl.h"
#include "results/res_assumptions_dlg.h"
#include "shell/main_frame.h"
#include "shell/plan_template_doc.h"
#include "tests/app/program_fixture.h"
#include "tests/support/pdf_text.h"

namespace program_assumptions_test {

class ProgramAssumptions : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_FALSE(StartWithSample("sample_family.bvp", "Family").empty());
    }
};

TEST_F(ProgramAssumptions, ThePageShowsItsValuesBesideTheLabelsAndPrintsEveryHeadingWhole) {
    auto* page = static_cast<CResAssumptionsDlg*>(ShowPage(*Plans()[0], RUNTIME_CLASS(CResAssumptionsDlg)));
    ASSERT_NE(page, nullptr);
    CReportDefinitionCtl& report = page->GetTextReport();
    ASSERT_EQ(report.GetSelection(), 101);
    SavePicture(app->GetMainFrame()->m_hWnd, "assumptions_page");
    // The first column of values (the ages, the tax rates) stands in view,
    // the labels' column narrowed for it.
    ASSERT_GT(report.m_columnCount, 0);
    EXPECT_LE(report.m_columns[0].left + report.m_columns[0].width, report.m_rowsArea.right);

    // Kept beside the pictures for review.
    const fs::path pdf = fs::path(MOX_TEST_OUTPUT_DIR) / "assumptions_page.pdf";
    fs::remove(pdf);
    answerPrint = [pdf](const PrintDialogOffer&) { return PrintToFileChoice(pdf.string()); };
    DeliverClick(::GetDlgItem(page->m_hWnd, result_page::kPrint), 4, 4);
    PumpMessages();
    ASSERT_EQ(printDialogs.size(), 1u);
    const std::string text = PdfText(pdf.string());
    for (const char* heading : {"Inflation and taxes", "Planning options", "Savings accounts", "Investments held"})
        EXPECT_NE(text.find(heading), std::string::npos) << heading << "\n" << text;
}

}  // namespace program_assumptions_test
