#pragma once
// The tab strip: a row of file-folder tabs over a page area, built from a tab
// table. Rows flagged as tabs become tabs, rows flagged as pages that follow a
// tab become that tab's pages. It keeps which tab, and which page within each
// tab, is current, moves next and previous over what can be selected, and,
// given an owner dialog, puts a focusable CTabCtl over every caption.

#include <memory>
#include <string>
#include <vector>

#include "platform/base/runtime_class.h"
#include "platform/win/win_types.h"
#include "toolkit/panels/tab_entry.h"

class CTabCtl;
class CTabStrip;
class CWnd;

// Where the strip stands, packed in one word so that it travels in a message
// parameter: the tab index in the low word, the page index in the high word;
// -1 for none (for the page: the tab's current page).
using TabSpec = DWORD;
constexpr TabSpec MakeTabSpec(int tab, int page) { return MAKELONG(static_cast<WORD>(tab), static_cast<WORD>(page)); }
constexpr int SpecTab(TabSpec spec) { return static_cast<short>(LOWORD(spec)); }
constexpr int SpecPage(TabSpec spec) { return static_cast<short>(HIWORD(spec)); }

class CTabObject : public CObject {
    DECLARE_DYNCREATE(CTabObject)
public:
    // Takes the row's flags and updates the state flags from them.
    virtual void SetFromEntry(const TabEntry& row);
    // enabled = neither disabled nor skipped; hidden; greyed.
    virtual void UpdateFlags();
    virtual void Draw(HDC hdc);
    virtual void SetEnabled(BOOL value) { m_enabled = value; }
    virtual void SetSelected(BOOL value) { m_selected = value; }
    virtual void SetHidden(BOOL value) { m_hidden = value; }
    virtual void SetGreyed(BOOL value) { m_greyed = value; }
    virtual short NextPage() { return -1; }
    virtual short PreviousPage() { return -1; }
    virtual short CurrentPage() { return -1; }

    // Enabled, not hidden and not greyed.
    bool IsSelectable() const { return m_enabled && !m_hidden && !m_greyed; }

    short m_rowIndex = -1;
    RECT m_rect{0, 0, 0, 0};
    WORD m_flags = 0;
    BOOL m_selected = 0;
    int m_pressed = 0;
    BOOL m_enabled = 0;
    BOOL m_hidden = 0;
    BOOL m_greyed = 0;
    CTabStrip* m_strip = nullptr;
};

class CTabPage : public CTabObject {
    DECLARE_DYNCREATE(CTabPage)
};

class CTab : public CTabObject {
    DECLARE_DYNCREATE(CTab)
public:
    CTab();
    ~CTab() override;

    void SetFromEntry(const TabEntry& row) override;
    void Draw(HDC hdc) override;
    void SetEnabled(BOOL value) override;
    void SetSelected(BOOL value) override;
    void SetHidden(BOOL value) override;
    void SetGreyed(BOOL value) override;
    short NextPage() override;
    short PreviousPage() override;
    short CurrentPage() override;
    virtual void GetRect(RECT* out) const { *out = m_rect; }
    // The point lies in the tab; selectableOnly also asks for a tab that can
    // be chosen.
    virtual BOOL HitTest(POINT p, BOOL selectableOnly) const;
    virtual BOOL IsTab() const { return TRUE; }

    // Stores the rectangle and moves the tab window over the caption.
    void SetRect(const RECT& r);
    // With an owner only: the tab window over the caption.
    void CreateTabWindow(CWnd* owner, UINT id, short index);
    // The page becomes current (-1 none); returns the index.
    short SelectPage(short index);
    // The caption's rectangle: its extent in the bold font centred in the tab.
    RECT CaptionRect() const;
    // The caption's size in the bold font of a chosen tab.
    SIZE CaptionExtent() const;

    std::string m_caption;
    WORD m_pageId = 0;
    std::unique_ptr<CTabCtl> m_tabWindow;
    std::vector<std::unique_ptr<CTabObject>> m_pages;
    short m_currentPage = -1;

private:
    // A page that can be shown: flags, not greyed, not hidden.
    bool IsPageUsable(int index) const;
    void ShowTabWindow();
};

// What a strip is made from.
struct TabStripRecord {
    WORD reserved = 0;
    WORD tabHeight = 0;
    CWnd* ownerDialog = nullptr;
    const TabEntry* table = nullptr;
    short wantedTab = 0;
    const CRuntimeClass* tabClass = nullptr;  // null: CTab
    short wantedPage = -1;
    const CRuntimeClass* pageClass = nullptr;  // null: CTabPage
};

class CTabStrip : public CObject {
public:
    explicit CTabStrip(const TabStripRecord& record);
    ~CTabStrip() override;

    virtual void Draw(HDC hdc);
    virtual void LayoutTabs(const RECT& r);
    // Keeps the current tab and page as the wanted selection and lays out anew.
    virtual void Relayout(const RECT& r);
    virtual void RemoveAllTabs();
    // Shares the width among the tabs that are not hidden.
    virtual void RefreshGeometry();
    virtual WORD GetRowFlags(int row) const;

    bool IsValidIndex(int tab) const { return tab >= 0 && tab < m_tabCount; }
    CTab* GetTab(int tab) const;
    int GetTabCount() const { return m_tabCount; }
    int GetCurrentTab() const { return m_currentTab; }
    // The first tab other than the current one hit at the point (selectable
    // only); -1 when none.
    int HitTest(POINT p) const;
    // True when the pressed value changed.
    BOOL SetPressed(int tab, int value);
    BOOL SelectTabPage(int tab, int page);
    BOOL SelectTab(int tab) { return SelectTabPage(tab, -1); }
    void SettleSelection();
    int NextSelectableTab(bool wrap) const;
    int PreviousSelectableTab(bool wrap) const;
    void NextSpec(TabSpec* out, bool wrap) const;
    void PreviousSpec(TabSpec* out, bool wrap) const;
    // A tab of -1 becomes the current tab; the page that tab's current page.
    void SpecForTab(TabSpec* spec) const;
    // The table row of the page, else of the tab; -1 stays -1.
    int PanelIndexOf(TabSpec spec) const;
    void SetTabHidden(int tab, BOOL value);
    int CountShownTabs() const;
    WORD ShownTabToIndex(int n) const { return FindNthTabEntry(m_table, n, kTabRowIsTab, false); }
    const RECT& GetPageArea() const { return m_pageArea; }
    const RECT& GetStripRect() const { return m_stripRect; }
    int GetTabHeight() const { return m_tabHeight; }
    TabSpec GetWantedSelection() const { return m_wanted; }

    short m_tabCount = 0;
    short m_currentTab = -1;
    short m_tabHeight = 0;
    RECT m_stripRect{0, 0, 0, 0};
    RECT m_pageArea{0, 0, 0, 0};
    std::vector<std::unique_ptr<CTab>> m_tabs;
    const TabEntry* m_table = nullptr;
    WORD m_reserved = 0;
    CWnd* m_ownerDialog = nullptr;
    const CRuntimeClass* m_tabClass = nullptr;
    const CRuntimeClass* m_pageClass = nullptr;
    TabSpec m_wanted = MakeTabSpec(-1, -1);
    COLORREF m_faceColor = RGB(192, 192, 192);
    COLORREF m_etchedBackColor = RGB(192, 192, 192);
    COLORREF m_highlightColor = RGB(255, 255, 255);
    COLORREF m_shadowColor = RGB(128, 128, 128);

private:
    // The tabs not hidden side by side across the strip (hidden ones take
    // no width), each wide enough for its caption where the strip allows.
    void PlaceShownTabs();
    int StepToSelectableTab(int step, bool wrap) const;
    TabSpec StepSpec(int step, bool wrap) const;
    std::unique_ptr<CTab> MakeTab() const;
    std::unique_ptr<CTabObject> MakePage() const;
    void DrawPageArea(HDC hdc) const;
    void DrawBaseLine(HDC hdc) const;
};
