#pragma once
// Scroll bar controls (class "SCROLLBAR", vertical with SBS_VERT, else
// horizontal; SBS_SIZEBOX a size box): the range, page and position calls and
// the record they exchange. A bar tells its parent what the user asks for
// with WM_VSCROLL (WM_HSCROLL when horizontal; SB_LINEUP is a line left):
// wParam's low word an SB_ code, its high
// word the thumb position for SB_THUMBTRACK and SB_THUMBPOSITION, lParam the
// bar. Windows' own scroll bars (SB_VERT, SB_HORZ) do not exist here: every
// call takes SB_CTL and a bar window, anything else answers 0.

#include "platform/win/win_types.h"

constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;

constexpr UINT SIF_RANGE = 0x0001;
constexpr UINT SIF_PAGE = 0x0002;
constexpr UINT SIF_POS = 0x0004;
constexpr UINT SIF_DISABLENOSCROLL = 0x0008;
constexpr UINT SIF_TRACKPOS = 0x0010;
constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

// The page is held within 0 .. nMax - nMin + 1 and the position within
// nMin .. nMax - max(nPage - 1, 0), so a full page ends at nMax.
struct SCROLLINFO {
    UINT cbSize = sizeof(SCROLLINFO);
    UINT fMask = 0;
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;  // where the thumb is while it is dragged, else the position
};

// The new position.
int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw);
BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info);
BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw);
// The previous position.
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
