#include "interview/book_dlg.h"

#include <cstdlib>

#include "interview/book_bar.h"
#include "interview/enter_key_option_dialog.h"
#include "interview/interview_messages.h"
#include "interview/notebook_pictures.h"
#include "interview/sdate_ctl.h"
#include "platform/win/framework/dc.h"
#include "platform/win/framework/frame_wnd.h"
#include "platform/win/framework/view.h"
#include "platform/win/framework/win_app.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "shell/model/outside_settings.h"
#include "toolkit/controls/calc_edit.h"
#include "toolkit/controls/state_button.h"
#include "toolkit/controls/up_down_edit.h"

IMPLEMENT_DYNAMIC(CBookDlg, CDialogSieve)

namespace {

constexpr int kEnterAsked = 2;  // the Enter-key mode that asks the user once

bool IsClass(HWND hwnd, const char* name) { return IsWindowOfClass(hwnd, name) != 0; }

// The focus went to the field's own pop-down (or into it).
bool FocusInPopdown(C3DBtnEdit* field) {
    CWnd* popdown = field->GetPopdown();
    const HWND focus = ::GetFocus();
    return popdown && popdown->m_hWnd && focus && (focus == popdown->m_hWnd || IsChild(popdown->m_hWnd, focus));
}

// Whether a control's notification commits, by its class in this order.
bool Commits(CWnd* control, UINT code) {
    const HWND hwnd = control->m_hWnd;
    if (auto* date = dynamic_cast<CSDateCtl*>(control)) return code == EN_KILLFOCUS && !FocusInPopdown(date);
    if (auto* calc = dynamic_cast<C3DCalcEdit*>(control)) return code == EN_KILLFOCUS && !FocusInPopdown(calc);
    if (IsClass(hwnd, "EDIT")) return code == EN_KILLFOCUS || code == 0x1000;
    if (IsClass(hwnd, "BUTTON")) return code == BN_CLICKED;
    if (IsClass(hwnd, "COMBOBOX")) return code == CBN_KILLFOCUS || code == CBN_SELCHANGE;
    if (control->IsKindOf(RUNTIME_CLASS(C3DStateBtn))) return code == BN_CLICKED;
    if (IsClass(hwnd, "LISTBOX")) return code == LBN_KILLFOCUS || code == LBN_SELCHANGE;
    return false;
}

// Enter typed into an edit field or a combo box (or the combo box's edit).
bool IsEditOrCombo(HWND hwnd) {
    return IsClass(hwnd, "EDIT") || IsClass(hwnd, "COMBOBOX") || IsClass(::GetParent(hwnd), "COMBOBOX");
}

}  // namespace

CBookDlg::CBookDlg() { m_inExchange = 0; }

CBookDlg::CBookDlg(UINT templateId, CWnd* parent) : CDialogSieve(templateId, parent) { m_inExchange = 0; }

CBookDlg::~CBookDlg() = default;

UINT CBookDlg::GetTemplateId() const {
    if (m_templateName.size() < 2 || m_templateName[0] != '#') return 0;
    return static_cast<UINT>(std::strtoul(m_templateName.c_str() + 1, nullptr, 10));
}

const CRuntimeClass* CBookDlg::GetBarClass() { return RUNTIME_CLASS(CBookBar); }

BOOL CBookDlg::OnInitDialog() {
    CDialogSieve::OnInitDialog();
    ApplyPartnerTexts();
    // Loading the fields is no change of the user's.
    m_modified = 0;
    if (!m_embeddedBar) return TRUE;
    return CreateEmbeddedBar();
}

BOOL CBookDlg::CreateEmbeddedBar() {
    CDlgCtrlBar* bar = NewBar();
    if (!bar) return FALSE;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    const RECT r{client.left, client.bottom - bar->GetHeight(), client.right + 1, client.bottom + 1};
    return bar->Create(r, this, kBookBarId);
}

void CBookDlg::DockBar() {
    CDlgCtrlBar* bar = GetBar();
    if (!bar || !bar->m_hWnd) return;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    const int height = bar->GetHeight();
    bar->MoveBar(client.left, client.bottom - height, client.right - client.left, height, TRUE);
    bar->Invalidate(TRUE);
}

void CBookDlg::GetPageClientRect(RECT* out) const {
    ::GetClientRect(m_hWnd, out);
    if (CDlgCtrlBar* bar = GetBar(); bar && bar->m_hWnd) {
        RECT r;
        bar->GetClientRect(&r);
        out->bottom -= r.bottom - r.top;
    }
}

void CBookDlg::OnOK() { UpdateData(TRUE); }

void CBookDlg::OnCancel() {}

BOOL CBookDlg::IsControlHidden(int id) {
    const COutsideSettings& partner = GetOutsideSettings();
    const UINT page = GetTemplateId();
    return partner.IsPartnerHidden(page, 0) || partner.IsPartnerHidden(page, static_cast<uint16_t>(id));
}

BOOL CBookDlg::GetControlPlacement(int id, RECT* out) {
    PartnerPlacement placed;
    if (!GetOutsideSettings().GetPartnerControlPlacement(GetTemplateId(), static_cast<uint16_t>(id), &placed))
        return FALSE;
    *out = RECT{placed.x, placed.y, placed.x + placed.width, placed.y + placed.height};
    return TRUE;
}

BOOL CBookDlg::GetPartnerText(int id, std::string* text) {
    return GetOutsideSettings().GetPartnerString(GetTemplateId(), static_cast<uint16_t>(id), text);
}

void CBookDlg::ApplyPartnerTexts() {
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        std::string text;
        if (GetPartnerText(::GetDlgCtrlID(child), &text)) ::SetWindowText(child, text.c_str());
    }
}

BOOL CBookDlg::CreateSieve(CWnd* parent) { return GetTemplateId() != 0 && Create(GetTemplateId(), parent); }

BOOL CBookDlg::Validate() {
    CWnd* focus = CWnd::GetFocus();
    if (focus && focus->IsKindOf(RUNTIME_CLASS(C3DUpDownEdit))) {
        // The field gives up its value; the focus stays, so this is no
        // leaving of the field that would commit.
        m_validating = TRUE;
        focus->SendMessage(WM_KILLFOCUS);
        m_validating = FALSE;
    }
    return TRUE;
}

BOOL CBookDlg::UpdateData(BOOL save) {
    if (save) m_commitPending = FALSE;
    return CDialogSieve::UpdateData(save);
}

// A commit that fails keeps the user on the page: the moves the same
// action asked for (a click on Next that took the focus from the field)
// are dropped with it.
void CBookDlg::Commit() {
    if (!m_commitPending) return;
    if (UpdateData(TRUE)) return;
    HWND worksheet = ::GetParent(m_hWnd);
    MSG dropped;
    while (worksheet && ::PeekMessage(&dropped, worksheet, kNextPageMessage, kExpertTopicsMessage, PM_REMOVE)) {}
}

BOOL CBookDlg::PaintBackground(HDC hdc) {
    RECT r;
    ::GetClientRect(m_hWnd, &r);
    InflateRect(&r, -1, -1);
    if (!DrawBackgroundTexture(hdc, r)) {
        HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
        if (white) {
            FillRect(hdc, &r, white);
            DeleteObject(white);
        }
    }
    return TRUE;
}

bool CBookDlg::IsInActiveView() const {
    CWinApp* app = AfxGetApp();
    auto* frame = app ? dynamic_cast<CFrameWnd*>(app->m_pMainWnd) : nullptr;
    CFrameWnd* active = frame ? frame->GetActiveFrame() : nullptr;
    CView* view = active ? active->GetActiveView() : nullptr;
    return view && view->m_hWnd && IsChild(view->m_hWnd, m_hWnd);
}

void CBookDlg::PostCommitIfDue(UINT id, UINT code, CWnd* control) {
    if (!m_modified || m_inExchange || m_validating || m_commitPending || !control || !control->m_hWnd) return;
    if (!IsInActiveView() || !Commits(control, code)) return;
    m_commitPending = TRUE;
    PostMessage(WM_COMMAND, MAKEWPARAM(id, kCommitRequestCode), reinterpret_cast<LPARAM>(control->m_hWnd));
}

BOOL CBookDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(static_cast<std::uintptr_t>(wParam));
    const UINT code = HIWORD(static_cast<std::uintptr_t>(wParam));
    if (code == kCommitRequestCode) {
        Commit();
        return TRUE;
    }
    CWnd* control = lParam ? CWnd::FromHandle(reinterpret_cast<HWND>(lParam)) : nullptr;
    if (control && !m_inExchange) {
        NoteControlChange(code, control);
        PostCommitIfDue(id, code, control);
    }
    return CDialogSieve::OnCommand(wParam, lParam);
}

BOOL CBookDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && m_enterAsTab == kEnterAsked &&
        GetKeyState(VK_CONTROL) >= 0 && IsEditOrCombo(msg->hwnd)) {
        CEnterKeyOptionDlg ask(this);
        ask.DoModal();
        SetEnterAsTab(GetEnterAsTabOption());
        return TRUE;
    }
    return CDialogSieve::PreTranslateMessage(msg);
}

LRESULT CBookDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SIZE: {
        const LRESULT result = CDialogSieve::WindowProc(msg, wParam, lParam);
        DockBar();
        return result;
    }
    case WM_ERASEBKGND: return PaintBackground(reinterpret_cast<HDC>(wParam));
    case WM_HELPHITTEST: return static_cast<LRESULT>(GetHelpId() + kHelpContextBase);
    case WM_PAINT: {
        // The controls paint themselves; the page only validates.
        CPaintDC paint(m_hWnd);
        return 0;
    }
    default: break;
    }
    return CDialogSieve::WindowProc(msg, wParam, lParam);
}
