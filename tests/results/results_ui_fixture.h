#pragma once
// What the results' window tests share: the pages' set-up (shell, string
// table, the sample couple current, a host window) on the program's whole
// module with the results' script joined, as the program makes it.

#include <memory>
#include <string>
#include <vector>

#include "core/string_db.h"
#include "document/desk_top_book.h"
#include "document/desk_top_list.h"

#include "interview/interview_resources.h"
#include "pages/pages_resources.h"
#include "platform/win/host_window.h"
#include "platform/win/message_loop.h"
#include "platform/win/resources.h"
#include "results/results_resources.h"
#include "shell/shell_resources.h"
#include "tests/pages/pages_ui_fixture.h"
#include "tests/toolkit/engines/print_test_support.h"
#include "toolkit/controls/toolkit_resources.h"
#include "toolkit/engines/graph_engine.h"
#include "toolkit/engines/report_control.h"

inline HINSTANCE ResultsProgramModule(std::string* error) {
    std::vector<EmbeddedFile> files = ShellResourceFiles();
    for (const auto* more :
         {&InterviewResourceFiles(), &PagesResourceFiles(), &ResultsResourceFiles(), &ToolkitResourceFiles()})
        files.insert(files.end(), more->begin(), more->end());
    const std::string script = ShellResourceScript() + InterviewResourceScript() + PagesResourceScript() +
                               ResultsResourceScript() + ToolkitResourceScript();
    return CreateResourceModule("mox", script, files, error);
}

class ResultsUiTest : public PagesUiTest {
protected:
    void SetUp() override {
        PagesUiTest::SetUp();
        std::string error;
        static const HINSTANCE module = ResultsProgramModule(&error);
        ASSERT_NE(module, nullptr) << error;
        SetProgramModule(module);
        AfxSetResourceHandle(module);
    }
    void SavePng(HWND window, const std::string& name) {
        PaintNow(window);
        const std::string path = std::string(MOX_TEST_OUTPUT_DIR) + "/" + name + ".png";
        EXPECT_TRUE(SaveWindowPng(window, path)) << path;
    }
};

// The text a PDF reader finds in the report printed page by page into the
// test's PDF file.
inline std::string PrintedReportText(C3DReport& report, const std::string& file) {
    const PrintedJob job = PrintJob(report, file);
    EXPECT_EQ(job.userDataAfter, nullptr);
    FreeReportPrintFonts();
    return PdfText(job.path);
}

// The text reports in their window over the shipped string database.
class ShippedTextsUiTest : public ResultsUiTest {
protected:
    void SetUp() override {
        ResultsUiTest::SetUp();
        RegisterReportClass();
        ASSERT_TRUE(OpenStringDb(std::string(MOX_RUNTIME_DIR) + "/moxstr.sdb"));
    }
    void TearDown() override {
        CloseStringDb();
        ResultsUiTest::TearDown();
    }
};

// The result pages whose panes hold graphs: the graph engine started over
// the results' set-up and stopped after the test's windows are gone.
class ResultsGraphUiTest : public ResultsUiTest {
protected:
    void SetUp() override {
        ResultsUiTest::SetUp();
        ASSERT_TRUE(GraphEngineInit(GraphStartupRecord{TRUE, AfxGetInstanceHandle(), kZoomCursorId}));
        GraphEngineStartup(1, 0, 0);
    }
    void TearDown() override {
        DestroyGraphWindows();
        GraphEngineTerm();
        ResultsUiTest::TearDown();
    }
    // The test's windows holding graphs go before the engine stops.
    virtual void DestroyGraphWindows() {}
};

// The notebook's result pages: the string database their reports read, the
// plan's desk-top book, and each page made in the host as the notebook makes
// it, shown, with the host sized to it.
class ResultPagesTest : public ResultsGraphUiTest {
protected:
    void SetUp() override {
        ResultsGraphUiTest::SetUp();
        RegisterReportClass();
        ASSERT_TRUE(OpenStringDb(std::string(MOX_RUNTIME_DIR) + "/moxstr.sdb"));
        if (!doc.GetDeskTopBook()) doc.GetDeskTops().Add(std::make_unique<CDeskTopBook>());
    }
    void TearDown() override {
        DestroyGraphWindows();
        CloseStringDb();
        ResultsGraphUiTest::TearDown();
    }
    template <typename Page>
    std::unique_ptr<Page> OpenPage() {
        auto page = std::make_unique<Page>();
        EXPECT_TRUE(page->CreateSieve(CWnd::FromHandle(host)));
        page->ShowWindow(SW_SHOW);
        RECT r{};
        ::GetWindowRect(page->m_hWnd, &r);
        ::SetWindowPos(host, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
        PumpMessages();
        return page;
    }
    // A click near the control's left edge, as on a check box or radio button.
    static void Click(HWND control) {
        RECT r;
        ::GetClientRect(control, &r);
        DeliverClick(control, 6, r.bottom / 2);
        PumpMessages();
    }
    static bool Shown(const CWnd& page, int id) { return ::IsWindowVisible(::GetDlgItem(page.m_hWnd, id)) != 0; }
    CDeskTopBook& Book() { return *doc.GetDeskTopBook(); }
};
