#pragma once
// Dialog templates in dialog units and the dialog manager: creation of the
// controls in template order, WM_INITDIALOG, Tab and Shift+Tab over WS_TABSTOP
// controls in template order, arrow keys within a WS_GROUP group, Enter for the
// default push button, Esc for IDCANCEL, Alt+letter for the control whose text
// marks the letter with "&", EndDialog; modal and modeless.

#include <optional>
#include <string>
#include <vector>

#include "platform/win/messages.h"
#include "platform/win/win_types.h"

// A dialog procedure answers TRUE for a message it handled (its result, where
// one is needed, set with SetWindowLongPtr(DWLP_MSGRESULT)), FALSE otherwise.
// For WM_INITDIALOG, TRUE lets the dialog manager put the focus on the first
// tab stop.
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

struct DialogItemTemplate {
    std::string className;  // "BUTTON", "EDIT", "STATIC" or any registered class
    std::string text;       // a caption, or "#n" for an icon or bitmap resource id
    int id = 0;
    DWORD style = 0;  // WS_CHILD is implied
    DWORD exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
};

struct DialogTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    std::string caption;
    std::string className;  // empty: the dialog class
    int pointSize = 8;      // the dialog font, with DS_SETFONT
    std::string faceName = "MS Sans Serif";
    std::vector<DialogItemTemplate> items;
};

// The dialog's own window class and procedure, for classes that build on it.
inline const char* const WC_DIALOG = "#32770";
LRESULT DefDlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Modeless: returns the dialog, shown when its template has WS_VISIBLE.
HWND CreateDialogIndirectParam(HINSTANCE instance, const DialogTemplate* tmpl, HWND parent, DLGPROC proc,
                               LPARAM initParam);
HWND CreateDialogParam(HINSTANCE instance, const char* templateName, HWND parent, DLGPROC proc, LPARAM initParam);
// Modal: disables the parent, runs the loop until EndDialog and returns its
// result; -1 when the dialog could not be made.
INT_PTR DialogBoxIndirectParam(HINSTANCE instance, const DialogTemplate* tmpl, HWND parent, DLGPROC proc,
                               LPARAM initParam);
// Ends a modal dialog (destroyed when its loop ends) or destroys a modeless one.
BOOL EndDialog(HWND dialog, INT_PTR result);

// Keyboard navigation of the dialog that holds msg's window: true when the
// message was the dialog's (used for navigation, or translated and
// dispatched, so its character follows).
BOOL IsDialogMessage(HWND dialog, MSG* msg);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

// Dialog units: x * base width / 4, y * base height / 8, from the dialog font.
BOOL MapDialogRect(HWND dialog, RECT* r);
// The base units of a font face and size, as a dialog with that font gets them.
SIZE GetDialogFontBaseUnits(const char* faceName, int pointSize);
// The system font's base units: the width in the low word, the height in the
// high word; 8 and 16, as on the classic desktop, unless set otherwise (a
// desktop with large fonts; nullopt goes back to the classic ones).
LONG GetDialogBaseUnits();
void SetDialogBaseUnits(std::optional<SIZE> units);

// Control helpers.
BOOL SetDlgItemText(HWND dialog, int id, const char* text);
std::string GetDlgItemString(HWND dialog, int id);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);

// Parses a dialog of the resource script format (see resources.h), for tests
// and tools; false with a reason when the text is malformed.
bool ParseDialogTemplate(const std::string& text, DialogTemplate* out, std::string* error);
