// Print preview in a frame: the preview fills the frame and follows its
// size, zooms from the whole sheet to its size on paper and back, scrolls a
// zoomed sheet, gives the printing view its place back when it closes, and
// ends the job before the printing view goes with the frame.

#include "platform/win/framework/preview_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/win/device_context.h"
#include "platform/win/framework/frame_wnd.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/messages.h"
#include "platform/win/printer.h"
#include "platform/win/scroll_bar.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"

namespace preview_view_test {

// Three pages, each a frame around its printable area with its number. It
// counts the ends of its jobs, and those it heard after its own WM_DESTROY.
class SheetView : public CView {
public:
    int jobsEnded = 0;
    int jobsEndedOnceDestroyed = 0;

    void OnDraw(CDC*) override {}
    void OnEndPrinting(CDC*, CPrintInfo*) override {
        ++jobsEnded;
        if (m_destroyed) ++jobsEndedOnceDestroyed;
    }
    BOOL OnPreparePrinting(CPrintInfo* info) override {
        info->SetMaxPage(3);
        return DoPreparePrinting(info);
    }
    void OnPrint(CDC* dc, CPrintInfo* info) override {
        const RECT& r = info->m_rectDraw;
        Rectangle(dc->m_hDC, r.left, r.top, r.right, r.bottom);
        const std::string text = "Sheet " + std::to_string(info->m_nCurPage);
        TextOut(dc->m_hDC, 300, 300, text.c_str(), -1);
    }

protected:
    void OnDestroy() override {
        m_destroyed = true;
        CView::OnDestroy();
    }

private:
    bool m_destroyed = false;
};

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// The paper's width at the closest zoom: 8.5 inches at 96 pixels an inch.
constexpr int kPaperOnScreen = 816;

class PreviewInFrame : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(frame_.Create(nullptr, "Plan", WS_POPUP | WS_VISIBLE, RECT{0, 0, 420, 360}));
        RECT client;
        frame_.GetClientRect(&client);
        ASSERT_TRUE(view_.Create(&frame_, nullptr, client, AFX_IDW_PANE_FIRST));
        frame_.SetActiveView(&view_, FALSE);
        ASSERT_TRUE(view_.DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, &view_, RUNTIME_CLASS(CPreviewView),
                                         std::make_unique<CPrintPreviewState>()));
        preview_ = dynamic_cast<CPreviewView*>(frame_.GetActiveView());
        ASSERT_NE(preview_, nullptr);
        ::SetFocus(preview_->m_hWnd);
    }
    void TearDown() override {
        if (frame_.GetSafeHwnd()) frame_.DestroyWindow();
    }
    void Click(UINT button) {
        ::SendMessage(::GetDlgItem(preview_->GetToolBar()->m_hWnd, static_cast<int>(button)), BM_CLICK, 0, 0);
        PumpMessages();
    }
    bool ButtonEnabled(UINT button) {
        return ::IsWindowEnabled(::GetDlgItem(preview_->GetToolBar()->m_hWnd, static_cast<int>(button)));
    }
    // The preview's client area below its toolbar.
    RECT SheetArea() {
        RECT client, bar;
        preview_->GetClientRect(&client);
        preview_->GetToolBar()->GetWindowRect(&bar);
        return RECT{0, Height(bar), client.right, client.bottom};
    }
    // A scroll bar of the preview's, vertical or not; null when it has none.
    HWND ScrollBarOf(bool vertical) {
        for (HWND child = ::GetWindow(preview_->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (IsWindowOfClass(child, "SCROLLBAR") &&
                ((GetWindowLongPtr(child, GWL_STYLE) & SBS_VERT) != 0) == vertical)
                return child;
        }
        return nullptr;
    }
    void Save(const std::string& name) { SaveWindowPng(frame_.m_hWnd, std::string(MOX_TEST_OUTPUT_DIR) + "/" + name); }

    CFrameWnd frame_;
    SheetView view_;
    CPreviewView* preview_ = nullptr;
};

TEST_F(PreviewInFrame, FillsTheFrameAndFollowsItsSize) {
    const auto fills = [this] {
        RECT frame, preview, bar;
        frame_.GetClientRect(&frame);
        preview_->GetClientRect(&preview);
        preview_->GetToolBar()->GetWindowRect(&bar);
        EXPECT_EQ(Width(preview), Width(frame));
        EXPECT_EQ(Height(preview), Height(frame));
        EXPECT_EQ(Width(bar), Width(frame)) << "the toolbar spans the window";
        // The whole sheet shows, as tall as the area below the toolbar lets
        // it (8 pixels of blank above and below, 3 of shadow).
        const RECT paper = preview_->GetPaperRect();
        EXPECT_EQ(Height(paper), Height(SheetArea()) - 19);
        EXPECT_GE(paper.left, 0);
        EXPECT_LE(paper.right, preview.right);
        return Height(paper);
    };
    const int before = fills();
    Save("preview_small.png");
    frame_.MoveWindow(RECT{0, 0, 700, 620});
    EXPECT_GT(fills(), before + 200) << "the sheet grows with the window";
    EXPECT_EQ(ScrollBarOf(true), nullptr);
    EXPECT_EQ(ScrollBarOf(false), nullptr);
    Save("preview_large.png");
}

TEST_F(PreviewInFrame, ZoomsFromTheWholeSheetToItsSizeOnPaperAndBack) {
    EXPECT_EQ(preview_->GetZoom(), 0);
    EXPECT_TRUE(ButtonEnabled(AFX_ID_PREVIEW_ZOOMIN));
    EXPECT_FALSE(ButtonEnabled(AFX_ID_PREVIEW_ZOOMOUT));
    const int whole = Width(preview_->GetPaperRect());
    Click(AFX_ID_PREVIEW_ZOOMIN);
    const int middle = Width(preview_->GetPaperRect());
    EXPECT_EQ(preview_->GetZoom(), 1);
    EXPECT_GT(middle, whole);
    Click(AFX_ID_PREVIEW_ZOOMIN);
    EXPECT_EQ(preview_->GetZoom(), CPreviewView::kMaxZoom);
    EXPECT_EQ(Width(preview_->GetPaperRect()), kPaperOnScreen);
    EXPECT_FALSE(ButtonEnabled(AFX_ID_PREVIEW_ZOOMIN));
    EXPECT_TRUE(ButtonEnabled(AFX_ID_PREVIEW_ZOOMOUT));
    EXPECT_NE(ScrollBarOf(true), nullptr);
    EXPECT_NE(ScrollBarOf(false), nullptr);
    Save("preview_zoomed.png");
    Click(AFX_ID_PREVIEW_ZOOMOUT);
    Click(AFX_ID_PREVIEW_ZOOMOUT);
    EXPECT_EQ(Width(preview_->GetPaperRect()), whole);
    EXPECT_EQ(ScrollBarOf(true), nullptr) << "the whole sheet needs no scrolling";

    // A click on the sheet zooms in there: the spot clicked stays under the
    // mouse (where the sheet's edge does not stop it). At the closest zoom a
    // click shows the whole sheet again.
    const RECT paper = preview_->GetPaperRect();
    const POINT at{paper.left + Width(paper) * 3 / 8, paper.top + Height(paper) * 3 / 4};
    DeliverClick(preview_->m_hWnd, at.x, at.y);
    EXPECT_EQ(preview_->GetZoom(), 1);
    const RECT zoomed = preview_->GetPaperRect();
    EXPECT_NEAR(zoomed.left + Width(zoomed) * 3 / 8, at.x, 2);
    EXPECT_NEAR(zoomed.top + Height(zoomed) * 3 / 4, at.y, 2);
    DeliverClick(preview_->m_hWnd, at.x, at.y);
    DeliverClick(preview_->m_hWnd, at.x, at.y);
    EXPECT_EQ(preview_->GetZoom(), 0);
}

TEST_F(PreviewInFrame, AZoomedSheetScrollsByItsBarsKeysAndWheelWithinItsEdges) {
    Click(AFX_ID_PREVIEW_ZOOMIN);
    Click(AFX_ID_PREVIEW_ZOOMIN);
    // To the top left corner first.
    ::SendMessage(preview_->m_hWnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
    ::SendMessage(preview_->m_hWnd, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
    const RECT top = preview_->GetPaperRect();
    EXPECT_EQ(top.top, SheetArea().top + 8);
    EXPECT_EQ(top.left, 8);
    DeliverKey(preview_->m_hWnd, VK_DOWN, "");
    EXPECT_EQ(preview_->GetPaperRect().top, top.top - 16);
    DeliverKey(preview_->m_hWnd, VK_RIGHT, "");
    EXPECT_EQ(preview_->GetPaperRect().left, top.left - 16);
    DeliverWheel(preview_->m_hWnd, 100, 100, -WHEEL_DELTA);
    EXPECT_EQ(preview_->GetPaperRect().top, top.top - 16 - 48);
    SCROLLINFO info;
    info.fMask = SIF_POS;
    GetScrollInfo(ScrollBarOf(true), SB_CTL, &info);
    EXPECT_EQ(info.nPos, 64) << "the bar shows where the sheet is";
    // Paging down stops with the sheet's foot (and its shadow) at the
    // bottom of the area above the horizontal bar.
    for (int i = 0; i < 20; ++i) ::SendMessage(preview_->m_hWnd, WM_VSCROLL, SB_PAGEDOWN, 0);
    RECT bar;
    ::GetWindowRect(ScrollBarOf(false), &bar);
    POINT barTop{bar.left, bar.top};
    ScreenToClient(preview_->m_hWnd, &barTop);
    EXPECT_EQ(preview_->GetPaperRect().bottom + 8 + 3, barTop.y);
    Save("preview_scrolled.png");
    // Pages still turn with the keys.
    DeliverKey(preview_->m_hWnd, VK_NEXT, "");
    EXPECT_EQ(preview_->GetCurrentPage(), 2u);
}

TEST_F(PreviewInFrame, ClosingGivesThePrintingViewItsPaneBack) {
    EXPECT_EQ(::GetDlgItem(frame_.m_hWnd, AFX_IDW_PANE_FIRST), preview_->m_hWnd);
    Click(AFX_ID_PREVIEW_CLOSE);
    EXPECT_EQ(frame_.GetActiveView(), &view_);
    EXPECT_EQ(::GetDlgItem(frame_.m_hWnd, AFX_IDW_PANE_FIRST), view_.m_hWnd);
    frame_.MoveWindow(RECT{0, 0, 500, 400});
    RECT frame, view;
    frame_.GetClientRect(&frame);
    view_.GetClientRect(&view);
    EXPECT_EQ(Width(view), Width(frame)) << "the view follows the frame again";
}

// The windows inside a frame hear WM_DESTROY after it: the job ends while
// the printing view, and what it prints, still stand.
TEST_F(PreviewInFrame, AFrameThatGoesEndsTheJobBeforeThePrintingViewGoes) {
    frame_.DestroyWindow();
    EXPECT_EQ(view_.jobsEnded, 1);
    EXPECT_EQ(view_.jobsEndedOnceDestroyed, 0);
}

}  // namespace preview_view_test
