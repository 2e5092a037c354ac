/*
 * Turns window messages into a push button that draws itself. WindowProc hands mouse and key
 * messages to OnMouse and OnKey, which keep m_pushed and m_tracking and end in SendClick; WM_PAINT
 * fills a DRAWITEMSTRUCT and takes the same DrawItem path as an owner-draw request. Focus changes
 * move the dialog's default id, which DrawItem asks for again at each drawing. SendClick sends and
 * does not post, so the owner's handler has finished when it returns and may have destroyed the
 * window, hence the m_hWnd tests after a press.
 */
#include "toolkit/controls/picture_button.h"

#include <string>

#include "platform/win/device_context.h"
#include "platform/win/dialog.h"
#include "platform/win/framework/dc.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "platform/win/resources.h"
#include "toolkit/controls/control_messages.h"
#include "toolkit/controls/drop_shadow.h"
#include "toolkit/controls/selected_object.h"
#include "toolkit/controls/text_copy.h"
#include "toolkit/controls/toolkit_globals.h"

IMPLEMENT_DYNCREATE(C3DPicBtn, CButton)

namespace {

// Asking for all keys brings Tab, Enter, Escape and the arrows to OnKey; the dialog manager would
// otherwise act on them itself, so OnKey must do the dialog navigation.
constexpr LRESULT kPictureButtonDlgCode = DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON | DLGC_WANTALLKEYS;

bool IsArrow(WPARAM key) { return key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN; }

bool HasDefaultId(LRESULT answer) { return HIWORD(static_cast<DWORD>(answer)) == DC_HASDEFID; }

}  // namespace

SIZE ScaledPictureSize(int width, int height) {
    // Pictures grow with large system fonts; the height by the vertical unit
    // as much as the width by the horizontal one.
    const LONG units = GetDialogBaseUnits();
    const int horizontal = LOWORD(static_cast<DWORD>(units));
    const int vertical = HIWORD(static_cast<DWORD>(units));
    if (horizontal == 8) return SIZE{width, height};
    // Whole-number steps: units of 10 by 20 turn 18 x 20 into 22 x 25, from 9 * 10 / 4 and 20 * 20
    // / 16. An odd width loses a pixel in the halving.
    return SIZE{(width / 2) * horizontal / 4, height * vertical / 16};
}

BOOL ForwardClickToOwner(CWnd& button, UINT msg, WPARAM wParam) {
    if (msg != WM_COMMAND || HIWORD(static_cast<DWORD>(wParam)) != 0) return FALSE;
    CWnd* owner = button.GetOwner();
    // A parent that is also the owner already has this click, so sending it would deliver it
    // twice.
    if (!owner || !owner->m_hWnd || owner->m_hWnd == ::GetParent(button.m_hWnd)) return FALSE;
    ::SendMessage(owner->m_hWnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(button.GetDlgCtrlID()), 0), 0);
    return TRUE;
}

C3DPicBtn::C3DPicBtn()
    : m_regularFont(ToolkitGlobals().GetRoleFont(1)), m_boldFont(ToolkitGlobals().GetRoleFont(2)),
      m_textColor(GetSysColor(COLOR_BTNTEXT)) {}

C3DPicBtn::~C3DPicBtn() {
    if (m_hWnd && IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
    ReleaseIcon();
}

void C3DPicBtn::ReleaseIcon() {
    if (m_icon && m_ownsIcon) DestroyIcon(m_icon);
    m_icon = nullptr;
}

void C3DPicBtn::LoadFaceBitmaps(const char* normal, const char* pressed, const char* focused, const char* disabled) {
    const char* names[kFaceCount] = {normal, pressed, focused, disabled};
    HBITMAP handles[kFaceCount] = {};
    for (int i = 0; i < kFaceCount; ++i) {
        if (names[i]) handles[i] = LoadBitmap(AfxGetResourceHandle(), names[i]);
    }
    SetFaceBitmaps(handles[0], handles[1], handles[2], handles[3]);
}

void C3DPicBtn::SetFaceBitmaps(HBITMAP normal, HBITMAP pressed, HBITMAP focused, HBITMAP disabled) {
    const HBITMAP handles[kFaceCount] = {normal, pressed, focused, disabled};
    for (int i = 0; i < kFaceCount; ++i) {
        // A null handle keeps the face set before, so faces can be replaced one at a time.
        if (!handles[i]) continue;
        m_faces[i] = std::make_unique<CBitmap>();
        m_faces[i]->Attach(handles[i]);
    }
    // Set whatever was passed: from now on DrawItem draws the bitmap face and no longer the icon.
    m_hasFaceBitmaps = 1;
}

C3DPicBtn* C3DPicBtn::SetIconResource(int id) {
    ReleaseIcon();
    m_iconId = id;
    // Each loaded icon is a copy of its own in this window system: the button
    // destroys it with its window.
    m_icon = LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(static_cast<UINT>(id)));
    m_ownsIcon = 1;
    return this;
}

// The setters from here to SetLatched only store a value and return the button for chaining; a
// visible button shows the change at its next paint.
C3DPicBtn* C3DPicBtn::SetFrameStyle(WORD style) {
    m_frameStyle = style;
    return this;
}

C3DPicBtn* C3DPicBtn::SetLayout(WORD layout) {
    m_layout = layout;
    return this;
}

C3DPicBtn* C3DPicBtn::SetPalette(HPALETTE palette) {
    m_palette = palette;
    return this;
}

C3DPicBtn* C3DPicBtn::SetFaceColor(COLORREF color) {
    m_faceColor = color;
    return this;
}

C3DPicBtn* C3DPicBtn::SetSecondColor(COLORREF color) {
    m_highlight = color;
    return this;
}

C3DPicBtn* C3DPicBtn::SetShadowColor(COLORREF color) {
    m_shadow = color;
    return this;
}

C3DPicBtn* C3DPicBtn::SetLatched(BOOL latched) {
    m_latched = latched;
    return this;
}

void C3DPicBtn::SetPushed(BOOL pushed) {
    m_pushed = pushed;
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

HWND C3DPicBtn::Owner() const { return m_hWndOwner ? m_hWndOwner : ::GetParent(m_hWnd); }

void C3DPicBtn::SendClick() {
    ::SendMessage(Owner(), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), 0),
                  reinterpret_cast<LPARAM>(m_hWnd));
}

void C3DPicBtn::PostNcDestroy() {
    // The window's last call, after which no member may be touched. Only a button made with new
    // may set m_autoDelete.
    if (m_autoDelete) delete this;
}

BOOL C3DPicBtn::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (ForwardClickToOwner(*this, msg, wParam)) {
        *result = 0;
        return TRUE;
    }
    return CButton::OnChildNotify(msg, wParam, lParam, result);
}

void C3DPicBtn::OnSetFocus(CWnd* oldWnd) {
    CButton::OnSetFocus(oldWnd);
    HWND previous = oldWnd ? oldWnd->m_hWnd : nullptr;
    if (previous == m_hWnd) return;
    if (m_noFocus) {
        if (previous) ::SetFocus(previous);
        return;
    }
    HWND parent = ::GetParent(m_hWnd);
    // Read before DM_SETDEFID replaces it, so that the button losing the role can be repainted
    // without its bold caption.
    const LRESULT before = ::SendMessage(parent, DM_GETDEFID, 0, 0);
    ::SendMessage(parent, DM_SETDEFID, static_cast<WPARAM>(GetDlgCtrlID()), 0);
    if (HasDefaultId(before)) {
        HWND earlier = ::GetDlgItem(parent, LOWORD(static_cast<DWORD>(before)));
        if (earlier && earlier != m_hWnd) ::InvalidateRect(earlier, nullptr, FALSE);
    }
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void C3DPicBtn::OnKillFocus(CWnd* newWnd) {
    CButton::OnKillFocus(newWnd);
    HWND next = newWnd ? newWnd->m_hWnd : nullptr;
    HWND parent = ::GetParent(m_hWnd);
    if (!next || !IsChild(parent, next) || m_noFocus) return;
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    // A push button that takes the focus takes the default role itself.
    CWnd* object = CWnd::FromHandlePermanent(next);
    // The whole low word is compared, so only a plain BS_PUSHBUTTON (0) or BS_DEFPUSHBUTTON (1)
    // without other low style bits counts. For an owner-drawn picture button the code goes on, and
    // if that button keeps the focus it takes the role afterwards in its own OnSetFocus, since
    // WM_KILLFOCUS comes before WM_SETFOCUS.
    const DWORD style = static_cast<DWORD>(GetWindowLongPtr(next, GWL_STYLE)) & 0xFFFF;
    if (object && object->IsKindOf(RUNTIME_CLASS(CButton)) && (style == 0 || style == 1)) return;
    if (m_defaultButton == 1) return;
    // Otherwise the default role goes back to the button made for it.
    for (HWND w = GetWindow(parent, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
        CWnd* other = w == m_hWnd ? nullptr : CWnd::FromHandlePermanent(w);
        if (!other || !other->IsKindOf(RUNTIME_CLASS(C3DPicBtn))) continue;
        auto* button = static_cast<C3DPicBtn*>(other);
        // The first match in sibling order wins. A button still at -1, before its first non-client
        // paint, is passed over.
        if (button->m_noFocus || button->m_defaultButton != 1) continue;
        ::SendMessage(parent, DM_SETDEFID, static_cast<WPARAM>(button->GetDlgCtrlID()), 0);
        ::InvalidateRect(w, nullptr, FALSE);
        return;
    }
}

void C3DPicBtn::Paint() {
    CPaintDC dc(m_hWnd);
    HDC hdc = dc.GetSafeHdc();
    if (!hdc) return;
    CPaletteSelection palette(hdc, m_palette, FALSE);
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID());
    dis.itemID = static_cast<UINT>(-1);
    dis.itemAction = ODA_DRAWENTIRE;
    // DrawItem reads the pressed state back from here, so m_pushed has to be passed on as
    // ODS_SELECTED or an unlatched button would not look pressed.
    dis.itemState = (m_pushed ? ODS_SELECTED : 0) | (::IsWindowEnabled(m_hWnd) ? 0 : ODS_DISABLED);
    dis.hwndItem = m_hWnd;
    dis.hDC = hdc;
    ::GetClientRect(m_hWnd, &dis.rcItem);
    dis.itemData = 0;
    DrawItem(&dis);
}

void C3DPicBtn::DrawItem(DRAWITEMSTRUCT* dis) {
    if (!dis) return;
    HWND hwnd = dis->hwndItem;
    HDC hdc = dis->hDC;
    const BOOL enabled = ::IsWindowEnabled(hwnd);
    const LRESULT defId = ::SendMessage(::GetParent(hwnd), DM_GETDEFID, 0, 0);
    // An unlatched button takes its state from the request; a latched one keeps m_pushed until
    // SetPushed clears it.
    if (!m_latched) m_pushed = (dis->itemState & ODS_SELECTED) ? 1 : 0;
    const BOOL focus = !m_noFocus && ::GetFocus() == hwnd;
    const BOOL isDefault = HasDefaultId(defId) && LOWORD(static_cast<DWORD>(defId)) == dis->CtlID && enabled;
    CSelectedObject font(hdc, isDefault ? m_boldFont : m_regularFont);
    const SIZE picture = ScaledPictureSize(m_pictureWidth, m_pictureHeight);
    if (m_hasFaceBitmaps) {
        auto face = [this](int i) { return m_faces[i] ? static_cast<HBITMAP>(*m_faces[i]) : nullptr; };
        DrawBitmapButtonFace(hdc, hwnd, face(kNormalFace), face(kPressedFace), face(kFocusedFace), face(kDisabledFace),
                             m_frameStyle, enabled, isDefault, m_pushed, focus, m_faceColor, m_highlight, m_shadow);
    } else if (dis->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        DrawIconButtonFace(hdc, hwnd, m_icon, picture.cx, picture.cy, m_layout, m_frameStyle, m_textColor, enabled,
                           isDefault, m_pushed, focus, m_faceColor, m_highlight, m_shadow);
    } else {
        // Reached when the request is neither a full draw nor a selection change, such as
        // ODA_FOCUS alone; Paint itself asks for a full draw.
        DrawButtonText(hdc, hwnd, m_textColor, m_icon != nullptr, m_layout, picture.cx, picture.cy, enabled, m_pushed,
                       focus, m_faceColor, m_highlight, m_shadow);
    }
    if (m_frameStyle == kButtonFrameShadowed) {
        DrawDropShadow(hwnd, m_dropShadowColor, 0, 0, m_dropShadowWidth, m_dropShadowHeight, FALSE, 0, FALSE);
    }
}

LRESULT C3DPicBtn::OnKey(UINT msg, WPARAM key, LPARAM lParam) {
    HWND parent = ::GetParent(m_hWnd);
    // Plays a mouse press at client point (0, 0), which lies inside the button, so the release
    // counts as a click in OnMouse. A latched button has already sent its click on the press, and
    // that handler may have destroyed the window.
    auto pressByKey = [this] {
        ::SendMessage(m_hWnd, WM_LBUTTONDOWN, 0, 0);
        if (!m_latched && m_hWnd) ::SendMessage(m_hWnd, WM_LBUTTONUP, 0, 0);
    };
    if (msg == WM_KEYUP) {
        if (key == VK_SPACE) {
            pressByKey();
            // The system button captured the mouse on the key-down; a latched
            // press has no release to give it back.
            if (m_hWnd && GetCapture() == m_hWnd) ReleaseCapture();
            return 1;
        }
        // These keys did their work on the key-down, so their release is dropped instead of
        // reaching the owner as a stray key. A latched button drops the other releases too.
        if (key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE || IsArrow(key) || m_latched) return 1;
        return ::SendMessage(Owner(), WM_KEYUP, key, lParam);
    }
    switch (key) {
    case VK_TAB:
        if (HWND next = GetNextDlgTabItem(parent, ::GetFocus(), GetKeyState(VK_SHIFT) < 0)) ::SetFocus(next);
        return 1;
    case VK_RETURN: pressByKey(); return 1;
    case VK_SPACE: return CButton::WindowProc(msg, key, lParam);
    case VK_ESCAPE: ::PostMessage(parent, WM_KEYDOWN, key, lParam); return 1;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (HWND next = GetNextDlgGroupItem(parent, m_hWnd, key == VK_LEFT || key == VK_UP)) ::SetFocus(next);
        return 1;
    default: return ::SendMessage(Owner(), WM_KEYDOWN, key, lParam);
    }
}

LRESULT C3DPicBtn::OnMouse(UINT msg, WPARAM wParam, LPARAM lParam) {
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    // While the mouse is captured the point can lie left of or above the button. The signed macros
    // keep -1 as -1, where LOWORD would make it 65535.
    const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (msg) {
    case WM_MOUSEMOVE: {
        if (!m_tracking || m_latched) return CButton::WindowProc(msg, wParam, lParam);
        const BOOL inside = PtInRect(&client, p) ? 1 : 0;
        if (inside != m_pushed) {
            m_pushed = inside;
            ::InvalidateRect(m_hWnd, nullptr, FALSE);
        }
        return 1;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (!m_noFocus) ::SetFocus(m_hWnd);
        m_pushed = 1;
        // A latched button needs no capture, as its command goes out now. It is painted before
        // SendClick so the pressed look shows while the handler runs, and again after, since the
        // handler may have called SetPushed.
        if (m_latched) {
            ::InvalidateRect(m_hWnd, nullptr, FALSE);
            ::UpdateWindow(m_hWnd);
            SendClick();
            if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
        } else {
            m_tracking = 1;
            SetCapture(m_hWnd);
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
        }
        return 1;
    default:  // WM_LBUTTONUP
        if (GetCapture() == m_hWnd) ReleaseCapture();
        // A release whose press began elsewhere, or on a latched button, sends nothing.
        if (!m_tracking) return 1;
        m_tracking = 0;
        if (m_latched) return 1;
        m_pushed = 0;
        if (PtInRect(&client, p)) {
            ::InvalidateRect(m_hWnd, nullptr, FALSE);
            ::UpdateWindow(m_hWnd);
            SendClick();
        }
        return 1;
    }
}

LRESULT C3DPicBtn::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_DESTROY:
        if (m_ownsIcon) ReleaseIcon();
        break;
    case WM_ENABLE: ::InvalidateRect(m_hWnd, nullptr, FALSE); return 1;
    case WM_SETTEXT: {
        const LRESULT result = CButton::WindowProc(msg, wParam, lParam);
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        ::UpdateWindow(m_hWnd);
        return result;
    }
    case WM_PAINT: Paint(); return 1;
    // Something else took over the mouse, for example a dialog box; ending the tracking keeps a
    // later release from counting as a click.
    case WM_CANCELMODE: {
        CButton::WindowProc(msg, wParam, lParam);
        if (m_tracking) {
            m_tracking = 0;
            if (!m_latched) m_pushed = 0;
            ::InvalidateRect(m_hWnd, nullptr, FALSE);
        }
        return 0;
    }
    case WM_NCPAINT:
        if (m_defaultButton == -1) {
            const DWORD style = GetStyle();
            // BS_DEFPUSHBUTTON is 1, but BS_OWNERDRAW is 11 and has the low bit set as well, hence
            // the second test. The answer is worked out once, since the value is no longer -1
            // afterwards.
            m_defaultButton = (style & 1) && (style & BS_TYPEMASK) != BS_OWNERDRAW ? 1 : 0;
        }
        break;
    case WM_GETDLGCODE: return kPictureButtonDlgCode;
    case WM_KEYDOWN:
    case WM_KEYUP: return OnKey(msg, wParam, lParam);
    case WM_SYSKEYUP:
    // BM_SETSTATE is swallowed because m_pushed decides the look, not the system button's own
    // highlight state.
    case BM_SETSTATE: return 1;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP: return OnMouse(msg, wParam, lParam);
    case C3DM_DRAWCELL:
    case C3DM_SETTEXT:
    case C3DM_REFLECTCOMMAND: return 0;
    case C3DM_GETTEXT:
        CopyTextToBuffer(GetWindowText(), reinterpret_cast<char*>(lParam), static_cast<std::size_t>(wParam));
        return 0;
    case C3DM_VALIDATE: return 1;
    default: break;
    }
    return CButton::WindowProc(msg, wParam, lParam);
}
