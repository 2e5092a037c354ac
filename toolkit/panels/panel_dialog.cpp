/*
 * Moves groups of dialog controls between hidden source areas and one display frame, and saves
 * their data on the way. OnInitDialog counts the panels, subclasses and lays out the controls, and
 * creates the HTML views and the bar. After that, panel changes pass through LeavePanel, which
 * exchanges data and moves the old controls out, and ShowPanel, which moves the new ones in.
 * m_currentPanel and m_currentSourceFrame record what is shown and must change together with the
 * moves. The modified flag decides whether a save needs an exchange at all.
 */
#include "toolkit/panels/panel_dialog.h"

#include <strings.h>

#include <cassert>
#include <exception>
#include <vector>

#include "core/text_edit.h"
#include "core/text_string_table.h"
#include "core/typed_values.h"
#include "platform/base/scoped_value.h"
#include "platform/win/dialog.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/framework/message_box.h"
#include "platform/win/framework/win_app.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "toolkit/controls/combo_3d.h"
#include "toolkit/controls/state_button.h"
#include "toolkit/engines/html_view_control.h"
#include "toolkit/panels/control_bar.h"

IMPLEMENT_DYNAMIC(CPanelDlg, CDialog)

namespace {

// String-table texts of the option's section and key.
constexpr uint32_t kOptionsSectionId = 30500;
constexpr uint32_t kEnterAsTabKeyId = 30501;
constexpr int kEnterAsTabDefault = 2;

// The hidden-focus and hidden-accelerator states both cleared.
constexpr WPARAM kClearAllCues = 0x30002;

// Edit change notifications: the standard one and the toolkit edit's.
constexpr UINT kEditChange = 0x300;
constexpr UINT kToolkitEditChange = 0x1000;

// Entry i here pairs with entry i of ReplaceStrings, so the two lists must grow and be cleared
// together.
std::vector<std::string>& FindStrings() {
    static std::vector<std::string> strings;
    return strings;
}
std::vector<std::string>& ReplaceStrings() {
    static std::vector<std::string> strings;
    return strings;
}

// Equal edges count as inside.
bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Touching edges do not count: a rectangle whose right is 100 does not meet one whose left is 100.
bool Meets(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

constexpr UINT kListSelChange = 1;  // LBN_SELCHANGE

// The handles are collected before callers start moving, hiding or retitling the windows, so their
// loops do not depend on the live sibling chain.
std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

bool HasClass(HWND hwnd, const char* name) { return IsWindowOfClass(hwnd, name) != 0; }

// The combo box that holds the focus (the focused control or its parent).
HWND FocusedComboBox() {
    HWND focus = ::GetFocus();
    if (HasClass(focus, "COMBOBOX")) return focus;
    // In a combo box with an edit field the focus sits in the inner edit control, so the parent
    // has to be tested too.
    HWND parent = focus ? GetParent(focus) : nullptr;
    return HasClass(parent, "COMBOBOX") ? parent : nullptr;
}

}  // namespace

void AddPanelReplacementPair(const char* find, const char* replace) {
    // Null becomes an empty string, which keeps the lists the same length; an empty search text is
    // skipped when the pairs are applied.
    FindStrings().emplace_back(find ? find : "");
    ReplaceStrings().emplace_back(replace ? replace : "");
}

void ClearPanelReplacementPairs() {
    FindStrings().clear();
    ReplaceStrings().clear();
}

int GetEnterAsTabOption() {
    CWinApp* app = AfxGetApp();
    std::string section, key;
    // Without an application object or either string, the answer is the default 2, so Enter is not
    // turned into Tab.
    if (!app || !LoadResString(section, kOptionsSectionId) || !LoadResString(key, kEnterAsTabKeyId))
        return kEnterAsTabDefault;
    return app->GetProfileInt(section.c_str(), key.c_str(), kEnterAsTabDefault);
}

CPanelDlg::CPanelDlg() : m_enterAsTab(GetEnterAsTabOption()) {}

CPanelDlg::CPanelDlg(const char* templateName, CWnd* parent)
    : CDialog(templateName, parent), m_enterAsTab(GetEnterAsTabOption()) {}

CPanelDlg::CPanelDlg(UINT templateId, CWnd* parent)
    : CDialog(templateId, parent), m_enterAsTab(GetEnterAsTabOption()), m_nIDHelp(templateId) {}

CPanelDlg::~CPanelDlg() = default;

void CPanelDlg::Describe(const PanelDescriptor& descriptor) {
    if (descriptor.subclass) {
        // The object is made at once and replaces one from an earlier call. The cast below relies
        // on the class deriving from CAutoSubClass, which only the assert checks.
        CObject* made = descriptor.subclass->CreateObject();
        assert(made && made->IsKindOf(RUNTIME_CLASS(CAutoSubClass)));
        m_autoSubclass.reset(static_cast<CAutoSubClass*>(made));
        m_descriptor.subclass = descriptor.subclass;
    }
    if (descriptor.controls) m_descriptor.controls = descriptor.controls;
    if (descriptor.frames) m_descriptor.frames = descriptor.frames;
    if (descriptor.panels) m_descriptor.panels = descriptor.panels;
}

INT_PTR CPanelDlg::DoModal() {
    // Set before the base call because OnInitDialog runs inside it and centres the dialog only
    // when this flag is on.
    m_modal = 1;
    return CDialog::DoModal();
}

void CPanelDlg::DoDataExchange(CDataExchange*) {}

void CPanelDlg::InitPanels() {
    // Without a table the count stays 0, so the index checks reject every panel.
    if (const TabEntry* table = GetPanelTable()) m_panelCount = static_cast<short>(CountTabRows(table));
    m_panelsInitialised = 1;
}

BOOL CPanelDlg::SelectPanel(int index) {
    if (index == m_currentPanel) return TRUE;
    if (index < 0 || index >= m_panelCount) return FALSE;
    return ShowPanel(index, TRUE);
}

int CPanelDlg::FindPanel(WORD sourceFrameId) {
    const TabEntry* table = GetPanelTable();
    // The search is bounded by m_panelCount, so nothing is found before InitPanels has counted the
    // rows.
    for (int i = 0; table && i < m_panelCount; ++i)
        if (table[i].sourceFrameId == sourceFrameId) return i;
    return -1;
}

BOOL CPanelDlg::SelectPanelByFrame(WORD sourceFrameId, BOOL strict) {
    return ShowPanel(FindPanel(sourceFrameId), strict);
}

BOOL CPanelDlg::GoToPanel(int index) {
    // Leaving a shown panel resets m_currentPanel to -1, so going to the same index takes its
    // controls out and in again instead of returning early in SelectPanel.
    if (!LeavePanel(TRUE)) return FALSE;
    if (!SelectPanel(index)) return FALSE;
    // Read after the selection, so the bar gets the new panel's value.
    if (m_bar) m_bar->SetState(static_cast<WORD>(GetCurrentPanelValue()));
    Invalidate(TRUE);
    return TRUE;
}

BOOL CPanelDlg::NextPanel() {
    // With no panel current this is 0, the first panel. On the last of three panels it is 3, which
    // is refused before the current panel is left.
    const int next = m_currentPanel + 1;
    return next >= 0 && next < m_panelCount ? GoToPanel(next) : FALSE;
}

BOOL CPanelDlg::PreviousPanel() {
    const int previous = m_currentPanel - 1;
    return previous >= 0 && previous < m_panelCount ? GoToPanel(previous) : FALSE;
}

DWORD CPanelDlg::GetPanelValue(int index) {
    // The current panel may itself be -1, in which case the range test below gives 0.
    if (index == -1) index = m_currentPanel;
    const TabEntry* table = GetPanelTable();
    return table && index >= 0 && index < m_panelCount ? table[index].value : 0;
}

DWORD CPanelDlg::GetPanelHelpId(int index) {
    if (index == -1) index = m_currentPanel;
    const TabEntry* table = GetPanelTable();
    return table && index >= 0 && index < m_panelCount ? table[index].helpId : 0;
}

const CRuntimeClass* CPanelDlg::GetBarClass() { return RUNTIME_CLASS(CPanelBar); }

void CPanelDlg::NoteControlChange(UINT code, CWnd* control) {
    // Once the flag is set, later notifications are ignored, so the assignments below can raise it
    // but never clear it.
    if (m_modified || !control || !control->m_hWnd) return;
    const HWND hwnd = control->m_hWnd;
    if (HasClass(hwnd, "EDIT")) {
        m_modified = code == kEditChange || code == kToolkitEditChange;
    } else if (HasClass(hwnd, "BUTTON") || control->IsKindOf(RUNTIME_CLASS(C3DStateBtn))) {
        m_modified = code == BN_CLICKED;
    } else if (HasClass(hwnd, "COMBOBOX")) {
        m_modified = code == CBN_SELCHANGE || code == CBN_EDITCHANGE;
    } else if (HasClass(hwnd, "LISTBOX")) {
        m_modified = code == kListSelChange;
    }
}

BOOL CPanelDlg::UpdateData(BOOL save) {
    if (save && !m_modified) return TRUE;
    // A save or load requested from within a running exchange ends here instead of starting a
    // second one over the same fields.
    if (m_inExchange) return FALSE;
    const ScopedValue<BOOL> exchanging(m_inExchange, TRUE);
    try {
        const BOOL ok = CWnd::UpdateData(save);
        // Only a successful save clears the flag. A refused one keeps it, so the next attempt
        // exchanges again, and a load leaves it as it was.
        if (ok && save) m_modified = 0;
        return ok;
    } catch (const std::exception& e) {
        DropFailedExchange(e.what());
    } catch (...) {
        DropFailedExchange("unknown exception");
    }
    return FALSE;
}

// An exchange that broke off half-way has stored some fields and not others.
// The user is told, the fields show again what the plan holds and the change
// is dropped, so that the next exchange, and the saving of the plan, do not
// fail on it again.
void CPanelDlg::DropFailedExchange(const char* what) {
    m_modified = 0;
    ReportDispatchError(what);
    try {
        // This goes to the framework's exchange directly rather than through the override, so a
        // second exception is only reported and cannot lead back into this method.
        CWnd::UpdateData(FALSE);
    } catch (const std::exception& e) {
        ReportDispatchError(e.what());
    } catch (...) {
        ReportDispatchError("unknown exception");
    }
}

void CPanelDlg::ShowMnemonic(CWnd* control, BOOL show) {
    if (!control || !control->m_hWnd) return;
    if (!HasClass(control->m_hWnd, "BUTTON") && !HasClass(control->m_hWnd, "STATIC")) return;
    std::string text = control->GetWindowText();
    // "&Next" is hidden as character 1 followed by "Next" and can be turned back exactly. A text
    // without the expected marker is left alone, so repeated calls do no harm.
    const char from = show ? '\1' : '&';
    const char to = show ? '&' : '\1';
    const size_t at = text.find(from);
    if (at == std::string::npos) return;
    text[at] = to;
    control->SetWindowText(text.c_str());
}

bool CPanelDlg::ClientRectOf(HWND child, RECT* out) const {
    if (!child || !::GetWindowRect(child, out)) return false;
    // Both corners are converted to the dialog's client area, not the child's, so that controls
    // and frames can be compared with each other.
    POINT corners[2] = {{out->left, out->top}, {out->right, out->bottom}};
    ::ScreenToClient(m_hWnd, &corners[0]);
    ::ScreenToClient(m_hWnd, &corners[1]);
    *out = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    return true;
}

bool CPanelDlg::ClientRectOf(int id, RECT* out) const { return ClientRectOf(::GetDlgItem(m_hWnd, id), out); }

CWnd* CPanelDlg::GetControlRect(int id, RECT* out) const {
    HWND child = ::GetDlgItem(m_hWnd, id);
    if (!child || !ClientRectOf(child, out)) return nullptr;
    return CWnd::FromHandle(child);
}

CWnd* CPanelDlg::GetItemClientRect(int id, RECT* out) {
    // Id 0 stands for the whole client area; CreatePanelHtmlViews uses it for a dialog without
    // panels.
    if (id == 0) {
        ::GetClientRect(m_hWnd, out);
        return this;
    }
    return GetControlRect(id, out);
}

void CPanelDlg::ApplyReplacementStrings() {
    const auto& finds = FindStrings();
    const auto& replaces = ReplaceStrings();
    // The partner's words, then the month-date hints' order in force.
    const auto replaceIn = [&](HWND hwnd) {
        const std::string shown = GetWindowTextString(hwnd);
        std::string text = shown;
        // Pairs are applied in the order they were added, each to the result of the one before:
        // with A to B and then B to C, a text "A" ends as "C".
        for (size_t i = 0; i < finds.size(); ++i) {
            if (finds[i].empty() || text.find(finds[i]) == std::string::npos) continue;
            ReplaceAllText(text, finds[i], replaces[i]);
        }
        NameMonthDateOrder(text);
        // Unchanged texts are not set again, since an edit control would answer even an identical
        // text with a change notification.
        if (text != shown) ::SetWindowText(hwnd, text.c_str());
    };
    for (HWND child : Children(m_hWnd)) replaceIn(child);
    replaceIn(m_hWnd);
}

BOOL CPanelDlg::LeavePanel(BOOL strict) {
    if (m_currentSourceFrame == 0) return TRUE;
    // The call stands before the strict test so that the save is attempted in either mode. When
    // strict is false a refusal here or below is ignored and the panel is left regardless.
    if (!UpdateData(TRUE) && strict) return FALSE;
    if (!CanLeavePanel(m_currentPanel) && strict) return FALSE;
    const PanelFrameRecord* frames = GetFrameRecord();
    if (frames && !MovePanelOut(frames->displayFrameId, m_currentSourceFrame) && strict) return FALSE;
    m_currentPanel = -1;
    m_currentSourceFrame = 0;
    return TRUE;
}

BOOL CPanelDlg::ShowPanel(int index, BOOL strict) {
    if (index == m_currentPanel) return TRUE;
    const TabEntry* table = GetPanelTable();
    // A bad index is rejected before LeavePanel, so the panel on show stays in place.
    if (!table || index < 0 || index >= m_panelCount) return FALSE;
    // The old controls must be out before the new ones come in, because MovePanelOut takes
    // whatever lies inside the display frame, whichever panel it belongs to.
    if (!LeavePanel(strict)) return FALSE;
    const PanelFrameRecord* frames = GetFrameRecord();
    const WORD source = table[index].sourceFrameId;
    if (frames) MovePanelIn(frames->displayFrameId, source);
    m_currentSourceFrame = source;
    m_currentPanel = static_cast<short>(index);
    RECT display;
    // The moves do not repaint, so the display frame is invalidated once after all of them.
    if (frames && ClientRectOf(frames->displayFrameId, &display)) ::InvalidateRect(m_hWnd, &display, TRUE);
    if (m_focusFirstControl) {
        HWND first = GetWindow(m_hWnd, GW_CHILD);
        const auto takes = [](HWND h) {
            return ::IsWindowVisible(h) && ::IsWindowEnabled(h) && (GetWindowLongPtr(h, GWL_STYLE) & WS_TABSTOP);
        };
        // If no other control qualifies, the search can come back to the first child; the next
        // test then keeps the focus off a control that cannot take it.
        HWND target = first && takes(first) ? first : GetNextDlgTabItem(m_hWnd, first, FALSE);
        if (target && (target != first || takes(first))) ::SetFocus(target);
    }
    // Called last, so an override sees the new panel as current and its controls in place.
    OnPanelChanged(m_currentPanel);
    return TRUE;
}

BOOL CPanelDlg::MovePanelIn(WORD displayFrameId, WORD sourceFrameId) {
    RECT display, source;
    // With either frame missing there is nothing to move, and that counts as success.
    if (!ClientRectOf(displayFrameId, &display) || !ClientRectOf(sourceFrameId, &source)) return TRUE;
    HWND sourceFrame = ::GetDlgItem(m_hWnd, sourceFrameId);
    for (HWND child : Children(m_hWnd)) {
        RECT r;
        // Membership is purely geometric: a control belongs to the panel when it lies wholly
        // inside the source frame. The frame itself stays behind to mark the area for the way
        // back.
        if (child == sourceFrame || !ClientRectOf(child, &r) || !Inside(r, source)) continue;
        const int id = ::GetDlgCtrlID(child);
        CWnd* control = CWnd::FromHandle(child);
        // A hidden control is left in the source area, neither enabled nor moved.
        if (IsControlHidden(id)) {
            ::ShowWindow(child, SW_HIDE);
            continue;
        }
        ::EnableWindow(child, TRUE);
        ShowMnemonic(control, TRUE);
        // The offset within the source frame is kept: with the source at (400, 10) and the display
        // at (20, 50), a control at (410, 30) goes to (30, 70).
        int x = r.left - source.left + display.left;
        int y = r.top - source.top + display.top;
        int width = r.right - r.left, height = r.bottom - r.top;
        RECT placed;
        if (GetControlPlacement(id, &placed)) {
            // The placement's left and top are added to the computed position, while its edges
            // give the size: {5, 0, 105, 20} shifts the control 5 to the right and makes it 100 by
            // 20.
            x += placed.left;
            y += placed.top;
            width = placed.right - placed.left;
            height = placed.bottom - placed.top;
        }
        ::MoveWindow(child, x, y, width, height, FALSE);
    }
    return TRUE;
}

BOOL CPanelDlg::MovePanelOut(WORD displayFrameId, WORD sourceFrameId) {
    RECT display, source;
    if (!ClientRectOf(displayFrameId, &display) || !ClientRectOf(sourceFrameId, &source)) return TRUE;
    const PanelFrameRecord* frames = GetFrameRecord();
    HWND displayFrame = ::GetDlgItem(m_hWnd, displayFrameId);
    HWND visibleFrame = frames ? ::GetDlgItem(m_hWnd, frames->visibleFrameId) : nullptr;
    // The reverse of the shift in MovePanelIn: with the same frames it is (380, -40), which takes
    // a control from (30, 70) back to (410, 30).
    const int dx = source.left - display.left, dy = source.top - display.top;
    for (HWND child : Children(m_hWnd)) {
        RECT r;
        // The two frames are left where they are, because later moves and hit tests measure
        // against them.
        if (child == displayFrame || child == visibleFrame || !ClientRectOf(child, &r) || !Inside(r, display)) continue;
        ::MoveWindow(child, r.left + dx, r.top + dy, r.right - r.left, r.bottom - r.top, FALSE);
        // Controls outside the visible part still exist in the dialog, so they are disabled and
        // lose their mnemonics to keep Tab and Alt letters from reaching them.
        ShowMnemonic(CWnd::FromHandle(child), FALSE);
        ::EnableWindow(child, FALSE);
    }
    return TRUE;
}

void CPanelDlg::FitToVisibleFrame() {
    const PanelFrameRecord* frames = GetFrameRecord();
    RECT visible;
    if (!frames || !::GetWindowRect(::GetDlgItem(m_hWnd, frames->visibleFrameId), &visible)) return;
    // Starts as the wanted client size and is grown by CalcWindowRect to the outer size with
    // borders and caption.
    RECT window{0, 0, visible.right - visible.left, visible.bottom - visible.top};
    CalcWindowRect(&window);
    RECT current;
    ::GetWindowRect(m_hWnd, &current);
    POINT at{current.left, current.top};
    // MoveWindow takes parent client coordinates for a child window but screen coordinates for a
    // top-level one, so only a child's position is converted.
    if (HWND parent = (GetWindowLongPtr(m_hWnd, GWL_STYLE) & WS_CHILD) ? ::GetParent(m_hWnd) : nullptr)
        ::ScreenToClient(parent, &at);
    ::MoveWindow(m_hWnd, at.x, at.y, window.right - window.left, window.bottom - window.top, TRUE);
}

void CPanelDlg::LayOutControls() {
    if (const PanelFrameRecord* frames = GetFrameRecord()) {
        RECT visible;
        if (!ClientRectOf(frames->visibleFrameId, &visible)) return;
        for (HWND child : Children(m_hWnd)) {
            RECT r;
            // Even partial overlap with the visible frame keeps a control active; only those
            // wholly outside are switched off until MovePanelIn enables them.
            if (!ClientRectOf(child, &r) || Meets(r, visible)) continue;
            ShowMnemonic(CWnd::FromHandle(child), FALSE);
            ::EnableWindow(child, FALSE);
        }
        return;
    }
    // Without frames, a placement is the control's final rectangle in client coordinates, not an
    // offset as in MovePanelIn.
    for (HWND child : Children(m_hWnd)) {
        const int id = ::GetDlgCtrlID(child);
        RECT placed;
        if (IsControlHidden(id))
            ::ShowWindow(child, SW_HIDE);
        else if (GetControlPlacement(id, &placed))
            ::MoveWindow(child, placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top, TRUE);
    }
}

void CPanelDlg::CreatePanelHtmlViews() {
    const auto makeView = [&](WORD sourceFrameId, int index) {
        std::string document;
        // A panel that supplies no document gets no view.
        if (!GetPanelHtml(sourceFrameId, &document)) return;
        RECT r;
        // The view takes the source frame's own rectangle. Equal edges count as inside, so
        // MovePanelIn and MovePanelOut carry it along with the panel's controls.
        if (!GetItemClientRect(sourceFrameId, &r)) return;
        auto view = std::make_unique<C3DHtmlView>(FALSE, 1);
        if (!view->CreateView(WS_CHILD | WS_VISIBLE, r, this, kPanelHtmlViewFirstId + index)) return;
        view->AttachEngine();
        view->LoadDocument(document.c_str());
        // Stored only once its window exists; a view that could not be created is deleted on the
        // early return.
        m_htmlViews.push_back(HtmlViewNode{sourceFrameId, std::move(view)});
    };
    const TabEntry* table = GetPanelTable();
    if (GetFrameRecord() && table) {
        for (int i = 0; i < m_panelCount; ++i) makeView(table[i].sourceFrameId, i);
    } else {
        makeView(0, 0);
    }
}

C3DHtmlView* CPanelDlg::GetPanelHtmlView(WORD sourceFrameId) const {
    for (const HtmlViewNode& node : m_htmlViews)
        if (node.sourceFrameId == sourceFrameId) return node.view.get();
    return nullptr;
}

CDlgCtrlBar* CPanelDlg::NewBar() {
    const CRuntimeClass* barClass = GetBarClass();
    // The class is checked before the object is made, which is what makes the static_cast below
    // valid.
    CObject* made =
        barClass && barClass->IsDerivedFrom(RUNTIME_CLASS(CDlgCtrlBar)) ? barClass->CreateObject() : nullptr;
    m_bar.reset(static_cast<CDlgCtrlBar*>(made));
    return m_bar.get();
}

BOOL CPanelDlg::OnInitDialog() {
    // The count has to be known before the HTML views are made and GoToPanel tests its index.
    if (!m_panelsInitialised) InitPanels();
    if (CAutoSubClass* subclass = GetAutoSubClass()) subclass->SubclassControls(this, GetControlClassMap());
    CDialog::OnInitDialog();
    // The fit comes before the bar is created, because the bar is placed from the bottom of the
    // final client area.
    if (GetFrameRecord()) FitToVisibleFrame();
    LayOutControls();
    CreatePanelHtmlViews();
    ApplyReplacementStrings();
    if (m_modal) CenterDialog();
    if (m_hasBar) {
        CDlgCtrlBar* bar = NewBar();
        if (!bar) return FALSE;
        RECT client;
        ::GetClientRect(m_hWnd, &client);
        // With a client area of 400 by 300 and a bar height of 40 this is {0, 261, 401, 301}, so
        // the bar reaches one pixel past the right and bottom edges.
        const RECT r{client.left, client.bottom + 1 - bar->GetHeight(), client.right + 1, client.bottom + 1};
        bar->m_state = static_cast<WORD>(GetCurrentPanelValue());
        if (!bar->Create(r, this, kDialogBarId)) return FALSE;
        // The first panel is shown here only for a dialog with a bar; without one, this method
        // selects no panel.
        GoToPanel(0);
    }
    return TRUE;
}

// TRUE means the key is used up. On FALSE the message may have been changed in place, and the
// caller must pass that changed message on.
BOOL CPanelDlg::TranslatePanelKey(MSG* msg) {
    if (msg->message != WM_KEYDOWN) return FALSE;
    if (msg->wParam == VK_RETURN && m_enterAsTab == 1) {
        // The high word says whether there is a default button and the low word holds its id.
        const LRESULT answer = ::SendMessage(m_hWnd, DM_GETDEFID, 0, 0);
        HWND defButton = HIWORD(static_cast<std::uintptr_t>(answer)) == DC_HASDEFID
                             ? ::GetDlgItem(m_hWnd, LOWORD(static_cast<std::uintptr_t>(answer)))
                             : nullptr;
        HWND focus = ::GetFocus();
        // On the default button itself Enter stays Enter and presses it.
        if (defButton && focus == defButton) return FALSE;
        HWND next = GetNextDlgTabItem(m_hWnd, focus, GetKeyState(VK_SHIFT) < 0);
        // When the default button is the next stop, Enter is sent straight to it, so Enter in the
        // field before it presses the button. Elsewhere the key becomes Tab, going backwards with
        // Shift held.
        if (defButton && next == defButton)
            msg->hwnd = defButton;
        else
            msg->wParam = VK_TAB;
        return FALSE;
    }
    if (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE) {
        HWND combo = FocusedComboBox();
        if (!combo) return FALSE;
        const bool open = ::SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0) != 0;
        // Esc closes just the open list and is used up, so it does not also cancel the dialog.
        if (open && msg->wParam == VK_ESCAPE) {
            if (auto* toolkitCombo = dynamic_cast<C3DCombo*>(CWnd::FromHandlePermanent(combo)))
                toolkitCombo->CancelDropdown();
            else
                ::SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
            return TRUE;
        }
        // With the list closed, the key is redirected to the combo box's parent. Enter on an open
        // list goes through unchanged.
        if (!open) msg->hwnd = ::GetParent(combo);
    }
    return FALSE;
}

BOOL CPanelDlg::PreTranslateMessage(MSG* msg) {
    if (TranslatePanelKey(msg)) return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

LRESULT CPanelDlg::OnCommandHelp(LPARAM lParam) {
    DWORD context = static_cast<DWORD>(lParam);
    // Zero asks for the help of what is shown: the current panel's id, else the dialog's own. Id
    // 300 (0x12C) becomes context 0x2012C. A context passed in is used as it is, without the base
    // added.
    if (context == 0) {
        DWORD id = GetPanelHelpId(-1);
        if (id == 0) id = m_nIDHelp;
        if (id == 0) return 0;
        context = id + kHelpContextBase;
    }
    WinHelp(context, HELP_CONTEXT);
    return 1;
}

LRESULT CPanelDlg::OnHelpHitTest(LPARAM lParam) {
    const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const PanelFrameRecord* frames = GetFrameRecord();
    RECT display{0, 0, 0, 0};
    HWND displayFrame = nullptr, visibleFrame = nullptr;
    if (frames) {
        displayFrame = ::GetDlgItem(m_hWnd, frames->displayFrameId);
        visibleFrame = ::GetDlgItem(m_hWnd, frames->visibleFrameId);
        if (!ClientRectOf(displayFrame, &display)) return 0;
    }
    // The first child in z-order under the point wins. With frames, only controls wholly inside
    // the display frame count, which leaves out the frames themselves and panels parked in their
    // source areas.
    for (HWND child : Children(m_hWnd)) {
        RECT r;
        if (!ClientRectOf(child, &r) || !PtInRect(&r, p)) continue;
        if (frames && (child == displayFrame || child == visibleFrame || !Inside(r, display))) continue;
        return ::GetDlgCtrlID(child);
    }
    return 0;
}

LRESULT CPanelDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CHANGEUISTATE:
        if (wParam == kClearAllCues) return 0;
        break;
    case WM_COMMANDHELP: return OnCommandHelp(lParam);
    case WM_HELPHITTEST: return OnHelpHitTest(lParam);
    // The children still exist when a window receives WM_DESTROY, so changed fields can be saved
    // here. The leave is not strict because the destruction can no longer be refused.
    case WM_DESTROY: LeavePanel(FALSE); break;
    case WM_NCDESTROY:
        // By WM_NCDESTROY the child windows are gone, so the subclassing is undone after their
        // last messages.
        if (CAutoSubClass* subclass = GetAutoSubClass()) subclass->Unsubclass();
        break;
    case kPanelNextMessage: NextPanel(); return 0;
    case kPanelPreviousMessage: PreviousPanel(); return 0;
    case kPanelOkMessage: OnOK(); return 0;
    case kPanelCancelMessage: OnCancel(); return 0;
    case kPanelGoToMessage: {
        // Panels count from 1 in the message: a high word of 3 selects index 2, while 0 gives -1
        // and is ignored.
        const int panel = static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam))) - 1;
        if (panel >= 0 && panel < m_panelCount) GoToPanel(panel);
        return 0;
    }
    // Posted rather than sent, so the bar's request returns before help opens.
    case kPanelHelpMessage: PostMessage(WM_COMMANDHELP, 0, 0); return 0;
    default: break;
    }
    return CDialog::WindowProc(msg, wParam, lParam);
}
