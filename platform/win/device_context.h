#pragma once
// The device context: a drawing surface (a window's area, a memory bitmap, the
// screen, later a printer page) with the selected objects and drawing state.
// Coordinates are logical units of MM_TEXT, one pixel each, from the
// context's origin (a window's client top-left). Rectangles exclude their
// right and bottom edges; lines exclude their last point, as callers expect.

#include <string>

#include "platform/win/gdi_objects.h"
#include "platform/win/win_types.h"

// Contexts.
HDC CreateCompatibleDC(HDC hdc);  // a memory context with a 1 x 1 monochrome bitmap selected
HDC CreateDC(const char* driver, const char* device, const char* output, const void* init);  // "DISPLAY"
BOOL DeleteDC(HDC hdc);
int SaveDC(HDC hdc);
BOOL RestoreDC(HDC hdc, int saved);  // -1: the last saved state
// Selecting a region selects a copy as the clip region and returns its kind;
// any other object returns the one it replaces (null for a wrong handle).
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC hdc, UINT objectType);

// Attributes.
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF SetBkColor(HDC hdc, COLORREF color);
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
int SetBkMode(HDC hdc, int mode);
constexpr int R2_BLACK = 1;
constexpr int R2_NOT = 6;
constexpr int R2_XORPEN = 7;
// The inverse of the pen XOR what is there: a black pen inverts, and drawing
// the same line twice restores every pixel.
constexpr int R2_NOTXORPEN = 10;
// Leaves every pixel as it is: no drawing call changes the surface, so a
// drawing pass can run for its side effects alone (what it measures or
// records).
constexpr int R2_NOP = 11;
constexpr int R2_COPYPEN = 13;
constexpr int R2_WHITE = 16;
// The mix of lines and fills: how the pen and brush combine with what is there.
int SetROP2(HDC hdc, int mode);
constexpr int MM_TEXT = 1;
BOOL SetBrushOrgEx(HDC hdc, int x, int y, POINT* old);
// Window and viewport extents: MM_TEXT maps one logical unit to one device
// unit, so both are 1 x 1.
BOOL GetWindowExtEx(HDC hdc, SIZE* size);
BOOL GetViewportExtEx(HDC hdc, SIZE* size);
// Where logical (0, 0) lies in device units; a clip region stays where it is
// on the device when the origin moves.
BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* old);
BOOL GetViewportOrgEx(HDC hdc, POINT* origin);
// Device points to logical ones (the viewport origin taken off).
BOOL DPtoLP(HDC hdc, POINT* points, int count);
constexpr int BLACKONWHITE = 1;
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;
int SetStretchBltMode(HDC hdc, int mode);
int GetStretchBltMode(HDC hdc);

// Clipping (logical coordinates).
int SelectClipRgn(HDC hdc, HRGN region);  // null: no clipping beyond the surface
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
// The smallest rectangle around what drawing may reach, in logical units;
// the region kind (NULLREGION when nothing).
int GetClipBox(HDC hdc, RECT* r);

// Device capabilities. The screen reports 96 pixels per inch and 32 bits.
constexpr int TECHNOLOGY = 2;
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int NUMCOLORS = 24;
constexpr int RASTERCAPS = 38;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int SIZEPALETTE = 104;
constexpr int DT_RASDISPLAY = 1;
constexpr int DT_RASPRINTER = 2;
constexpr int RC_PALETTE = 0x0100;
int GetDeviceCaps(HDC hdc, int index);
// The display's colour depth that screen, window and memory contexts report
// (BITSPIXEL): 32, or what a test sets to play a low-colour display (4 for
// 16 colours); 0 puts 32 back. Drawing stays true colour either way.
void SetDisplayBitsPerPixelForTest(int bits);

// Lines and shapes: the pen outlines, the brush fills.
BOOL MoveToEx(HDC hdc, int x, int y, POINT* old);
BOOL LineTo(HDC hdc, int x, int y);
BOOL Polygon(HDC hdc, const POINT* points, int count);
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height);
int FillRect(HDC hdc, const RECT* r, HBRUSH brush);
int FrameRect(HDC hdc, const RECT* r, HBRUSH brush);
BOOL DrawFocusRect(HDC hdc, const RECT* r);  // dotted, drawn by XOR: twice restores
BOOL FillRgn(HDC hdc, HRGN region, HBRUSH brush);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC hdc, int x, int y);  // CLR_INVALID outside the surface or clip

// Edges of 3D frames (DrawEdge).
constexpr UINT BDR_RAISEDOUTER = 0x0001;
constexpr UINT BDR_SUNKENOUTER = 0x0002;
constexpr UINT BDR_RAISEDINNER = 0x0004;
constexpr UINT BDR_SUNKENINNER = 0x0008;
constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr UINT EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr UINT BF_LEFT = 0x0001;
constexpr UINT BF_TOP = 0x0002;
constexpr UINT BF_RIGHT = 0x0004;
constexpr UINT BF_BOTTOM = 0x0008;
constexpr UINT BF_RECT = 0x000F;
constexpr UINT BF_MIDDLE = 0x0800;  // fill the inside with the face colour
constexpr UINT BF_SOFT = 0x1000;    // soft buttons: the lighter top-left colours swapped
constexpr UINT BF_ADJUST = 0x2000;  // shrink the rectangle by the sides drawn
constexpr UINT BF_FLAT = 0x4000;    // one shadow line, then the face colour
BOOL DrawEdge(HDC hdc, RECT* r, UINT edge, UINT flags);

// Raster operations of the blits: the result for each bit of pattern (brush),
// source and destination.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD SRCERASE = 0x00440328;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD NOTSRCERASE = 0x001100A6;
constexpr DWORD MERGECOPY = 0x00C000CA;
constexpr DWORD MERGEPAINT = 0x00BB0226;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATPAINT = 0x00FB0A09;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;
// Colour to monochrome: pixels of the source's background colour become white,
// the others black. Monochrome to colour: white bits take the destination's
// background colour, black bits its text colour.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop);
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int srcWidth, int srcHeight,
                DWORD rop);

// Palettes: every surface is true colour, so selecting and realising keep the
// call shape only; GetNearestColor answers the colour itself.
HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL forceBackground);
UINT RealizePalette(HDC hdc);

// Selects and realises a palette for one scope and puts the previous one back
// after it; a null palette selects nothing.
class CPaletteSelection {
public:
    CPaletteSelection(HDC hdc, HPALETTE palette, BOOL forceBackground)
        : m_hdc(hdc), m_palette(palette), m_background(forceBackground) {
        if (!m_palette) return;
        m_previous = SelectPalette(m_hdc, m_palette, m_background);
        RealizePalette(m_hdc);
    }
    ~CPaletteSelection() {
        if (m_palette) SelectPalette(m_hdc, m_previous, m_background);
    }
    CPaletteSelection(const CPaletteSelection&) = delete;
    CPaletteSelection& operator=(const CPaletteSelection&) = delete;

private:
    HDC m_hdc;
    HPALETTE m_palette;
    BOOL m_background;
    HPALETTE m_previous = nullptr;
};
COLORREF GetNearestColor(HDC hdc, COLORREF color);

// Icons.
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
constexpr UINT DI_NORMAL = 0x0003;
BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int width, int height, UINT step, HBRUSH flicker, UINT flags);

// Text.
struct TEXTMETRIC {
    LONG tmHeight = 0;
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = 0;
    LONG tmOverhang = 0;
    LONG tmDigitizedAspectX = 96;
    LONG tmDigitizedAspectY = 96;
    char tmFirstChar = 0x20;
    char tmLastChar = static_cast<char>(0xFF);
    char tmDefaultChar = '?';
    char tmBreakChar = ' ';
    BYTE tmItalic = 0;
    BYTE tmUnderlined = 0;
    BYTE tmStruckOut = 0;
    BYTE tmPitchAndFamily = 0;
    BYTE tmCharSet = 0;
};
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm);
int GetTextFace(HDC hdc, int size, char* out);
// Extent of the first `length` bytes of UTF-8 text in the selected font
// (length -1: up to the terminator).
BOOL GetTextExtentPoint32(HDC hdc, const char* text, int length, SIZE* size);
// Text at (x, y) per the alignment (top-left by default), in the text colour,
// over the background colour when the mode is OPAQUE.
BOOL TextOut(HDC hdc, int x, int y, const char* text, int length);
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;
constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;
BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* r, const char* text, int length, const int* dx);

// DrawText formats.
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_EXPANDTABS = 0x0040;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_EXTERNALLEADING = 0x0200;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;
constexpr UINT DT_EDITCONTROL = 0x2000;
constexpr UINT DT_END_ELLIPSIS = 0x8000;
// Draws UTF-8 text (length -1: to the terminator) formatted in the rectangle:
// "&x" underlines x and "&&" is "&" unless DT_NOPREFIX; DT_VCENTER and
// DT_BOTTOM apply to single lines; DT_WORDBREAK wraps at spaces (a word wider
// than the rectangle stays whole); DT_CALCRECT only measures, moving the
// rectangle's right and bottom edges to fit the text. Returns the text height.
int DrawText(HDC hdc, const char* text, int length, RECT* r, UINT format);
