#pragma once
// The interview's private window messages between the page bar, the
// worksheet and the notebook (all posted, parameters as noted).

#include "platform/win/win_types.h"

// Next and back: page bar to its worksheet, worksheet to the notebook.
constexpr UINT kNextPageMessage = 0x52c;
constexpr UINT kPrevPageMessage = 0x52d;
// To the worksheet: lParam low word the tab, high word the page.
constexpr UINT kGoToPageMessage = 0x52e;
// To the worksheet: help, and the expert's topics.
constexpr UINT kPageHelpMessage = 0x52f;
constexpr UINT kExpertTopicsMessage = 0x530;
// To the page shown, after the Preferences: the new "BeepOnRecord" value
// in wParam.
constexpr UINT kBeepOnRecordMessage = 0x540;
// To the page shown: select the plan object in lParam.
constexpr UINT kSelectItemMessage = 0x541;
