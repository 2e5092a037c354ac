// The plan mode's two notices laid out from the program's module (the
// interview's templates joined with the toolkit's pictures), opened
// offscreen, saved as pictures named by their template ids, and probed: the
// OK button's face, the file name in the old-version text, Help's topic.

#include "interview/plan_mode_dialogs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/text_string_table.h"
#include "interview/interview_resources.h"
#include "platform/win/framework/message_box.h"
#include "platform/win/host_window.h"
#include "platform/win/message_loop.h"
#include "platform/win/messages.h"
#include "platform/win/resources.h"
#include "tests/toolkit/controls/toolkit_test_support.h"
#include "toolkit/controls/picture_button_presets.h"
#include "toolkit/controls/toolkit_resources.h"

namespace {

// The program's one module: every script's lines and files together.
HINSTANCE JoinedProgramModule(std::string* error) {
    std::vector<EmbeddedFile> files = InterviewResourceFiles();
    files.insert(files.end(), ToolkitResourceFiles().begin(), ToolkitResourceFiles().end());
    return CreateResourceModule("mox", InterviewResourceScript() + ToolkitResourceScript(), files, error);
}

class PlanModeDialogs : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ProgramStringTable().Load(std::string(MOX_RUNTIME_DIR) + "/moxres.rdb"));
        std::string error;
        static const HINSTANCE module = JoinedProgramModule(&error);
        ASSERT_NE(module, nullptr) << error;
        previousProgram_ = GetModuleHandle(nullptr);
        previousResources_ = AfxGetResourceHandle();
        SetProgramModule(module);
        AfxSetResourceHandle(module);
        previousHelp_ = SetHelpHook([this](const HelpRequest& r) { help_.push_back(r); });
    }
    void TearDown() override {
        if (dialog_ && dialog_->GetSafeHwnd()) dialog_->DestroyWindow();
        dialog_.reset();
        SetHelpHook(std::move(previousHelp_));
        SetProgramModule(previousProgram_);
        AfxSetResourceHandle(previousResources_);
        ProgramStringTable().Clear();
    }
    // Opens the dialog modeless and visible, and saves its picture.
    CNoticeDlg& Open(std::unique_ptr<CNoticeDlg> dialog, UINT templateId) {
        dialog_ = std::move(dialog);
        EXPECT_TRUE(dialog_->Create(templateId, nullptr));
        dialog_->ShowWindow(SW_SHOW);
        PaintNow(dialog_->GetSafeHwnd());
        const std::string picture = std::string(MOX_TEST_OUTPUT_DIR) + "/" + std::to_string(templateId) + ".png";
        EXPECT_TRUE(SaveWindowPng(dialog_->GetSafeHwnd(), picture));
        return *dialog_;
    }
    HWND Item(int id) const { return ::GetDlgItem(dialog_->GetSafeHwnd(), id); }
    RECT ClientOf(HWND control) const {
        RECT r{};
        ::GetClientRect(control, &r);
        return r;
    }
    // The OK button is the toolkit's, with its green tick on the face.
    void ExpectOkFace() const {
        HWND ok = Item(IDOK);
        ASSERT_NE(ok, nullptr);
        CWnd* button = CWnd::FromHandlePermanent(ok);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->IsKindOf(RUNTIME_CLASS(C3DOk)));
        EXPECT_GT(CountPixelsWhere(
                      ok, ClientOf(ok),
                      [](COLORREF c) { return GetGValue(c) > GetRValue(c) + 60 && GetGValue(c) > GetBValue(c) + 60; }),
                  10)
            << "the tick";
        EXPECT_TRUE(CWnd::FromHandlePermanent(Item(kDialogHelpButtonId))->IsKindOf(RUNTIME_CLASS(C3DHelp)));
    }
    // Help posts the help request, which reaches the help hook with the
    // dialog's topic.
    void ExpectHelpTopic(UINT templateId) {
        help_.clear();
        dialog_->SendMessage(WM_COMMAND, MAKEWPARAM(kDialogHelpButtonId, BN_CLICKED),
                             reinterpret_cast<LPARAM>(Item(kDialogHelpButtonId)));
        EXPECT_TRUE(help_.empty()) << "posted, not sent";
        PumpMessages();
        ASSERT_EQ(help_.size(), 1u);
        EXPECT_EQ(help_[0].data, templateId + 0x20000u);
        EXPECT_EQ(help_[0].command, static_cast<UINT>(HELP_CONTEXT));
    }

    std::unique_ptr<CNoticeDlg> dialog_;
    HINSTANCE previousProgram_ = nullptr;
    HINSTANCE previousResources_ = nullptr;
    HelpHook previousHelp_;
    std::vector<HelpRequest> help_;
};

constexpr COLORREF kBlack = RGB(0, 0, 0);

TEST_F(PlanModeDialogs, ChangingToFullPlan) {
    CNoticeDlg& d = Open(std::make_unique<CChangeToFullPlanDlg>(), kChangeToFullPlanTemplate);
    EXPECT_EQ(d.GetWindowText(), "Changing to Full Plan");
    for (int id : {2150, 2151, 2152}) {
        SCOPED_TRACE(id);
        char text[512] = {};
        ::GetWindowText(Item(id), text, sizeof text);
        EXPECT_GT(std::string(text).size(), 40u);
        EXPECT_GT(CountPixelsWhere(Item(id), ClientOf(Item(id)), [](COLORREF c) { return c == kBlack; }), 50);
    }
    ExpectOkFace();
    ExpectHelpTopic(kChangeToFullPlanTemplate);
}

TEST_F(PlanModeDialogs, OldVersionNotice) {
    CNoticeDlg& d = Open(std::make_unique<COldVersionNoticeDlg>("Retirement 2019.bvp"), kOldVersionNoticeTemplate);
    EXPECT_EQ(d.GetWindowText(), "File Open");
    HWND text = Item(kOldVersionTextId);
    char shown[512] = {};
    ::GetWindowText(text, shown, sizeof shown);
    EXPECT_EQ(std::string(shown).rfind("Retirement 2019.bvp was created with an older version of ", 0), 0u) << shown;
    // The file name stands at the start of the first line.
    EXPECT_GT(CountPixelsWhere(text, RECT{0, 0, 40, 12}, [](COLORREF c) { return c == kBlack; }), 10);
    ExpectOkFace();
    ExpectHelpTopic(kOldVersionNoticeTemplate);
}

}  // namespace
