#include "shell/help_viewer.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/win/framework/frame_wnd.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "shell/mox_app.h"
#include "toolkit/engines/html_view_control.h"

namespace {

constexpr const char* kHelpFolder = "help";
constexpr UINT kHelpViewId = 100;
constexpr RECT kViewerRect{60, 40, 660, 520};

// The viewer: a frame with the page view filling it.
class CHelpFrame : public CFrameWnd {
public:
    C3DHtmlView view{TRUE, 1};

protected:
    void OnSize(UINT type, int cx, int cy) override {
        CFrameWnd::OnSize(type, cx, cy);
        if (view.GetSafeHwnd()) view.MoveWindow(RECT{0, 0, cx, cy});
    }
};

std::unique_ptr<CHelpFrame>& Viewer() {
    static std::unique_ptr<CHelpFrame> viewer;
    return viewer;
}

}  // namespace

std::string HelpPagePath(const HelpRequest& request) {
    CMoxApp* app = GetMoxApp();
    if (!app) return {};
    std::string page;
    if (request.command == HELP_CONTEXT) {
        page = std::to_string(request.data) + ".htm";
    } else if (request.command == HELP_CONTENTS || request.command == HELP_FINDER) {
        page = "contents.htm";
    } else {
        return {};
    }
    return (std::filesystem::path(app->MakeExePath(kHelpFolder)) / page).string();
}

bool ShowHelpPage(const HelpRequest& request) {
    const std::string path = HelpPagePath(request);
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) return false;
    std::unique_ptr<CHelpFrame>& viewer = Viewer();
    if (!viewer || !viewer->GetSafeHwnd()) {
        viewer = std::make_unique<CHelpFrame>();
        if (!viewer->Create(nullptr, "Help", WS_OVERLAPPEDWINDOW, kViewerRect)) {
            viewer.reset();
            return false;
        }
        RECT client{};
        ::GetClientRect(viewer->GetSafeHwnd(), &client);
        if (!viewer->view.CreateView(WS_CHILD | WS_VISIBLE, client, viewer.get(), kHelpViewId)) {
            CloseHelpViewer();
            return false;
        }
        viewer->view.AttachEngine();
    }
    if (!viewer->view.LoadFileDocument(path.c_str())) return false;
    viewer->ActivateFrame();
    return true;
}

C3DHtmlView* GetHelpPageView() {
    std::unique_ptr<CHelpFrame>& viewer = Viewer();
    return viewer && viewer->GetSafeHwnd() ? &viewer->view : nullptr;
}

void CloseHelpViewer() {
    std::unique_ptr<CHelpFrame>& viewer = Viewer();
    if (viewer && viewer->GetSafeHwnd()) viewer->DestroyWindow();
    viewer.reset();
}
