// Frames, views and documents: the pre-translation walk from a control up to
// the application, commands routed from the view to its document, the
// enabling query, and two child frames in a multiple-document frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/framework/dialog_window.h"
#include "platform/win/framework/document.h"
#include "platform/win/framework/mdi_frame.h"
#include "platform/win/framework/view.h"
#include "platform/win/framework/win_app.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "tests/platform/win/framework/framework_test_support.h"

namespace {

std::vector<std::string>& Trail() {
    static std::vector<std::string> trail;
    return trail;
}

class TrailApp : public CWinApp {
public:
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_KEYDOWN) Trail().push_back("app");
        return FALSE;
    }
};

class TrailFrame : public CFrameWnd {
public:
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_KEYDOWN) Trail().push_back("frame");
        return FALSE;
    }
};

constexpr UINT kDocCommand = 500;
constexpr UINT kNobodysCommand = 501;

class TestDoc : public CDocument {
public:
    int handled = 0;
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* query) override {
        if (id == kDocCommand && code == CN_COMMAND) {
            if (!query) ++handled;
            return TRUE;
        }
        return CDocument::OnCmdMsg(id, code, query);
    }
};

class TestView : public CView {
public:
    std::string name;
    bool stopKeys = false;
    int initialUpdates = 0;
    int updates = 0;
    std::vector<std::string> activations;  // "+name" / "-name" per OnActivateView

    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_KEYDOWN) Trail().push_back("view");
        return stopKeys;
    }
    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override {
        ++initialUpdates;
        CView::OnInitialUpdate();
    }
    void OnUpdate(CView* sender, LPARAM hint, CObject* object) override {
        ++updates;
        CView::OnUpdate(sender, hint, object);
    }
    void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override {
        activations.push_back((activate ? "+" : "-") + name);
        CView::OnActivateView(activate, activateView, deactiveView);
    }
};

class TrailDialog : public CDialog {
public:
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_KEYDOWN) Trail().push_back("dialog");
        return CDialog::PreTranslateMessage(msg);
    }
};

TEST(FrameAndView, KeysWalkFromTheDialogUpToTheApplication) {
    TestResources resources;
    TrailApp app;
    TrailFrame frame;
    ASSERT_TRUE(frame.Create(nullptr, "Plan", WS_POPUP | WS_VISIBLE, RECT{0, 0, 320, 200}));
    TestDoc doc;
    TestView view;
    ASSERT_TRUE(view.Create(&frame, &doc, RECT{0, 0, 300, 180}, 1));
    TrailDialog page;
    ASSERT_TRUE(page.Create(kChildDialog, &view));
    HWND edit = GetDlgItem(page.m_hWnd, kValueEdit);
    SetFocus(edit);

    Trail().clear();
    DeliverKey(edit, 'A', "a");
    EXPECT_EQ(Trail(), (std::vector<std::string>{"dialog", "view", "frame", "app"}));
    EXPECT_EQ(GetWindowTextString(edit), "a");

    view.stopKeys = true;
    Trail().clear();
    DeliverKey(edit, 'B', "b");
    EXPECT_EQ(Trail(), (std::vector<std::string>{"dialog", "view"}));
    EXPECT_EQ(GetWindowTextString(edit), "a") << "the key the view took goes no further";
    frame.DestroyWindow();
}

TEST(FrameAndView, CommandsReachTheDocumentThroughTheViewAndFrame) {
    CFrameWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, "Plan", WS_POPUP | WS_VISIBLE, RECT{0, 0, 320, 200}));
    TestDoc doc;
    TestView view;
    ASSERT_TRUE(view.Create(&frame, &doc, RECT{0, 0, 300, 180}, 1));
    EXPECT_EQ(view.GetDocument(), &doc);
    EXPECT_EQ(view.GetParentFrame(), &frame);

    view.SendMessage(WM_COMMAND, kDocCommand);
    EXPECT_EQ(doc.handled, 1) << "from the view";
    frame.InitialUpdateFrame(TRUE);
    EXPECT_EQ(frame.GetActiveView(), &view);
    EXPECT_EQ(frame.GetActiveDocument(), &doc);
    frame.SendMessage(WM_COMMAND, kDocCommand);
    EXPECT_EQ(doc.handled, 2) << "from the frame, through its active view";

    CCmdUI handledQuery(kDocCommand);
    EXPECT_TRUE(handledQuery.DoUpdate(&frame));
    EXPECT_TRUE(handledQuery.m_bEnabled);
    CCmdUI nobodysQuery(kNobodysCommand);
    nobodysQuery.m_bEnabled = TRUE;
    EXPECT_FALSE(nobodysQuery.DoUpdate(&frame));
    EXPECT_FALSE(nobodysQuery.m_bEnabled) << "a command nobody handles is disabled";
    EXPECT_EQ(doc.handled, 2) << "a query runs no command";
    frame.DestroyWindow();
}

// Records what reaches its window procedure.
class RecordingChild : public CMDIChildWnd {
public:
    struct Seen {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Seen> seen;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_MDIACTIVATE || msg == WM_NCACTIVATE) seen.push_back({msg, wParam, lParam});
        return CMDIChildWnd::WindowProc(msg, wParam, lParam);
    }
};

TEST(FrameAndView, ActivatingAChildFrameTellsBothFramesAndTheirViews) {
    CMDIFrameWnd main;
    ASSERT_TRUE(main.Create(nullptr, "Planner", WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300}));
    TestDoc doc;
    RecordingChild first, second;
    TestView firstView, secondView;
    firstView.name = "first";
    secondView.name = "second";
    ASSERT_TRUE(first.Create(nullptr, "One", WS_VISIBLE, RECT{0, 0, 200, 150}, &main));
    ASSERT_TRUE(firstView.Create(&first, &doc, RECT{0, 0, 190, 140}, 1));
    first.InitialUpdateFrame(TRUE);
    ASSERT_TRUE(second.Create(nullptr, "Two", WS_VISIBLE, RECT{20, 20, 220, 170}, &main));
    ASSERT_TRUE(secondView.Create(&second, &doc, RECT{0, 0, 190, 140}, 1));
    second.InitialUpdateFrame(TRUE);
    EXPECT_EQ(firstView.initialUpdates, 1);
    EXPECT_EQ(secondView.initialUpdates, 1) << "once per view, each by its own frame";

    main.MDIActivate(&first);
    ASSERT_EQ(main.MDIGetActive(), &first);
    first.seen.clear();
    second.seen.clear();
    firstView.activations.clear();
    secondView.activations.clear();

    main.MDIActivate(&second);
    EXPECT_EQ(main.MDIGetActive(), &second);
    const auto from = reinterpret_cast<WPARAM>(first.m_hWnd);
    const auto to = reinterpret_cast<LPARAM>(second.m_hWnd);
    ASSERT_EQ(first.seen.size(), 2u);
    EXPECT_EQ(first.seen[0].msg, WM_NCACTIVATE);
    EXPECT_EQ(first.seen[0].wParam, static_cast<WPARAM>(FALSE));
    EXPECT_EQ(first.seen[1].msg, WM_MDIACTIVATE);
    EXPECT_EQ(first.seen[1].wParam, from);
    EXPECT_EQ(first.seen[1].lParam, to);
    ASSERT_EQ(second.seen.size(), 2u);
    EXPECT_EQ(second.seen[0].msg, WM_NCACTIVATE);
    EXPECT_EQ(second.seen[0].wParam, static_cast<WPARAM>(TRUE));
    EXPECT_EQ(second.seen[1].msg, WM_MDIACTIVATE);
    EXPECT_EQ(second.seen[1].wParam, from);
    EXPECT_EQ(second.seen[1].lParam, to);
    EXPECT_EQ(firstView.activations, std::vector<std::string>{"-first"});
    EXPECT_EQ(secondView.activations, std::vector<std::string>{"+second"});
    EXPECT_EQ(GetFocus(), secondView.m_hWnd) << "the active view takes the focus";
    EXPECT_EQ(main.GetActiveFrame(), &second);

    main.MDIActivate(&second);
    EXPECT_EQ(second.seen.size(), 2u) << "activating the active child sends nothing";

    doc.UpdateAllViews(&firstView);
    EXPECT_EQ(firstView.updates, 1) << "only from its initial update: the sender is skipped";
    EXPECT_EQ(secondView.updates, 2);

    second.DestroyWindow();
    EXPECT_EQ(main.MDIGetActive(), &first) << "closing the active child activates the next";
    EXPECT_EQ(doc.GetViews().size(), 2u) << "views are the document's until they go";
    main.DestroyWindow();
}

}  // namespace
