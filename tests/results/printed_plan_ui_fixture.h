#pragma once
// What the printed plan's window tests share: the sample couple (with a new
// plan's desk-top book, as it is made) and a file title, and a view to print
// through.

#include <algorithm>
#include <string>
#include <vector>

#include "document/desk_top_book.h"
#include "platform/win/message_loop.h"
#include "tests/results/print_view.h"
#include "tests/results/results_ui_fixture.h"
#include "tests/support/when_shown.h"
#include "toolkit/engines/report_control.h"

class PrintedPlanUiTest : public ResultsUiTest, protected PrintView {
protected:
    void SetUp() override {
        ResultsUiTest::SetUp();
        RegisterReportClass();
        doc.GetPlanFile().SetTitle("Avery and Jordan");
        ASSERT_TRUE(OpenPrintView(640, 800));
    }
    void TearDown() override {
        ClosePrintView();
        FreeReportPrintFonts();
        ResultsUiTest::TearDown();
    }
    CDeskTopBook& Book() { return *doc.GetDeskTopBook(); }
    void WriteCodes(const std::vector<int16_t>& codes) {
        for (int i = 0; i < CDeskTopBook::kSections; ++i)
            Book().SetSection(i, i < static_cast<int>(codes.size()) ? codes[static_cast<size_t>(i)] : int16_t{0});
    }
    // The default codes, each section left out but those of the ids given.
    void IncludeOnly(const std::vector<int16_t>& ids) {
        Book().SetDefaultSections();
        for (int i = 0; i < CDeskTopBook::kSections; ++i) {
            const int16_t code = Book().GetSection(i);
            const auto id = static_cast<int16_t>(code < 0 ? -code : code);
            const bool included = std::find(ids.begin(), ids.end(), id) != ids.end();
            Book().SetSection(i, included ? id : static_cast<int16_t>(-id));
        }
    }
};
