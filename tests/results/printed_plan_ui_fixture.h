#pragma once
// What the printed plan's window tests share: the sample couple with a new
// plan's desk-top book and a file title, a frame holding a view to print
// through, print jobs that write the PDF the test names, and the pages'
// texts as a PDF reader finds them.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/desk_top_book.h"
#include "document/desk_top_list.h"
#include "platform/win/framework/frame_wnd.h"
#include "platform/win/framework/view.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "tests/results/results_ui_fixture.h"
#include "tests/toolkit/engines/print_test_support.h"
#include "toolkit/engines/core_view.h"
#include "toolkit/engines/report_control.h"

class PrintedPlanUiTest : public ResultsUiTest {
protected:
    void SetUp() override {
        ResultsUiTest::SetUp();
        RegisterReportClass();
        doc.GetPlanFile().SetTitle("Avery and Jordan");
        doc.GetDeskTops().Add(std::make_unique<CDeskTopBook>());
        ASSERT_TRUE(frame.Create(nullptr, "Plan", WS_POPUP | WS_VISIBLE, RECT{0, 0, 640, 800}));
        ASSERT_TRUE(view.Create(&frame, nullptr, RECT{0, 0, 640, 800}, 1));
        frame.SetActiveView(&view, FALSE);
        previousAnswer = SetPrintDialogAnswer([this](CPrintInfo&) { return PrintTestOutput(pdfName); });
    }
    void TearDown() override {
        SetPrintDialogAnswer(std::move(previousAnswer));
        view.DeletePrintable();
        if (frame.GetSafeHwnd()) frame.DestroyWindow();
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
    // The steps run in the modal dialog of the class once it is shown and
    // active (tried every 10 ms, so many times).
    template <typename Dialog>
    void WhenShown(std::function<void(Dialog&)> steps, int tries = 100) {
        ScheduleInput(10, [this, steps, tries] {
            PumpMessages();
            auto* dialog = dynamic_cast<Dialog*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
            if (dialog && ::IsWindowVisible(dialog->m_hWnd))
                steps(*dialog);
            else if (tries > 0)
                WhenShown<Dialog>(steps, tries - 1);
            else
                ADD_FAILURE() << "the dialog never showed";
        });
    }
    // The pages of the PDF last printed, apart.
    std::vector<std::string> PrintedPages() const {
        const std::string all = PdfText(PrintTestOutput(pdfName));
        std::vector<std::string> pages;
        std::size_t start = 0;
        for (std::size_t ff; (ff = all.find('\f', start)) != std::string::npos; start = ff + 1)
            pages.push_back(all.substr(start, ff - start));
        return pages;
    }

    CFrameWnd frame;
    CCoreView view;
    std::string pdfName = "printed_plan.pdf";
    PrintDialogAnswer previousAnswer;
};
