// The Assumptions page as the family's plan shows it in the notebook and
// prints it: the values beside their labels on the page, the long labels
// wrapped, and on paper every heading and label whole, however narrow the
// labels' column is made to fit the page.

#include <sstream>
#include <string>
#include <vector>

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
    // The spouse's column too, and the values stand near their labels: a
    // long label wraps rather than pushing every value away.
    ASSERT_GT(report.m_columnCount, 1);
    EXPECT_LE(report.m_columns[1].left + report.m_columns[1].width, report.m_rowsArea.right) << "no scrolling";
    EXPECT_LE(report.m_headerColumns[0].width, report.CharWidths(kWrapLabelMost));
    int wrapped = 0;
    for (int r = 0; r < report.m_rowCount; ++r)
        if (ReportRowKind(report.m_rows[r]) == kRowDetailLine && report.m_rows[r].lines > 1) ++wrapped;
    EXPECT_GT(wrapped, 0) << "the longest labels wrap";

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
    // Every word of the long labels whole, in order, the values between the
    // lines of a wrapped one: no label is cut at its column's edge.
    const std::vector<PdfWord> words = PdfWords(pdf.string());
    for (const char* label :
         {"Your average tax rate before retirement", "Share of surplus cash put into your investments",
          "Share of the return of the shared taxable investments taxed each year"}) {
        std::vector<std::string> wanted;
        std::istringstream split(label);
        for (std::string word; split >> word;) wanted.push_back(word);
        // Each next word within a few of the one before: the values of the
        // label's first line may stand between.
        bool whole = false;
        std::string word;
        for (size_t start = 0; start < words.size() && !whole; ++start) {
            if (words[start].text != wanted[0]) continue;
            size_t at = start;
            size_t matched = 1;
            for (; matched < wanted.size(); ++matched) {
                size_t next = at + 1;
                while (next < words.size() && next <= at + 5 && words[next].text != wanted[matched]) ++next;
                if (next >= words.size() || next > at + 5) break;
                at = next;
            }
            whole = matched == wanted.size();
            if (!whole) word = wanted[matched];
        }
        EXPECT_TRUE(whole) << label << " is cut at \"" << word << "\"";
    }
}

}  // namespace program_assumptions_test
