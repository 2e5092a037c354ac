// C3DHtmlView: pages from files and from the resources of a module, the
// history of followed links, the messages to its parent, and link texts that
// outlive the page they came from.

#include "toolkit/engines/html_view_control.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/win/host_window.h"
#include "platform/win/message_loop.h"
#include "platform/win/resources.h"
#include "tests/toolkit/controls/toolkit_test_support.h"

HINSTANCE HtmlTestPages();  // made by the resource compiler from data/html_pages.rc

namespace {

constexpr UINT kViewId = 300;

std::string PagePath(const char* file) { return std::string(MOX_HTML_PAGES_DIR) + "/" + file; }

// The text runs of the page a view shows.
std::string Shown(const C3DHtmlView& view) {
    std::string shown;
    const HtmlViewState* state = view.GetViewState();
    if (!state || !state->document) return shown;
    for (const HtmlNode* n = state->document->nodes.first; n; n = n->next) {
        if (n->type == kHtmlNodeText && n->text.chars) shown += n->text.chars;
    }
    return shown;
}

// The parent: records what the view tells it and, when asked, follows a
// clicked link by loading another page into the view at once.
class ParentWnd : public CWnd {
public:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == kHtmlLinkClickedMessage) {
            const char* target = reinterpret_cast<const char*>(lParam);
            links.push_back(target ? target : "(none)");
            if (follow && target) follow->LoadDocument("licence");
            if (follow && close) {
                close = false;
                follow->DestroyWindow();
            }
            return 0;
        }
        if (msg == kHtmlBackgroundMessage) {
            backgrounds.push_back(reinterpret_cast<const char*>(lParam));
            return 1;
        }
        return CWnd::WindowProc(msg, wParam, lParam);
    }

    std::vector<std::string> links;
    std::vector<std::string> backgrounds;
    C3DHtmlView* follow = nullptr;
    bool close = false;
};

class HtmlViewControl : public testing::Test {
protected:
    void SetUp() override {
        C3DHtmlView::Initialize(HtmlTestPages(), "HTML_RESOURCE");
        frame_ = MakeHostFrame(340, 240);
        ASSERT_TRUE(parent_.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 0, 0, 340, 240, frame_, 1));
        ASSERT_TRUE(view_.CreateView(WS_VISIBLE, RECT{10, 10, 310, 210}, &parent_, kViewId));
        view_.AttachEngine();
        ASSERT_NE(view_.GetViewState(), nullptr);
    }
    void TearDown() override { DestroyWindow(frame_); }

    // Where the text run of the shown page that begins with the text stands.
    POINT PointOn(const char* text) {
        const HtmlViewState* state = view_.GetViewState();
        RECT textRect{};
        HtmlViewState* mine = view_.GetViewState();
        HtmlWithView(&mine, [&] { HtmlGetViewRect(view_.GetSafeHwnd(), kHtmlTextRect, &textRect); });
        for (const HtmlNode* n = state->document->nodes.first; n; n = n->next) {
            if (n->type == kHtmlNodeText && n->text.chars && std::string(n->text.chars).rfind(text, 0) == 0) {
                const RECT r = HtmlNodeWindowRect(state, textRect, n);
                return POINT{r.left + 2, r.bottom - 4};
            }
        }
        ADD_FAILURE() << "no run \"" << text << "\" in " << Shown(view_);
        return POINT{};
    }
    void Click(POINT p) {
        DeliverMouseDown(view_.GetSafeHwnd(), p.x, p.y);
        DeliverMouseUp(view_.GetSafeHwnd(), p.x, p.y);
    }

    HWND frame_ = nullptr;
    ParentWnd parent_;
    C3DHtmlView view_;
};

TEST_F(HtmlViewControl, PagesComeFromFilesByTheirNameAndFromQuotedResources) {
    struct Case {
        std::string name;
        bool loads;
        const char* shows;  // after the call
        const char* why;
    };
    std::string twoHundred;
    while (twoHundred.size() < 200) twoHundred += "a-page-whose-name-goes-on-";
    twoHundred.resize(200);
    const Case cases[] = {
        {PagePath("Page.HtM"), true, "Read from a file.", ".HTM in any case is a file"},
        {"legal", true, "Legal", "a resource named in double quotes"},
        {"\"licence\"", true, "Licence", "a name already in quotes"},
        {PagePath("empty.htm"), false, "Licence", "an empty file keeps the page"},
        {PagePath("gone.htm"), false, "Licence", "a missing file keeps the page"},
        {"missing", false, "Licence", "a missing resource keeps the page"},
        {twoHundred, true, "Found by a long name.", "a name of 200 characters, quoted whole"},
        {twoHundred.substr(0, 49), false, "Found by a long name.", "and not found by its first 49"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(view_.LoadDocument(c.name.c_str()), c.loads);
        EXPECT_NE(Shown(view_).find(c.shows), std::string::npos) << Shown(view_);
    }
    EXPECT_FALSE(view_.LoadDocument(nullptr));
}

TEST_F(HtmlViewControl, ResourcePagesNeedTheModuleAndTypeTheyWereGiven) {
    C3DHtmlView::Initialize(nullptr, nullptr);
    EXPECT_FALSE(view_.LoadDocument("legal")) << "not in the program's module, nor of an empty type";
    C3DHtmlView::Initialize(HtmlTestPages(), "HTML_RESOURCE");
    EXPECT_TRUE(view_.LoadDocument("legal"));
    EXPECT_TRUE(view_.LoadResourceDocument(HtmlTestPages(), "licence", "HTML_RESOURCE"));
    EXPECT_FALSE(view_.LoadResourceDocument(HtmlTestPages(), "licence", "TEXT")) << "another type";
}

TEST(HtmlViewControlClass, IsMadeByNameWithAScrollBarThatErases) {
    ASSERT_EQ(CRuntimeClass::FromName("C3DHtmlView"), RUNTIME_CLASS(C3DHtmlView));
    std::unique_ptr<CObject> made(RUNTIME_CLASS(C3DHtmlView)->CreateObject());
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CWnd)));
    const HWND frame = MakeHostFrame(100, 100);
    auto* view = static_cast<C3DHtmlView*>(made.get());
    ASSERT_TRUE(view->CreateView(WS_VISIBLE, RECT{0, 0, 100, 100}, CWnd::FromHandle(frame), 5));
    view->AttachEngine();
    EXPECT_NE(GetDlgItem(view->GetSafeHwnd(), kHtmlScrollBarId), nullptr);
    ASSERT_NE(view->GetViewState(), nullptr);
    EXPECT_EQ(view->GetViewState()->options[kHtmlOptionEraseBackground], 1);
    DestroyWindow(frame);
}

TEST_F(HtmlViewControl, BeforeTheEngineIsAttachedTextIsKeptButNotShown) {
    C3DHtmlView loose(FALSE, 0);
    ASSERT_TRUE(loose.CreateView(WS_VISIBLE, RECT{0, 0, 100, 100}, &parent_, kViewId + 1));
    EXPECT_TRUE(loose.SetDocumentText("<BODY>kept"));
    EXPECT_STREQ(loose.GetDocumentText(), "<BODY>kept");
    EXPECT_EQ(loose.GetViewState(), nullptr) << "nothing shows it";
    loose.SetOption(kHtmlOptionBackColor, RGB(1, 2, 3));  // does nothing
    loose.AttachEngine();
    ASSERT_NE(loose.GetViewState(), nullptr);
    EXPECT_EQ(GetDlgItem(loose.GetSafeHwnd(), kHtmlScrollBarId), nullptr) << "made without a scroll bar";
    EXPECT_EQ(loose.GetViewState()->options[kHtmlOptionEraseBackground], 0);
    EXPECT_EQ(loose.GetViewState()->options[kHtmlOptionBackColor], RGB(255, 255, 255));
    EXPECT_NE(GetDlgItem(view_.GetSafeHwnd(), kHtmlScrollBarId), nullptr);

    EXPECT_TRUE(loose.SetDocumentText(""));
    EXPECT_EQ(loose.GetDocumentText(), nullptr) << "an empty text is no page";
}

TEST_F(HtmlViewControl, TheHistoryGivesBackWhatWasPushedLastFirst) {
    std::string text = "untouched";
    EXPECT_FALSE(view_.PopHistory(text));
    EXPECT_EQ(text, "untouched");
    view_.PushHistory("legal");
    view_.PushHistory("");
    view_.PushHistory(nullptr);
    view_.PushHistory("licence");
    EXPECT_TRUE(view_.PopHistory(text));
    EXPECT_EQ(text, "licence");
    EXPECT_TRUE(view_.PopHistory(text));
    EXPECT_EQ(text, "legal");
    EXPECT_FALSE(view_.PopHistory(text));
}

TEST_F(HtmlViewControl, AClickPostsTheLinkToTheParentAndABackgroundIsSentAfterEveryLayout) {
    ASSERT_TRUE(view_.LoadDocument("legal"));
    EXPECT_EQ(parent_.backgrounds, (std::vector<std::string>{"paper.bmp"}));
    MoveWindow(view_.GetSafeHwnd(), 10, 10, 280, 200, TRUE);
    EXPECT_EQ(parent_.backgrounds.size(), 2u) << "laid out again";

    Click(PointOn("the licence"));
    Click(PointOn(" first."));
    EXPECT_TRUE(parent_.links.empty()) << "posted, not sent";
    PumpMessages();
    EXPECT_EQ(parent_.links, (std::vector<std::string>{"licence", "(none)"}));
}

TEST_F(HtmlViewControl, ALinkTextStaysReadableAfterThePageItCameFromIsGone) {
    ASSERT_TRUE(view_.LoadDocument("legal"));
    // Both clicks wait in the queue; handling the first shows another page.
    parent_.follow = &view_;
    Click(PointOn("the licence"));
    Click(PointOn("the file page"));
    PumpMessages();
    EXPECT_EQ(parent_.links, (std::vector<std::string>{"licence", "Page.HtM"}));
    EXPECT_NE(Shown(view_).find("Licence"), std::string::npos);

    // And the same when the first handler closes the view.
    ASSERT_TRUE(view_.LoadDocument("legal"));
    parent_.links.clear();
    parent_.close = true;
    Click(PointOn("the licence"));
    Click(PointOn("the file page"));
    PumpMessages();
    EXPECT_EQ(parent_.links, (std::vector<std::string>{"licence", "Page.HtM"}));
    EXPECT_EQ(view_.GetSafeHwnd(), nullptr);
    EXPECT_EQ(view_.GetViewState(), nullptr) << "the engine freed the view with the window";
}

TEST_F(HtmlViewControl, EachViewKeepsItsOwnStateThroughTheOthersMessages) {
    C3DHtmlView second;
    ASSERT_TRUE(second.CreateView(WS_VISIBLE, RECT{0, 210, 300, 240}, &parent_, kViewId + 2));
    second.AttachEngine();
    ASSERT_TRUE(view_.LoadDocument("legal"));
    ASSERT_TRUE(second.LoadDocument("licence"));
    HtmlViewState* const before = HtmlGetCurrentView();
    PaintNow(frame_);
    MoveWindow(second.GetSafeHwnd(), 0, 200, 300, 40, TRUE);
    EXPECT_EQ(HtmlGetCurrentView(), before) << "every call puts back the view it found";
    EXPECT_NE(Shown(view_).find("Legal"), std::string::npos);
    EXPECT_NE(Shown(second).find("Licence"), std::string::npos);
    EXPECT_EQ(view_.GetViewState()->window, view_.GetSafeHwnd());
    EXPECT_EQ(second.GetViewState()->window, second.GetSafeHwnd());
}

}  // namespace
