// One person's tables add up as the household's do. The family's Income
// table opened by Forecasts > Tables, its details shown, Priya chosen in the
// person box with the arrow keys: each line's rows sum to the line's total
// and the lines to the total inflows, her withdrawals counted once. Her
// Portfolio Value table, opened by its topic button, rolls each of her
// portfolios forward, her taxable one too, and totals their endings.

#include <string>
#include <utility>
#include <vector>

#include "core/display_options.h"
#include "core/format_amount.h"
#include "document/desk_top_book.h"
#include "document/moxdoc.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/window.h"
#include "portfolio/taxable_port.h"
#include "results/ef_report_ctl.h"
#include "results/model/desk_top_options.h"
#include "results/model/ef_report_model.h"
#include "results/model/report_ids.h"
#include "results/report_dlg.h"
#include "results/result_page_dlg.h"
#include "shell/main_frame.h"
#include "shell/plan_template_doc.h"
#include "tests/app/program_fixture.h"

namespace program_person_tables_test {

// The table page's topic buttons follow its table, one a topic.
constexpr int kPortfolioValueButton = result_page::kReportControl + report_id::kPortfolioValue;

// An amount cell's value ("-1,234", or "-1 234" under a French-Canadian
// setting), read as the program reads what it shows.
double Amount(const std::string& text) {
    const ParsedAmount amount = ParseAmount(text);
    EXPECT_TRUE(amount) << text;
    return amount.value;
}

class ProgramPersonTables : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_FALSE(StartWithSample("sample_family.bvp", "Family").empty());
    }
    // Each row's amounts, column by column, with its kind and label.
    struct Figures {
        uint16_t kind;
        std::string label;
        std::vector<double> amounts;
    };
    static std::vector<Figures> Rows(const CEFReportModel& model) {
        std::vector<Figures> rows;
        for (const CEFRow& row : model.Rows()) {
            Figures figures{row.kind, model.LabelText(row, 0).text, {}};
            // Amounts stand on the detail and total rows (a note's text on
            // its own).
            for (int c = 0; c < model.GetColumnCount() && row.kind >= ef_item::kDetail; ++c)
                figures.amounts.push_back(Amount(model.CellText(row, c).text));
            rows.push_back(std::move(figures));
        }
        return rows;
    }
    // Every column of the whole is the sum of the parts, to the dollar each
    // part was rounded to.
    static void ExpectSum(const std::vector<const Figures*>& parts, const Figures& whole, const std::string& where) {
        for (size_t c = 0; c < whole.amounts.size(); ++c) {
            double sum = 0.0;
            for (const Figures* part : parts) sum += part->amounts[c];
            EXPECT_NEAR(sum, whole.amounts[c], 2.0 + 0.5 * static_cast<double>(parts.size()))
                << where << ": " << whole.label << ", column " << c;
        }
    }
};

TEST_F(ProgramPersonTables, HerIncomeAndPortfolioTablesAddUpOnceTheBoxChoosesHer) {
    CMoxDoc& doc = Plans()[0]->GetPlan();
    doc.GetDeskTopBook()->SetOption(kPersonChoiceOption, 0);
    doc.GetDeskTopBook()->SectionFamily(report_id::kIncome);
    ASSERT_TRUE(app->GetMainFrame()->OnCmdMsg(kForecastTablesCommand, CN_COMMAND, nullptr));
    auto* page = dynamic_cast<CReportDlg*>(ActiveResultPage());
    ASSERT_NE(page, nullptr);
    auto* table = dynamic_cast<CEFReportCtl*>(page->GetReport());
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->GetModel()->GetReportId(), report_id::kIncome);
    // Every row, in the plan's own dollars, as the user unticks both boxes.
    for (const auto& [box, on] : {std::pair{result_page::kTodaysDollars, &CDisplayOptions::todaysDollars},
                                  std::pair{result_page::kTotalsOnly, &CDisplayOptions::totalsOnly}}) {
        if (table->GetOptions().*on) ::SendMessage(::GetDlgItem(page->m_hWnd, box), BM_CLICK, 0, 0);
        PumpMessages();
        ASSERT_FALSE(table->GetOptions().*on);
    }

    const HWND box = ::GetDlgItem(page->m_hWnd, result_page::kPerson);
    ASSERT_TRUE(::IsWindowVisible(box));
    // Her name typed into the box chooses her.
    ::SetFocus(box);
    DeliverText(box, "P");
    PumpMessages();
    ASSERT_EQ(doc.GetDeskTopBook()->GetOption(kPersonChoiceOption), 2);
    ASSERT_EQ(table->GetModel()->GetShownPerson(), 2);
    SavePicture(app->GetMainFrame()->m_hWnd, "person_tables_priya_income");

    std::vector<const Figures*> lines, details;
    bool inLine = false;
    const std::vector<Figures> income = Rows(*table->GetModel());
    int totals = 0;
    for (const Figures& row : income) {
        if (row.kind == ef_item::kSubHeading) {
            inLine = true;
            details.clear();
        } else if (row.kind == ef_item::kDetail && inLine) {
            details.push_back(&row);
        } else if (row.kind == ef_item::kLineTotal) {
            if (inLine) ExpectSum(details, row, "her income's line");
            inLine = false;
            lines.push_back(&row);
        } else if (row.kind == ef_item::kSectionTotal) {
            ExpectSum(lines, row, "her income");
            ++totals;
        }
    }
    EXPECT_EQ(totals, 1);

    DeliverClick(::GetDlgItem(page->m_hWnd, kPortfolioValueButton), 4, 4);
    PumpMessages();
    ASSERT_EQ(table->GetModel()->GetReportId(), report_id::kPortfolioValue);
    ASSERT_EQ(table->GetModel()->GetShownPerson(), 2);
    SavePicture(app->GetMainFrame()->m_hWnd, "person_tables_priya_portfolios");
    const std::string hers = doc.GetSpouseTaxablePort()->GetName();
    std::vector<const Figures*> movements, endings;
    std::string block;
    bool taxableHeld = false;
    const std::vector<Figures> portfolios = Rows(*table->GetModel());
    for (const Figures& row : portfolios) {
        if (row.kind == ef_item::kHeading) {
            block = row.label;
            movements.clear();
        } else if (row.kind == ef_item::kLineTotal && row.label == "Ending Balance") {
            ExpectSum(movements, row, block);
            endings.push_back(&row);
            for (double amount : row.amounts) taxableHeld = taxableHeld || (block == hers && amount > 0.0);
        } else if (row.kind == ef_item::kDetail || row.kind == ef_item::kLineTotal) {
            movements.push_back(&row);
        } else if (row.kind == ef_item::kGrandTotal) {
            ExpectSum(endings, row, "her portfolios");
        }
    }
    EXPECT_EQ(endings.size(), 2u) << "her tax-deferred and her taxable portfolios";
    EXPECT_TRUE(taxableHeld) << hers << " holds her money in some year";
}

}  // namespace program_person_tables_test
