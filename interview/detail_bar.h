#pragma once
// CDetailBar: the button bar under a detail dialog's display frame. Its
// state picks one of fourteen layouts of Next, Back, Done or OK and Cancel
// from the right edge leftwards and Help at the left edge, every button
// 50 x 17 dialog units of toolkit font 3; states 0-9 use the detail-dialog
// buttons with the program's captions, 10-13 the toolkit's quiet buttons
// with its own captions and a captioned Help. The bar paints nothing itself:
// the dialog's background shows around the buttons. Its buttons post the
// dialog the requests 0x55e-0x563.

#include <vector>

#include "toolkit/panels/control_bar.h"

// The bar's requests to its detail dialog.
constexpr UINT kDetailNextMessage = 0x55e;
constexpr UINT kDetailPrevMessage = 0x55f;
constexpr UINT kDetailDoneMessage = 0x560;
constexpr UINT kDetailCancelMessage = 0x561;
constexpr UINT kDetailGoToMessage = 0x562;  // HIWORD(lParam): the entry, from 1
constexpr UINT kDetailHelpMessage = 0x563;

// The bar's states.
constexpr WORD kDetailBarStateCount = 14;

class CDetailBar : public CDlgCtrlBar {
    DECLARE_DYNCREATE(CDetailBar)
public:
    CDetailBar();

    const BarLayoutRow* GetLayout() override;
    // 17 vertical dialog units of toolkit font 3.
    int GetHeight() override;

protected:
    BOOL OnBarCommand(UINT id) override;

private:
    // The rows of the current state, gaps in pixels.
    std::vector<BarLayoutRow> m_rows;
};
