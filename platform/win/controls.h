#pragma once
// The standard control classes, drawn by this layer: "STATIC" (texts, frames,
// rectangles, icons, owner draw), "BUTTON" (push, default push, check boxes,
// radio buttons, group boxes, owner draw), "EDIT" (single line: caret,
// selection, typing, clipboard, EM_ messages, EN_ notifications) and
// "SCROLLBAR" (vertical bars, see scroll_bar.h) and "ComboBox" (a drop-down
// list, editable with CBS_DROPDOWN: the CB_ messages and CBN_ notifications;
// the list paints after asking the combo box for its colours with
// WM_CTLCOLORLISTBOX, and keeps the size it is given). They are
// registered when the window system starts; subclass them with
// SetWindowLongPtr(GWLP_WNDPROC) or build on their procedures below.

#include "platform/win/win_types.h"

inline const char* const WC_STATIC = "STATIC";
inline const char* const WC_BUTTON = "BUTTON";
inline const char* const WC_EDIT = "EDIT";
inline const char* const WC_SCROLLBAR = "SCROLLBAR";
inline const char* const WC_COMBOBOX = "ComboBox";
inline const char* const WC_LISTBOX = "LISTBOX";
// The drop-down list of a combo box: a top-level window of its own, shown
// under the combo box without taking the activation.
inline const char* const WC_COMBOLBOX = "ComboLBox";

LRESULT StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ButtonWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT EditWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ScrollBarWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ComboBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ComboListWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// "LISTBOX": a single-selection list of texts with 32-bit item data. Owner
// drawn (LBS_OWNERDRAWFIXED or VARIABLE) it asks its parent for the item
// height (WM_MEASUREITEM, once per item when variable) and has every item
// drawn by the parent (WM_DRAWITEM); otherwise it draws the texts itself.
// WS_BORDER draws a 1-pixel frame inside the window and the items start
// inside it; WS_VSCROLL keeps a scroll bar child at the right edge, always
// there, which moves the top index. A click or an arrow key moves the
// selection (LBN_SELCHANGE with LBS_NOTIFY; LBN_SETFOCUS and LBN_KILLFOCUS
// likewise).
// The area the items are drawn in: the client area less the frame and the
// scroll bar.
RECT ListBoxItemArea(HWND hwnd);

// Registers the classes; InitWindowSystem calls it.
void RegisterStandardControls();
