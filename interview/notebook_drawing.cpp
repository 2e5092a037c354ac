#include "interview/notebook_drawing.h"

#include <algorithm>

#include "platform/win/device_context.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/paint.h"
#include "toolkit/controls/toolkit_fonts.h"

NotebookPen::NotebookPen(HDC hdc, COLORREF colour) : m_hdc(hdc), m_pen(CreatePen(PS_SOLID, 1, colour)) {
    m_old = m_pen ? SelectObject(hdc, m_pen) : nullptr;
}

NotebookPen::~NotebookPen() {
    if (m_old) SelectObject(m_hdc, m_old);
    if (m_pen) DeleteObject(m_pen);
}

void DrawPolyline(HDC hdc, const POINT* points, int count, COLORREF colour) {
    NotebookPen pen(hdc, colour);
    MoveToEx(hdc, points[0].x, points[0].y, nullptr);
    for (int i = 1; i < count; ++i) LineTo(hdc, points[i].x, points[i].y);
}

void FillPolygon(HDC hdc, const POINT* points, int count, TextureDraw texture, COLORREF otherwise) {
    RECT bounds{points[0].x, points[0].y, points[0].x, points[0].y};
    for (int i = 1; i < count; ++i) {
        bounds.left = std::min(bounds.left, points[i].x);
        bounds.top = std::min(bounds.top, points[i].y);
        bounds.right = std::max(bounds.right, points[i].x);
        bounds.bottom = std::max(bounds.bottom, points[i].y);
    }
    HRGN region = CreatePolygonRgn(points, count, WINDING);
    if (!region) return;
    const int saved = SaveDC(hdc);
    SelectClipRgn(hdc, region);
    const RECT area{bounds.left, bounds.top, bounds.right + 1, bounds.bottom + 1};
    if (!texture || !texture(hdc, area)) FillSolid(hdc, area, otherwise);
    RestoreDC(hdc, saved);
    DeleteObject(region);
}

void DrawCaption(HDC hdc, const std::string& text, RECT r, int font, COLORREF colour, UINT format) {
    HGDIOBJ old = SelectObject(hdc, GetToolkitFont(font));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, colour);
    DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &r, DT_CENTER | format);
    if (old) SelectObject(hdc, old);
}
