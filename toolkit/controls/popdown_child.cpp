#include "toolkit/controls/popdown_child.h"

#include "platform/win/framework/win_app.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/styles.h"
#include "toolkit/controls/button_edit.h"
#include "toolkit/controls/subclass_chain.h"
#include "toolkit/controls/text_style.h"
#include "toolkit/controls/toolkit_globals.h"

IMPLEMENT_DYNCREATE(C3DPopdownChild, CWnd)

namespace {

constexpr const char* kPopdownClass = "C3DPopdownChild";
constexpr std::size_t kMostHookedWindows = 10;

// The windows that carry the hook while a pop-down shows; one pop-down shows
// at a time. This list and the next are never destroyed: a pop-down held by
// a static goes in the exit handlers, in any order with them.
std::vector<HWND>& Hooked() {
    static auto* windows = new std::vector<HWND>;
    return *windows;
}

// Keeps the owner's frames looking active while the pop-down has the focus.
LRESULT PopdownHook(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCACTIVATE && ToolkitGlobals().m_popdownActive) return TRUE;
    return SubclassChainCallPrev(PopdownHook, hwnd, msg, wParam, lParam);
}

void RegisterPopdownClass() {
    static const bool registered = [] {
        WNDCLASS wc;
        // The class style of the system's static controls, and the screen
        // under the pop-up kept while it shows.
        wc.style = CS_DBLCLKS | CS_PARENTDC | CS_SAVEBITS;
        wc.lpfnWndProc = DefWindowProc;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
        wc.lpszClassName = kPopdownClass;
        return RegisterClass(&wc) != 0;
    }();
    (void)registered;
}

// Every pop-down made, the toolkit's and the program's.
std::vector<C3DPopdownChild*>& Popdowns() {
    static auto* popdowns = new std::vector<C3DPopdownChild*>;
    return *popdowns;
}

HWND MainWindow() {
    CWinApp* app = AfxGetApp();
    return app && app->m_pMainWnd ? app->m_pMainWnd->m_hWnd : nullptr;
}

}  // namespace

int RoleFontMetric(int role, int which) {
    return GetStyleFontMetric(MakeTextStyleCode(0, role == 2 ? 1 : 0, 0, 8), which);
}

C3DPopdownChild::C3DPopdownChild() {
    RegisterPopdownClass();
    Popdowns().push_back(this);
}

C3DPopdownChild::~C3DPopdownChild() {
    std::erase(Popdowns(), this);
    if (m_hWnd && IsWindowVisible()) HidePopup();
}

void C3DPopdownChild::ReleaseOwner(const C3DBtnEdit* owner) {
    for (C3DPopdownChild* popdown : Popdowns()) {
        if (!owner || popdown->m_owner != owner) continue;
        popdown->HidePopup();
        popdown->m_owner = nullptr;  // also when it was hidden already
    }
}

int C3DPopdownChild::HookedWindowCount() { return static_cast<int>(Hooked().size()); }

BOOL C3DPopdownChild::CreatePopup() {
    // A top-level window: its parent is the desktop.
    return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kPopdownClass, "", WS_POPUP | WS_BORDER, 0, 0, 0, 0, nullptr, 0);
}

void C3DPopdownChild::ShowPopup() {
    if (!m_hWnd || IsWindowVisible()) return;
    Hooked().clear();
    HWND main = MainWindow();
    for (HWND w = m_owner ? ::GetParent(m_owner->m_hWnd) : nullptr; w && Hooked().size() < kMostHookedWindows;
         w = ::GetParent(w)) {
        if (SubclassChainAdd(w, PopdownHook)) Hooked().push_back(w);
        if (w == main) break;
    }
    ToolkitGlobals().m_popdownActive = 1;
    ShowWindow(SW_SHOW);
    SetFocus();
}

void C3DPopdownChild::HidePopup() {
    if (!m_hWnd || !IsWindowVisible()) return;
    ToolkitGlobals().m_popdownActive = 0;
    for (HWND w : Hooked()) SubclassChainRemove(w, PopdownHook);
    Hooked().clear();
    HWND ownerFrame = m_owner && m_owner->m_hWnd ? GetAncestorFrame(m_owner->m_hWnd) : nullptr;
    const bool wasActive = GetActiveWindow() == m_hWnd;
    m_owner = nullptr;
    ShowWindow(SW_HIDE);
    // The frame the pop-down opened from takes the activation back, and with
    // it the focus it had.
    if (wasActive && ownerFrame && ::IsWindow(ownerFrame)) SetActiveWindow(ownerFrame);
}

int C3DPopdownChild::GetPopupWidth() {
    if (!m_owner || !m_owner->m_hWnd) return 0;
    RECT r;
    m_owner->GetClientRect(&r);
    return r.right - r.left;
}

int C3DPopdownChild::GetPopupHeight() { return GetPopupWidth(); }

void C3DPopdownChild::PositionBelowOwner() {
    if (!m_owner || !m_owner->m_hWnd) return;
    const int width = GetPopupWidth();
    const int height = GetPopupHeight();
    RECT owner;
    m_owner->GetWindowRect(&owner);
    int top = owner.bottom;
    if (top + height > GetSystemMetrics(SM_CYSCREEN)) top = owner.top - height;
    MoveWindow(RECT{owner.left, top, owner.left + width, top + height}, FALSE);
}

void C3DPopdownChild::KeepOnScreen(int width, int height) {
    if (!m_owner || !m_owner->m_hWnd) return;
    RECT r;
    GetWindowRect(&r);
    RECT owner;
    m_owner->GetWindowRect(&owner);
    bool move = false;
    if (r.left + width > GetSystemMetrics(SM_CXSCREEN)) {
        RECT button = owner;
        if (m_owner->Button().m_hWnd) m_owner->Button().GetWindowRect(&button);
        r.left = button.right - width;
        move = true;
    }
    if (r.top + height > GetSystemMetrics(SM_CYSCREEN)) {
        r.top = owner.top - height;
        move = true;
    }
    if (move) MoveWindow(RECT{r.left, r.top, r.left + width, r.top + height}, TRUE);
}

LRESULT C3DPopdownChild::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SYSKEYDOWN && (wParam == VK_MENU || wParam == VK_DOWN)) {
        PostMessage(WM_COMMAND, kPopdownOk);
        return 0;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}
