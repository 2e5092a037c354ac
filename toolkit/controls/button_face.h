#pragma once
// The faces of the toolkit's picture push buttons: the face colour, an icon
// placed by a layout code or one of four face bitmaps, the caption (one line
// or word-wrapped, etched when disabled), the focus rectangle, the frame in one
// of four styles, the default button's black frame and the 3D bevel, raised or
// pressed. The functions keep no state; the button passes its settings.
// Lines are drawn from their start point up to, not including, their end.

#include "platform/win/win_types.h"

// Frame styles: a black border; an etched line (shadow top and left, white
// right and bottom) outside a black border; a black border whose drop shadow
// the button draws itself; flat, where the bevel draws a black outer line.
constexpr WORD kButtonFrameBlack = 0;
constexpr WORD kButtonFrameEtched = 1;
constexpr WORD kButtonFrameShadowed = 2;
constexpr WORD kButtonFrameFlat = 3;

// Where the picture stands beside the caption; other values count as left.
constexpr WORD kPictureLeft = 0;
constexpr WORD kPictureAbove = 1;
constexpr WORD kPictureRight = 2;
constexpr WORD kPictureCentred = 3;

// Pictures are 32 x 32 icons; the picture width and height give the visible
// part, centred in the icon.
constexpr int kButtonIconSize = 32;

void DrawIconButtonFace(HDC hdc, HWND hwnd, HICON icon, int pictureWidth, int pictureHeight, WORD layout,
                        WORD frameStyle, COLORREF textColor, BOOL enabled, BOOL isDefault, BOOL pushed, BOOL focus,
                        COLORREF face, COLORREF highlight, COLORREF shadow);
// The pressed bitmap while pushed, else the focused one while focused, else the
// disabled one while disabled, each when there is one; else the normal one.
// Without a bitmap only the face colour is drawn.
void DrawBitmapButtonFace(HDC hdc, HWND hwnd, HBITMAP normal, HBITMAP pressed, HBITMAP focused, HBITMAP disabled,
                          WORD frameStyle, BOOL enabled, BOOL isDefault, BOOL pushed, BOOL focus, COLORREF face,
                          COLORREF highlight, COLORREF shadow);
// Draws the icon (etched when disabled) in r and returns r less the picture.
RECT DrawButtonPicture(HDC hdc, WORD layout, HICON icon, int pictureWidth, int pictureHeight, const RECT& r,
                       BOOL enabled, COLORREF face, COLORREF highlight, COLORREF shadow);
RECT ExcludePictureArea(const RECT& r, WORD layout, int pictureWidth, int pictureHeight);
// The caption's rectangle centred in the area with the context's font: 1 when
// it fits on one line (wider than the area less 2 pixels it does not), else 2
// for the word-wrapped text.
int MeasureButtonText(HDC hdc, const char* caption, const RECT& area, RECT* out);
// The window's text in the client area (moved 2 pixels right and down while
// pushed, less the picture when there is one), with the context's font.
void DrawButtonText(HDC hdc, HWND hwnd, COLORREF textColor, BOOL hasPicture, WORD layout, int pictureWidth,
                    int pictureHeight, BOOL enabled, BOOL pushed, BOOL focus, COLORREF face, COLORREF highlight,
                    COLORREF shadow);
// Shrinks r by the lines it draws.
void DrawButtonFrame(HDC hdc, RECT* r, WORD frameStyle, COLORREF shadow);
void DrawDefaultButtonFrame(HDC hdc, RECT r);
void DrawButtonBevel(HDC hdc, RECT r, WORD frameStyle, BOOL pushed, BOOL isDefault, COLORREF highlight,
                     COLORREF shadow);
