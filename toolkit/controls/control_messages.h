#pragma once
// The private messages between toolkit controls and the windows that own
// them. With these a list can use any toolkit control to draw and edit a
// column without knowing its class. A control that does not know a request
// passes it to its default handling, which answers 0.

#include <string>

#include "platform/win/messages.h"
#include "platform/win/win_types.h"

// Requests an owner sends to a control.
constexpr UINT C3DM_DRAWCELL = WM_USER + 100;        // 0, CellRecord*; result 0
constexpr UINT C3DM_GETTEXT = WM_USER + 101;         // buffer size with terminator, char*
constexpr UINT C3DM_SETTEXT = WM_USER + 102;         // 0, const char* or null (empty)
constexpr UINT C3DM_REFLECTCOMMAND = WM_USER + 103;  // the WM_COMMAND the control sent
constexpr UINT C3DM_FORMATVALUE = WM_USER + 104;     // 0, ValueRecord*; non-zero when valid
constexpr UINT C3DM_VALIDATE = WM_USER + 105;        // non-zero when the text is acceptable
constexpr UINT C3DM_SELECTALL = WM_USER + 106;
constexpr UINT C3DM_SETFOCUS = WM_USER + 107;
constexpr UINT C3DM_ISINVALID = WM_USER + 109;  // 1 when C3DM_VALIDATE answers 0
constexpr UINT C3DM_SHOWERROR = WM_USER + 110;
constexpr UINT C3DM_SETEDITORMODE = WM_USER + 111;  // become an in-place editor of the owner
constexpr UINT C3DM_ISREADONLY = WM_USER + 112;     // non-zero when it cannot be edited
constexpr UINT C3DM_ISEMPTY = WM_USER + 113;

// Notices a control sends or posts to its owner or parent.
constexpr UINT C3DM_INVALIDKEY = WM_USER + 108;    // MAKEWPARAM(id, key or code), control
constexpr UINT C3DM_VALUECHANGED = WM_USER + 203;  // 0, 0 to the parent
constexpr UINT C3DM_EDITORKEY = WM_USER + 204;     // MAKEWPARAM(id, key), control; posted
constexpr UINT C3DM_EDITORFOCUS = WM_USER + 205;   // control, 0 to the parent

// WM_COMMAND codes of the toolkit, beside the standard ones.
constexpr WORD kSpinValueChanged = 0x1000;    // a spin edit stepped its value
constexpr WORD kPopdownValueChosen = 0x1001;  // a pop-down wrote the user's choice into its edit
constexpr WORD kCalcCharRejected = 0x8000;    // answer -1 to suppress the beep

// The lParam of C3DM_DRAWCELL. The control may change the rectangle while
// drawing. A column without formats passes all bits set.
struct CellRecord {
    HDC hdc = nullptr;
    RECT rect;
    UINT format = 0xFFFFFFFFu;
    LONG_PTR rowValue = 0;  // for statics and icons: an icon to draw, or 0
    std::string text;
};

// The lParam of C3DM_FORMATVALUE: the number in, the text out.
struct ValueRecord {
    double value = 0.0;
    std::string text;
};
