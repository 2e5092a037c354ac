/*
 * Ties a C++ object to one window and routes that window's messages to it. The shared state is a
 * map from handle to object: SubclassWindow adds the hook and the entry, HookProc finds the object
 * and calls its virtual WindowProc, and Default passes a message on to the previous procedure.
 */
#include "toolkit/controls/toolkit_window.h"

#include <unordered_map>

#include "toolkit/controls/subclass_chain.h"

namespace {

std::unordered_map<HWND, CToolkitWnd*>& Bound() {
    static std::unordered_map<HWND, CToolkitWnd*> bound;
    return bound;
}

}  // namespace

CToolkitWnd::~CToolkitWnd() {
    if (m_hWnd && IsWindow(m_hWnd)) {
        HWND hwnd = m_hWnd;
        // The derived part is already gone, so the WM_DESTROY sent here reaches
        // CToolkitWnd::WindowProc and no override.
        DestroyWindow(hwnd);
    }
    Detach();
}

bool CToolkitWnd::Create(const char* className, const char* text, DWORD style, const RECT& r,
                         HWND parent, UINT id) {
    if (m_hWnd) return false;
    HWND hwnd = CreateWindowEx(0, className, text, style | WS_CHILD, r.left, r.top,
                               r.right - r.left, r.bottom - r.top, parent, id, nullptr, nullptr);
    if (!hwnd) return false;
    // Messages sent during CreateWindowEx, WM_CREATE among them, come before the hook and never
    // reach WindowProc; set-up belongs in OnAttached.
    if (!SubclassWindow(hwnd)) {
        DestroyWindow(hwnd);
        return false;
    }
    return true;
}

bool CToolkitWnd::SubclassWindow(HWND hwnd) {
    if (m_hWnd || !IsWindow(hwnd) || Bound().count(hwnd)) return false;
    if (!SubclassChainAdd(hwnd, &CToolkitWnd::HookProc)) return false;
    // Handle and map entry are set before OnAttached, so messages it sends to the window already
    // arrive at this object.
    m_hWnd = hwnd;
    Bound()[hwnd] = this;
    OnAttached();
    return true;
}

HWND CToolkitWnd::UnsubclassWindow() {
    HWND hwnd = m_hWnd;
    if (!hwnd) return nullptr;
    SubclassChainRemove(hwnd, &CToolkitWnd::HookProc);
    Detach();
    return hwnd;
}

void CToolkitWnd::Detach() {
    if (m_hWnd) Bound().erase(m_hWnd);
    m_hWnd = nullptr;
}

CToolkitWnd* CToolkitWnd::FromHandle(HWND hwnd) {
    auto it = Bound().find(hwnd);
    return it == Bound().end() ? nullptr : it->second;
}

LRESULT CToolkitWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    return Default(msg, wParam, lParam);
}

LRESULT CToolkitWnd::Default(UINT msg, WPARAM wParam, LPARAM lParam) {
    return SubclassChainCallPrev(&CToolkitWnd::HookProc, m_hWnd, msg, wParam, lParam);
}

LRESULT CToolkitWnd::HookProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    CToolkitWnd* self = FromHandle(hwnd);
    if (!self) return SubclassChainCallPrev(&CToolkitWnd::HookProc, hwnd, msg, wParam, lParam);
    const LRESULT result = self->WindowProc(msg, wParam, lParam);
    // WM_DESTROY has reached the window's own procedure and freed its row; the
    // object lets go so that nothing reaches it through a dead handle.
    if (msg == WM_DESTROY) self->Detach();
    return result;
}

std::string WindowClassText(HWND hwnd) {
    // DefWindowProc answers from the text the window system keeps.
    const LRESULT length = DefWindowProc(hwnd, WM_GETTEXTLENGTH, 0, 0);
    if (length <= 0) return {};
    // The extra character is for the terminator WM_GETTEXT writes; its result leaves the
    // terminator out, so the resize below drops it.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const LRESULT copied = DefWindowProc(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}
