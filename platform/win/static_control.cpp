// "STATIC": texts, filled and framed rectangles, etched lines, icons and
// owner-drawn statics.

#include <cstdlib>
#include <string>

#include "platform/win/controls.h"
#include "platform/win/device_context.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "platform/win/qt/control_helpers.h"
#include "platform/win/resources.h"

namespace winsys {
namespace {

struct StaticState : ControlState {
    HICON icon = nullptr;
    HICON templateIcon = nullptr;  // loaded from the text at creation, freed with the window
};

// An icon static's text names its icon in the resource module: "#101" an
// id, anything else a name.
HICON LoadTemplateIcon(const std::string& text) {
    if (text.empty()) return nullptr;
    if (text[0] == '#') {
        const int id = std::atoi(text.c_str() + 1);
        return id > 0 ? LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(id)) : nullptr;
    }
    return LoadIcon(AfxGetResourceHandle(), text.c_str());
}

void FillWith(HDC hdc, const RECT& r, COLORREF c) {
    HBRUSH b = CreateSolidBrush(c);
    FillRect(hdc, &r, b);
    DeleteObject(b);
}

void FrameWith(HDC hdc, const RECT& r, COLORREF c) {
    HBRUSH b = CreateSolidBrush(c);
    FrameRect(hdc, &r, b);
    DeleteObject(b);
}

void Paint(HWND hwnd, HDC hdc) {
    Window* w = Lookup(hwnd);
    RECT rc;
    GetClientRect(hwnd, &rc);
    const DWORD type = w->style & SS_TYPEMASK;
    switch (type) {
    case SS_BLACKRECT: FillWith(hdc, rc, GetSysColor(COLOR_WINDOWFRAME)); return;
    case SS_GRAYRECT: FillWith(hdc, rc, GetSysColor(COLOR_BTNSHADOW)); return;
    case SS_WHITERECT: FillWith(hdc, rc, GetSysColor(COLOR_WINDOW)); return;
    case SS_BLACKFRAME: FrameWith(hdc, rc, GetSysColor(COLOR_WINDOWFRAME)); return;
    case SS_GRAYFRAME: FrameWith(hdc, rc, GetSysColor(COLOR_BTNSHADOW)); return;
    case SS_WHITEFRAME: FrameWith(hdc, rc, GetSysColor(COLOR_WINDOW)); return;
    case SS_ETCHEDHORZ: {
        RECT line{rc.left, rc.top, rc.right, rc.top + 2};
        DrawEdge(hdc, &line, EDGE_ETCHED, BF_TOP);
        return;
    }
    case SS_ETCHEDVERT: {
        RECT line{rc.left, rc.top, rc.left + 2, rc.bottom};
        DrawEdge(hdc, &line, EDGE_ETCHED, BF_LEFT);
        return;
    }
    case SS_ETCHEDFRAME: DrawEdge(hdc, &rc, EDGE_ETCHED, BF_RECT); return;
    case SS_OWNERDRAW: {
        DRAWITEMSTRUCT dis;
        dis.CtlType = ODT_STATIC;
        dis.CtlID = static_cast<UINT>(w->ctrlId);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = (w->style & WS_DISABLED) ? ODS_DISABLED : 0;
        dis.hwndItem = hwnd;
        dis.hDC = hdc;
        dis.rcItem = rc;
        SendMessage(GetParent(hwnd), WM_DRAWITEM, static_cast<WPARAM>(w->ctrlId), reinterpret_cast<LPARAM>(&dis));
        return;
    }
    default: break;
    }
    HBRUSH background = ControlColors(hwnd, hdc, WM_CTLCOLORSTATIC);
    if (background) FillRect(hdc, &rc, background);
    if (!(w = Lookup(hwnd))) return;
    if (type == SS_ICON) {
        if (auto* s = StateOf<StaticState>(hwnd); s && s->icon) DrawIcon(hdc, 0, 0, s->icon);
        return;
    }
    UINT format = DT_EXPANDTABS;
    if (type == SS_CENTER)
        format |= DT_CENTER | DT_WORDBREAK;
    else if (type == SS_RIGHT)
        format |= DT_RIGHT | DT_WORDBREAK;
    else if (type == SS_LEFT)
        format |= DT_WORDBREAK;
    else if (type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP)
        format |= DT_SINGLELINE;
    if (w->style & SS_NOPREFIX) format |= DT_NOPREFIX;
    if (w->style & SS_CENTERIMAGE) format |= DT_SINGLELINE | DT_VCENTER;
    HGDIOBJ old = SelectObject(hdc, ControlFont(hwnd));
    SetBkMode(hdc, TRANSPARENT);
    if (w->style & WS_DISABLED) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    std::string text = w->text;
    DrawText(hdc, text.c_str(), -1, &rc, format);
    SelectObject(hdc, old);
}

}  // namespace
}  // namespace winsys

using namespace winsys;

LRESULT StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = Lookup(hwnd);
    if (!w) return 0;
    switch (msg) {
    case WM_NCCREATE: {
        LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        auto* s = StateOf<StaticState>(hwnd);
        if (s && (w->style & SS_TYPEMASK) == SS_ICON) s->icon = s->templateIcon = LoadTemplateIcon(w->text);
        return r;
    }
    case WM_NCDESTROY: {
        if (auto* s = StateOf<StaticState>(hwnd); s && s->templateIcon) {
            DestroyIcon(s->templateIcon);
            s->icon = s->templateIcon = nullptr;
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        Paint(hwnd, hdc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: return 1;  // painting fills the background
    case WM_SETTEXT: {
        LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_SETFONT:
        w->font = reinterpret_cast<HFONT>(wParam);
        if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(w->font);
    case WM_NCHITTEST: return (w->style & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_LBUTTONDOWN:
        if (w->style & SS_NOTIFY) NotifyParent(hwnd, STN_CLICKED);
        return 0;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case STM_SETICON: {
        // Only an icon static shows an icon; the others ignore it.
        auto* s = StateOf<StaticState>(hwnd);
        if (!s || (w->style & SS_TYPEMASK) != SS_ICON) return 0;
        HICON old = s->icon;
        s->icon = reinterpret_cast<HICON>(wParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETICON: {
        auto* s = StateOf<StaticState>(hwnd);
        return s ? reinterpret_cast<LRESULT>(s->icon) : 0;
    }
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}
