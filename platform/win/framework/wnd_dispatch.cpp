// How a bound window's messages reach CWnd's handlers: WindowProc and
// OnWndMsg, reflection of notifications to the control's own object, and the
// handlers' default processing.

#include <utility>

#include "platform/win/framework/control_windows.h"
#include "platform/win/framework/dc.h"
#include "platform/win/framework/wnd.h"

namespace {

// Turns a message of a bound window into a handler call and an answer. WindowProc asks OnWndMsg,
// which tries the control, state and input groups in that order; a message that none of them
// claims goes to DefWindowProc. Meanwhile m_current points to a record on OnWndMsg's stack, and
// the stock handlers call Default(), which replays that record through the default processing and
// stores the answer there. A group either sets *result itself or returns AnswerDefault(), which
// makes OnWndMsg use the stored answer.
POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

UINT Low(WPARAM w) { return LOWORD(w); }
UINT High(WPARAM w) { return HIWORD(w); }

}  // namespace

LRESULT CWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(msg, wParam, lParam, &result)) result = DefWindowProc(msg, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (m_pfnSuper) return CallWindowProc(m_pfnSuper, m_hWnd, msg, wParam, lParam);
    // The :: names the global function; the bare name would find this three-parameter member
    // instead.
    return ::DefWindowProc(m_hWnd, msg, wParam, lParam);
}

// Replays the message with the parameters it arrived with, whatever values a handler passes to its
// base. Outside OnWndMsg there is no record, so it answers 0. A second call runs the default
// processing again and replaces the stored answer.
LRESULT CWnd::Default() {
    if (!m_current) return 0;
    m_current->defaultResult = DefWindowProc(m_current->msg, m_current->wParam, m_current->lParam);
    return m_current->defaultResult;
}

// Finds the control behind a notification and offers it the message. FALSE tells OnControlMsg to
// go on with the parent's own handler.
BOOL CWnd::ReflectToChild(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    HWND child = nullptr;
    switch (msg) {
    case WM_COMMAND: child = reinterpret_cast<HWND>(lParam); break;
    case WM_DRAWITEM:
        if (auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam)) child = dis->hwndItem;
        break;
    case WM_MEASUREITEM:
        // This structure carries a control id and no window handle, so the control is looked up
        // among this window's children.
        if (auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam))
            child = ::GetDlgItem(m_hWnd, static_cast<int>(mis->CtlID));
        break;
    default: child = reinterpret_cast<HWND>(lParam); break;  // the control-colour messages
    }
    // A menu or accelerator command has lParam 0 and so no child. A message that names this window
    // itself must not be handed back to it.
    if (!child || child == m_hWnd) return FALSE;
    // Asks for a bound object, since a temporary one would have no override to answer with.
    CWnd* object = FromHandlePermanent(child);
    return object && object->OnChildNotify(msg, wParam, lParam, result);
}

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // A menu item or an accelerator (high word 1) names no control: a plain command.
    const int code = lParam == 0 ? CN_COMMAND : static_cast<int>(High(wParam));
    // With wParam 0x00010005 and lParam 0 this runs command 5 with CN_COMMAND; with a control's
    // handle in lParam it runs command 5 with notification code 1.
    return OnCmdMsg(Low(wParam), code, nullptr);
}

BOOL CWnd::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // The record belongs to one message. Its defaultResult starts at 0, which is the answer when
    // an override never calls Default().
    CurrentMessage current{msg, wParam, lParam};
    // A handler may send this window another message before it returns. The outer record is kept
    // so that Default() works on the right message again afterwards.
    CurrentMessage* outer = std::exchange(m_current, &current);
    // A handler may destroy the window and with it the object (a frame
    // closing itself): the object is touched again only while it still
    // holds its window.
    struct Restore {
        CWnd* self;
        // Copied on entry, because m_hWnd cannot be read once the object is gone.
        HWND hwnd;
        CurrentMessage* outer;
        ~Restore() {
            // Compares the pointer before using it. Without a handle on entry there is nothing to
            // look up, and the record is restored directly.
            if (!hwnd || FromHandlePermanent(hwnd) == self) self->m_current = outer;
        }
    } restore{this, m_hWnd, outer};
    BOOL answered = OnControlMsg(msg, wParam, lParam, result);
    if (!answered) answered = OnStateMsg(msg, wParam, lParam, result);
    if (!answered) answered = OnInputMsg(msg, wParam, lParam, result);
    // kAnswerDefault is 2, so it must be told apart here, before the return turns it into plain
    // TRUE.
    if (answered == kAnswerDefault) *result = current.defaultResult;
    return answered ? TRUE : FALSE;
}

BOOL CWnd::OnControlMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (msg) {
    case WM_COMMAND:
        if (ReflectToChild(msg, wParam, lParam, result)) return TRUE;
        if (OnCommand(wParam, lParam)) {
            *result = 0;
            return TRUE;
        }
        *result = Default();
        return TRUE;
    case WM_DRAWITEM:
        if (ReflectToChild(msg, wParam, lParam, result)) return TRUE;
        OnDrawItem(static_cast<int>(wParam), reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return AnswerDefault();
    case WM_MEASUREITEM:
        if (ReflectToChild(msg, wParam, lParam, result)) return TRUE;
        OnMeasureItem(static_cast<int>(wParam), reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return AnswerDefault();
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
        // WM_CTLCOLORDLG is about the dialog itself and not a child control, so it goes straight
        // to OnCtlColor.
        if (msg != WM_CTLCOLORDLG && ReflectToChild(msg, wParam, lParam, result)) return TRUE;
        CDC dc;
        // The context belongs to the sender. The wrapper borrows it for the call and must let go
        // before it leaves scope.
        dc.Attach(reinterpret_cast<HDC>(wParam));
        // Turns the message into the CTLCOLOR_ number: WM_CTLCOLOREDIT gives 1, and
        // WM_CTLCOLORSTATIC, five higher, gives 6.
        HBRUSH brush = OnCtlColor(&dc, FromHandle(reinterpret_cast<HWND>(lParam)), msg - WM_CTLCOLOREDIT + 1);
        dc.Detach();
        *result = reinterpret_cast<LRESULT>(brush);
        return TRUE;
    }
    default: return FALSE;
    }
}

BOOL CWnd::OnStateMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (msg) {
    // The handler's own value is the answer; by the WM_CREATE convention, -1 stops the creation.
    case WM_CREATE: *result = OnCreate(reinterpret_cast<CREATESTRUCT*>(lParam)); return TRUE;
    case WM_DESTROY: OnDestroy(); return AnswerDefault();
    case WM_NCDESTROY: OnNcDestroy(); return AnswerDefault();
    case WM_CLOSE: {
        // Taken before OnClose, which may delete the object. The test after it compares this as a
        // bare pointer and reads no member.
        const HWND hwnd = m_hWnd;
        OnClose();
        // A window that closed itself is gone with its object.
        if (hwnd && FromHandlePermanent(hwnd) != this) {
            *result = 0;
            // TRUE keeps the message from going on to the input group and DefWindowProc, which
            // would use the dead object.
            return TRUE;
        }
        return AnswerDefault();
    }
    case WM_PAINT: OnPaint(); return AnswerDefault();
    case WM_ERASEBKGND: {
        CDC dc;
        dc.Attach(reinterpret_cast<HDC>(wParam));
        *result = OnEraseBkgnd(&dc);
        dc.Detach();
        return TRUE;
    }
    case WM_SIZE:
        // Each half of lParam is a signed 16-bit value: 0xFFFF reaches OnSize as -1.
        OnSize(static_cast<UINT>(wParam), static_cast<short>(Low(static_cast<WPARAM>(lParam))),
               static_cast<short>(High(static_cast<WPARAM>(lParam))));
        return AnswerDefault();
    case WM_SHOWWINDOW: OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)); return AnswerDefault();
    case WM_ENABLE: OnEnable(static_cast<BOOL>(wParam)); return AnswerDefault();
    case WM_SETFOCUS: OnSetFocus(FromHandle(reinterpret_cast<HWND>(wParam))); return AnswerDefault();
    case WM_KILLFOCUS: OnKillFocus(FromHandle(reinterpret_cast<HWND>(wParam))); return AnswerDefault();
    case WM_ACTIVATE:
        OnActivate(Low(wParam), FromHandle(reinterpret_cast<HWND>(lParam)), High(wParam) != 0);
        return AnswerDefault();
    case WM_MOUSEACTIVATE:
        *result = OnMouseActivate(FromHandle(reinterpret_cast<HWND>(wParam)), Low(static_cast<WPARAM>(lParam)),
                                  High(static_cast<WPARAM>(lParam)));
        return TRUE;
    case WM_SETCURSOR:
        *result = OnSetCursor(FromHandle(reinterpret_cast<HWND>(wParam)), Low(static_cast<WPARAM>(lParam)),
                              High(static_cast<WPARAM>(lParam)));
        return TRUE;
    case WM_TIMER: OnTimer(static_cast<UINT_PTR>(wParam)); return AnswerDefault();
    default: return FALSE;
    }
}

BOOL CWnd::OnInputMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // These two hold for key messages: lParam 0x001E0001 gives repeat 1 and flags 0x1E. The mouse
    // cases unpack lParam with PointOf instead.
    const UINT repeat = Low(static_cast<WPARAM>(lParam));
    const UINT flags = High(static_cast<WPARAM>(lParam));
    switch (msg) {
    case WM_GETDLGCODE: *result = OnGetDlgCode(); return TRUE;
    case WM_KEYDOWN: OnKeyDown(static_cast<UINT>(wParam), repeat, flags); return AnswerDefault();
    case WM_KEYUP: OnKeyUp(static_cast<UINT>(wParam), repeat, flags); return AnswerDefault();
    case WM_CHAR: OnChar(static_cast<UINT>(wParam), repeat, flags); return AnswerDefault();
    // PointOf keeps the sign, so a captured mouse left of or above the client area gives negative
    // coordinates.
    case WM_MOUSEMOVE: OnMouseMove(static_cast<UINT>(wParam), PointOf(lParam)); return AnswerDefault();
    case WM_LBUTTONDOWN: OnLButtonDown(static_cast<UINT>(wParam), PointOf(lParam)); return AnswerDefault();
    case WM_LBUTTONUP: OnLButtonUp(static_cast<UINT>(wParam), PointOf(lParam)); return AnswerDefault();
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(static_cast<UINT>(wParam), PointOf(lParam)); return AnswerDefault();
    case WM_RBUTTONDOWN: OnRButtonDown(static_cast<UINT>(wParam), PointOf(lParam)); return AnswerDefault();
    case WM_HSCROLL:
    case WM_VSCROLL: {
        // A bar no CScrollBar object took over (a list's own) is passed as none.
        auto* bar = dynamic_cast<CScrollBar*>(FromHandle(reinterpret_cast<HWND>(lParam)));
        // The low word is the scroll code and the high word the position, which therefore carries
        // 16 bits at most.
        if (msg == WM_HSCROLL)
            OnHScroll(Low(wParam), High(wParam), bar);
        else
            OnVScroll(Low(wParam), High(wParam), bar);
        return AnswerDefault();
    }
    default: return FALSE;
    }
}

// In this and the following handlers, an override chooses when the default processing runs by
// where it calls the base, and suppresses it by not calling.
int CWnd::OnCreate(CREATESTRUCT*) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
// The value is passed on because OnStateMsg takes the answer from the return here, not from the
// record.
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnMouseMove(UINT, POINT) { Default(); }
void CWnd::OnLButtonDown(UINT, POINT) { Default(); }
void CWnd::OnLButtonUp(UINT, POINT) { Default(); }
void CWnd::OnLButtonDblClk(UINT, POINT) { Default(); }
void CWnd::OnRButtonDown(UINT, POINT) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnDrawItem(int, DRAWITEMSTRUCT*) { Default(); }
void CWnd::OnMeasureItem(int, MEASUREITEMSTRUCT*) { Default(); }
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
