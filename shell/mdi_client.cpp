/*
 * Paints the area behind the plan windows: a flat shadow colour, and over it a centred bitmap when
 * no visible child window overlaps its place. SetBitmap loads the picture and its size, on which
 * all placing rests. PlanWindowChanged and OnSize only invalidate; OnEraseBkgnd then decides
 * afresh whether to draw.
 */
#include "shell/mdi_client.h"

#include "platform/win/device_context.h"
#include "platform/win/framework/dc.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/paint.h"
#include "shell/display_palette.h"
#include "toolkit/controls/bmp_file.h"
#include "toolkit/controls/selected_object.h"

IMPLEMENT_DYNCREATE(CMdiClient, CWnd)

CMdiClient::~CMdiClient() {
    if (m_bitmap) DeleteObject(m_bitmap);
}

BOOL CMdiClient::SetBitmap(const std::string& path) {
    // Redrawing is off while the old bitmap is gone and the new one not yet measured.
    SendMessage(WM_SETREDRAW, FALSE);
    if (m_bitmap) DeleteObject(m_bitmap);
    m_bitmap = LoadBitmapFile(path);
    m_width = m_height = 0;
    if (m_bitmap) {
        BITMAP info{};
        GetObject(m_bitmap, sizeof info, &info);
        m_width = info.bmWidth;
        m_height = info.bmHeight;
    }
    SendMessage(WM_SETREDRAW, TRUE);
    Invalidate(TRUE);
    return m_bitmap != nullptr;
}

RECT CMdiClient::PictureRect() const {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // A 400-wide picture in a 1000-wide client starts at 300; in a 300-wide one it starts at -50
    // and loses 50 on each side.
    const int left = (client.right - m_width) / 2;
    const int top = (client.bottom - m_height) / 2;
    return RECT{left, top, left + m_width, top + m_height};
}

bool CMdiClient::IsPictureCovered() const {
    if (!m_bitmap || !m_hWnd) return false;
    const RECT picture = PictureRect();
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(child)) continue;
        RECT r;
        ::GetWindowRect(child, &r);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        // The comparisons are strict: a window whose right edge is exactly the picture's left edge
        // does not cover it.
        if (r.left < picture.right && picture.left < r.right && r.top < picture.bottom && picture.top < r.bottom)
            return true;
    }
    return false;
}

void CMdiClient::PlanWindowChanged() {
    if (!m_bitmap || !m_hWnd) return;
    const RECT picture = PictureRect();
    ::InvalidateRect(m_hWnd, &picture, TRUE);
}

BOOL CMdiClient::OnEraseBkgnd(CDC* dc) {
    RECT client;
    GetClientRect(&client);
    FillRect(dc->m_hDC, &client, GetSysColorBrush(COLOR_BTNSHADOW));
    if (!m_bitmap || IsPictureCovered()) return TRUE;
    const CPaletteSelection palette(dc->m_hDC, GetAppPalette(), FALSE);
    HDC memory = CreateCompatibleDC(dc->m_hDC);
    {
        const CSelectedObject picture(memory, m_bitmap);
        ::BitBlt(dc->m_hDC, (client.right - m_width) / 2, (client.bottom - m_height) / 2, m_width, m_height, memory, 0,
                 0, SRCCOPY);
    }
    DeleteDC(memory);
    return TRUE;
}

void CMdiClient::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    // The centre moves with the size, so the whole window is redrawn, not just the newly uncovered
    // strip.
    if (m_bitmap) Invalidate(TRUE);
}
