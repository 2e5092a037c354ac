#pragma once
// Drawing steps the notebook and its worksheets share: lines and outlines
// in one pen, a polygon filled with a texture (or a colour when the
// texture is missing), tab captions, and the frame and binder rings the
// notebook and its covers draw alike.

#include <functional>
#include <string>

#include "platform/win/win_types.h"
#include "toolkit/controls/draw_3d.h"

constexpr COLORREF kNotebookBlack = RGB(0, 0, 0);
constexpr COLORREF kNotebookWhite = RGB(255, 255, 255);
constexpr COLORREF kNotebookGrey = RGB(192, 192, 192);
constexpr COLORREF kNotebookDark = RGB(128, 128, 128);

void DrawPolyline(HDC hdc, const POINT* points, int count, COLORREF colour);
// The polygon's inside: the texture drawn clipped to it, else the colour.
using TextureDraw = std::function<BOOL(HDC, const RECT&)>;
void FillPolygon(HDC hdc, const POINT* points, int count, TextureDraw texture, COLORREF otherwise);
// A caption centred in r in toolkit font n; format adds to centring.
void DrawCaption(HDC hdc, const std::string& text, RECT r, int font, COLORREF colour, UINT format);

// The notebook's frame inside frame (right and bottom exclusive): a hexagon
// standing 3 pixels in at the left, its right corners cut 6 pixels, filled
// with the texture tiled (grey without it), outlined in black with a white
// light edge at the top left and a dark one at the bottom right.
void DrawNotebookFrame(HDC hdc, const RECT& frame, HBITMAP texture);

// A ring's hole is this wide; its right end stands on the page's left edge.
constexpr int kRingHoleWidth = 6;
// The binder rings down a frame (its top and bottom, in pixels): the ring
// picture's height h gives a pitch of 2h + 14; the rings number
// (frame height - 2 x margin + 9) / pitch, the spare pixels spread one a
// ring from the top; each is a grey hole 6 pixels wide and 2h + 5 high at
// holeLeft with the picture drawn twice over it, its right end on the
// hole's. margin: 7 vertical dialog units of the notebook's font.
void DrawBinderRings(HDC hdc, HBITMAP ring, int frameTop, int frameBottom, int margin, int holeLeft);
