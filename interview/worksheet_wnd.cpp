#include "interview/worksheet_wnd.h"

#include <algorithm>
#include <vector>

#include "interview/book_dlg.h"
#include "interview/book_wnd.h"
#include "interview/interview_messages.h"
#include "interview/model/page_availability.h"
#include "interview/notebook_drawing.h"
#include "interview/notebook_pictures.h"
#include "interview/page_tables.h"
#include "platform/win/device_context.h"
#include "platform/win/framework/win_app.h"
#include "platform/win/gdi_objects.h"
#include "shell/mox_app.h"
#include "toolkit/controls/dialog_units.h"
#include "toolkit/controls/style_services.h"

IMPLEMENT_DYNCREATE(CWorksheetTab, CTab)
IMPLEMENT_DYNAMIC(CWorksheetWnd, CTabWnd)

namespace {

constexpr int kWorksheetTabFont = 3;
constexpr int kTabHeightUnits = 12;
constexpr int kWorksheetTabCut = 4;  // the tab's cut corners

// The worksheet's strip: tabs left to right along the top; the offered
// ones stand at its right end, the others (and the placeholders) take the
// left places and are not drawn.
class CWorksheetTabStrip : public CTabStrip {
public:
    CWorksheetTabStrip(const TabStripRecord& record, const CPlanWindow& worksheet)
        : CTabStrip(record), m_worksheet(worksheet) {}

    WORD GetRowFlags(int row) const override {
        return m_table ? GetPageRowFlags(m_table[row].flags, m_table[row].pageId, -1, m_worksheet.GetPlan()) : 0;
    }

    void LayoutTabs(const RECT& r) override {
        CTabStrip::LayoutTabs(r);
        std::vector<RECT> places;
        for (const auto& tab : m_tabs) {
            tab->SetHidden(GetTabStateFlag(m_table[tab->m_rowIndex].flags));
            places.push_back(tab->m_rect);
        }
        size_t next = 0;
        for (const auto& tab : m_tabs)
            if (IsRowFlagExcluded(tab->m_flags)) tab->SetRect(places[next++]);
        for (const auto& tab : m_tabs)
            if (!IsRowFlagExcluded(tab->m_flags)) tab->SetRect(places[next++]);
    }

    void Draw(HDC hdc) override {
        FillSolid(hdc, RECT{m_stripRect.left, m_stripRect.top, m_stripRect.right + 1, m_pageArea.top}, kNotebookGrey);
        for (const auto& tab : m_tabs) tab->Draw(hdc);
        const POINT frame[] = {{m_pageArea.left, m_pageArea.top},
                               {m_pageArea.left, m_pageArea.bottom},
                               {m_pageArea.right, m_pageArea.bottom},
                               {m_pageArea.right, m_pageArea.top},
                               {m_pageArea.left, m_pageArea.top}};
        DrawPolyline(hdc, frame, 5, kNotebookBlack);
    }

private:
    const CPlanWindow& m_worksheet;
};

}  // namespace

// --- CWorksheetTab ---

void CWorksheetTab::Draw(HDC hdc) {
    if (!m_enabled || m_hidden) return;
    const RECT& r = m_rect;
    const POINT outline[] = {{r.left, r.bottom},
                             {r.left, r.top + kWorksheetTabCut},
                             {r.left + kWorksheetTabCut, r.top},
                             {r.right - kWorksheetTabCut, r.top},
                             {r.right, r.top + kWorksheetTabCut},
                             {r.right, r.bottom}};
    if (m_selected) {
        FillPolygon(hdc, outline, 6, DrawBackgroundTexture, kNotebookWhite);
        DrawPolyline(hdc, outline, 6, kNotebookBlack);
        DrawCaption(hdc, m_caption, r, kWorksheetTabFont, kNotebookBlack, DT_VCENTER | DT_SINGLELINE);
        return;
    }
    FillPolygon(hdc, outline, 6, nullptr, kNotebookGrey);
    DrawPolyline(hdc, outline, 6, kNotebookBlack);
    const POINT light[] = {{r.left + 1, r.bottom},
                           {r.left + 1, r.top + kWorksheetTabCut},
                           {r.left + kWorksheetTabCut, r.top + 1},
                           {r.right - kWorksheetTabCut, r.top + 1}};
    DrawPolyline(hdc, light, 4, kNotebookWhite);
    const POINT dark[] = {
        {r.right - kWorksheetTabCut, r.top + 1}, {r.right - 1, r.top + kWorksheetTabCut}, {r.right - 1, r.bottom}};
    DrawPolyline(hdc, dark, 3, kNotebookDark);
    DrawCaption(hdc, m_caption, r, 0, kNotebookBlack, DT_VCENTER | DT_SINGLELINE);
}

// --- CWorksheetWnd ---

CWorksheetWnd::CWorksheetWnd() = default;

CWorksheetWnd::~CWorksheetWnd() {
    // The page goes first, while its parent still stands.
    if (m_page && m_page->m_hWnd) m_page->DestroyWindow();
    m_page.reset();
}

const TabLayoutRecord* CWorksheetWnd::GetLayout() { return GetSectionLayout(); }

void CWorksheetWnd::LoadTabTable() {
    CTabWnd::LoadTabTable();
    m_tabHeight = static_cast<short>(DlgUnitsToPixelsY(kTabHeightUnits, kWorksheetTabFont));
    m_wantedTab = 0;
    TabStripRecord record;
    record.tabHeight = static_cast<WORD>(m_tabHeight);
    record.table = GetTabTable();
    record.wantedTab = 0;
    record.tabClass = RUNTIME_CLASS(CWorksheetTab);
    SetStrip(std::make_unique<CWorksheetTabStrip>(record, *this));
}

BOOL CWorksheetWnd::CreateAt(const WorksheetPlacement& placement) {
    if (GetPlan() == nullptr) SetPlan(PlanForNewWindow(placement.parent));
    if (!CWnd::Create(nullptr, nullptr, WS_CHILD, placement.rect, placement.parent, placement.id)) return FALSE;
    LoadTabTable();
    ::GetClientRect(m_hWnd, &m_clientRect);
    RECT strip = m_clientRect;
    strip.right -= 1;
    strip.bottom -= 1;
    GetStrip()->LayoutTabs(strip);
    int tab = FindSelectableTab(placement.tab, TRUE);
    if (tab < 0) tab = FindSelectableTab(placement.tab, FALSE);
    GetStrip()->SelectTab(tab);
    m_pageRect = strip;
    m_pageRect.top += m_tabHeight;
    InflateRect(&m_pageRect, -m_margin, -m_margin);
    return SelectTabPage(tab, placement.page);
}

int CWorksheetWnd::FindSelectableTab(int tab, BOOL forward) {
    return FindAvailableTab(GetTabTable(), tab, forward, Offered());
}

int CWorksheetWnd::CountSectionPages(int tab, int spouse) {
    const TabEntry* table = GetTabTable();
    m_pageCount = static_cast<short>(PageCount(table, tab));
    m_availableCount = static_cast<short>(AvailablePageCount(table, tab, OfferedInPlan(GetPlan(), spouse)));
    return m_pageCount;
}

BOOL CWorksheetWnd::IsPageAvailable(int page) const {
    const TabEntry* table = const_cast<CWorksheetWnd*>(this)->GetTabTable();
    const int row = PageRow(table, m_currentTab, page);
    return row >= 0 && Offered()(table[row]);
}

BOOL CWorksheetWnd::StepPage(BOOL forward) {
    const int found = ::StepPage(GetTabTable(), m_currentTab, m_currentPage, forward != 0, Offered());
    if (found == 0) return FALSE;
    m_currentPage = static_cast<short>(forward ? found - 1 : found + 1);
    return TRUE;
}

BOOL CWorksheetWnd::SelectTabPage(int tab, int page) {
    CountSectionPages(tab);
    m_currentTab = static_cast<short>(tab);
    if (page < 1 || page > m_pageCount) page = 1;
    if (!IsPageAvailable(page)) {
        m_currentPage = static_cast<short>(page);
        if (StepPage(TRUE))
            page = m_currentPage + 1;
        else if (StepPage(FALSE))
            page = m_currentPage - 1;
    }
    if (!ShowPage(tab, page)) return FALSE;
    ShowPageWindow();
    return TRUE;
}

BOOL CWorksheetWnd::ShowPage(int tab, int page) {
    const TabEntry* table = GetTabTable();
    if (TabRow(table, tab) < 0) return FALSE;
    const int row = PageRow(table, tab, page);
    CObject* made = nullptr;
    if (row >= 0) {
        const ScopedWindowMaking making(GetPlan());
        made = CreatePageDialog(row);
    }
    if (!made) {
        // Nothing to show, but the place is the section's all the same.
        m_currentPage = static_cast<short>(page);
        TellNotebook();
        return TRUE;
    }
    if (!made->IsKindOf(RUNTIME_CLASS(CBookDlg))) {
        delete made;
        return FALSE;
    }
    m_page.reset(static_cast<CBookDlg*>(made));
    m_page->SetPlan(GetPlan());
    m_page->EnableEmbeddedControl(TRUE);
    m_page->SetRowParameter(table[row].value);
    m_currentPage = static_cast<short>(page);
    if (!m_page->PlaceAt(RECT{m_pageRect.left, m_pageRect.top, m_pageRect.right - 1, m_pageRect.bottom - 1}, this)) {
        m_page.reset();
        return FALSE;
    }
    TellNotebook();
    return TRUE;
}

void CWorksheetWnd::ShowPageWindow() {
    if (!m_page || !m_page->m_hWnd) return;
    m_page->ShowWindow(SW_SHOW);
    m_page->FocusWhenShown();
}

void CWorksheetWnd::TellNotebook() {
    if (auto* book = dynamic_cast<CBookWnd*>(GetParent())) book->SavePosition(m_currentTab, m_currentPage);
}

BOOL CWorksheetWnd::LeaveCurrentPage() {
    if (!m_page) return TRUE;
    if (m_page->m_hWnd && !m_page->CommitAndDestroy()) return FALSE;
    m_page.reset();
    m_currentPage = 0;
    return TRUE;
}

BOOL CWorksheetWnd::LeavePage(int, int) {
    if (!LeaveCurrentPage()) return FALSE;
    m_pageCount = 0;
    m_currentTab = -1;
    return TRUE;
}

BOOL CWorksheetWnd::HideCurrentPage() {
    if (m_page && m_page->m_hWnd) m_page->ShowWindow(SW_HIDE);
    return TRUE;
}

BOOL CWorksheetWnd::GoPage(int page) {
    if (page == m_currentPage) return TRUE;
    if (!LeaveCurrentPage()) return FALSE;
    if (!ShowPage(m_currentTab, page)) return FALSE;
    ShowPageWindow();
    InvalidateRect(&m_pageRect, TRUE);
    return TRUE;
}

// The page to go to is found before anything moves, so that a page that
// refuses to be left keeps its own number.
BOOL CWorksheetWnd::NextPage() {
    if (m_currentPage < m_pageCount) {
        if (int page = ::StepPage(GetTabTable(), m_currentTab, m_currentPage, true, Offered())) return GoPage(page);
    }
    return CTabWnd::NextTab();
}

BOOL CWorksheetWnd::PrevPage() {
    if (m_currentPage >= 2) {
        if (int page = ::StepPage(GetTabTable(), m_currentTab, m_currentPage, false, Offered())) return GoPage(page);
    }
    if (!CTabWnd::PreviousTab()) return FALSE;
    const int last = ::StepPage(GetTabTable(), m_currentTab, m_pageCount + 1, false, Offered());
    return last == 0 || GoPage(last);
}

BOOL CWorksheetWnd::GoToPage(int tab, int page) {
    if (tab != m_currentTab && !SelectTab(tab)) return FALSE;
    return page == m_currentPage || GoPage(page);
}

BOOL CWorksheetWnd::SelectRow(int row) {
    const std::optional<TabPage> at = PositionOfRow(GetTabTable(), row);
    return at && GoToPage(at->tab, at->page);
}

BOOL CWorksheetWnd::ShowTabAtEntry(int tab) {
    if (tab < 0) return FALSE;
    if (tab != m_currentTab) return SelectTab(tab);
    return GoPage(EntryPage(GetTabTable(), tab, 1, Offered()));
}

BOOL CWorksheetWnd::SelectFirstAvailableTab() { return ShowTabAtEntry(FirstAvailableTab(GetTabTable(), Offered())); }

BOOL CWorksheetWnd::SelectLastAvailableTab() { return ShowTabAtEntry(LastAvailableTab(GetTabTable(), Offered())); }

bool CWorksheetWnd::IsAtEnd(bool forward) {
    const TabEntry* table = GetTabTable();
    if (forward) {
        if (m_currentPage < m_pageCount && ::StepPage(table, m_currentTab, m_currentPage, true, Offered()))
            return false;
        return m_currentTab >= m_tabCount - 1 || FindSelectableTab(m_currentTab + 1, TRUE) < 0;
    }
    if (m_currentPage >= 2 && ::StepPage(table, m_currentTab, m_currentPage, false, Offered())) return false;
    return m_currentTab <= 0 || FindSelectableTab(m_currentTab - 1, FALSE) < 0;
}

void CWorksheetWnd::RefreshStrip() {
    GetStrip()->Relayout(GetStrip()->GetStripRect());
    Invalidate(TRUE);
}

bool CWorksheetWnd::PageValidates() { return !m_page || !m_page->m_hWnd || m_page->Validate(); }

void CWorksheetWnd::SendToMainWindow(UINT command) {
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd) app->m_pMainWnd->SendMessage(WM_COMMAND, command, 0);
}

// Only a step that finds no further page goes on to the notebook: a page
// that refuses to be left keeps the user where they are.
void CWorksheetWnd::OnNext() {
    if (!IsAtEnd(true)) {
        NextPage();
    } else if (CWnd* book = GetParent()) {
        book->PostMessage(kNextPageMessage);
    }
}

void CWorksheetWnd::OnPrev() {
    if (!IsAtEnd(false)) {
        PrevPage();
    } else if (CWnd* book = GetParent()) {
        book->PostMessage(kPrevPageMessage);
    }
}

LRESULT CWorksheetWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    const ScopedWindowPlan plan(GetPlan());
    switch (msg) {
    case kNextPageMessage:
        if (PageValidates()) OnNext();
        return 0;
    case kPrevPageMessage:
        if (PageValidates()) OnPrev();
        return 0;
    case kGoToPageMessage:
        if (PageValidates()) {
            const auto packed = static_cast<DWORD>(lParam);
            GoToPage(static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed)));
        }
        return 0;
    case kPageHelpMessage:
        if (PageValidates()) SendToMainWindow(kHelpOnWindowCommand);
        return 0;
    case kExpertTopicsMessage:
        if (PageValidates()) SendToMainWindow(kExpertTopicsCommand);
        return 0;
    default: break;
    }
    return CTabWnd::WindowProc(msg, wParam, lParam);
}

// --- The thirteen sections ---
// Made by name from the notebook's table; they stand in this file so that
// whatever links the worksheet links them too.

#define MOX_WORKSHEET_SECTION(name, section) \
    IMPLEMENT_DYNCREATE(name, CWorksheetWnd) \
    const TabEntry* name::GetTabTable() { return GetSectionTable(NotebookSection::section); }

MOX_WORKSHEET_SECTION(CIntroWnd, Introduction)
MOX_WORKSHEET_SECTION(CPersonalWnd, Personal)
MOX_WORKSHEET_SECTION(CJobsWnd, Income)
MOX_WORKSHEET_SECTION(CEconomyWnd, TaxesAndInflation)
MOX_WORKSHEET_SECTION(CSavingsWnd, Savings)
MOX_WORKSHEET_SECTION(CAssetWnd, Assets)
MOX_WORKSHEET_SECTION(CLiabilityWnd, Loans)
MOX_WORKSHEET_SECTION(CExpensesWnd, Expenses)
MOX_WORKSHEET_SECTION(CBenefitsWnd, RetirementBenefits)
MOX_WORKSHEET_SECTION(CPlanRORWnd, Return)
MOX_WORKSHEET_SECTION(CStatusWnd, Results)
MOX_WORKSHEET_SECTION(CActionWnd, ActionPlan)
MOX_WORKSHEET_SECTION(CWebWnd, WebLinks)

#undef MOX_WORKSHEET_SECTION
