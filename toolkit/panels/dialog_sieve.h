#pragma once
// CDialogSieve: a panel dialog used as a modeless child page inside another
// window. Its host creates and places it; it validates and saves itself
// before it goes; its owner windows and the main window translate keys first
// so that their accelerators keep working while the page has the focus.

#include "toolkit/panels/panel_dialog.h"

class CDialogSieve : public CPanelDlg {
    DECLARE_DYNAMIC(CDialogSieve)
public:
    CDialogSieve() = default;
    CDialogSieve(UINT templateId, CWnd* parent) : CPanelDlg(templateId, parent) {}
    CDialogSieve(const char* templateName, CWnd* parent) : CPanelDlg(templateName, parent) {}

    // Creates the page and moves it, without repainting, to the rectangle
    // taken as inclusive (right and bottom belong to it).
    virtual BOOL PlaceAt(const RECT& r, CWnd* parent);
    // The page classes create their window here.
    virtual BOOL CreateSieve(CWnd*) { return FALSE; }
    virtual BOOL Validate() { return TRUE; }
    // Validates and saves, then destroys the window; false, the window kept,
    // when either refuses.
    virtual BOOL CommitAndDestroy();
    // The page classes refresh themselves here.
    virtual void RefreshPage(int, int, LPARAM) {}
    virtual UINT GetHelpId() { return m_nIDHelp; }

    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(CDataExchange*) override {}
    BOOL OnInitDialog() override;
};
