/*
 * Runs a dialog whose panels are picked through a tab strip. OnInitDialog builds the strip from
 * the panel table, lays out its tabs, shows the panel of the tab the strip settled on and then
 * creates the optional bar. Clicks on a tab, Ctrl+Tab and the tab messages become a TabSpec and
 * end in SelectTab, which asks the current panel to leave, moves the strip and shows the table row
 * the spec stands for. The dialog keeps its own copy of the colours, so they can be set before the
 * strip exists.
 */
#include "toolkit/panels/tab_dialog.h"

#include "platform/win/device_context.h"
#include "platform/win/framework/dc.h"
#include "platform/win/input.h"
#include "platform/win/paint.h"
#include "toolkit/controls/dialog_units.h"
#include "toolkit/controls/selected_object.h"
#include "toolkit/panels/control_bar.h"
#include "toolkit/panels/tab_ctl.h"

IMPLEMENT_DYNAMIC(CTabDlg, CPanelDlg)

namespace {

// The font index whose dialog units size the tabs; the default margins in the header are measured
// with the same index.
constexpr int kTabFont = 3;
constexpr int kTabHeightUnits = 15;

// The GET_X_LPARAM and GET_Y_LPARAM macros keep the sign, so a point left of or above the client
// area stays negative.
POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

}  // namespace

// The strip's tab windows go before the dialog's window.
CTabDlg::~CTabDlg() = default;

const CRuntimeClass* CTabDlg::GetBarClass() { return RUNTIME_CLASS(CTabBar); }

// The strip holds copies, so this has to run again after each change of the dialog's colours.
// Before the strip exists it does nothing, and OnInitDialog calls it once the strip is made.
void CTabDlg::GiveColorsToStrip() {
    if (!m_strip) return;
    m_strip->m_faceColor = m_faceColor;
    m_strip->m_etchedBackColor = m_etchedBackColor;
    m_strip->m_highlightColor = m_highlightColor;
    m_strip->m_shadowColor = m_shadowColor;
}

BOOL CTabDlg::OnInitDialog() {
    if (!CPanelDlg::OnInitDialog()) return FALSE;
    ::GetClientRect(m_hWnd, &m_stripRect);
    // Negative amounts shrink the rectangle, leaving the margins free on all four sides.
    InflateRect(&m_stripRect, -m_marginX, -m_marginY);
    TabStripRecord record;
    record.tabHeight = static_cast<WORD>(DlgUnitsToPixelsY(kTabHeightUnits, kTabFont));
    record.ownerDialog = this;
    record.table = GetPanelTable();
    record.wantedTab = m_wantedTab;
    record.wantedPage = m_wantedPage;
    m_strip = std::make_unique<CTabStrip>(record);
    GiveColorsToStrip();
    m_strip->LayoutTabs(m_stripRect);
    // Only the tabs shown share the strip, each wide enough for its caption.
    m_strip->RefreshGeometry();
    CTab* current = m_strip->GetTab(m_strip->GetCurrentTab());
    // The strip may have settled on another tab or page than the wanted one, so the panel is taken
    // from its current selection and not from m_wantedTab and m_wantedPage.
    const int panel =
        m_strip->PanelIndexOf(MakeTabSpec(m_strip->GetCurrentTab(), current ? current->m_currentPage : -1));
    if (!SelectPanel(panel)) return FALSE;
    // The bar comes last: its state is by default the current panel's value, so a panel must
    // already be selected.
    CreateBar();
    return TRUE;
}

BOOL CTabDlg::SelectTab(TabSpec spec, BOOL force) {
    if (!m_strip) return FALSE;
    const int tab = SpecTab(spec);
    const int page = SpecPage(spec);
    CTab* current = m_strip->GetTab(m_strip->GetCurrentTab());
    // Choosing the tab and page already shown succeeds without leaving the panel; force goes
    // through the whole change anyway.
    if (!force && current && tab == m_strip->GetCurrentTab() && page == current->m_currentPage) return TRUE;
    const int panel = m_strip->PanelIndexOf(spec);
    // LeavePanel may refuse. It is asked before the strip moves, so a refusal leaves the old tab
    // selected along with its panel.
    if (!LeavePanel(TRUE)) return FALSE;
    m_strip->SelectTabPage(tab, page);
    if (!SelectPanel(panel)) return FALSE;
    if (m_bar) m_bar->SetState(static_cast<WORD>(GetBarState()));
    Invalidate(FALSE);
    return TRUE;
}

BOOL CTabDlg::SelectTabAtItsPage(int tab) {
    TabSpec spec = MakeTabSpec(tab, -1);
    m_strip->SpecForTab(&spec);
    return SelectTab(spec, FALSE);
}

BOOL CTabDlg::NextPanel() {
    if (!m_strip) return FALSE;
    TabSpec spec = 0;
    // When there is nowhere to step to, the spec names the current tab and page, and SelectTab
    // answers TRUE without a change.
    m_strip->NextSpec(&spec, true);
    return SelectTab(spec, FALSE);
}

BOOL CTabDlg::PreviousPanel() {
    if (!m_strip) return FALSE;
    TabSpec spec = 0;
    m_strip->PreviousSpec(&spec, true);
    return SelectTab(spec, FALSE);
}

void CTabDlg::CreateBar() {
    if (!(m_options & kTabDialogBar)) return;
    CDlgCtrlBar* bar = NewBar();
    if (!bar) return;
    bar->SetColors(m_faceColor, m_highlightColor, m_shadowColor, m_faceColor);
    const int height = bar->GetHeight();
    RECT r{m_stripRect.left, m_stripRect.bottom + 1 - height, m_stripRect.right + 1, m_stripRect.bottom + 1};
    RECT display;
    const PanelFrameRecord* frames = GetFrameRecord();
    if ((m_options & kTabDialogBarInStrip) && frames && GetControlRect(frames->displayFrameId, &display)) {
        // Centres the bar in the room between the display frame and the strip's bottom. With
        // display.bottom 200, m_stripRect.bottom 240 and a height of 20, top is 200 + (40 - 20) /
        // 2 = 210.
        const int top = display.bottom + ((m_stripRect.bottom - display.bottom) - height) / 2;
        r = RECT{display.left, top, display.right, top + height};
        bar->m_options |= kBarNoBackground;
    }
    bar->m_state = static_cast<WORD>(GetBarState());
    // On failure m_bar is emptied, so that SelectTab does not set the state of a bar without a
    // window.
    if (!bar->Create(r, this, kDialogBarId)) m_bar.reset();
}

// Changes the tab's state only; the other tabs take up or give back the room when UpdateTabStrip
// is called.
void CTabDlg::SetTabHidden(int tab, BOOL value) {
    if (m_strip) m_strip->SetTabHidden(tab, value);
}

void CTabDlg::UpdateTabStrip() {
    if (m_strip) m_strip->RefreshGeometry();
    Invalidate(TRUE);
}

// Flips the option alone. CreateBar reads it, so it has to be set before OnInitDialog to have the
// bar made there.
void CTabDlg::EnableBar(BOOL value) {
    if (value)
        m_options |= kTabDialogBar;
    else
        m_options &= static_cast<WORD>(~kTabDialogBar);
}

void CTabDlg::SetStripColors(COLORREF face, COLORREF etchedBackground, COLORREF highlight, COLORREF shadow) {
    m_faceColor = face;
    m_etchedBackColor = etchedBackground;
    m_highlightColor = highlight;
    m_shadowColor = shadow;
    GiveColorsToStrip();
}

BOOL CTabDlg::PreTranslateMessage(MSG* msg) {
    // A negative GetKeyState means the key is down. Returning TRUE ends the message here, so the
    // dialog's own Tab handling does not move the focus as well.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_TAB && GetKeyState(VK_CONTROL) < 0) {
        if (GetKeyState(VK_SHIFT) < 0)
            PreviousPanel();
        else
            NextPanel();
        return TRUE;
    }
    return CPanelDlg::PreTranslateMessage(msg);
}

void CTabDlg::Paint() {
    CPaintDC paint(m_hWnd);
    HDC hdc = paint.GetSafeHdc();
    if (!hdc) return;
    if (m_strip) m_strip->Draw(hdc);
    const PanelFrameRecord* frames = GetFrameRecord();
    RECT display;
    // A bar inside the strip is set off from the panel by a line of shadow with a line of
    // highlight right below it.
    if ((m_options & kTabDialogBar) && (m_options & kTabDialogBarInStrip) && frames &&
        GetControlRect(frames->displayFrameId, &display)) {
        {
            CSelectedPen shadow(hdc, m_shadowColor);
            MoveToEx(hdc, display.left, display.bottom - 1, nullptr);
            LineTo(hdc, display.right, display.bottom - 1);
        }
        CSelectedPen highlight(hdc, m_highlightColor);
        MoveToEx(hdc, display.left, display.bottom, nullptr);
        LineTo(hdc, display.right, display.bottom);
    }
}

LRESULT CTabDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT: Paint(); return 0;
    case WM_LBUTTONDOWN: {
        const int tab = m_strip ? m_strip->HitTest(PointOf(lParam)) : -1;
        // The strip's HitTest passes over the current tab, so a click on it, like one outside the
        // tabs, goes on to the base class.
        if (tab < 0) break;
        TabSpec spec = MakeTabSpec(tab, -1);
        m_strip->SpecForTab(&spec);
        SelectTab(spec, FALSE);
        return 0;
    }
    case kTabNextMessage: NextPanel(); return 0;
    case kTabPreviousMessage: PreviousPanel(); return 0;
    case kTabSelectMessage: {
        // The cast to short brings back the sign: an index of -1 travels as 0xFFFF and is read as
        // -1 again.
        const int tab = static_cast<short>(LOWORD(static_cast<std::uintptr_t>(wParam)));
        if (m_strip && m_strip->IsValidIndex(tab)) {
            TabSpec spec = MakeTabSpec(tab, -1);
            m_strip->SpecForTab(&spec);
            SelectTab(spec, FALSE);
        }
        return 0;
    }
    case kTabDialogOkMessage: OnOK(); return 0;
    case kTabDialogCancelMessage: OnCancel(); return 0;
    case kTabDialogHelpMessage: PostMessage(WM_COMMANDHELP, 0, 0); return 0;
    default: break;
    }
    return CPanelDlg::WindowProc(msg, wParam, lParam);
}
