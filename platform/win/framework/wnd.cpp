#include "platform/win/framework/wnd.h"

#include <cstdint>
#include <unordered_map>
#include <utility>

#include "platform/win/framework/data_exchange.h"
#include "platform/win/framework/frame_wnd.h"
#include "platform/win/framework/gdi_wrappers.h"
#include "platform/win/framework/message_box.h"
#include "platform/win/framework/win_app.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "platform/win/resources.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

namespace {

std::unordered_map<HWND, CWnd*>& Permanent() {
    static std::unordered_map<HWND, CWnd*> map;
    return map;
}

// Temporaries left at exit, when no idle processing came, go with the map.
struct TemporaryMap {
    std::unordered_map<HWND, CWnd*> objects;
    ~TemporaryMap() {
        for (auto& [hwnd, w] : objects) {
            w->m_hWnd = nullptr;
            delete w;
        }
    }
};

std::unordered_map<HWND, CWnd*>& Temporary() {
    static TemporaryMap map;
    return map.objects;
}

// The object whose Create is making a window: the creation hook binds it to
// the first window made.
CWnd* g_creating = nullptr;

// Walks from the message's window up to its top-level window, then the
// application; the first object that takes the message ends it.
bool PreTranslateWalk(MSG& msg) {
    for (HWND h = msg.hwnd; h && IsWindow(h);) {
        if (CWnd* w = CWnd::FromHandlePermanent(h); w && w->PreTranslateMessage(&msg)) return true;
        if (!(GetWindowLongPtr(h, GWL_STYLE) & WS_CHILD)) break;
        h = GetParent(h);
    }
    CWinApp* app = AfxGetApp();
    return app && app->PreTranslateMessage(&msg);
}

}  // namespace

const char* AfxFrameworkWindowClass() {
    static const char* const name = [] {
        WNDCLASS wc;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = DefWindowProc;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1));
        wc.lpszClassName = "FrameworkWindow";
        RegisterClass(&wc);
        return "FrameworkWindow";
    }();
    return name;
}

void InstallFrameworkMessageFilter() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    AddMessageFilter(PreTranslateWalk);
    AddIdleHook([](long) {
        CWnd::DeleteTempMap();
        return false;
    });
}

void BindCreatingWindow(HWND hwnd) {
    CWnd* self = std::exchange(g_creating, nullptr);
    if (self) self->BindCreating(hwnd);
}

CWnd::~CWnd() {
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
        // The object goes first: the window's last messages get the default
        // processing only.
        HWND hwnd = m_hWnd;
        if (m_pfnSuper && GetWindowProc(hwnd) == FrameworkWndProc) SubclassWindowProc(hwnd, m_pfnSuper);
        Detach();
        ::DestroyWindow(hwnd);
    }
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
    auto it = Permanent().find(hwnd);
    return it == Permanent().end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hwnd) {
    if (!hwnd) return nullptr;
    if (CWnd* w = FromHandlePermanent(hwnd)) return w;
    CWnd*& temp = Temporary()[hwnd];
    if (!temp) {
        InstallFrameworkMessageFilter();
        temp = new CWnd;
        temp->m_hWnd = hwnd;
    }
    return temp;
}

void CWnd::DeleteTempMap() {
    auto map = std::move(Temporary());
    Temporary().clear();
    for (auto& [hwnd, w] : map) {
        w->m_hWnd = nullptr;  // a temporary never owns its window
        delete w;
    }
}

int CWnd::TempMapSize() { return static_cast<int>(Temporary().size()); }

BOOL CWnd::Attach(HWND hwnd) {
    if (m_hWnd || !hwnd || !IsWindow(hwnd) || FromHandlePermanent(hwnd)) return FALSE;
    InstallFrameworkMessageFilter();
    // A temporary of the window stays valid until idle processing, but
    // FromHandle answers the bound object from now on.
    m_hWnd = hwnd;
    Permanent()[hwnd] = this;
    return TRUE;
}

HWND CWnd::Detach() {
    HWND hwnd = std::exchange(m_hWnd, nullptr);
    if (hwnd) {
        auto it = Permanent().find(hwnd);
        if (it != Permanent().end() && it->second == this) Permanent().erase(it);
    }
    m_pfnSuper = nullptr;
    return hwnd;
}

void CWnd::BindSubclassed(HWND hwnd) {
    if (!Attach(hwnd)) return;
    m_pfnSuper = SubclassWindowProc(hwnd, FrameworkWndProc);
    PreSubclassWindow();
}

void CWnd::BindCreating(HWND hwnd) {
    if (!Attach(hwnd)) return;
    m_pfnSuper = SubclassWindowProc(hwnd, FrameworkWndProc);
    m_preSubclassPending = true;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
    if (m_hWnd || !hwnd || !IsWindow(hwnd) || FromHandlePermanent(hwnd)) return FALSE;
    BindSubclassed(hwnd);
    return m_hWnd == hwnd;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    return parent ? SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id))) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
    if (!m_hWnd) return nullptr;
    if (m_pfnSuper) SubclassWindowProc(m_hWnd, m_pfnSuper);
    return Detach();
}

BOOL CWnd::Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, className, windowName, style | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr, id);
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, UINT_PTR idOrMenu, void* param) {
    if (m_hWnd) return FALSE;
    BeginCreating();
    HWND hwnd = CreateWindowEx(exStyle, className ? className : AfxFrameworkWindowClass(), windowName, style, x, y,
                               width, height, parent, idOrMenu, AfxGetInstanceHandle(), param);
    EndCreating();
    return hwnd && m_hWnd == hwnd;
}

void CWnd::BeginCreating() {
    static const bool hooked = [] {
        SetWindowCreationHook(BindCreatingWindow);
        return true;
    }();
    (void)hooked;
    m_outerCreating = std::exchange(g_creating, this);
}

void CWnd::EndCreating() { g_creating = std::exchange(m_outerCreating, nullptr); }

BOOL CWnd::DestroyWindow() { return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE; }

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

CWnd* CWnd::GetOwner() const { return m_hWndOwner ? FromHandle(m_hWndOwner) : GetParent(); }

void CWnd::SetOwner(CWnd* owner) { m_hWndOwner = owner ? owner->m_hWnd : nullptr; }

CFrameWnd* CWnd::GetParentFrame() const {
    for (HWND h = m_hWnd ? ::GetParent(m_hWnd) : nullptr; h; h = ::GetParent(h)) {
        CWnd* w = FromHandlePermanent(h);
        if (w && w->IsKindOf(RUNTIME_CLASS(CFrameWnd))) return static_cast<CFrameWnd*>(w);
        if (!(GetWindowLongPtr(h, GWL_STYLE) & WS_CHILD)) break;
    }
    return nullptr;
}

CWnd* CWnd::GetTopLevelParent() const {
    HWND h = m_hWnd;
    while (h && (GetWindowLongPtr(h, GWL_STYLE) & WS_CHILD)) h = ::GetParent(h);
    return FromHandle(h);
}

CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
DWORD CWnd::GetStyle() const { return static_cast<DWORD>(GetWindowLongPtr(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(GetWindowLongPtr(m_hWnd, GWL_EXSTYLE)); }

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add) {
    const DWORD before = GetStyle();
    const DWORD after = (before & ~remove) | add;
    if (after == before) return FALSE;
    SetWindowLongPtr(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(after));
    return TRUE;
}

BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
void CWnd::SetWindowText(const char* text) { ::SetWindowText(m_hWnd, text); }
std::string CWnd::GetWindowText() const { return GetWindowTextString(m_hWnd); }
void CWnd::GetClientRect(RECT* r) const { ::GetClientRect(m_hWnd, r); }
void CWnd::GetWindowRect(RECT* r) const { ::GetWindowRect(m_hWnd, r); }
void CWnd::ClientToScreen(POINT* p) const { ::ClientToScreen(m_hWnd, p); }
void CWnd::ScreenToClient(POINT* p) const { ::ScreenToClient(m_hWnd, p); }

void CWnd::MoveWindow(const RECT& r, BOOL repaint) {
    ::MoveWindow(m_hWnd, r.left, r.top, r.right - r.left, r.bottom - r.top, repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags) {
    return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : nullptr, x, y, width, height, flags);
}

void CWnd::CenterWindow(CWnd* alternateOwner) {
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    const bool child = (GetStyle() & WS_CHILD) != 0;
    HWND around = alternateOwner ? alternateOwner->m_hWnd : ::GetParent(m_hWnd);
    if (child) {
        ::GetClientRect(::GetParent(m_hWnd), &area);
        if (alternateOwner) {
            ::GetWindowRect(around, &area);
            POINT corners[2] = {{area.left, area.top}, {area.right, area.bottom}};
            MapWindowPoints(nullptr, ::GetParent(m_hWnd), corners, 2);
            area = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
        }
    } else if (around && ::IsWindowVisible(around)) {
        ::GetWindowRect(around, &area);
    }
    RECT mine;
    ::GetWindowRect(m_hWnd, &mine);
    const int width = mine.right - mine.left;
    const int height = mine.bottom - mine.top;
    ::SetWindowPos(m_hWnd, nullptr, area.left + (area.right - area.left - width) / 2,
                   area.top + (area.bottom - area.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(const RECT* r, BOOL erase) { ::InvalidateRect(m_hWnd, r, erase); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }

void CWnd::SetFont(CFont* font, BOOL redraw) {
    ::SendMessage(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->GetSafeHandle() : nullptr), redraw);
}

LRESULT CWnd::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessage(m_hWnd, msg, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam) const {
    return ::PostMessage(m_hWnd, msg, wParam, lParam);
}

int CWnd::MessageBox(const char* text, const char* caption, UINT type) {
    return ShowMessageBox(m_hWnd, text ? text : "", caption, type, 0);
}

void CWnd::WinHelp(UINT_PTR data, UINT command) {
    if (CWinApp* app = AfxGetApp()) {
        app->WinHelp(data, command);
    } else {
        ShowHelp(m_hWnd, data, command);
    }
}

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
        return TRUE;
    } catch (const CUserException&) {
        // The check that failed has told the user; the exchange stops here.
        return FALSE;
    }
}

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// This window system keeps no non-client area: a child's borders are drawn
// inside its client area and a frame's decorations belong to the desktop, so
// the window rectangle is the client rectangle.
void CWnd::CalcWindowRect(RECT*, UINT) {}

LRESULT FrameworkWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    CWnd* self = CWnd::FromHandlePermanent(hwnd);
    if (!self) return DefWindowProc(hwnd, msg, wParam, lParam);
    const LRESULT result = self->WindowProc(msg, wParam, lParam);
    if (msg == WM_CREATE && result != -1 && CWnd::FromHandlePermanent(hwnd) == self &&
        std::exchange(self->m_preSubclassPending, false)) {
        // A window made by Create is complete (its text, its class's state)
        // only now: the object takes it over here.
        self->PreSubclassWindow();
    }
    if (msg == WM_NCDESTROY && CWnd::FromHandlePermanent(hwnd) == self) {
        // The window is gone: the object lets go of it and may delete itself.
        self->Detach();
        self->PostNcDestroy();
    }
    return result;
}
