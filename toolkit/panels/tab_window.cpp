#include "toolkit/panels/tab_window.h"

#include "platform/win/framework/dc.h"
#include "platform/win/input.h"
#include "platform/win/paint.h"
#include "toolkit/controls/dialog_units.h"

IMPLEMENT_DYNAMIC(CTabWnd, CWnd)

namespace {

constexpr int kWindowTabFont = 3;
constexpr int kWindowTabHeightUnits = 15;
constexpr int kMarginUnits = 3;

POINT ClickPointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

}  // namespace

CTabWnd::CTabWnd()
    : m_tabHeight(static_cast<short>(DlgUnitsToPixelsY(kWindowTabHeightUnits, kWindowTabFont))),
      m_margin(static_cast<short>(DlgUnitsToPixelsX(kMarginUnits, kWindowTabFont))) {}

CTabWnd::~CTabWnd() = default;

void CTabWnd::LoadTabTable() {
    const TabEntry* table = GetTabTable();
    const TabLayoutRecord* layout = GetLayout();
    if (!table || !layout) return;
    m_rowCount = static_cast<short>(CountTabRows(table));
    m_tabCount = static_cast<short>(CountMatchingEntries(table, kTabRowIsTab));
    m_options = layout->options;
    m_margin = static_cast<short>(layout->margin);
    m_tabHeight = static_cast<short>(layout->tabHeight);
}

BOOL CTabWnd::Create(const RECT& r, CWnd* parent, UINT id) {
    if (!CWnd::Create(nullptr, nullptr, WS_CHILD, r, parent, id)) return FALSE;
    ::GetClientRect(m_hWnd, &m_clientRect);
    InflateRect(&m_clientRect, -1, -1);
    if (!m_strip) {
        TabStripRecord record;
        record.tabHeight = static_cast<WORD>(DlgUnitsToPixelsY(kWindowTabHeightUnits, kWindowTabFont));
        record.table = GetTabTable();
        record.wantedTab = m_wantedTab;
        m_strip = std::make_unique<CTabStrip>(record);
        m_strip->LayoutTabs(m_clientRect);
    }
    m_pageRect = m_clientRect;
    m_pageRect.top += m_strip->GetTabHeight();
    InflateRect(&m_pageRect, -m_margin, -m_margin);
    return ActivatePage(GetCurrentTab(), 0);
}

BOOL CTabWnd::Close() {
    if (!LeavePage(GetCurrentTab(), 0)) return FALSE;
    DestroyWindow();
    return TRUE;
}

BOOL CTabWnd::SelectTab(int tab) {
    if (!m_strip) return FALSE;
    if (tab == GetCurrentTab()) return TRUE;
    if (!LeavePage(GetCurrentTab(), 0)) return FALSE;
    m_strip->SelectTab(tab);
    if (!ActivatePage(tab, 0)) return FALSE;
    Invalidate(FALSE);
    return TRUE;
}

BOOL CTabWnd::GoToTab(int tab) { return tab >= 0 && tab < m_tabCount ? SelectTab(tab) : FALSE; }

BOOL CTabWnd::NextTab() {
    const int current = GetCurrentTab();
    if (current >= m_tabCount - 1) return FALSE;
    const int found = FindSelectableTab(current + 1, TRUE);
    return found >= 0 ? SelectTab(found) : FALSE;
}

BOOL CTabWnd::PreviousTab() {
    const int current = GetCurrentTab();
    if (current <= 0) return FALSE;
    const int found = FindSelectableTab(current - 1, FALSE);
    return found >= 0 ? SelectTab(found) : FALSE;
}

int CTabWnd::ShownTabToIndex(int n) {
    const WORD row = FindNthTabEntry(GetTabTable(), n, kTabRowIsTab, false);
    return row != kNoTabEntry && row < m_rowCount ? row : -1;
}

int CTabWnd::FindSelectableTab(int tab, BOOL forward) {
    const TabEntry* table = GetTabTable();
    const int start = ShownTabToIndex(tab);
    if (!table || start < 0) return -1;
    const auto usable = [&](int row) {
        const WORD f = table[row].flags;
        return (f & kTabRowIsTab) && !(f & (kTabRowDisabled | kTabRowSkipped));
    };
    int found = -1;
    if (forward) {
        for (int row = start; row < m_rowCount && found < 0; ++row)
            if (usable(row)) found = row;
    } else {
        for (int row = start; row >= 0 && found < 0; --row)
            if (usable(row)) found = row;
    }
    return found < 0 ? -1 : CountTabEntries(table, found, kTabRowIsTab, false);
}

const CRuntimeClass* CTabWnd::GetPageClass(int row) {
    const TabEntry* table = GetTabTable();
    if (!table || row < 0 || row >= CountTabRows(table)) return nullptr;
    return ResolvePageClass(table[row].pageClass);
}

CObject* CTabWnd::CreatePageDialog(int row) {
    const CRuntimeClass* pageClass = GetPageClass(row);
    return pageClass ? pageClass->CreateObject() : nullptr;
}

BOOL CTabWnd::PressTab(int tab, BOOL pressed, BOOL repaint) {
    if (!m_strip || !m_strip->SetPressed(tab, pressed)) return FALSE;
    if (repaint) {
        if (CTab* t = m_strip->GetTab(tab)) InvalidateRect(&t->m_rect, FALSE);
    }
    return TRUE;
}

void CTabWnd::OnButtonDown(POINT p) {
    const int tab = m_strip ? m_strip->HitTest(p) : -1;
    if (tab < 0) return;
    if (!(m_options & kTabPushButtons)) {
        SelectTab(tab);
        return;
    }
    m_pressedTab = static_cast<short>(tab);
    SetCapture(m_hWnd);
    PressTab(tab, TRUE, TRUE);
}

void CTabWnd::OnMove(POINT p) {
    if (!(m_options & kTabPushButtons) || m_pressedTab < 0) return;
    const int over = m_strip->HitTest(p);
    if (over < 0) {
        PressTab(m_pressedTab, FALSE, TRUE);
    } else if (over == m_pressedTab) {
        PressTab(m_pressedTab, TRUE, TRUE);
    } else {
        PressTab(m_pressedTab, FALSE, TRUE);
        PressTab(over, TRUE, TRUE);
        m_pressedTab = static_cast<short>(over);
    }
}

void CTabWnd::OnButtonUp(POINT p) {
    if (!(m_options & kTabPushButtons) || m_pressedTab < 0) return;
    ReleaseCapture();
    const int pressed = m_pressedTab;
    m_pressedTab = -1;
    const int over = m_strip->HitTest(p);
    PressTab(pressed, FALSE, TRUE);
    if (over >= 0) {
        PressTab(over, FALSE, TRUE);
        SelectTab(over);
    }
}

void CTabWnd::OnCancel() {
    if (!(m_options & kTabPushButtons) || m_pressedTab < 0) return;
    PressTab(m_pressedTab, FALSE, TRUE);
    m_pressedTab = -1;
    ReleaseCapture();
}

LRESULT CTabWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT: {
        CPaintDC paint(m_hWnd);
        if (m_strip && paint.GetSafeHdc()) m_strip->Draw(paint.GetSafeHdc());
        AfterPaint(GetCurrentTab(), 0);
        return 0;
    }
    case WM_LBUTTONDOWN: OnButtonDown(ClickPointOf(lParam)); return 0;
    case WM_MOUSEMOVE: OnMove(ClickPointOf(lParam)); return 0;
    case WM_LBUTTONUP: OnButtonUp(ClickPointOf(lParam)); return 0;
    case WM_CANCELMODE: OnCancel(); break;
    default: break;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}
