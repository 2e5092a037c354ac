// The figures a household reads in the program's report windows, each
// rounded once from the same value wherever it is shown: the sample
// couple's Net Worth Analysis tells the net worth at the end of the plan and
// the estate the Plan Summary tells, and no loan it does not have reads
// "-0"; the family's Action Steps name the month their schedules show and
// count the same savings in the saving step and in the investing step.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/report_def.h"
#include "core/text_string_table.h"
#include "core/utilities_dates.h"
#include "document/desk_top_book.h"
#include "document/moxdoc.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "results/ef_report_ctl.h"
#include "results/model/ef_report_model.h"
#include "results/report_definition_ctl.h"
#include "results/report_dlg.h"
#include "results/result_view.h"
#include "results/result_window_opener.h"
#include "shell/main_frame.h"
#include "shell/mox_app.h"
#include "shell/plan_template_doc.h"
#include "tests/app/program_fixture.h"

namespace program_figures_test {

// The desk-top option in which the report windows keep their totals-only
// choice.
constexpr int kScreenTotalsOnlyOption = 7;

class ProgramFigures : public ProgramTest {
protected:
    // The sample household's plan, copied to the documents folder, opened
    // as File > Open does.
    CPlanTemplateDoc* Open(const std::string& household) {
        const fs::path copy = documents / (household + ".bvp");
        fs::copy_file(fs::path(MOX_RUNTIME_DIR) / ("sample_" + household + ".bvp"), copy);
        CPlanTemplateDoc* plan = app->OpenDocumentFile(copy.string());
        PumpMessages();
        return plan;
    }
    // The report window of the id opened over the plan, as the Forecasts
    // and Action Plan commands open it; null when none shows.
    CReportDefinitionCtl* ReportWindow(CPlanTemplateDoc& plan, int id) {
        OpenResultWindowFor(plan, kReportTemplateId, id);
        PumpMessages();
        CMDIChildWnd* child = app->GetMainFrame()->MDIGetActive();
        auto* view = child ? dynamic_cast<CResultView*>(child->GetActiveView()) : nullptr;
        auto* page = view ? dynamic_cast<CReportDlg*>(view->GetPage()) : nullptr;
        return page ? dynamic_cast<CReportDefinitionCtl*>(page->GetReport()) : nullptr;
    }
    // Each row of the report as its cells' texts joined by "/".
    static std::vector<std::string> Rows(const CReportDefinitionCtl& report) {
        std::vector<std::string> rows;
        const CReportDef& def = report.GetReportDef();
        for (int i = 0; i < def.GetRowCount(); ++i) {
            std::string text;
            for (const CReportCell& cell : def.GetRow(i).cells) text += cell.text + "/";
            rows.push_back(text);
        }
        return rows;
    }
    // The first row holding the text; empty when none does.
    static std::string RowWith(const std::vector<std::string>& rows, const std::string& part) {
        for (const std::string& row : rows)
            if (row.find(part) != std::string::npos) return row;
        return {};
    }
    // The amount in the text that follows the words: "$3,978,455".
    static std::string AmountAfter(const std::string& text, const std::string& words) {
        const size_t at = text.find(words);
        if (at == std::string::npos) return {};
        std::string amount;
        for (size_t i = at + words.size(); i < text.size(); ++i) {
            const char c = text[i];
            if (c == '.' && (i + 1 == text.size() || text[i + 1] == ' ' || text[i + 1] == '/')) break;
            if (c == ' ' || c == '/') break;
            amount += c;
        }
        return amount;
    }
};

TEST_F(ProgramFigures, TheNetWorthAnalysisTellsTheSummarysNetWorthAndEstate) {
    ASSERT_TRUE(Start());
    CPlanTemplateDoc* plan = Open("couple");
    ASSERT_NE(plan, nullptr);
    CReportDefinitionCtl* analysis = ReportWindow(*plan, 87);
    ASSERT_NE(analysis, nullptr);
    SavePicture(app->GetMainFrame()->m_hWnd, "figures_net_worth_analysis");
    const std::vector<std::string> analysisRows = Rows(*analysis);
    CReportDefinitionCtl* summary = ReportWindow(*plan, 105);
    ASSERT_NE(summary, nullptr);
    const std::vector<std::string> summaryRows = Rows(*summary);

    // The plan-end table's total beside the Summary's "net worth is ...".
    std::string total;
    const CReportDef& def = analysis->GetReportDef();
    for (int i = 0; i < def.GetRowCount(); ++i)
        if (def.GetRow(i).type == kRowTotal && !def.GetRow(i).cells.empty()) total = def.GetRow(i).cells.back().text;
    ASSERT_FALSE(total.empty());
    const std::string endWorth = RowWith(summaryRows, "At the end of the plan your net worth is ");
    ASSERT_FALSE(endWorth.empty());
    EXPECT_EQ(AmountAfter(endWorth, "your net worth is "), total);

    const std::string estate = RowWith(analysisRows, "your estate is");
    ASSERT_FALSE(estate.empty());
    EXPECT_EQ(estate, RowWith(summaryRows, "your estate is")) << "one estate, to the dollar";
    for (const std::string& row : analysisRows) {
        EXPECT_EQ(row.find("/-0/"), std::string::npos) << row;
        EXPECT_EQ(row.find("-$0/"), std::string::npos) << row;
    }
}

TEST_F(ProgramFigures, TheActionStepsNameTheirMonthAndSaveWhatTheyInvest) {
    ASSERT_TRUE(Start());
    CPlanTemplateDoc* plan = Open("family");
    ASSERT_NE(plan, nullptr);
    // Totals only unchecked, as the report's options store it: the investing
    // step shows each portfolio and what it invests in all.
    ASSERT_NE(plan->GetPlan().GetDeskTopBook(), nullptr);
    plan->GetPlan().GetDeskTopBook()->SetOption(kScreenTotalsOnlyOption, 0);
    CReportDefinitionCtl* steps = ReportWindow(*plan, 106);
    ASSERT_NE(steps, nullptr);
    SavePicture(app->GetMainFrame()->m_hWnd, "figures_action_steps_family");
    // Paged down to the investing step's totals, as a reader pages.
    for (int page = 1; page <= 2 && steps->m_vPos < steps->m_vMax; ++page) {
        ::SetFocus(steps->m_hWnd);
        DeliverKey(::GetFocus(), VK_NEXT, "");
        PumpMessages();
        SavePicture(app->GetMainFrame()->m_hWnd, "figures_action_steps_family_" + std::to_string(page));
    }
    const std::vector<std::string> rows = Rows(*steps);
    // Today is January 15, 2026: the steps act on February.
    const std::string month = LongMonthName(2) + " 2026";
    EXPECT_FALSE(RowWith(rows, "Put aside the amounts below in " + month + ".").empty());
    EXPECT_FALSE(RowWith(rows, "Invest the savings of " + month).empty());
    for (const char* step : {"Save this month", "Invest this month"})
        EXPECT_TRUE(RowWith(rows, step).empty()) << "the month named, not this one";

    std::vector<const CEFReportModel*> schedules;
    for (int i = 0; i < steps->m_rowCount; ++i)
        if (steps->m_rows[i].kind == kRowEmbedded)
            if (auto* control = dynamic_cast<CEFReportCtl*>(static_cast<C3DPrintableObject*>(steps->m_rows[i].object)))
                schedules.push_back(control->GetModel());
    ASSERT_EQ(schedules.size(), 2u);
    ASSERT_TRUE(schedules[0] != nullptr && schedules[1] != nullptr);
    // The two steps' rows of the same label read the same.
    const auto shown = [](const CEFReportModel& model, const std::string& label) {
        for (const CEFRow& row : model.Rows())
            if (model.LabelText(row, 0).text == label) return model.CellText(row, 0).text;
        return std::string("none");
    };
    for (const std::string& label : {std::string("Total Savings"), ResText(6576)}) {
        SCOPED_TRACE(label);
        EXPECT_NE(shown(*schedules[0], label), "none");
        EXPECT_EQ(shown(*schedules[1], label), shown(*schedules[0], label));
    }
}

}  // namespace program_figures_test
