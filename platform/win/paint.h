#pragma once
// Invalidation and the paint cycle. Invalid areas collect per window; when the
// frame is next drawn (or UpdateWindow asks), each window with an invalid area
// gets WM_ERASEBKGND (when an erase was asked for) inside BeginPaint and then
// WM_PAINT, parents before children, lower siblings before upper ones.
// A parent without WS_CLIPCHILDREN invalidates the children under its area too.
// WM_NCPAINT (wParam 1) comes when a window is shown, resized or its frame
// changed (SWP_FRAMECHANGED), and before the next paint after RDW_FRAME.

#include "platform/win/win_types.h"

struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE;  // true when the background still needs erasing
    RECT rcPaint;         // bounding box of the area to paint, client coordinates
};

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);  // null rect: whole client area
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);
BOOL UpdateWindow(HWND hwnd);  // paints the window and its children now, when invalid
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);

// Moves the pixels of a part of the client area (null: all of it) by dx, dy,
// within the clip rectangle when one is given. What no moved pixel covers,
// and what was waiting to be painted there, becomes invalid (with erasing) at
// its new place. Child windows stay where they are.
BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scrollRect, const RECT* clipRect);

// The paint context: clipped to the invalid area, which becomes valid.
// WM_ERASEBKGND is sent from here when needed.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);

// A context on the window's client area outside painting; ReleaseDC shows it.
HDC GetDC(HWND hwnd);  // null window: the screen
HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);

// Fills a rectangle with the class background brush (what DefWindowProc does
// on WM_ERASEBKGND).
BOOL EraseWithClassBackground(HWND hwnd, HDC hdc);
