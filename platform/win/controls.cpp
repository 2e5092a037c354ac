// Registration of the standard control classes and what they share.

#include "platform/win/controls.h"

#include <QString>

#include "platform/win/device_context.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "platform/win/qt/control_helpers.h"
#include "platform/win/window.h"

namespace winsys {

// Gives the control procedures their common ground: which font to use, how high a line is, which
// colours the parent wants and how to tell it of events. It also converts text between UTF-8 and
// UTF-32, and registers every standard class from one table. Colours and notifications travel as
// synchronous messages, so the parent's code runs inside these calls.
HFONT ControlFont(HWND hwnd) {
    Window* w = Lookup(hwnd);
    if (w && w->font) return w->font;
    return GetStockObject(DEFAULT_GUI_FONT);
}

int ControlTextHeight(HWND hwnd) {
    HDC hdc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(hdc, ControlFont(hwnd));
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);
    return tm.tmHeight;
}

// The parent may set colours in hdc and answer with a brush. An answer of 0 counts as none and the
// default procedure decides, as it does without a parent. PaintCombo uses the brush without
// deleting it.
HBRUSH ControlColors(HWND hwnd, HDC hdc, UINT ctlColorMessage) {
    HWND parent = GetParent(hwnd);
    LRESULT r =
        parent ? SendMessage(parent, ctlColorMessage, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd))
               : DefWindowProc(hwnd, ctlColorMessage, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd));
    if (!r) r = DefWindowProc(hwnd, ctlColorMessage, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd));
    return reinterpret_cast<HBRUSH>(r);
}

// The low word carries the control's id and the high word the event code. The parent may destroy
// the control before this returns, so a caller going on afterwards must look its state up again.
void NotifyParent(HWND hwnd, WORD code) {
    HWND parent = GetParent(hwnd);
    if (!parent) return;
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(hwnd)), code),
                reinterpret_cast<LPARAM>(hwnd));
}

void FillSolid(HDC hdc, const RECT& r, COLORREF c) {
    HBRUSH b = CreateSolidBrush(c);
    FillRect(hdc, &r, b);
    DeleteObject(b);
}

std::string Utf8Of(const std::u32string& text) {
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size())).toStdString();
}

// One element per code point, so an index here counts characters and not UTF-8 bytes.
std::u32string Utf32Of(const std::string& text) {
    QList<uint> v = QString::fromStdString(text).toUcs4();
    return std::u32string(v.begin(), v.end());
}

}  // namespace winsys

void RegisterStandardControls() {
    struct Entry {
        const char* name;
        WNDPROC proc;
        UINT style;
        const char* cursor;
    };
    const Entry entries[] = {
        {WC_STATIC, StaticWndProc, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW},
        {WC_BUTTON, ButtonWndProc, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW},
        {WC_EDIT, EditWndProc, CS_DBLCLKS | CS_PARENTDC, IDC_IBEAM},
        {WC_SCROLLBAR, ScrollBarWndProc, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW},
        {WC_COMBOBOX, ComboBoxWndProc, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW},
        {WC_COMBOLBOX, ComboListWndProc, CS_DBLCLKS | CS_SAVEBITS, IDC_ARROW},
        {WC_LISTBOX, ListBoxWndProc, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW},
    };
    for (const Entry& e : entries) {
        WNDCLASS wc;
        // Global, so that windows of any module can use these classes.
        wc.style = e.style | CS_GLOBALCLASS;
        wc.lpfnWndProc = e.proc;
        wc.hCursor = LoadCursor(nullptr, e.cursor);
        wc.lpszClassName = e.name;
        RegisterClass(&wc);
    }
    winsys::RegisterDialogClass();
}
