#include "toolkit/controls/combo_3d.h"

#include <algorithm>

#include "core/format_number.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "toolkit/controls/dialog_units.h"
#include "toolkit/controls/draw_3d.h"
#include "toolkit/controls/edit_3d.h"
#include "toolkit/controls/navigation_key.h"

IMPLEMENT_DYNCREATE(C3DCombo, CComboBox)

namespace {

constexpr UINT kCtlColorListBox = 2;  // OnCtlColor's kind for WM_CTLCOLORLISTBOX
constexpr WORD kComboInvalidTab = 9;  // C3DM_INVALIDKEY's code for a combo box's Tab

}  // namespace

BOOL C3DCombo::FormatValue(ValueRecord* record) {
    if (!record) return TRUE;
    record->text = FormatDecimals(record->value, 0);
    return TRUE;
}

void C3DCombo::SendToOwner(WORD code) {
    ::SendMessage(ControlOwner(m_hWnd), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), code),
                  reinterpret_cast<LPARAM>(m_hWnd));
}

void C3DCombo::CancelDropdown() {
    if (!SendMessage(CB_GETDROPPEDSTATE)) return;
    if (static_cast<int>(SendMessage(CB_GETCURSEL)) != m_dropSelection) {
        SendMessage(CB_SETCURSEL, static_cast<WPARAM>(m_dropSelection));
        SendToOwner(CBN_SELCHANGE);
    }
    if (!m_dropText.empty()) {
        SetWindowText(m_dropText.c_str());
        SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(0, static_cast<WORD>(-1)));
    }
    SendMessage(CB_SHOWDROPDOWN, FALSE);
    SendToOwner(CBN_CLOSEUP);
}

void C3DCombo::SizeList(HWND list) {
    const int count = static_cast<int>(SendMessage(CB_GETCOUNT));
    if (!m_sizeList || count == m_itemCount) return;
    m_itemCount = count;
    const int item = static_cast<int>(SendMessage(CB_GETITEMHEIGHT, 0));
    if (item <= 0) return;
    const int screen = GetSystemMetrics(SM_CYSCREEN);
    const int fit = screen / item - 1;
    int limit = 0;
    int height = 0;
    if (m_visibleItems == 0) {
        limit = fit / 2 - 1;
        height = screen / 2 - item;
    } else if (m_visibleItems <= fit) {
        limit = m_visibleItems;
        height = m_visibleItems * item;
    } else {
        limit = fit;
        height = screen;
    }
    // Never more items show than the limit, whatever the screen's height.
    height = std::min(height, limit * item);
    if (count < limit) height = count * item;
    RECT r;
    ::GetWindowRect(list, &r);
    SendMessage(CB_SHOWDROPDOWN, FALSE);
    ::MoveWindow(list, r.left, r.top, r.right - r.left, height, FALSE);
    SendMessage(CB_SHOWDROPDOWN, TRUE);
}

HBRUSH C3DCombo::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlType) {
    if (ctlType == kCtlColorListBox && wnd) SizeList(wnd->m_hWnd);
    return CComboBox::OnCtlColor(dc, wnd, ctlType);
}

BOOL C3DCombo::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (msg == WM_COMMAND) {
        const WORD code = HIWORD(static_cast<DWORD>(wParam));
        if (code == CBN_DROPDOWN) {
            m_dropSelection = static_cast<int>(SendMessage(CB_GETCURSEL));
            m_dropText = (GetStyle() & 0x3) == CBS_DROPDOWN ? GetWindowText() : std::string();
            Invalidate();
        } else if (code == CBN_CLOSEUP) {
            if (!m_editorMode) ::UpdateWindow(::GetParent(m_hWnd));
            Invalidate();
        }
    }
    return CComboBox::OnChildNotify(msg, wParam, lParam, result);
}

BOOL C3DCombo::OnControlMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    *result = 0;
    switch (msg) {
    case C3DM_DRAWCELL: *result = DrawValueInCell(reinterpret_cast<CellRecord*>(lParam)); return TRUE;
    case C3DM_GETTEXT:
        if (lParam && wParam) ::GetWindowText(m_hWnd, reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
        return TRUE;
    case C3DM_SETTEXT: {
        // The search starts after item 0 and wraps round to it.
        const LRESULT index = lParam ? SendMessage(CB_FINDSTRING, 0, lParam) : 0;
        SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index));
        return TRUE;
    }
    case C3DM_REFLECTCOMMAND: {
        const WORD code = HIWORD(static_cast<DWORD>(wParam));
        if (code == CBN_SELCHANGE) {
            const int selection = static_cast<int>(SendMessage(CB_GETCURSEL));
            if (selection != m_currentSelection) {
                m_currentSelection = selection;
                ::PostMessage(::GetParent(m_hWnd), C3DM_VALUECHANGED, 0, 0);
            }
        } else if (code == CBN_EDITCHANGE) {
            ::PostMessage(::GetParent(m_hWnd), C3DM_VALUECHANGED, 0, 0);
        }
        return TRUE;
    }
    case C3DM_FORMATVALUE: *result = FormatValue(reinterpret_cast<ValueRecord*>(lParam)); return TRUE;
    case C3DM_VALIDATE: *result = m_allowEmpty || GetWindowTextLength(m_hWnd) > 0 ? 1 : 0; return TRUE;
    case C3DM_SETEDITORMODE:
        m_editorMode = 1;
        *result = CComboBox::WindowProc(msg, wParam, lParam);
        return TRUE;
    default: return FALSE;
    }
}

LRESULT C3DCombo::OnKey(WPARAM key, LPARAM lParam) {
    if (SendMessage(CB_GETDROPPEDSTATE)) {
        if (key == VK_RETURN) {
            SendMessage(CB_SHOWDROPDOWN, FALSE);
            SendToOwner(CBN_SELENDOK);
            ::PostMessage(ControlOwner(m_hWnd), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), CBN_CLOSEUP),
                          reinterpret_cast<LPARAM>(m_hWnd));
            return 0;
        }
        if (key == VK_ESCAPE) {
            CancelDropdown();
            return 0;
        }
        if (key != VK_TAB) return CComboBox::WindowProc(WM_KEYDOWN, key, lParam);
        SendMessage(CB_SHOWDROPDOWN, FALSE);
        ::PostMessage(ControlOwner(m_hWnd), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), CBN_CLOSEUP),
                      reinterpret_cast<LPARAM>(m_hWnd));
    } else if (m_editorMode && ForwardNavigationKey(m_hWnd, static_cast<UINT>(key)) && key != VK_TAB) {
        return 0;
    }
    if (key == VK_TAB || (key == VK_RETURN && m_enterAsTab)) {
        TabOutOfField(m_hWnd, SendMessage(C3DM_ISINVALID) ? kComboInvalidTab : 0);
        return 0;
    }
    return CComboBox::WindowProc(WM_KEYDOWN, key, lParam);
}

LRESULT C3DCombo::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (OnControlMessage(msg, wParam, lParam, &result)) return result;
    switch (msg) {
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
    case WM_SETFOCUS:
        if (m_editorMode) NotifyEditorFocus(m_hWnd);
        break;
    case CB_SETCURSEL: m_currentSelection = static_cast<int>(static_cast<std::intptr_t>(wParam)); break;
    case WM_PAINT:
        result = CComboBox::WindowProc(msg, wParam, lParam);
        if (m_frame == 1) Draw3DControlFrame(m_hWnd, FALSE);
        return result;
    case WM_SHOWWINDOW:
        result = CComboBox::WindowProc(msg, wParam, lParam);
        // Hidden by a call, not with its parent: the frame around it goes too.
        if (!wParam && lParam == 0 && m_frame == 1) InvalidateParentAround(m_hWnd, 1, FALSE);
        return result;
    case WM_SIZE: {
        const int width = LOWORD(static_cast<DWORD>(lParam));
        const int height = HIWORD(static_cast<DWORD>(lParam));
        const int least = GetSystemFontHeight(2);
        if (height < least) SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), least);
        if (width != m_lastWidth) {
            m_lastWidth = width;
            m_visibleItems = 0;
            m_itemCount = -1;
        }
        break;
    }
    case WM_KEYDOWN: return OnKey(wParam, lParam);
    default: break;
    }
    return CComboBox::WindowProc(msg, wParam, lParam);
}
