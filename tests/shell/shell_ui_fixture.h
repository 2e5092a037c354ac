#pragma once
// What the shell's window tests share: the program's module (the shell's
// and the toolkit's scripts joined), the shipped string table, a partner
// that names the product and the expert, an application object with its
// profile and program folder in a scratch folder, and message boxes and help
// recorded instead of shown. Dialogs are saved as PNG pictures named by
// their template ids, for review.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/resource_name.h"
#include "core/text_string_table.h"
#include "core/text_substitution.h"
#include "platform/win/framework/message_box.h"
#include "platform/win/host_window.h"
#include "platform/win/message_loop.h"
#include "platform/win/messages.h"
#include "platform/win/resources.h"
#include "shell/mox_app.h"
#include "shell/shell_resources.h"
#include "tests/platform/base/temp_folder.h"
#include "tests/shell/model/fake_outside_settings.h"
#include "tests/toolkit/controls/toolkit_test_support.h"
#include "toolkit/controls/style_services.h"
#include "toolkit/controls/toolkit_resources.h"
#include "toolkit/engines/html_view_control.h"
#include "toolkit/panels/panel_dialog.h"

// The partner's words for the placeholders.
inline constexpr const char* kProductName = "Maple Planner";
inline constexpr const char* kExpertName = "Sage";

// A partner file as a test states it: switches, the disclaimer's resource
// name and workbook documents by topic.
class CFakePartner : public CFakeOutsideSettings {
public:
    int GetPartnerSwitch(const std::string& key) const override {
        return key == "EnableMMExpert" ? multimediaExpert : 0;
    }
    bool GetPartnerInfoResource(const std::string& key, std::string* name) const override {
        if (key != "LegalDisclaimer" || legalDisclaimer.empty()) return false;
        *name = QuoteResourceName(legalDisclaimer);
        return true;
    }
    bool GetPartnerString(uint32_t page, uint16_t control, std::string* text) const override {
        for (const auto& [topic, workbook] : workbooks) {
            if (topic == page && control == 0) {
                *text = workbook;
                return true;
            }
        }
        return false;
    }

    int multimediaExpert = 0;
    std::string legalDisclaimer;
    std::vector<std::pair<uint32_t, std::string>> workbooks;
};

// The co-branding library as a test fakes it.
class CFakeStyleServices : public CStyleServices {
public:
    HINSTANCE GetPartnerInstHdl() const override { return partnerModule; }
    HINSTANCE partnerModule = nullptr;
};

// The application with the framework's idle answer a test chooses.
class CTestMoxApp : public CMoxApp {
public:
    BOOL frameworkMore = FALSE;

protected:
    BOOL OnFrameworkIdle(long count) override { return frameworkMore || CMoxApp::OnFrameworkIdle(count); }
};

class ShellUiTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ProgramStringTable().Load(std::string(MOX_RUNTIME_DIR) + "/moxres.rdb"));
        std::string error;
        static const HINSTANCE module = JoinedModule(&error);
        ASSERT_NE(module, nullptr) << error;
        previousProgram_ = GetModuleHandle(nullptr);
        previousResources_ = AfxGetResourceHandle();
        SetProgramModule(module);
        AfxSetResourceHandle(module);
        C3DHtmlView::Initialize(module, "HTML_RESOURCE");
        ProgramSubstitutions().Add("PRODUCTNAME", kProductName);
        ProgramSubstitutions().Add("EXPERTNAME", kExpertName);
        AddPanelReplacementPair("PRODUCTNAME", kProductName);
        AddPanelReplacementPair("EXPERTNAME", kExpertName);
        SetStyleServices(&styles);
        previousHelp_ = SetHelpHook([this](const HelpRequest& r) { help.push_back(r); });
        previousBox_ = SetMessageBoxHook([this](const MessageBoxRequest& r) {
            boxes.push_back(r);
            if (onBox) onBox(r);
            return boxAnswer;
        });
        app = std::make_unique<CTestMoxApp>();
        app->SetExeFolder(folder.string());
        app->SetProgramProfile(CProgramProfile((folder / "mox.ini").string()));
    }
    void TearDown() override {
        app.reset();
        SetMessageBoxHook(std::move(previousBox_));
        SetHelpHook(std::move(previousHelp_));
        SetStyleServices(nullptr);
        ClearPanelReplacementPairs();
        ProgramSubstitutions().Clear();
        C3DHtmlView::Terminate();
        SetProgramModule(previousProgram_);
        AfxSetResourceHandle(previousResources_);
        ProgramStringTable().Clear();
    }

    static HINSTANCE JoinedModule(std::string* error) {
        std::vector<EmbeddedFile> files = ShellResourceFiles();
        files.insert(files.end(), ToolkitResourceFiles().begin(), ToolkitResourceFiles().end());
        return CreateResourceModule("mox", ShellResourceScript() + ToolkitResourceScript(), files, error);
    }

    // Shows a modeless dialog, paints it and saves its picture by id.
    static void SavePicture(HWND window, unsigned id) {
        ::ShowWindow(window, SW_SHOW);
        PaintNow(window);
        const std::string path = std::string(MOX_TEST_OUTPUT_DIR) + "/" + std::to_string(id) + ".png";
        EXPECT_TRUE(SaveWindowPng(window, path)) << path;
    }
    static std::string TextOf(HWND window) {
        char text[1024] = {};
        ::GetWindowText(window, text, sizeof text);
        return text;
    }
    // Pixels of a window's picture, in its client area, that pass a test.
    template <typename Test>
    static int CountIn(HWND window, Test test) {
        RECT r{};
        ::GetClientRect(window, &r);
        return CountPixelsWhere(window, r, test);
    }

    CFakePartner partner;
    CFakeStyleServices styles;
    std::unique_ptr<CTestMoxApp> app;
    TempFolder scratch{"mox-shell-ui"};
    std::filesystem::path folder = scratch.Path();
    std::vector<HelpRequest> help;
    std::vector<MessageBoxRequest> boxes;
    std::function<void(const MessageBoxRequest&)> onBox;
    int boxAnswer = IDOK;

private:
    HINSTANCE previousProgram_ = nullptr;
    HINSTANCE previousResources_ = nullptr;
    HelpHook previousHelp_;
    MessageBoxHook previousBox_;
};
