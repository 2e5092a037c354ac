#include "shell/help_viewer.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/win/framework/frame_wnd.h"
#include "platform/win/input.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "shell/mox_app.h"
#include "toolkit/engines/html_view_control.h"

namespace {

constexpr const char* kHelpFolder = "help";
constexpr const char* kContentsPage = "contents.htm";
constexpr const char* kFinderAnchor = "finder";
constexpr UINT kHelpViewId = 100;
constexpr RECT kViewerRect{60, 40, 660, 520};
constexpr const char* kNoPageTitle = "No help for this topic";
// A page of our own is far smaller; a larger file is not a help page.
constexpr std::uintmax_t kMaxPageBytes = 1 << 20;

// The viewer: a frame with the page view filling it; a clicked link is
// followed inside the help folder.
class CHelpFrame : public CFrameWnd {
public:
    C3DHtmlView view{TRUE, 1};
    std::string title;
    std::string anchor;

protected:
    void OnSize(UINT type, int cx, int cy) override {
        CFrameWnd::OnSize(type, cx, cy);
        if (view.GetSafeHwnd()) view.MoveWindow(RECT{0, 0, cx, cy});
    }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == kHtmlLinkClickedMessage) {
            if (const auto* target = reinterpret_cast<const char*>(lParam)) FollowHelpLink(target);
            return 0;
        }
        return CFrameWnd::WindowProc(msg, wParam, lParam);
    }
};

std::unique_ptr<CHelpFrame>& Viewer() {
    static std::unique_ptr<CHelpFrame> viewer;
    return viewer;
}

std::filesystem::path HelpFolder() {
    CMoxApp* app = GetMoxApp();
    return app ? std::filesystem::path(app->MakeExePath(kHelpFolder)) : std::filesystem::path();
}

// A page's text, or nothing when the file is missing, empty or too large.
std::optional<std::string> ReadPage(const std::filesystem::path& path) {
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size == 0 || size > kMaxPageBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) return std::nullopt;
    return text.str();
}

// A value shown inside a page: the engine reads "<" and ">" as markup.
std::string AsPageText(std::string value) {
    std::string out;
    for (const char c : value) out += c == '&' ? "&amp;" : c == '<' || c == '>' ? "?" : std::string(1, c);
    return out;
}

void ReplaceAll(std::string* text, const std::string& token, const std::string& value) {
    for (std::size_t at = text->find(token); at != std::string::npos; at = text->find(token, at + value.size()))
        text->replace(at, token.size(), value);
}

// This run's values where a page names them.
void FillRunValues(std::string* page) {
    if (page->find('{') == std::string::npos) return;
    CMoxApp* app = GetMoxApp();
    if (!app) return;
    ReplaceAll(page, "{version}", AsPageText(kProgramVersion));
    ReplaceAll(page, "{program-folder}", AsPageText(app->MakeExePath("")));
    ReplaceAll(page, "{profile-file}", AsPageText(app->GetProgramProfile().GetPath()));
}

// The text of the page's first H1, which names the page.
std::string PageTitle(const std::string& page) {
    std::string upper = page;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    const auto open = upper.find("<H1>");
    const auto close = open == std::string::npos ? std::string::npos : upper.find("</H1>", open);
    if (close == std::string::npos) return {};
    std::string title = page.substr(open + 4, close - open - 4);
    ReplaceAll(&title, "&amp;", "&");
    return title;
}

std::string NoPageNotice(UINT_PTR context) {
    return std::string("<BODY LEFTMARGIN=12 TOPMARGIN=8>\n<H1>") + kNoPageTitle +
           "</H1>\n<P>The help has no page for this window yet (topic " + std::to_string(context) +
           ").\n<P>The <A HREF=\"contents.htm\">contents</A> list every page there is; the <A "
           "HREF=\"contents.htm#finder\">finder</A> finds one by a word in its title.\n</BODY>\n";
}

CHelpFrame* OpenViewer() {
    std::unique_ptr<CHelpFrame>& viewer = Viewer();
    if (viewer && viewer->GetSafeHwnd()) return viewer.get();
    viewer = std::make_unique<CHelpFrame>();
    if (!viewer->Create(nullptr, "Help", WS_OVERLAPPEDWINDOW, kViewerRect)) {
        viewer.reset();
        return nullptr;
    }
    RECT client{};
    ::GetClientRect(viewer->GetSafeHwnd(), &client);
    if (!viewer->view.CreateView(WS_CHILD | WS_VISIBLE, client, viewer.get(), kHelpViewId)) {
        CloseHelpViewer();
        return nullptr;
    }
    viewer->view.AttachEngine();
    return viewer.get();
}

// Shows the text with the first of the anchors the page has.
bool ShowText(std::string page, const std::vector<std::string>& anchors) {
    FillRunValues(&page);
    CHelpFrame* viewer = OpenViewer();
    if (!viewer || !viewer->view.SetDocumentText(page.c_str())) return false;
    viewer->title = PageTitle(page);
    viewer->anchor.clear();
    for (const std::string& anchor : anchors) {
        if (viewer->view.ScrollToAnchor(anchor.c_str())) {
            viewer->anchor = anchor;
            break;
        }
    }
    viewer->SetWindowText(("Help - " + viewer->title).c_str());
    viewer->ActivateFrame();
    return true;
}

// The anchors of the field that has the focus: its own control id first,
// then those of the windows that hold it. A field is at most an edit inside
// a composite control inside a panel frame, so three levels are looked at.
std::vector<std::string> FieldAnchors() {
    constexpr int kFieldLevels = 3;
    std::vector<std::string> anchors;
    HWND window = ::GetFocus();
    for (int level = 0; window && level < kFieldLevels; ++level, window = ::GetParent(window)) {
        if (!(::GetWindowLongPtr(window, GWL_STYLE) & WS_CHILD)) break;
        const int id = ::GetDlgCtrlID(window);
        if (id > 0) anchors.push_back(std::string("f").append(std::to_string(id)));
    }
    return anchors;
}

// A link's page name: letters, digits, "-" and "_" before ".htm".
bool IsHelpPageName(const std::string& name) {
    constexpr std::size_t kSuffix = 4;
    if (name.size() <= kSuffix || name.compare(name.size() - kSuffix, kSuffix, ".htm") != 0) return false;
    return std::all_of(name.begin(), name.end() - kSuffix,
                       [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

}  // namespace

std::string HelpPagePath(const HelpRequest& request) {
    const std::filesystem::path folder = HelpFolder();
    if (folder.empty()) return {};
    std::string page;
    if (request.command == HELP_CONTEXT) {
        page = std::to_string(request.data) + ".htm";
    } else if (request.command == HELP_CONTENTS || request.command == HELP_FINDER) {
        page = kContentsPage;
    } else {
        return {};
    }
    return (folder / page).string();
}

bool ShowHelpPage(const HelpRequest& request) {
    const std::string path = HelpPagePath(request);
    if (path.empty()) return false;
    std::vector<std::string> anchors;
    if (request.command == HELP_FINDER) anchors.push_back(kFinderAnchor);
    if (request.command == HELP_CONTEXT) {
        anchors = FieldAnchors();
        anchors.push_back(std::string("c").append(std::to_string(request.data)));
    }
    if (std::optional<std::string> page = ReadPage(path)) return ShowText(std::move(*page), anchors);
    ShowText(NoPageNotice(request.data), {});
    return false;
}

bool FollowHelpLink(const std::string& target) {
    const auto hash = target.find('#');
    const std::string name = target.substr(0, hash);
    const std::string anchor = hash == std::string::npos ? "" : target.substr(hash + 1);
    std::unique_ptr<CHelpFrame>& viewer = Viewer();
    if (name.empty()) {
        if (!viewer || !viewer->GetSafeHwnd() || !viewer->view.ScrollToAnchor(anchor.c_str())) return false;
        viewer->anchor = anchor;
        return true;
    }
    if (!IsHelpPageName(name)) return false;
    std::optional<std::string> page = ReadPage(HelpFolder() / name);
    if (!page) return false;
    return ShowText(std::move(*page), anchor.empty() ? std::vector<std::string>{} : std::vector<std::string>{anchor});
}

C3DHtmlView* GetHelpPageView() {
    std::unique_ptr<CHelpFrame>& viewer = Viewer();
    return viewer && viewer->GetSafeHwnd() ? &viewer->view : nullptr;
}

std::string GetHelpPageTitle() {
    std::unique_ptr<CHelpFrame>& viewer = Viewer();
    return viewer && viewer->GetSafeHwnd() ? viewer->title : std::string();
}

std::string GetHelpPageAnchor() {
    std::unique_ptr<CHelpFrame>& viewer = Viewer();
    return viewer && viewer->GetSafeHwnd() ? viewer->anchor : std::string();
}

void CloseHelpViewer() {
    std::unique_ptr<CHelpFrame>& viewer = Viewer();
    if (viewer && viewer->GetSafeHwnd()) viewer->DestroyWindow();
    viewer.reset();
}
