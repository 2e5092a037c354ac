#pragma once
// The cash-flow table model over the hand-filled plan: its rows printed as
// "<kind>[d][f]:<label>/<amount>/..." (d the drill-down mark, f the fixed
// mark), its options narrowed to a few years, and the person choice kept
// in the plan's desk-top book.

#include <memory>
#include <string>
#include <vector>

#include "core/text_string_table.h"
#include "document/desk_top_book.h"
#include "portfolio/tax_def_port.h"
#include "portfolio/taxable_port.h"
#include "results/model/ef_report_model.h"
#include "tests/plan/report_lines.h"
#include "tests/results/model/results_plan_fixture.h"

// The row's line: kind and marks, label, then each column's amount.
inline std::string RowLine(const CEFReportModel& model, const CEFRow& row) {
    std::string line = std::to_string(row.kind) + (row.drill ? "d" : "") + (row.fixed ? "f" : "") + ":" +
                       model.LabelText(row, 0).text + "/";
    for (int c = 0; c < model.GetColumnCount(); ++c) line += model.CellText(row, c).text + "/";
    return line;
}

// An amount cell's value ("-1,234" or "13,750.00").
inline double Amount(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c != ',') digits += c;
    return digits.empty() ? 0.0 : std::stod(digits);
}

// The amounts of each row with the label, in row order.
inline std::vector<std::vector<double>> RowsNamed(const CEFReportModel& model, const std::string& label) {
    std::vector<std::vector<double>> found;
    for (const CEFRow& row : model.Rows()) {
        if (model.LabelText(row, 0).text != label) continue;
        std::vector<double> values;
        for (int c = 0; c < model.GetColumnCount(); ++c) values.push_back(Amount(model.CellText(row, c).text));
        found.push_back(values);
    }
    return found;
}

inline Lines RowLines(const CEFReportModel& model) {
    Lines lines;
    for (const CEFRow& row : model.Rows()) lines.push_back(RowLine(model, row));
    return lines;
}

class EFReportTest : public ResultsPlanTest {
protected:
    EFReportTest() {
        options.start = CSDate(2026, 1);
        options.end = CSDate(2028, 12);
        options.totalsOnly = false;
        doc.GetDeskTops().Add(std::make_unique<CDeskTopBook>());
    }
    void SetUp() override { ASSERT_TRUE(ProgramStringTable().Load(std::string(MOX_RUNTIME_DIR) + "/moxres.rdb")); }
    void TearDown() override { ProgramStringTable().Clear(); }
    void SetPersonChoice(int choice) { doc.GetDeskTopBook()->SetOption(70, choice); }
    int PersonChoice() const { return doc.GetDeskTopBook()->GetOption(70); }
    // A model of the table (or of one line of it), built.
    std::unique_ptr<CEFReportModel> Build(int16_t reportId, uint16_t line = 0, CEffGen* filter = nullptr) {
        auto model = std::make_unique<CEFReportModel>(doc, options);
        model->SetReportId(reportId);
        model->SetSingleLine(line);
        model->SetPortfolioFilter(filter);
        model->BuildReport();
        return model;
    }
    Lines Table(int16_t reportId, uint16_t line = 0, CEffGen* filter = nullptr) {
        return RowLines(*Build(reportId, line, filter));
    }
    // The first row whose label is the text.
    static const CEFRow* FindRow(const CEFReportModel& model, const std::vector<CEFRow>& rows,
                                 const std::string& label) {
        for (const CEFRow& row : rows)
            if (model.LabelText(row, 0).text == label) return &row;
        return nullptr;
    }

    CDisplayOptions options;
};
