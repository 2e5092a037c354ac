#pragma once
// What the pages' window tests share: the shell's test set-up (string
// table, partner, application with its program folder in a scratch folder,
// boxes and help recorded) on the program's whole module (the shell's, the
// interview's, the pages' and the toolkit's scripts), the sample couple as
// the current plan, and a host window the pages are made in. Each page is
// saved as a PNG named by its template id, for review.

#include <memory>
#include <string>
#include <vector>

#include "document/moxdoc.h"
#include "interview/plan_window.h"
#include "platform/base/clock.h"
#include "platform/win/framework/wnd.h"
#include "sample/sample_couple.h"
#include "sample/shipped_data.h"
#include "tests/pages/program_module.h"
#include "tests/shell/shell_ui_fixture.h"
#include "toolkit/panels/dialog_sieve.h"

class PagesUiTest : public ShellUiTest {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        std::string error;
        static const HINSTANCE module = PagesProgramModule(&error);
        ASSERT_NE(module, nullptr) << error;
        SetProgramModule(module);
        AfxSetResourceHandle(module);
        ASSERT_TRUE(data.IsComplete());
        doc.InitPlanDefaults();
        BuildSampleCouple(doc);
        host = MakeHostFrame(720, 560);
    }
    void TearDown() override {
        if (host) ::DestroyWindow(host);
        ShellUiTest::TearDown();
    }

    // Makes the page's window in the host as the notebook would, shows it
    // and saves its picture by id.
    void Show(CDialogSieve& page, unsigned pictureId) {
        ASSERT_TRUE(page.CreateSieve(CWnd::FromHandle(host)));
        // The host takes the page's size, so the picture shows the page alone.
        RECT r{};
        ::GetWindowRect(page.GetSafeHwnd(), &r);
        ::SetWindowPos(host, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
        SavePicture(page.GetSafeHwnd(), pictureId);
    }
    static HWND Item(const CWnd& page, int id) { return ::GetDlgItem(page.GetSafeHwnd(), id); }
    // Pixels of a control's picture, in its client area, that differ from
    // the colour.
    static int InkIn(HWND control, COLORREF background) {
        return CountIn(control, [background](COLORREF c) { return (c & 0xFFFFFF) != background; });
    }

    CShippedData data{MOX_RUNTIME_DIR};
    ScopedFixedTime today{SampleCoupleToday()};
    CMoxDoc doc;
    ScopedCurrentPlan current{&doc};
    // The pages and dialogs the test makes work on the sample couple, as
    // those the plan's notebook makes work on its plan.
    ScopedWindowMaking making{&doc};
    HWND host = nullptr;
};
