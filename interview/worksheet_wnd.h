#pragma once
// CWorksheetWnd: one section of the notebook (Introduction, Personal,
// Income, ...): a strip of tabs along its top and one page (a CBookDlg)
// below it. It shows the page of its current tab and page number from the
// section's table, moves between pages and tabs on the requests of the
// page's bar, skips what the plan does not offer, and hands over to the
// notebook before its first and after its last page. Each section is a
// subclass that only names its table.
//
// Tabs are numbered from 0 over every tab row of the table, placeholders
// included; pages from 1 within their tab.

#include <memory>

#include "interview/page_walks.h"
#include "interview/plan_window.h"
#include "toolkit/panels/tab_window.h"

class CBookDlg;

// A worksheet tab: selectable while its row is offered.
class CWorksheetTab : public CTab {
    DECLARE_DYNCREATE(CWorksheetTab)
public:
    // Not drawn when excluded or hidden; the selected tab is filled with
    // the background texture and captioned in bold on one line.
    void Draw(HDC hdc) override;
};

// Where a worksheet opens: its rectangle in the notebook and the tab and
// page the section was left on.
struct WorksheetPlacement {
    RECT rect;
    CWnd* parent;
    UINT id;
    int tab;
    int page;
};

class CWorksheetWnd : public CTabWnd, public CPlanWindow {
    DECLARE_DYNAMIC(CWorksheetWnd)
public:
    CWorksheetWnd();
    ~CWorksheetWnd() override;

    // The table, current tab 0 and the strip of worksheet tabs.
    void LoadTabTable() override;
    // The next offered page of the tab, else the next offered tab at its
    // first offered page; false at the end.
    BOOL NextTab() override { return NextPage(); }
    BOOL PreviousTab() override { return PrevPage(); }
    BOOL NextPage();
    // The previous offered page, else the previous offered tab at its last
    // offered page; false at the start.
    BOOL PrevPage();
    // Selects the tab (leaving the page first) when it is another, then
    // the page.
    virtual BOOL GoToPage(int tab, int page);
    // The tab and page a row of the table stands at.
    BOOL GoToRow(int row) override { return SelectRow(row); }
    BOOL SelectRow(int row);
    const TabLayoutRecord* GetLayout() override;
    // From tab (inclusive) forward or backward, the first offered tab; -1
    // when none.
    int FindSelectableTab(int tab, BOOL forward) override;
    // Shows a tab at a page (the nearest offered one).
    BOOL ActivatePage(int tab, int page) override { return SelectTabPage(tab, page); }
    BOOL SelectTabPage(int tab, int page);
    // Leaves the page; then no tab and no page.
    BOOL LeavePage(int tab, int page) override;
    BOOL HideCurrentPage() override;

    BOOL CreateAt(const WorksheetPlacement& placement);
    // Searches the current tab for an offered page after (before) the
    // current one; when found the current page number stands one before
    // (after) it, so that the caller's step lands on it.
    BOOL StepPage(BOOL forward);
    // Sets and returns the page count of a tab and sets the offered count
    // (spouse as the availability rule takes it: -1 the plan's own).
    int CountSectionPages(int tab, int spouse = -1);
    BOOL IsPageAvailable(int page) const;
    BOOL ShowPage(int tab, int page);
    BOOL GoPage(int page);
    // Commits and destroys the page; false, the page kept, when it refuses.
    BOOL LeaveCurrentPage();
    // The first (last) offered tab shown at its first offered page, even
    // when it is the tab shown.
    BOOL SelectFirstAvailableTab();
    BOOL SelectLastAvailableTab();
    // No offered page or tab lies after (before) the current page: a step
    // that way leaves the section.
    bool IsAtEnd(bool forward);
    // After a change of plan mode: the strip laid out again and repainted.
    void RefreshStrip();

    CBookDlg* GetPageDlg() const { return m_page.get(); }
    int GetCurrentTabNumber() const { return m_currentTab; }
    int GetCurrentPageNumber() const { return m_currentPage; }
    int GetPageCount() const { return m_pageCount; }
    int GetAvailablePageCount() const { return m_availableCount; }

    short m_currentTab = -1;
    short m_currentPage = 0;
    short m_pageCount = 0;
    short m_availableCount = 0;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    // The page validates first; with no page it passes.
    bool PageValidates();
    void OnNext();
    void OnPrev();
    void SendToMainWindow(UINT command);
    void TellNotebook();
    // The made page shows and takes the focus.
    void ShowPageWindow();
    BOOL ShowTabAtEntry(int tab);
    RowOffered Offered() const { return OfferedInPlan(GetPlan()); }

    std::unique_ptr<CBookDlg> m_page;
};

// The thirteen sections, each naming its table.
#define MOX_WORKSHEET_CLASS(name)               \
    class name : public CWorksheetWnd {         \
        DECLARE_DYNCREATE(name)                 \
    public:                                     \
        const TabEntry* GetTabTable() override; \
    };
MOX_WORKSHEET_CLASS(CIntroWnd)
MOX_WORKSHEET_CLASS(CPersonalWnd)
MOX_WORKSHEET_CLASS(CJobsWnd)
MOX_WORKSHEET_CLASS(CEconomyWnd)
MOX_WORKSHEET_CLASS(CSavingsWnd)
MOX_WORKSHEET_CLASS(CAssetWnd)
MOX_WORKSHEET_CLASS(CLiabilityWnd)
MOX_WORKSHEET_CLASS(CExpensesWnd)
MOX_WORKSHEET_CLASS(CBenefitsWnd)
MOX_WORKSHEET_CLASS(CPlanRORWnd)
MOX_WORKSHEET_CLASS(CStatusWnd)
MOX_WORKSHEET_CLASS(CActionWnd)
MOX_WORKSHEET_CLASS(CWebWnd)
#undef MOX_WORKSHEET_CLASS
