#include "platform/win/framework/dc.h"

#include <utility>

#include "platform/win/framework/gdi_wrappers.h"
#include "platform/win/framework/wnd.h"

IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

CDC::~CDC() {
    if (m_created)
        DeleteDC();
    else
        Detach();
}

BOOL CDC::Attach(HDC hdc) {
    if (m_hDC || !hdc) return FALSE;
    m_hDC = hdc;
    m_hAttribDC = hdc;
    return TRUE;
}

HDC CDC::Detach() {
    ReleaseSelections();
    m_hAttribDC = nullptr;
    m_created = false;
    return std::exchange(m_hDC, nullptr);
}

BOOL CDC::CreateCompatibleDC(CDC* dc) {
    if (m_hDC) return FALSE;
    HDC made = ::CreateCompatibleDC(dc ? dc->m_hDC : nullptr);
    if (!Attach(made)) return FALSE;
    m_created = true;
    return TRUE;
}

BOOL CDC::DeleteDC() {
    const bool created = m_created;
    HDC hdc = Detach();
    return hdc && created ? ::DeleteDC(hdc) : FALSE;
}

void CDC::ReleaseSelections() {
    if (!m_hDC) return;
    for (const auto& [type, object] : m_replaced) {
        if (object) ::SelectObject(m_hDC, object);
    }
    m_replaced.clear();
    if (m_paletteSelected) ::SelectPalette(m_hDC, m_replacedPalette, FALSE);
    m_paletteSelected = false;
    m_replacedPalette = nullptr;
}

HGDIOBJ CDC::SelectObject(HGDIOBJ object) {
    if (!m_hDC || !object) return nullptr;
    const DWORD type = GetObjectType(object);
    HGDIOBJ replaced = ::SelectObject(m_hDC, object);
    // A region selects a copy as the clip: nothing to put back.
    if (type != OBJ_REGION && replaced) m_replaced.try_emplace(type, replaced);
    return replaced;
}

HGDIOBJ CDC::SelectObject(CGdiObject* object) { return object ? SelectObject(object->m_hObject) : nullptr; }
HGDIOBJ CDC::SelectStockObject(int which) { return SelectObject(GetStockObject(which)); }

HPALETTE CDC::SelectPalette(CPalette* palette, BOOL forceBackground) {
    if (!m_hDC || !palette) return nullptr;
    HPALETTE replaced = ::SelectPalette(m_hDC, *palette, forceBackground);
    if (!m_paletteSelected) {
        m_paletteSelected = true;
        m_replacedPalette = replaced;
    }
    return replaced;
}

UINT CDC::RealizePalette() { return ::RealizePalette(m_hDC); }
int CDC::SaveDC() { return ::SaveDC(m_hDC); }
BOOL CDC::RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }
COLORREF CDC::SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
COLORREF CDC::SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
int CDC::SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
int CDC::IntersectClipRect(const RECT& r) { return ::IntersectClipRect(m_hDC, r.left, r.top, r.right, r.bottom); }
int CDC::GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }

void CDC::FillRect(const RECT* r, CBrush* brush) {
    if (brush) ::FillRect(m_hDC, r, *brush);
}

void CDC::FillSolidRect(const RECT& r, COLORREF color) {
    CBrush brush(color);
    ::FillRect(m_hDC, &r, brush);
}

BOOL CDC::Rectangle(const RECT& r) { return ::Rectangle(m_hDC, r.left, r.top, r.right, r.bottom); }
BOOL CDC::MoveTo(int x, int y) { return ::MoveToEx(m_hDC, x, y, nullptr); }
BOOL CDC::LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop) {
    return ::BitBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, xSource, ySource, rop);
}

BOOL CDC::TextOut(int x, int y, const std::string& text) {
    return ::TextOut(m_hDC, x, y, text.c_str(), static_cast<int>(text.size()));
}

int CDC::DrawText(const std::string& text, RECT* r, UINT format) {
    return ::DrawText(m_hDC, text.c_str(), static_cast<int>(text.size()), r, format);
}

SIZE CDC::GetTextExtent(const std::string& text) const {
    SIZE size{};
    ::GetTextExtentPoint32(m_hAttribDC, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* tm) const { return ::GetTextMetrics(m_hAttribDC, tm); }

CPaintDC::CPaintDC(HWND hwnd) : m_hWnd(hwnd) { Attach(BeginPaint(hwnd, &m_ps)); }
CPaintDC::CPaintDC(CWnd* wnd) : CPaintDC(wnd ? wnd->m_hWnd : nullptr) {}

CPaintDC::~CPaintDC() {
    if (Detach()) EndPaint(m_hWnd, &m_ps);
}

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { Attach(GetDC(m_hWnd)); }

CClientDC::~CClientDC() {
    if (HDC hdc = Detach()) ReleaseDC(m_hWnd, hdc);
}

CWindowDC::CWindowDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { Attach(GetWindowDC(m_hWnd)); }

CWindowDC::~CWindowDC() {
    if (HDC hdc = Detach()) ReleaseDC(m_hWnd, hdc);
}
