// The view's window procedure: every message of an adopted window, with its
// view made current by the caller.

#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "platform/win/scroll_bar.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "toolkit/engines/html_view.h"

namespace {

void Created(HWND window) {
    HWND bar = CreateWindowEx(0, "scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_VERT | SBS_RIGHTALIGN, 0, 0, 0, 0, window,
                              kHtmlScrollBarId, nullptr, nullptr);
    if (!bar) return;
    SetScrollRange(bar, SB_CTL, 0, 0, FALSE);
    SetScrollPos(bar, SB_CTL, 0, FALSE);
}

// With the relayout deferred, a resize drops the page's nodes at once and
// lays it out when the view has handled four commands of its own, so a
// series of resizes lays out once.
void Resized(HWND window, HtmlViewState* view) {
    if (!view->options[kHtmlOptionDeferLayout]) {
        HtmlLayout(window);
        return;
    }
    if (view->document) HtmlFreeNodeList(&view->document->nodes);
    if (HWND bar = GetDlgItem(window, kHtmlScrollBarId)) ShowWindow(bar, SW_HIDE);
    PostMessage(window, WM_COMMAND, MAKEWPARAM(kHtmlRelayoutCommand, 3), 0);
}

void Relayout(HWND window, WORD countdown) {
    if (countdown > 0) {
        PostMessage(window, WM_COMMAND, MAKEWPARAM(kHtmlRelayoutCommand, countdown - 1), 0);
        return;
    }
    HtmlLayout(window);
    RECT text;
    if (HtmlGetViewRect(window, kHtmlTextRect, &text)) InvalidateRect(window, &text, FALSE);
}

}  // namespace

LRESULT HtmlWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    HtmlViewState* view = HtmlGetCurrentView();
    switch (msg) {
    case WM_CREATE: Created(window); break;
    case WM_DESTROY: HtmlDestroyCurrentView(); break;
    case WM_SIZE:
        if (view) Resized(window, view);
        break;
    case WM_PAINT: HtmlPaintContent(window); return 0;
    case WM_ERASEBKGND:
        // Painted here: a class background must not cover it.
        if (!view || view->options[kHtmlOptionEraseBackground]) {
            HtmlPaint(window, reinterpret_cast<HDC>(wParam), view);
            return 1;
        }
        break;
    case WM_COMMAND:
        if (LOWORD(wParam) == kHtmlRelayoutCommand) Relayout(window, HIWORD(wParam));
        break;
    case WM_VSCROLL: HtmlVerticalScroll(window, wParam, lParam); break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN: HtmlMouseInput(window, msg, lParam); break;
    default: break;
    }
    return DefWindowProc(window, msg, wParam, lParam);
}
