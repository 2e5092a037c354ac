// The HTML engine's view over an adopted window: the scroll bar by option,
// scrolling, the deferred relayout, link events and the cursor, drawing
// (checked at pixels of a saved picture) and margins across relayouts.

#include "toolkit/engines/html_view.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/win/controls.h"
#include "platform/win/global_memory.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "platform/win/scroll_bar.h"
#include "tests/toolkit/controls/toolkit_test_support.h"
#include "toolkit/controls/bmp_file.h"
#include "toolkit/controls/toolkit_resources.h"
#include "toolkit/engines/html_resources.h"

namespace html_view_test {

constexpr int kViewId = 7;
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A STATIC child whose messages go to the engine with its view made current
// around each one, as the view control routes them.
class HostedView {
public:
    HostedView(int width, int height) {
        HtmlLoadResources();
        frame_ = MakeHostFrame(width + 20, height + 20);
        window_ = MakeStaticChild(frame_, kViewId, RECT{10, 10, 10 + width, 10 + height});
        bar_ = CreateWindowEx(0, WC_SCROLLBAR, "", WS_CHILD | WS_VISIBLE | SBS_VERT | SBS_RIGHTALIGN, 0, 0, 0, 0,
                              window_, kHtmlScrollBarId, nullptr, nullptr);
        HtmlSetCurrentView(nullptr);
        EXPECT_EQ(HtmlCreateView(frame_, kViewId), window_) << "the view adopts the child";
        state_ = HtmlGetCurrentView();
        HtmlSetCurrentView(nullptr);
        Hosts()[window_] = this;
        SubclassWindowProc(window_, Proc);
    }
    ~HostedView() {
        if (IsWindow(frame_)) DestroyWindow(frame_);
    }
    HostedView(const HostedView&) = delete;
    HostedView& operator=(const HostedView&) = delete;

    template <typename Call>
    auto With(Call call) {
        return HtmlWithView(&state_, call);
    }

    void Show(const std::string& page, const char* folder = nullptr) {
        page_ = page;
        With([&] { HtmlSetText(window_, page_.c_str(), static_cast<int>(page_.size()), folder); });
    }
    void Option(int option, LONG_PTR value) {
        With([&] { HtmlSetOption(window_, option, value); });
    }
    void Layout() {
        With([&] { HtmlLayout(window_); });
    }
    RECT ViewRect(int which) {
        RECT r{};
        With([&] { HtmlGetViewRect(window_, which, &r); });
        return r;
    }
    // A node's place in the window, found by its text.
    RECT WindowRectOf(const HtmlNode* node) {
        const RECT text = ViewRect(kHtmlTextRect);
        return HtmlNodeWindowRect(state_, text, node);
    }
    const HtmlNode* Run(const char* text) const {
        for (const HtmlNode* n : Nodes()) {
            if (n->type == kHtmlNodeText && n->text.chars && std::string(n->text.chars) == text) return n;
        }
        return nullptr;
    }
    std::vector<const HtmlNode*> NodesOfType(int type) const {
        std::vector<const HtmlNode*> out;
        for (const HtmlNode* n : Nodes()) {
            if (n->type == type) out.push_back(n);
        }
        return out;
    }
    std::vector<const HtmlNode*> Nodes() const {
        std::vector<const HtmlNode*> out;
        if (state_ && state_->document) {
            for (const HtmlNode* n = state_->document->nodes.first; n; n = n->next) out.push_back(n);
        }
        return out;
    }
    void Scroll(WORD request, WORD position = 0) {
        SendMessage(window_, WM_VSCROLL, MAKEWPARAM(request, position), reinterpret_cast<LPARAM>(bar_));
    }
    bool AnyPixel(const RECT& r, COLORREF color) const {
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                if (GetWindowPicturePixel(window_, x, y) == color) return true;
            }
        }
        return false;
    }

    HWND frame_ = nullptr;
    HWND window_ = nullptr;
    HWND bar_ = nullptr;
    HtmlViewState* state_ = nullptr;

private:
    static std::map<HWND, HostedView*>& Hosts() {
        static std::map<HWND, HostedView*> hosts;
        return hosts;
    }
    static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        HostedView* host = Hosts()[hwnd];
        const LRESULT result = host->With([&] { return HtmlWndProc(hwnd, msg, wParam, lParam); });
        if (msg == WM_NCDESTROY) Hosts().erase(hwnd);
        return result;
    }

    std::string page_;  // the view shows it without a copy
};

std::string Paragraphs(int count) {
    std::string page = "<BODY>";
    for (int i = 0; i < count; ++i) page += "<P>Paragraph " + std::to_string(i) + " of the page.";
    return page;
}

TEST(HtmlView, TheScrollBarIsShownAndEnabledByOption) {
    HostedView view(300, 400);
    view.Show(Paragraphs(3));
    EXPECT_TRUE(IsWindowVisible(view.bar_)) << "option 2 (the default) always shows it";
    EXPECT_FALSE(IsWindowEnabled(view.bar_)) << "nothing to scroll";
    RECT bar;
    GetWindowRect(view.bar_, &bar);
    const RECT content = view.ViewRect(kHtmlContentRect);
    EXPECT_EQ(bar.right - bar.left, GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(bar.bottom - bar.top, content.bottom - content.top) << "the content's full height";
    EXPECT_EQ(view.ViewRect(kHtmlTextRect).right, content.right - GetSystemMetrics(SM_CXVSCROLL));

    view.Option(kHtmlOptionScrollBar, 1);
    view.Layout();
    EXPECT_FALSE(IsWindowVisible(view.bar_)) << "option 1 shows it only while the page is taller";
    view.Show(Paragraphs(60));
    EXPECT_TRUE(IsWindowVisible(view.bar_));
    EXPECT_TRUE(IsWindowEnabled(view.bar_));
    view.Option(kHtmlOptionScrollBar, 0);
    view.Layout();
    EXPECT_FALSE(IsWindowVisible(view.bar_)) << "any other value hides it";
    EXPECT_EQ(view.ViewRect(kHtmlTextRect).right, content.right) << "and the text takes its place";
}

TEST(HtmlView, ScrollingGoesDownToThePageHeightAndNoFurther) {
    HostedView view(300, 200);
    view.Show(Paragraphs(40));
    const int height = HtmlDocumentHeight(view.state_->document);
    const RECT text = view.ViewRect(kHtmlTextRect);
    const int page = text.bottom - text.top;
    ASSERT_GT(height, 3 * page);

    view.Scroll(SB_LINEDOWN);
    EXPECT_EQ(view.state_->scrollY, 10);
    view.Scroll(SB_PAGEDOWN);
    EXPECT_EQ(view.state_->scrollY, 10 + page);
    for (int i = 0; i < 40; ++i) view.Scroll(SB_PAGEDOWN);
    EXPECT_EQ(view.state_->scrollY, height) << "down to the page height";
    PaintNow(view.frame_);
    EXPECT_FALSE(view.AnyPixel(text, RGB(0, 0, 0))) << "blank below the page's end";
    view.Scroll(SB_LINEUP);
    EXPECT_EQ(view.state_->scrollY, height - 10);
    view.Scroll(SB_TOP);
    EXPECT_EQ(view.state_->scrollY, 0);
    view.Scroll(SB_BOTTOM);
    EXPECT_EQ(view.state_->scrollY, height);
    view.Scroll(SB_ENDSCROLL);
    EXPECT_EQ(view.state_->scrollY, height) << "other requests change nothing";

    // Dragging the bar's thumb to the bottom of its track.
    view.Scroll(SB_TOP);
    RECT bar;
    GetClientRect(view.bar_, &bar);
    DeliverMouseDown(view.bar_, 8, 20);
    DeliverMouseMove(view.bar_, 8, bar.bottom);
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    GetScrollInfo(view.bar_, SB_CTL, &info);
    EXPECT_EQ(view.state_->scrollY, height - page + 1) << "a full page ends at the page's bottom";
    EXPECT_EQ(info.nPos, 0) << "the bar's position waits while the thumb is dragged";
    DeliverMouseUp(view.bar_, 8, bar.bottom);
    GetScrollInfo(view.bar_, SB_CTL, &info);
    EXPECT_EQ(info.nPos, height - page + 1);
}

TEST(HtmlView, ADeferredRelayoutWaitsForTheFourthCommand) {
    HostedView view(300, 200);
    view.Show(Paragraphs(5));
    view.Option(kHtmlOptionDeferLayout, 1);
    PumpMessages();
    MoveWindow(view.window_, 10, 10, 250, 200, TRUE);
    EXPECT_TRUE(view.Nodes().empty()) << "the resize drops the nodes";
    EXPECT_FALSE(IsWindowVisible(view.bar_));
    for (int command = 1; command <= 4; ++command) {
        MSG msg;
        ASSERT_TRUE(PeekMessage(&msg, view.window_, WM_COMMAND, WM_COMMAND, PM_REMOVE));
        EXPECT_EQ(LOWORD(msg.wParam), kHtmlRelayoutCommand);
        EXPECT_EQ(HIWORD(msg.wParam), 4 - command);
        DispatchMessage(&msg);
        EXPECT_EQ(view.Nodes().empty(), command < 4) << "after command " << command;
    }
    EXPECT_TRUE(IsWindowVisible(view.bar_));
}

struct Events {
    std::vector<int> kinds;
    std::vector<std::string> targets;  // "(none)" for a null target
    LONG answer = 0;
};

LONG RecordEvent(HWND, int event, const void* record, LONG_PTR user) {
    auto* events = reinterpret_cast<Events*>(user);
    events->kinds.push_back(event);
    if (event == kHtmlEventButtonDown || event == kHtmlEventMouseMove) {
        const char* target = static_cast<const HtmlMouseEvent*>(record)->linkTarget;
        events->targets.push_back(target ? target : "(none)");
    } else if (event == kHtmlEventBodyBackground) {
        events->targets.push_back(static_cast<const char*>(record));
    }
    return events->answer;
}

TEST(HtmlView, ABodyBackgroundIsReportedAfterEveryLayout) {
    HostedView view(300, 200);
    Events events;
    view.With([&] { HtmlSetLinkCallback(view.window_, RecordEvent, reinterpret_cast<LONG_PTR>(&events)); });
    view.Show("<BODY BACKGROUND=paper.bmp>text");
    MoveWindow(view.window_, 10, 10, 280, 200, TRUE);
    EXPECT_EQ(events.kinds, (std::vector<int>{kHtmlEventBodyBackground, kHtmlEventBodyBackground}));
    EXPECT_EQ(events.targets, (std::vector<std::string>{"paper.bmp", "paper.bmp"}));
}

TEST(HtmlView, LinksReportTheirTargetAndTakeTheMouseWhileItIsOverThem) {
    HostedView view(300, 200);
    Events events;
    view.With([&] { HtmlSetLinkCallback(view.window_, RecordEvent, reinterpret_cast<LONG_PTR>(&events)); });
    view.Show("<BODY>Read <A HREF=terms.htm>the terms</A> first.");
    const RECT link = view.WindowRectOf(view.Run("the terms"));
    const RECT plain = view.WindowRectOf(view.Run(" first."));
    const POINT onLink{link.left + 3, link.top + 5};
    const POINT onText{plain.left + 10, plain.top + 5};

    DeliverMouseMove(view.window_, onLink.x, onLink.y);
    EXPECT_EQ(GetCursor(), HtmlGetLinkCursor());
    EXPECT_NE(GetCursor(), nullptr);
    EXPECT_EQ(GetCapture(), view.window_);
    DeliverMouseMove(view.window_, onText.x, onText.y);
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_ARROW)) << "off the link the arrow again";
    EXPECT_EQ(GetCapture(), nullptr) << "and the mouse let go";

    DeliverMouseDown(view.window_, onLink.x, onLink.y);
    DeliverMouseUp(view.window_, onLink.x, onLink.y);
    DeliverMouseDown(view.window_, onText.x, onText.y);
    DeliverMouseUp(view.window_, onText.x, onText.y);
    const std::vector<int> kinds = {kHtmlEventMouseMove, kHtmlEventMouseMove, kHtmlEventButtonDown,
                                    kHtmlEventButtonDown};
    EXPECT_EQ(events.kinds, kinds);
    const std::vector<std::string> targets = {"terms.htm", "(none)", "terms.htm", "(none)"};
    EXPECT_EQ(events.targets, targets);

    events.answer = 1;
    DeliverMouseMove(view.window_, onLink.x, onLink.y);
    EXPECT_EQ(GetCapture(), nullptr) << "a callback that handles the move keeps the engine out";
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(HtmlView, APageDrawsItsHeadingListRuleLinkAndPictures) {
    // An 8 x 6 picture on a magenta background with a red block; white is in
    // its palette, so the view's background can take the magenta's place.
    const std::string folder = ToolkitTestOutput("html_page");
    std::filesystem::create_directories(folder + "/pictures");
    WriteFile(folder + "/pictures/logo.BMP",
              MakeBmp8(8, 6, {0xFF00FF, 0xFF0000, 0xFFFFFF},
                       [](int x, int y) -> std::uint8_t { return x >= 2 && x < 6 && y >= 2 && y < 4 ? 1 : 0; }));
    HostedView view(300, 300);
    view.Show(
        "<HTML><HEAD><TITLE>Sample</TITLE></HEAD><BODY><H1>Heading</H1>"
        "<P>A paragraph of text.<UL><LI>First<LI>Second</UL>"
        "<HR COLOR=#C00000 SIZE=3><P><A HREF=next.htm>A link</A>"
        "<P><IMG TRANSPARENT=YES SRC=pictures\\logo.BMP> and <IMG SRC=missing.BMP></BODY></HTML>",
        folder.c_str());
    PaintNow(view.frame_);
    ASSERT_TRUE(SaveWindowPng(view.frame_, ToolkitTestOutput("html_page.png")));

    const auto rules = view.NodesOfType(kHtmlNodeRule);
    ASSERT_EQ(rules.size(), 1u);
    const RECT rule = view.WindowRectOf(rules[0]);
    EXPECT_EQ(rule.bottom - rule.top, 3);
    for (int y = rule.top; y < rule.bottom; ++y) {
        EXPECT_EQ(GetWindowPicturePixel(view.window_, rule.left + 20, y), RGB(192, 0, 0)) << "rule row " << y;
    }
    EXPECT_EQ(GetWindowPicturePixel(view.window_, rule.left + 20, rule.bottom), kWhite);

    const auto bullets = view.NodesOfType(kHtmlNodeBullet);
    ASSERT_EQ(bullets.size(), 2u);
    EXPECT_TRUE(view.AnyPixel(view.WindowRectOf(bullets[0]), RGB(0, 0, 255))) << "the blue bullet";
    EXPECT_EQ(
        GetWindowPicturePixel(view.window_, view.WindowRectOf(bullets[0]).left, view.WindowRectOf(bullets[0]).top),
        kWhite)
        << "the bullet's background is transparent";

    EXPECT_TRUE(view.AnyPixel(view.WindowRectOf(view.Run("A link")), RGB(0, 128, 0))) << "link text colour";
    EXPECT_TRUE(view.AnyPixel(view.WindowRectOf(view.Run("Heading")), RGB(0, 0, 0)));

    const auto images = view.NodesOfType(kHtmlNodeImage);
    ASSERT_EQ(images.size(), 2u);
    const RECT logo = view.WindowRectOf(images[0]);
    EXPECT_EQ(logo.right - logo.left, 8);
    EXPECT_EQ(GetWindowPicturePixel(view.window_, logo.left, logo.top), kWhite) << "the corner takes the background";
    EXPECT_EQ(GetWindowPicturePixel(view.window_, logo.left + 3, logo.top + 2), RGB(255, 0, 0));
    const RECT missing = view.WindowRectOf(images[1]);
    EXPECT_GT(missing.right - missing.left, 10);
    EXPECT_EQ(GetWindowPicturePixel(view.window_, missing.left, missing.top), RGB(0, 0, 0)) << "black outline";
    EXPECT_EQ(GetWindowPicturePixel(view.window_, missing.left + 4, missing.top + 4), RGB(192, 192, 192)) << "grey box";

    RECT client;
    GetClientRect(view.window_, &client);
    EXPECT_NE(GetWindowPicturePixel(view.window_, 0, 0), RGB(0, 0, 0));
    view.Option(kHtmlOptionFrame, 4);
    PaintNow(view.frame_);
    EXPECT_EQ(GetWindowPicturePixel(view.window_, 0, 0), RGB(0, 0, 0)) << "frame style 4: a black outline";
    EXPECT_EQ(GetWindowPicturePixel(view.window_, 0, client.bottom - 1), RGB(0, 0, 0));
    EXPECT_EQ(GetWindowPicturePixel(view.window_, 1, 1), kWhite);
}

struct BackgroundEvents {
    std::vector<int> bands;
    std::vector<RECT> rects;
};

LONG RecordBackground(HWND, int event, const void* record, LONG_PTR user) {
    if (event != kHtmlEventBackground) return 0;
    auto* events = reinterpret_cast<BackgroundEvents*>(user);
    const auto* e = static_cast<const HtmlBackgroundEvent*>(record);
    events->bands.push_back(e->part == 0 ? -1 : e->band);
    events->rects.push_back(e->rect);
    return 0;
}

TEST(HtmlView, TheBackgroundIsAColourAPictureOrTheOwnersWithATitle) {
    HostedView view(200, 150);
    view.Show("<BODY>text");
    // A 2 x 2 picture of one colour, stretched over the client area.
    const auto file = MakeBmp8(2, 2, {0x3366CC}, [](int, int) -> std::uint8_t { return 0; });
    HGLOBAL picture = BmpBytesToPackedDib(file.data(), file.size());
    ASSERT_NE(picture, nullptr);
    view.Option(kHtmlOptionBackPicture, reinterpret_cast<LONG_PTR>(picture));
    PaintNow(view.frame_);
    EXPECT_EQ(GetWindowPicturePixel(view.window_, 100, 140), RGB(0x33, 0x66, 0xCC));

    BackgroundEvents events;
    view.With([&] { HtmlSetLinkCallback(view.window_, RecordBackground, reinterpret_cast<LONG_PTR>(&events)); });
    view.Option(kHtmlOptionFrame, 3);
    view.Option(kHtmlOptionTitle, reinterpret_cast<LONG_PTR>("Help topic"));
    view.Option(kHtmlOptionBottomBand, 12);
    const LONG_PTR title = view.With([&] { return HtmlGetOption(view.window_, kHtmlOptionTitleHeight); });
    EXPECT_GT(title, 10) << "a line and a half of the title font";
    EXPECT_EQ(view.ViewRect(kHtmlContentRect).top, 2 + title) << "style 3's border, then the title band";
    PaintNow(view.frame_);
    EXPECT_EQ(events.bands, (std::vector<int>{-1, kHtmlBandTop, kHtmlBandBottom}));
    ASSERT_EQ(events.rects.size(), 3u);
    EXPECT_EQ(events.rects[1].bottom, title);
    EXPECT_EQ(events.rects[2].top, 150 - 12);
    EXPECT_TRUE(view.AnyPixel(RECT{0, 0, 200, static_cast<LONG>(title)}, RGB(0, 0, 0))) << "the title is drawn";
    view.With([&] { HtmlSetLinkCallback(view.window_, nullptr, 0); });
    view.Option(kHtmlOptionBackPicture, 0);
    GlobalFree(picture);
}

TEST(HtmlView, AViewIsMadeOnlyOverAWindowItCanAdopt) {
    const HWND frame = MakeHostFrame(100, 100);
    HtmlViewState* const someone = HtmlGetCurrentView();
    EXPECT_EQ(HtmlCreateView(frame, 99), nullptr) << "nothing registers the engine's own class";
    EXPECT_EQ(HtmlGetCurrentView(), someone) << "the current view is left as it was";
    DestroyWindow(frame);
}

TEST(HtmlView, AChosenBulletColoursEveryBulletDrawnAfterIt) {
    HostedView view(300, 200);
    view.Show("<BODY><UL><LI>one<LI TYPE=GREEN>two<LI>three</UL>");
    PaintNow(view.frame_);
    const auto bullets = view.NodesOfType(kHtmlNodeBullet);
    ASSERT_EQ(bullets.size(), 3u);
    const COLORREF blue = RGB(0, 0, 255);
    const COLORREF green = RGB(0, 0xC0, 0);
    EXPECT_TRUE(view.AnyPixel(view.WindowRectOf(bullets[0]), blue));
    EXPECT_FALSE(view.AnyPixel(view.WindowRectOf(bullets[0]), green));
    for (int i = 1; i < 3; ++i) {
        EXPECT_TRUE(view.AnyPixel(view.WindowRectOf(bullets[i]), green)) << "bullet " << i;
        EXPECT_FALSE(view.AnyPixel(view.WindowRectOf(bullets[i]), blue)) << "bullet " << i;
    }
}

TEST(HtmlView, APageMarginNarrowsTheLinesOnceAcrossRelayouts) {
    HostedView view(300, 200);
    view.Show("<BODY LEFTMARGIN=20 TOPMARGIN=6>" + Paragraphs(6).substr(6));
    auto rects = [&] {
        std::vector<std::vector<LONG>> out;
        for (const HtmlNode* n : view.Nodes())
            out.push_back({n->rect.left, n->rect.top, n->rect.right, n->rect.bottom});
        return out;
    };
    const auto first = rects();
    const RECT content = view.ViewRect(kHtmlContentRect);
    const RECT text = view.ViewRect(kHtmlTextRect);
    EXPECT_EQ(text.left, content.left + 20);
    EXPECT_EQ(text.top, content.top + 6);
    view.Layout();
    EXPECT_EQ(rects(), first) << "a relayout at the same size";
    MoveWindow(view.window_, 10, 10, 160, 200, TRUE);
    EXPECT_NE(rects(), first);
    MoveWindow(view.window_, 10, 10, 300, 200, TRUE);
    EXPECT_EQ(rects(), first) << "a resize and back";
}

TEST(HtmlView, TheEngineEndsWithoutItsResourcesAndLoadsThemAgain) {
    HtmlLoadResources();
    ASSERT_NE(HtmlGetLinkCursor(), nullptr);
    ASSERT_NE(HtmlBulletByName("yellowsm"), nullptr);
    EXPECT_EQ(HtmlBulletByName("PURPLE"), nullptr);
    HtmlEngineTerm();
    EXPECT_EQ(HtmlGetLinkCursor(), nullptr);
    EXPECT_EQ(HtmlDefaultBullet(), nullptr);
    HtmlLoadResources();
    EXPECT_NE(HtmlDefaultBullet(), nullptr);
}

}  // namespace html_view_test
