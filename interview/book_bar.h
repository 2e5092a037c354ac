#pragma once
// CBookBar: the button bar at the bottom of every notebook page: Next (the
// default button, so Enter on a page that does not take it goes on), Back,
// Help, Online and the page strip. Its buttons become the worksheet's
// navigation requests; Online opens the partner's web address. The Online
// button is there only when the picture "onlibtn.bmp" lies in the program's
// folder (state 0), else the bar has none (state 1).

#include <string>

#include "toolkit/panels/control_bar.h"

// The bar's controls.
constexpr UINT kBookPageStripId = 20000;
constexpr UINT kBookNextId = 20001;
constexpr UINT kBookBackId = 20002;
constexpr UINT kBookHelpId = 20004;
constexpr UINT kBookOnlineId = 20005;

// The bar's states.
constexpr WORD kBookBarWithOnline = 0;
constexpr WORD kBookBarWithoutOnline = 1;

class CBookBar : public CDlgCtrlBar {
    DECLARE_DYNCREATE(CBookBar)
public:
    CBookBar();

    const BarLayoutRow* GetLayout() override;
    // The strip shows the worksheet's pages; Help is disabled when the
    // page's help has no topic.
    void UpdatePageControl() override;

protected:
    BOOL OnBarCommand(UINT id) override;
    // Inside the application's palette.
    void PaintBackground(HDC hdc, const RECT& r) override;
};

// The partner's Online address, or our own (string 6987) when the partner
// gives none; the button opens it through OpenWebAddress.
std::string GetOnlineAddress();
