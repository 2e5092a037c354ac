#pragma once
// Drawing steps the notebook and its worksheets share: lines and outlines
// in one pen, a polygon filled with a texture (or a colour when the
// texture is missing), and tab captions.

#include <string>

#include "platform/win/win_types.h"
#include "toolkit/controls/draw_3d.h"

constexpr COLORREF kNotebookBlack = RGB(0, 0, 0);
constexpr COLORREF kNotebookWhite = RGB(255, 255, 255);
constexpr COLORREF kNotebookGrey = RGB(192, 192, 192);
constexpr COLORREF kNotebookDark = RGB(128, 128, 128);

// A pen selected for one drawing step.
class NotebookPen {
public:
    NotebookPen(HDC hdc, COLORREF colour);
    ~NotebookPen();
    NotebookPen(const NotebookPen&) = delete;
    NotebookPen& operator=(const NotebookPen&) = delete;

private:
    HDC m_hdc;
    HPEN m_pen;
    HGDIOBJ m_old = nullptr;
};

void DrawPolyline(HDC hdc, const POINT* points, int count, COLORREF colour);
// The polygon's inside: the texture drawn clipped to it, else the colour.
using TextureDraw = BOOL (*)(HDC, const RECT&);
void FillPolygon(HDC hdc, const POINT* points, int count, TextureDraw texture, COLORREF otherwise);
// A caption centred in r in toolkit font n; format adds to centring.
void DrawCaption(HDC hdc, const std::string& text, RECT r, int font, COLORREF colour, UINT format);
