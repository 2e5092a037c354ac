#pragma once
// What the results' window tests share: the pages' set-up (shell, string
// table, the sample couple current, a host window) on the program's whole
// module with the results' script joined, as the program makes it.

#include <string>
#include <vector>

#include "interview/interview_resources.h"
#include "pages/pages_resources.h"
#include "platform/win/resources.h"
#include "results/results_resources.h"
#include "shell/shell_resources.h"
#include "tests/pages/pages_ui_fixture.h"
#include "toolkit/controls/toolkit_resources.h"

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
