// The dialog manager: dialogs from templates, the dialog procedure's default,
// keyboard navigation, default push button, Enter and Esc, modal loops.

#include <QEventLoop>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <utility>

#include "platform/win/controls.h"
#include "platform/win/device_context.h"
#include "platform/win/dialog.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "platform/win/qt/control_helpers.h"
#include "platform/win/qt/host_widget.h"
#include "platform/win/resources.h"

namespace winsys {
namespace {

struct ModalRecord {
    bool ended = false;
    INT_PTR result = -1;
    QEventLoop* loop = nullptr;
};

struct DialogState : ControlState {
    bool ownsFont = false;
    int defId = IDOK;
    bool ended = false;  // EndDialog was called: no default id, no focus given back
    SIZE baseUnits{6, 13};
    std::shared_ptr<ModalRecord> modal;
};

DialogState* DialogStateOf(HWND hwnd) {
    Window* w = Lookup(hwnd);
    return w ? dynamic_cast<DialogState*>(w->control.get()) : nullptr;
}

// The direct child of dialog that holds hwnd (hwnd itself when it is one).
Window* DirectChild(Window* dialog, Window* w) {
    while (w && w->parent != dialog) w = w->parent;
    return w;
}

bool Usable(const Window* w) { return (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED); }

void DlgSetFocus(HWND hwnd) {
    if (!hwnd) return;
    if (SendMessage(hwnd, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(hwnd, EM_SETSEL, 0, -1);
    SetFocus(hwnd);
}

// Gives a push button that answers `code` to WM_GETDLGCODE the push-button
// type `type`, keeping its other style bits.
void RestylePushButton(HWND button, LRESULT code, DWORD type) {
    if (!(SendMessage(button, WM_GETDLGCODE, 0, 0) & code)) return;
    auto style = static_cast<DWORD>(GetWindowLongPtr(button, GWL_STYLE));
    SendMessage(button, BM_SETSTYLE, (style & 0xFFFFu & ~static_cast<DWORD>(BS_TYPEMASK)) | type, TRUE);
}

bool IsPushButton(HWND hwnd) {
    return hwnd && (SendMessage(hwnd, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON));
}

// After the dialog manager moved the focus from `before` to `now`: a focused
// push button wears the default look, which the default id's button gives up
// meanwhile and takes back when the focus leaves the push buttons. The
// default id itself does not change.
void ShowDefaultOnFocus(HWND dialog, HWND before, HWND now) {
    DialogState* st = DialogStateOf(dialog);
    HWND def = st ? GetDlgItem(dialog, st->defId) : nullptr;
    HWND wearer = IsPushButton(now) ? now : def;
    for (HWND other : {IsChild(dialog, before) ? before : nullptr, def}) {
        if (other && other != wearer) RestylePushButton(other, DLGC_DEFPUSHBUTTON, BS_PUSHBUTTON);
    }
    if (wearer) RestylePushButton(wearer, DLGC_UNDEFPUSHBUTTON, BS_DEFPUSHBUTTON);
}

bool IsCheckedRadio(HWND hwnd) {
    return (SendMessage(hwnd, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) &&
           SendMessage(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// The control a dialog focuses when it has none to give back: the first tab
// stop, else the first control that takes input. A first tab stop in a radio
// group gives way to the group's checked button, which the program may have
// checked without taking the tab stop from the others.
HWND FirstControl(HWND dialog) {
    HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (!first) return GetNextDlgGroupItem(dialog, nullptr, FALSE);
    if (!(SendMessage(first, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) || IsCheckedRadio(first)) return first;
    for (HWND c = GetNextDlgGroupItem(dialog, first, FALSE); c && c != first;
         c = GetNextDlgGroupItem(dialog, c, FALSE)) {
        if (IsCheckedRadio(c)) return c;
    }
    return first;
}

// Moves the focus as WM_NEXTDLGCTL does. A window that is no dialog (one that
// passes its keys through IsDialogMessage all the same) is not asked.
void NextDialogControl(HWND dialog, WPARAM wParam, LPARAM lParam) {
    if (IsDialogWindow(Lookup(dialog))) {
        SendMessage(dialog, WM_NEXTDLGCTL, wParam, lParam);
        return;
    }
    HWND focus = GetFocus();
    DlgSetFocus(lParam ? reinterpret_cast<HWND>(wParam)
                       : GetNextDlgTabItem(dialog, focus == dialog ? nullptr : focus, wParam != 0));
}

void PressButton(HWND dialog, int id) {
    HWND button = GetDlgItem(dialog, id);
    if (button && !IsWindowEnabled(button)) {
        MessageBeep(0);
        return;
    }
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

LRESULT WithProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, bool* handled) {
    *handled = false;
    auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtr(hwnd, DWLP_DLGPROC));
    if (!proc) return 0;
    SetWindowLongPtr(hwnd, DWLP_MSGRESULT, 0);
    INT_PTR r = 0;
    try {
        r = proc(hwnd, msg, wParam, lParam);
    } catch (const std::exception& e) {
        ReportException(e.what());
        r = 0;
    } catch (...) {
        ReportException("unknown exception");
        r = 0;
    }
    if (msg == WM_INITDIALOG) {
        *handled = true;
        return r;
    }
    if (!r || !Lookup(hwnd)) return 0;
    *handled = true;
    switch (msg) {
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC: return r;
    default: return GetWindowLongPtr(hwnd, DWLP_MSGRESULT);
    }
}

}  // namespace

bool IsDialogWindow(const Window* w) { return w && dynamic_cast<const DialogState*>(w->control.get()) != nullptr; }

Window* DialogOf(Window* w) {
    Window* found = nullptr;
    for (Window* a = w; a; a = a->parent) {
        if (!IsDialogWindow(a)) continue;
        found = a;
        // A dialog inside another that joins its navigation (DS_CONTROL or
        // WS_EX_CONTROLPARENT) hands the keys to the outer one.
        if (!a->parent || !(a->exStyle & WS_EX_CONTROLPARENT)) break;
    }
    return found;
}

namespace {

// The controls of a dialog in tab order: children in z-order, with the
// controls of visible, enabled control-parents (nested dialogs) in their place.
void CollectTabOrder(Window* parent, std::vector<Window*>* out) {
    for (Window* c : parent->children) {
        if ((c->exStyle & WS_EX_CONTROLPARENT) && Usable(c))
            CollectTabOrder(c, out);
        else
            out->push_back(c);
    }
}

// The character that a text's "&" marks, in lower case; 0 when none ("&&" is
// a literal "&").
char MnemonicOf(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
    }
    return 0;
}

// Alt+letter: the first usable control whose text marks the letter. A label
// hands the focus to the next tab stop after it; a button is clicked.
bool DialogMnemonic(HWND dialog, UINT vk) {
    const bool letter = (vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9');
    if (!letter) return false;
    const char wanted = static_cast<char>(std::tolower(static_cast<int>(vk)));
    std::vector<Window*> list;
    CollectTabOrder(Lookup(dialog), &list);
    for (Window* c : list) {
        if (!Usable(c)) continue;
        HWND control = Handle(c);
        if (MnemonicOf(GetWindowTextString(control)) != wanted) continue;
        const LRESULT code = SendMessage(control, WM_GETDLGCODE, 0, 0);
        if (code & DLGC_STATIC) {
            DlgSetFocus(GetNextDlgTabItem(dialog, control, FALSE));
        } else if (code & (DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON | DLGC_RADIOBUTTON)) {
            SetFocus(control);
            SendMessage(control, BM_CLICK, 0, 0);
        } else {
            DlgSetFocus(control);
        }
        return true;
    }
    return false;
}

// A letter typed without Alt is a mnemonic too, unless the focused control
// takes characters itself (an edit, a list, a combo box): in a message box,
// or on a dialog's button, N presses "&No".
bool PlainMnemonic(HWND dialog, const MSG& msg) {
    const WPARAM ch = msg.wParam;
    const bool lower = ch >= 'a' && ch <= 'z';
    if (!lower && !(ch >= 'A' && ch <= 'Z') && !(ch >= '0' && ch <= '9')) return false;
    const LRESULT code =
        msg.hwnd == dialog ? 0 : SendMessage(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
    if (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) return false;
    return DialogMnemonic(dialog, static_cast<UINT>(lower ? ch - 'a' + 'A' : ch));
}

}  // namespace

bool DialogNavigate(HWND dialog, MSG& msg) {
    if (msg.message == WM_SYSKEYDOWN && Lookup(msg.hwnd)) return DialogMnemonic(dialog, static_cast<UINT>(msg.wParam));
    if (msg.message == WM_CHAR && Lookup(msg.hwnd)) return PlainMnemonic(dialog, msg);
    if (msg.message != WM_KEYDOWN || !Lookup(msg.hwnd)) return false;
    const UINT vk = static_cast<UINT>(msg.wParam);
    if (vk != VK_TAB && vk != VK_RETURN && vk != VK_ESCAPE && vk != VK_LEFT && vk != VK_RIGHT && vk != VK_UP &&
        vk != VK_DOWN) {
        return false;
    }
    LRESULT code =
        msg.hwnd == dialog ? 0 : SendMessage(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
    if (code & DLGC_WANTALLKEYS) return false;
    // The keys act on the dialog's focused control, whichever window they were addressed to.
    HWND focus = GetFocus();
    if (!IsChild(dialog, focus)) focus = msg.hwnd == dialog ? nullptr : msg.hwnd;
    switch (vk) {
    case VK_TAB:
        if (code & DLGC_WANTTAB) return false;
        NextDialogControl(dialog, GetKeyState(VK_SHIFT) < 0 ? 1 : 0, FALSE);
        return true;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
        if ((code & DLGC_WANTARROWS) || !focus) return false;
        HWND next = GetNextDlgGroupItem(dialog, focus, vk == VK_LEFT || vk == VK_UP);
        if (!next || next == focus) return true;
        if (!(SendMessage(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) {
            NextDialogControl(dialog, reinterpret_cast<WPARAM>(next), TRUE);
            return true;
        }
        // A radio button is focused as it is. An automatic one is clicked:
        // checked, the dialog told (BN_CLICKED), and left the only checked
        // button of its group, whatever the program had checked besides.
        SetFocus(next);
        Window* n = Lookup(next);
        if (!n || (n->style & BS_TYPEMASK) != BS_AUTORADIOBUTTON) return true;
        SendMessage(next, BM_CLICK, 0, 0);
        if (Lookup(next)) CheckRadioAlone(next);
        return true;
    }
    case VK_RETURN:
        if (IsPushButton(focus)) {
            SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(focus)), BN_CLICKED),
                        reinterpret_cast<LPARAM>(focus));
        } else {
            LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
            PressButton(dialog, HIWORD(static_cast<std::uintptr_t>(def)) == DC_HASDEFID
                                    ? LOWORD(static_cast<std::uintptr_t>(def))
                                    : IDOK);
        }
        return true;
    case VK_ESCAPE:
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                    reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
        return true;
    default: return false;
    }
}

}  // namespace winsys

using namespace winsys;

LRESULT DefDlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = Lookup(hwnd);
    if (!w) return 0;
    if (!w->control) w->control = std::make_unique<DialogState>();
    bool handled = false;
    LRESULT r = WithProc(hwnd, msg, wParam, lParam, &handled);
    if (!(w = Lookup(hwnd))) return 0;
    DialogState* st = DialogStateOf(hwnd);
    if (msg == WM_NCDESTROY) {
        // The dialog's own font and a waiting modal loop are ours to settle,
        // whatever the dialog procedure answered.
        if (st) {
            if (st->ownsFont && w->font) DeleteObject(w->font);
            st->ownsFont = false;
            if (st->modal && !st->modal->ended) {
                st->modal->ended = true;
                if (st->modal->loop) st->modal->loop->quit();
            }
        }
        return handled ? r : 0;
    }
    if (handled) return r;
    switch (msg) {
    case WM_INITDIALOG: return TRUE;
    case DM_GETDEFID: return st && !st->ended ? MAKELONG(static_cast<WORD>(st->defId), DC_HASDEFID) : 0;
    case DM_SETDEFID:
        if (st) {
            HWND before = GetDlgItem(hwnd, st->defId);
            HWND after = GetDlgItem(hwnd, static_cast<int>(wParam));
            st->defId = static_cast<int>(wParam);
            // The default push button wears the thick border; the old one gives it up.
            if (before && before != after) RestylePushButton(before, DLGC_DEFPUSHBUTTON, BS_PUSHBUTTON);
            if (after) RestylePushButton(after, DLGC_UNDEFPUSHBUTTON, BS_DEFPUSHBUTTON);
        }
        return TRUE;
    case WM_CLOSE:
        SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                    reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDCANCEL)));
        return 0;
    case WM_ERASEBKGND: {
        HDC hdc = reinterpret_cast<HDC>(wParam);
        auto brush =
            reinterpret_cast<HBRUSH>(SendMessage(hwnd, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(hwnd)));
        if (!brush) brush = GetSysColorBrush(COLOR_BTNFACE);
        RECT rc;
        GetClientRect(hwnd, &rc);
        FillRect(hdc, &rc, brush);
        return 1;
    }
    case WM_SETFONT: w->font = reinterpret_cast<HFONT>(wParam); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(w->font);
    case WM_ACTIVATE:
        // The focus inside is kept across deactivation; with nothing kept it stays where it is.
        if (LOWORD(wParam) == WA_INACTIVE)
            SaveFrameFocus(hwnd);
        else if (st && !st->ended)
            RestoreFrameFocus(hwnd);
        return 0;
    case WM_SHOWWINDOW:
        if (!wParam) SaveFrameFocus(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_SETFOCUS:
        // The control kept at deactivation or hiding, else the first one;
        // none once EndDialog was called.
        if (!st || st->ended) return 0;
        if (w->savedFocus)
            RestoreFrameFocus(hwnd);
        else if (HWND first = FirstControl(hwnd))
            DlgSetFocus(first);
        return 0;
    case WM_NEXTDLGCTL: {
        HWND before = GetFocus();
        HWND next = lParam ? reinterpret_cast<HWND>(wParam) : GetNextDlgTabItem(hwnd, before, wParam != 0);
        if (next) DlgSetFocus(next);
        if (Lookup(hwnd)) ShowDefaultOnFocus(hwnd, before, next);
        return 0;
    }
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

void winsys::RegisterDialogClass() {
    WNDCLASS wc;
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = DefDlgProc;
    wc.cbWndExtra = DWLP_USER + static_cast<int>(sizeof(LONG_PTR));
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = WC_DIALOG;
    RegisterClass(&wc);
}

SIZE GetDialogFontBaseUnits(const char* faceName, int pointSize) {
    HFONT font = CreateFont(-MulDiv(pointSize, 96, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0,
                            VARIABLE_PITCH | FF_SWISS, faceName ? faceName : "MS Sans Serif");
    HDC hdc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    HGDIOBJ old = SelectObject(hdc, font);
    SIZE size;
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    GetTextExtentPoint32(hdc, kAlphabet, 52, &size);
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    SelectObject(hdc, old);
    DeleteDC(hdc);
    DeleteObject(font);
    return SIZE{(size.cx / 26 + 1) / 2, tm.tmHeight};
}

namespace {
constexpr SIZE kClassicSystemBaseUnits{8, 16};
SIZE g_systemBaseUnits = kClassicSystemBaseUnits;
}  // namespace

LONG GetDialogBaseUnits() {
    return static_cast<LONG>(
        MAKELONG(static_cast<WORD>(g_systemBaseUnits.cx), static_cast<WORD>(g_systemBaseUnits.cy)));
}

void SetDialogBaseUnits(std::optional<SIZE> units) { g_systemBaseUnits = units.value_or(kClassicSystemBaseUnits); }

BOOL MapDialogRect(HWND dialog, RECT* r) {
    DialogState* st = DialogStateOf(dialog);
    if (!st || !r) return FALSE;
    r->left = MulDiv(r->left, st->baseUnits.cx, 4);
    r->right = MulDiv(r->right, st->baseUnits.cx, 4);
    r->top = MulDiv(r->top, st->baseUnits.cy, 8);
    r->bottom = MulDiv(r->bottom, st->baseUnits.cy, 8);
    return TRUE;
}

namespace {

// Modal dialogs get their record before WM_INITDIALOG, so that an EndDialog
// made there ends the dialog with its result instead of destroying it.
HWND CreateDialogWithRecord(HINSTANCE instance, const DialogTemplate* tmpl, HWND parent, DLGPROC proc, LPARAM initParam,
                            std::shared_ptr<ModalRecord> modal) {
    InitWindowSystem();
    if (!tmpl) return nullptr;
    SIZE units = GetDialogFontBaseUnits(tmpl->faceName.c_str(), tmpl->pointSize);
    auto px = [&](int x) { return MulDiv(x, units.cx, 4); };
    auto py = [&](int y) { return MulDiv(y, units.cy, 8); };
    DWORD style = tmpl->style & ~WS_VISIBLE;
    DWORD exStyle = tmpl->exStyle | ((style & DS_CONTROL) ? WS_EX_CONTROLPARENT : 0);
    int x = px(tmpl->x), y = py(tmpl->y);
    const int cx = px(tmpl->cx), cy = py(tmpl->cy);
    if (!(style & WS_CHILD)) {
        RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        if (parent) GetWindowRect(parent, &area);
        if (style & DS_CENTER) {
            x = area.left + (area.right - area.left - cx) / 2;
            y = area.top + (area.bottom - area.top - cy) / 2;
        } else {
            x += area.left;
            y += area.top;
        }
        if (!(style & WS_POPUP)) style |= WS_POPUP;
    }
    const char* cls = tmpl->className.empty() ? WC_DIALOG : tmpl->className.c_str();
    HWND dialog =
        CreateWindowEx(exStyle, cls, tmpl->caption.c_str(), style, x, y, cx, cy, parent, 0, instance, nullptr);
    if (!dialog) return nullptr;
    Window* w = Lookup(dialog);
    if (!dynamic_cast<DialogState*>(w->control.get())) w->control = std::make_unique<DialogState>();
    DialogState* st = DialogStateOf(dialog);
    st->baseUnits = units;
    st->modal = std::move(modal);
    SetWindowLongPtr(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    HFONT font = CreateFont(-MulDiv(tmpl->pointSize, 96, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0,
                            VARIABLE_PITCH | FF_SWISS, tmpl->faceName.c_str());
    st->ownsFont = true;
    SendMessage(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (Window* again = Lookup(dialog); again && again->font != font) {
        // The dialog procedure kept a font of its own; ours is not needed.
        if (DialogState* s = DialogStateOf(dialog)) s->ownsFont = false;
        DeleteObject(font);
        font = again->font;
    }
    bool haveDefault = false;
    for (const DialogItemTemplate& item : tmpl->items) {
        std::string text = item.text;
        const bool resourceText = !text.empty() && text[0] == '#';
        DWORD itemStyle = (item.style | WS_CHILD);
        HWND ctl = CreateWindowEx(item.exStyle, item.className.c_str(), resourceText ? "" : text.c_str(), itemStyle,
                                  px(item.x), py(item.y), px(item.cx), py(item.cy), dialog,
                                  static_cast<UINT_PTR>(item.id), instance, nullptr);
        if (!ctl || !Lookup(dialog)) {
            std::fprintf(stderr, "dialog: cannot create control %d of class %s\n", item.id, item.className.c_str());
            if (Lookup(dialog)) DestroyWindow(dialog);
            return nullptr;
        }
        SendMessage(ctl, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        Window* c = Lookup(ctl);
        if (resourceText && c && GetClassNameText(ctl) == "STATIC" && (c->style & SS_TYPEMASK) == SS_ICON) {
            long long id = std::atoll(text.c_str() + 1);
            HINSTANCE module = instance ? instance : AfxGetResourceHandle();
            HICON icon = id > 0 ? LoadIcon(module, MAKEINTRESOURCE(static_cast<unsigned>(id)))
                                : LoadIcon(module, text.c_str() + 1);
            if (icon) {
                SendMessage(ctl, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
                SIZE s;
                if (GetIconSize(icon, &s))
                    SetWindowPos(ctl, nullptr, 0, 0, s.cx, s.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
        }
        if (!haveDefault && c && GetClassNameText(ctl) == "BUTTON" && (c->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
            DialogStateOf(dialog)->defId = item.id;
            haveDefault = true;
        }
    }
    // TRUE from WM_INITDIALOG asks for the first control to be focused, at
    // once, a modal dialog's too: what its loop handles before it shows
    // already finds the focus there. Not for an invisible page that another
    // window holds (DS_CONTROL).
    const bool focusNow = !(tmpl->style & DS_CONTROL) || (tmpl->style & WS_VISIBLE);
    if (SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(FirstControl(dialog)), initParam) &&
        Lookup(dialog) && focusNow) {
        // WM_INITDIALOG may have changed the controls: asked again.
        if (HWND first = FirstControl(dialog))
            DlgSetFocus(first);
        else if (!(style & WS_CHILD))
            SetFocus(dialog);
    }
    if (!Lookup(dialog)) return nullptr;
    if (tmpl->style & WS_VISIBLE) ShowWindow(dialog, SW_SHOW);
    return dialog;
}

}  // namespace

HWND CreateDialogIndirectParam(HINSTANCE instance, const DialogTemplate* tmpl, HWND parent, DLGPROC proc,
                               LPARAM initParam) {
    return CreateDialogWithRecord(instance, tmpl, parent, proc, initParam, nullptr);
}

HWND CreateDialogParam(HINSTANCE instance, const char* templateName, HWND parent, DLGPROC proc, LPARAM initParam) {
    const DialogTemplate* tmpl = FindDialogTemplate(instance ? instance : AfxGetResourceHandle(), templateName);
    return tmpl ? CreateDialogIndirectParam(instance, tmpl, parent, proc, initParam) : nullptr;
}

INT_PTR DialogBoxIndirectParam(HINSTANCE instance, const DialogTemplate* tmpl, HWND parent, DLGPROC proc,
                               LPARAM initParam) {
    if (!tmpl) return -1;
    DialogTemplate hidden = *tmpl;
    hidden.style &= ~WS_VISIBLE;
    HWND owner = parent ? GetAncestorFrame(parent) : nullptr;
    // The owner's control that had the focus gets it back when the dialog ends.
    HWND previousFocus = GetFocus();
    if (!owner || (previousFocus != owner && !IsChild(owner, previousFocus))) previousFocus = nullptr;
    auto record = std::make_shared<ModalRecord>();
    HWND dialog = CreateDialogWithRecord(instance, &hidden, parent, proc, initParam, record);
    if (!dialog) return -1;
    // Whatever tracks the mouse stops once the dialog is made: the capture
    // is still there while WM_INITDIALOG runs.
    if (HWND capture = GetCapture()) SendMessage(capture, WM_CANCELMODE, 0, 0);
    bool reenable = owner && IsWindowEnabled(owner);
    if (reenable) EnableWindow(owner, FALSE);
    // The loop's first round handles what is waiting (messages posted during
    // WM_INITDIALOG among them); the dialog shows, and takes the focus, when
    // it runs out of work.
    if (!record->ended) PumpMessages();
    if (!record->ended && Lookup(dialog)) {
        if (Window* w = Lookup(dialog); w->host) w->host->setWindowModality(Qt::ApplicationModal);
        ShowWindow(dialog, SW_SHOW);
    }
    if (!record->ended && Lookup(dialog)) {
        QEventLoop loop;
        record->loop = &loop;
        loop.exec();
        record->loop = nullptr;
    }
    if (reenable && Lookup(owner)) EnableWindow(owner, TRUE);
    if (Lookup(dialog)) DestroyWindow(dialog);
    if (owner && Lookup(owner)) SetActiveWindow(owner);
    if (previousFocus && Lookup(previousFocus) && !GetFocus() && IsWindowEnabled(previousFocus))
        SetFocus(previousFocus);
    return record->result;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
    DialogState* st = DialogStateOf(dialog);
    if (!st) return FALSE;
    if (!st->modal) {
        DestroyWindow(dialog);
        return TRUE;
    }
    st->ended = true;
    st->modal->ended = true;
    st->modal->result = result;
    ShowWindow(dialog, SW_HIDE);
    if (st->modal->loop) st->modal->loop->quit();
    return TRUE;
}

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
    if (!msg || !Lookup(dialog) || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))) return FALSE;
    if (DialogNavigate(dialog, *msg)) return TRUE;
    // A key the dialog does not use is typing: its character follows.
    if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    Window* d = Lookup(dialog);
    if (!d || d->children.empty()) return nullptr;
    Window* from = Lookup(control);
    if (from == d) from = nullptr;
    // From no control there is a next tab stop (the first) but no previous one.
    if (!from && previous) return nullptr;
    std::vector<Window*> list;
    CollectTabOrder(d, &list);
    const size_t n = list.size();
    if (n == 0) return nullptr;
    size_t at = n;
    for (size_t i = 0; i < n; ++i) {
        if (list[i] == from) at = i;
    }
    if (at == n && from) {
        from = DirectChild(d, from);
        for (size_t i = 0; i < n; ++i) {
            if (list[i] == from) at = i;
        }
    }
    for (size_t step = 1; step <= n; ++step) {
        size_t i;
        if (at == n)
            i = previous ? n - step : step - 1;
        else
            i = previous ? (at + n - step) % n : (at + step) % n;
        Window* c = list[i];
        if (Usable(c) && (c->style & WS_TABSTOP)) return Handle(c);
    }
    return from ? Handle(from) : nullptr;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    Window* d = Lookup(dialog);
    if (!d) return nullptr;
    Window* from = Lookup(control);
    if (from == d) from = nullptr;
    if (!from) {
        // From no control: the first child when it takes input, else the next
        // one of its group; going backwards, none.
        if (previous || d->children.empty()) return nullptr;
        from = d->children.front();
        if (Usable(from)) return Handle(from);
    }
    if (!from->parent || !IsChild(dialog, Handle(from))) return nullptr;
    // Groups are runs of siblings, so a nested dialog's groups stay its own.
    // A group runs from a WS_GROUP control to the next, around the end of the
    // list: the controls before the first WS_GROUP one close the last group.
    const auto& list = from->parent->children;
    const size_t n = list.size();
    size_t at = 0;
    while (at < n && list[at] != from) ++at;
    size_t start = at;
    for (size_t back = 0; back < n && !(list[start]->style & WS_GROUP); ++back) start = (start + n - 1) % n;
    if (!(list[start]->style & WS_GROUP)) start = 0;  // no group marks: one group
    std::vector<Window*> group{list[start]};
    for (size_t i = (start + 1) % n; i != start && !(list[i]->style & WS_GROUP); i = (i + 1) % n)
        group.push_back(list[i]);
    const size_t size = group.size();
    const size_t offset = static_cast<size_t>(std::find(group.begin(), group.end(), from) - group.begin());
    for (size_t step = 1; step < size; ++step) {
        Window* c = group[previous ? (offset + size - step) % size : (offset + step) % size];
        if (Usable(c)) return Handle(c);
    }
    return Handle(from);
}

BOOL SetDlgItemText(HWND dialog, int id, const char* text) {
    HWND ctl = GetDlgItem(dialog, id);
    return ctl ? SetWindowText(ctl, text) : FALSE;
}

std::string GetDlgItemString(HWND dialog, int id) {
    HWND ctl = GetDlgItem(dialog, id);
    return ctl ? GetWindowTextString(ctl) : std::string();
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND ctl = GetDlgItem(dialog, id);
    return ctl ? SendMessage(ctl, msg, wParam, lParam) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND ctl = GetDlgItem(dialog, id);
    if (!ctl) return FALSE;
    SendMessage(ctl, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
    for (int id = first; id <= last; ++id) {
        if (HWND ctl = GetDlgItem(dialog, id))
            SendMessage(ctl, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    return TRUE;
}
