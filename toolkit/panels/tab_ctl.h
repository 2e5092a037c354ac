#pragma once
// CTabCtl: the small focusable window over a tab's caption through which the
// keyboard reaches the tabs of a strip. The strip beneath shows the tab and
// its caption; the window draws a focus rectangle over them while focused.
// Taking the focus (other than as the selected tab's tab stop) asks the
// owner to select its tab, and Left and Right ask for the previous and next
// tab.

#include "platform/win/framework/control_windows.h"

// To the owner of a strip's tab windows (and from a tab bar): select the tab
// in wParam; next page or tab; previous page or tab.
constexpr UINT kTabSelectMessage = 1449;
constexpr UINT kTabNextMessage = 1450;
constexpr UINT kTabPreviousMessage = 1451;
// A tab bar's other requests to its tabbed dialog.
constexpr UINT kTabDialogOkMessage = 1374;
constexpr UINT kTabDialogCancelMessage = 1375;
constexpr UINT kTabDialogHelpMessage = 1376;

class CTabCtl : public CStatic {
    DECLARE_DYNCREATE(CTabCtl)
public:
    void SetTabStop();
    void ClearTabStop();
    void SetTabIndex(short index) { m_tabIndex = index; }

    BOOL m_focused = 0;
    BOOL m_tabStop = 0;
    short m_tabIndex = -1;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint();
    void PostToOwner(UINT msg, WPARAM wParam) const;
};
