#include "toolkit/controls/bitmap_3d.h"

#include "platform/win/device_context.h"
#include "platform/win/framework/dc.h"
#include "platform/win/paint.h"
#include "platform/win/resources.h"
#include "toolkit/controls/bmp_file.h"
#include "toolkit/controls/draw_3d.h"

IMPLEMENT_DYNCREATE(C3DBitmap, CStatic)

C3DBitmap::C3DBitmap() : m_instance(AfxGetInstanceHandle()) {}

C3DBitmap::~C3DBitmap() {
    if (m_hWnd && IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
    FreeBitmap();
}

void C3DBitmap::FreeBitmap() {
    if (m_bitmap && m_ownsBitmap) DeleteObject(m_bitmap);
    m_bitmap = nullptr;
}

void C3DBitmap::SetBitmapId(UINT id) {
    FreeBitmap();
    m_bitmapId = id;
    m_bitmap = LoadBitmap(m_instance, MAKEINTRESOURCE(id));
    m_ownsBitmap = 1;
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void C3DBitmap::SetBitmapName(const char* name) {
    FreeBitmap();
    m_bitmapId = 0;
    m_bitmap = name ? LoadBitmap(m_instance, name) : nullptr;
    m_ownsBitmap = 1;
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

BOOL C3DBitmap::LoadBitmapName(const char* name) {
    FreeBitmap();
    HBITMAP probe = name ? LoadBitmap(m_instance, name) : nullptr;
    if (!probe) return 0;
    DeleteObject(probe);
    return 1;
}

BOOL C3DBitmap::LoadBitmapFile(const std::string& path) {
    HBITMAP bitmap = ::LoadBitmapFile(path);
    if (!bitmap) return 0;
    FreeBitmap();
    m_bitmap = bitmap;
    m_ownsBitmap = 1;
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return 1;
}

LRESULT C3DBitmap::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_DESTROY: FreeBitmap(); return CStatic::WindowProc(msg, wParam, lParam);
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND:
    case C3DM_VALIDATE:
    case C3DM_ISREADONLY: return 1;
    case C3DM_DRAWCELL: DrawInCell(reinterpret_cast<CellRecord*>(lParam)); return 0;
    default: return CStatic::WindowProc(msg, wParam, lParam);
    }
}

RECT C3DBitmap::DrawFrame(HDC hdc, RECT client) {
    if (m_frameType == 3) return client;
    FillSolid(hdc, client, m_backColor);
    RECT inner = client;
    InflateRect(&inner, -1, -1);
    switch (m_frameType) {
    case 0: Draw3DRect(hdc, client, m_highlight, m_shadow); break;
    case 1: Draw3DRect(hdc, client, m_shadow, m_highlight); break;
    case 2:
        Draw3DRect(hdc, client, m_shadow, m_shadow);
        Draw3DRect(hdc, inner, m_highlight, m_shadow);
        break;
    case 7:
        Draw3DRect(hdc, client, m_shadow, m_highlight);
        Draw3DRect(hdc, inner, m_highlight, m_shadow);
        break;
    default: break;
    }
    InflateRect(&client, -2, -2);
    return client;
}

void C3DBitmap::DrawPicture(HDC hdc, const RECT& box) {
    if (!m_bitmap) return;
    const int saved = SaveDC(hdc);
    IntersectClipRect(hdc, box.left, box.top, box.right, box.bottom);
    DrawBitmapFitted(m_bitmap, hdc, box, m_placement);
    RestoreDC(hdc, saved);
}

void C3DBitmap::Paint() {
    CPaintDC paint(m_hWnd);
    if (!paint.GetSafeHdc()) return;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    DrawPicture(paint.GetSafeHdc(), DrawFrame(paint.GetSafeHdc(), client));
}

void C3DBitmap::DrawInCell(CellRecord* record) {
    if (!record || !record->hdc) return;
    // The control's own background and frame go on the cell's context at the
    // control's client coordinates; the picture goes into the cell.
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    DrawFrame(record->hdc, client);
    RECT box = record->rect;
    if (m_frameType != 3) InflateRect(&box, -2, -2);
    DrawPicture(record->hdc, box);
}
