#pragma once
// CTabDlg: a panel dialog whose panels are chosen by tabs. Every tab (or page
// of a tab) is a row of the panel table; selecting it moves that row's
// controls into the display frame. Each tab has a focusable tab window;
// Ctrl+Tab and Ctrl+Shift+Tab step through pages and tabs, wrapping; a tab
// bar can sit at the bottom, or under the display frame inside the strip.

#include <memory>

#include "platform/win/styles.h"
#include "toolkit/controls/dialog_units.h"
#include "toolkit/panels/panel_dialog.h"
#include "toolkit/panels/tab_strip.h"

// Options.
constexpr WORD kTabDialogBar = 0x1;
constexpr WORD kTabDialogBarInStrip = 0x2;  // with kTabDialogBar

class CTabDlg : public CPanelDlg {
    DECLARE_DYNAMIC(CTabDlg)
public:
    CTabDlg() = default;
    CTabDlg(UINT templateId, CWnd* parent) : CPanelDlg(templateId, parent) {}
    ~CTabDlg() override;

    void InitPanels() override { CPanelDlg::InitPanels(); }
    const CRuntimeClass* GetBarClass() override;
    BOOL NextPanel() override;
    BOOL PreviousPanel() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnInitDialog() override;
    virtual DWORD GetBarState() { return GetCurrentPanelValue(); }

    BOOL SelectTab(TabSpec spec, BOOL force);
    void CreateBar();
    void SetTabHidden(int tab, BOOL value);
    void UpdateTabStrip();
    void EnableBar(BOOL value);
    void SetStripColors(COLORREF face, COLORREF etchedBackground, COLORREF highlight, COLORREF shadow);

    CTabStrip* GetStrip() const { return m_strip.get(); }
    const RECT& GetStripRect() const { return m_stripRect; }

    RECT m_stripRect{0, 0, 0, 0};
    short m_marginX = static_cast<short>(DlgUnitsToPixelsX(1, 3));
    short m_marginY = static_cast<short>(DlgUnitsToPixelsY(1, 3));
    short m_wantedTab = 0;
    short m_wantedPage = -1;
    WORD m_options = 0;
    COLORREF m_faceColor = GetSysColor(COLOR_BTNFACE);
    COLORREF m_etchedBackColor = GetSysColor(COLOR_BTNFACE);
    COLORREF m_highlightColor = GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF m_shadowColor = GetSysColor(COLOR_BTNSHADOW);

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    std::unique_ptr<CTabStrip> m_strip;
    void Paint();
    void GiveColorsToStrip();
    // The tab with its current page.
    BOOL SelectTabAtItsPage(int tab);
};
