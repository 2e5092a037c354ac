#include "platform/win/framework/mdi_frame.h"
#include "platform/win/message_loop.h"

#include <algorithm>
#include <climits>
#include <string>

#include "platform/win/framework/mdi_layout.h"
#include "platform/win/framework/view.h"
#include "platform/win/menu.h"
#include "platform/win/styles.h"

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

int CMDIFrameWnd::OnCreate(CREATESTRUCT* cs) {
    if (CFrameWnd::OnCreate(cs) == -1) return -1;
    // The client and the menu bar cover the frame: painting the frame's own
    // background over them would wipe the child frames, which the client
    // (clipping its children) never repaints.
    ModifyStyle(0, WS_CLIPCHILDREN);
    RECT client;
    GetClientRect(&client);
    m_hWndMDIClient = CreateWindowEx(0, AfxFrameworkWindowClass(), "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                     client.right, client.bottom, m_hWnd, 0, nullptr, nullptr);
    return m_hWndMDIClient ? 0 : -1;
}

void CMDIFrameWnd::OnSize(UINT type, int cx, int cy) {
    CFrameWnd::OnSize(type, cx, cy);
    // The client lies below the menu bar.
    const int bar = GetMenuBarHeight(m_hWnd);
    DrawMenuBar(m_hWnd);
    if (!m_hWndMDIClient) return;
    ::MoveWindow(m_hWndMDIClient, 0, bar, cx, std::max(0, cy - bar), TRUE);
    KeepChildrenInside();
}

void CMDIFrameWnd::KeepChildrenInside() {
    RECT client{};
    ::GetClientRect(m_hWndMDIClient, &client);
    for (HWND child : VisibleChildren(false)) {
        if (IsZoomed(child)) {
            // A maximised child fills the client whatever its size.
            ::SetWindowPos(child, nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
            continue;
        }
        RECT r;
        ::GetWindowRect(child, &r);
        ::MapWindowPoints(nullptr, m_hWndMDIClient, reinterpret_cast<POINT*>(&r), 2);
        const RECT inside = KeepInside(r, SIZE{client.right, client.bottom});
        if (inside.left != r.left || inside.top != r.top)
            ::SetWindowPos(child, nullptr, inside.left, inside.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const {
    CWnd* child = FromHandlePermanent(m_hWndActiveChild);
    return child && child->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)) ? static_cast<CMDIChildWnd*>(child) : nullptr;
}

void CMDIFrameWnd::MDIActivate(CWnd* child) {
    HWND next = child ? child->m_hWnd : nullptr;
    if (next && ::GetParent(next) != m_hWndMDIClient) return;
    HWND previous = m_hWndActiveChild;
    if (next == previous) return;
    m_hWndActiveChild = next;
    const auto wParam = reinterpret_cast<WPARAM>(previous);
    const auto lParam = reinterpret_cast<LPARAM>(next);
    if (previous && IsWindow(previous)) {
        ::SendMessage(previous, WM_NCACTIVATE, FALSE, 0);
        ::SendMessage(previous, WM_MDIACTIVATE, wParam, lParam);
    }
    if (next && IsWindow(next)) {
        ::SetWindowPos(next, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ::SendMessage(next, WM_NCACTIVATE, TRUE, 0);
        ::SendMessage(next, WM_MDIACTIVATE, wParam, lParam);
    }
    OnMDIActiveChanged(MDIGetActive());
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
    CMDIChildWnd* child = MDIGetActive();
    return child ? static_cast<CFrameWnd*>(child) : this;
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT id, int code, CCmdUI* query) {
    if (CMDIChildWnd* child = MDIGetActive(); child && child->OnCmdMsg(id, code, query)) return TRUE;
    if (CFrameWnd::OnCmdMsg(id, code, query)) return TRUE;
    if (const std::vector<HWND> listed = WindowMenuChildren();
        code == CN_COMMAND && id >= AFX_IDM_FIRST_MDICHILD && id - AFX_IDM_FIRST_MDICHILD < listed.size()) {
        HWND child = listed[id - AFX_IDM_FIRST_MDICHILD];
        if (query) {
            query->Enable(TRUE);
        } else {
            if (IsIconic(child)) ::ShowWindow(child, SW_RESTORE);
            MDIActivate(FromHandle(child));
        }
        return TRUE;
    }
    if (code != CN_COMMAND || id < ID_WINDOW_ARRANGE || id > ID_WINDOW_TILE_VERT) return FALSE;
    if (query) {
        query->Enable(MDIGetActive() != nullptr);
        return TRUE;
    }
    if (!MDIGetActive()) return TRUE;
    switch (id) {
    case ID_WINDOW_ARRANGE: MDIIconArrange(); break;
    case ID_WINDOW_CASCADE: MDICascade(); break;
    default:
        // Windows too large to lie apart are cascaded instead, every title
        // bar in sight, and the user is told why.
        if (!MDITile(id == ID_WINDOW_TILE_HORZ ? MDITILE_HORIZONTAL : MDITILE_VERTICAL)) {
            MDICascade();
            OnTileCascaded();
        }
        break;
    }
    return TRUE;
}

std::vector<HWND> CMDIFrameWnd::WindowMenuChildren() const {
    std::vector<HWND> listed;
    for (HWND child : m_childrenMade)
        if (::IsWindow(child) && ::IsWindowVisible(child)) listed.push_back(child);
    return listed;
}

void CMDIFrameWnd::UpdateWindowMenu(HMENU popup) {
    if (!popup || GetMenuState(popup, ID_WINDOW_CASCADE, MF_BYCOMMAND) == -1) return;
    // The list of the last time, and the separator above it.
    for (int i = GetMenuItemCount(popup) - 1; i >= 0; --i) {
        const UINT id = GetMenuItemID(popup, i);
        if (id < AFX_IDM_FIRST_MDICHILD || id == static_cast<UINT>(-1)) break;
        DeleteMenu(popup, static_cast<UINT>(i), MF_BYPOSITION);
    }
    const int last = GetMenuItemCount(popup) - 1;
    if (last >= 0 && (GetMenuState(popup, static_cast<UINT>(last), MF_BYPOSITION) & MF_SEPARATOR))
        DeleteMenu(popup, static_cast<UINT>(last), MF_BYPOSITION);
    const std::vector<HWND> listed = WindowMenuChildren();
    if (listed.empty()) return;
    AppendMenu(popup, MF_SEPARATOR, 0, nullptr);
    for (size_t i = 0; i < listed.size(); ++i) {
        // "&1" to "&9", then "1&0".
        const std::string number = i < 9 ? std::string("&").append(std::to_string(i + 1))
                                         : std::to_string((i + 1) / 10) + "&" + std::to_string((i + 1) % 10);
        const UINT id = AFX_IDM_FIRST_MDICHILD + static_cast<UINT>(i);
        AppendMenu(popup, MF_STRING | (listed[i] == m_hWndActiveChild ? MF_CHECKED : MF_UNCHECKED), id,
                   (number + " " + GetWindowTextString(listed[i])).c_str());
    }
}

BOOL CMDIFrameWnd::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (msg == WM_INITMENUPOPUP) UpdateWindowMenu(reinterpret_cast<HMENU>(wParam));
    if (msg == WM_COMMANDHELP) {
        CMDIChildWnd* child = MDIGetActive();
        *result = child ? child->SendMessage(WM_COMMANDHELP, wParam, lParam) : 0;
        return TRUE;
    }
    return CFrameWnd::OnWndMsg(msg, wParam, lParam, result);
}

std::vector<HWND> CMDIFrameWnd::VisibleChildren(bool minimised) const {
    std::vector<HWND> children;
    for (HWND h = GetWindow(m_hWndMDIClient, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        if (::IsWindowVisible(h) && (IsIconic(h) != FALSE) == minimised) children.push_back(h);
    return children;
}

SIZE CMDIFrameWnd::ArrangeIconsAndMeasure() {
    MDIIconArrange();
    RECT client{};
    ::GetClientRect(m_hWndMDIClient, &client);
    const int icons = static_cast<int>(VisibleChildren(true).size());
    const SIZE icon{GetSystemMetrics(SM_CXMINIMIZED), GetSystemMetrics(SM_CYMINIMIZED)};
    const SIZE size{client.right, client.bottom};
    return SIZE{size.cx, std::max(0, size.cy - IconRows(size, icons, icon) * icon.cy)};
}

namespace {

// The smallest size a child takes: what it answers to WM_GETMINMAXINFO
// when it can be sized at all.
SIZE SmallestSize(HWND child) {
    if (!(::GetWindowLongPtr(child, GWL_STYLE) & WS_THICKFRAME)) return SIZE{0, 0};
    MINMAXINFO limits{};
    limits.ptMaxTrackSize = POINT{INT_MAX, INT_MAX};
    limits.ptMaxSize = limits.ptMaxTrackSize;
    ::SendMessage(child, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    return SIZE{std::max<LONG>(0, limits.ptMinTrackSize.x), std::max<LONG>(0, limits.ptMinTrackSize.y)};
}

// Each child restored when maximised, then moved to its rectangle.
void PlaceChildren(const std::vector<HWND>& children, const std::vector<RECT>& rects) {
    for (size_t i = 0; i < children.size() && i < rects.size(); ++i) {
        if (IsZoomed(children[i])) ::ShowWindow(children[i], SW_RESTORE);
        const RECT& r = rects[i];
        ::SetWindowPos(children[i], nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

}  // namespace

void CMDIFrameWnd::MDICascade() {
    if (!m_hWndMDIClient) return;
    const SIZE area = ArrangeIconsAndMeasure();
    std::vector<HWND> children = VisibleChildren(false);
    // The backmost first, so the frontmost ends at the bottom right, in front.
    std::reverse(children.begin(), children.end());
    const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    const std::vector<RECT> rects = CascadeRects(area, static_cast<int>(children.size()), step);
    PlaceChildren(children, rects);
    KeepChildrenInside();
}

BOOL CMDIFrameWnd::MDITile(UINT how) {
    if (!m_hWndMDIClient) return TRUE;
    const SIZE area = ArrangeIconsAndMeasure();
    const std::vector<HWND> children = VisibleChildren(false);
    std::vector<SIZE> smallest;
    for (HWND child : children) smallest.push_back(SmallestSize(child));
    const std::vector<RECT> rects = TileRects(area, smallest, (how & MDITILE_HORIZONTAL) != 0);
    if (!LiesApartInside(rects, area)) return FALSE;
    PlaceChildren(children, rects);
    KeepChildrenInside();
    return TRUE;
}

void CMDIFrameWnd::MDIIconArrange() {
    if (!m_hWndMDIClient) return;
    const std::vector<HWND> icons = VisibleChildren(true);
    RECT client{};
    ::GetClientRect(m_hWndMDIClient, &client);
    const SIZE icon{GetSystemMetrics(SM_CXMINIMIZED), GetSystemMetrics(SM_CYMINIMIZED)};
    const std::vector<POINT> positions =
        IconPositions(SIZE{client.right, client.bottom}, static_cast<int>(icons.size()), icon);
    for (size_t i = 0; i < icons.size(); ++i) {
        // The position is the window's minimised place from now on.
        WINDOWPLACEMENT placement;
        GetWindowPlacement(icons[i], &placement);
        placement.ptMinPosition = positions[i];
        placement.showCmd = SW_SHOWMINNOACTIVE;
        SetWindowPlacement(icons[i], &placement);
        ::SetWindowPos(icons[i], nullptr, positions[i].x, positions[i].y, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}
