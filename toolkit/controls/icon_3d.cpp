/*
 * Shows an icon over a plain background in its own window, or draws it into a cell when a message
 * asks for that. WindowProc sends the two requests to Paint and DrawInCell, which both end in
 * DrawIconAt. m_icon and m_ownsIcon belong together: ReleaseIcon destroys the handle only when it
 * is owned.
 */
#include "toolkit/controls/icon_3d.h"

#include "platform/win/device_context.h"
#include "platform/win/framework/dc.h"
#include "platform/win/paint.h"
#include "platform/win/resources.h"
#include "toolkit/controls/bitmap_drawing.h"
#include "toolkit/controls/draw_3d.h"
#include "toolkit/controls/toolkit_globals.h"

IMPLEMENT_DYNCREATE(C3DIcon, CStatic)

C3DIcon::~C3DIcon() {
    // The window goes first, so that it cannot be asked to paint with an icon already destroyed.
    if (m_hWnd && IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
    ReleaseIcon();
}

void C3DIcon::ReleaseIcon() {
    if (m_icon && m_ownsIcon) DestroyIcon(m_icon);
    m_icon = nullptr;
}

void C3DIcon::PreSubclassWindow() {
    // A dialog's icon static already shows the icon its template names.
    if (!m_icon) {
        m_icon = reinterpret_cast<HICON>(CStatic::DefWindowProc(STM_GETICON, 0, 0));
        // This handle is borrowed from the static control, so ReleaseIcon must leave it alone.
        m_ownsIcon = 0;
    }
}

bool C3DIcon::LoadIconResource(UINT id) {
    m_iconId = static_cast<int>(id);
    HICON icon = LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(id));
    if (!icon) return false;
    SetIcon(icon, 1);
    return true;
}

void C3DIcon::SetIcon(HICON icon, BOOL owns) {
    // Setting the same handle again must not destroy it; only the ownership flag changes then.
    if (m_icon != icon) ReleaseIcon();
    m_icon = icon;
    m_ownsIcon = owns;
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

LRESULT C3DIcon::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_DESTROY: ReleaseIcon(); return CStatic::WindowProc(msg, wParam, lParam);
    case WM_PAINT: Paint(); return 0;
    // Returning 1 for the erase leaves the background to Paint, which fills the whole client area
    // and so avoids a flicker.
    case WM_ERASEBKGND:
    case C3DM_VALIDATE:
    case C3DM_ISREADONLY: return 1;
    case C3DM_DRAWCELL: DrawInCell(reinterpret_cast<CellRecord*>(lParam)); return 0;
    case C3DM_SETEDITORMODE: m_backColor = RGB(255, 255, 255); return CStatic::WindowProc(msg, wParam, lParam);
    default: return CStatic::WindowProc(msg, wParam, lParam);
    }
}

void C3DIcon::DrawIconAt(HDC hdc, int x, int y, int right, int bottom) {
    if (!m_icon) return;
    // The state of this control's own window decides the look, for icons drawn into cells as well.
    if (::IsWindowEnabled(m_hWnd)) {
        DrawIcon(hdc, x, y, m_icon);
    } else {
        DrawIconEtched(hdc, x, y, m_icon, right, bottom, m_backColor, m_highlight, m_shadow);
    }
}

void C3DIcon::Paint() {
    CPaintDC paint(m_hWnd);
    HDC hdc = paint.GetSafeHdc();
    if (!hdc) return;
    RECT r;
    ::GetClientRect(m_hWnd, &r);
    // A monochrome display shows icons on white.
    FillSolid(hdc, r, ToolkitGlobals().m_colorDisplay ? m_backColor : RGB(255, 255, 255));
    DrawIconAt(hdc, 0, 0, r.right, r.bottom);
}

void C3DIcon::DrawInCell(CellRecord* record) {
    if (!record || !record->hdc) return;
    const RECT& r = record->rect;
    // Only the icon is drawn here; unlike Paint, this does not fill the background first.
    DrawIconAt(record->hdc, r.left, r.top, r.right, r.bottom);
}
