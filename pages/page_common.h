#pragma once
// Ids the pages and their detail dialogs share: the free-text column type of
// their registers, the captions of a detail dialog for a new and an existing
// row, the entry bars of its panels, and texts of the string table more than
// one page shows; the plan's lists the pages register.

#include <array>
#include <cstddef>
#include <cstdint>

#include "pages/model/page_messages.h"
#include "platform/win/win_types.h"
#include "toolkit/panels/tab_entry.h"

class CGenPtrA;
class CMoxDoc;
class CWnd;

// The open plan's expenses; null when no plan is open.
CGenPtrA* PlanExpenses(CMoxDoc* plan);

// The screen rectangle of the dialog's control, the one a dialog it opens
// zooms from; empty when the dialog has no such control.
RECT ControlScreenRect(const CWnd& dialog, int id);

// A register page's instructions (control 11041) lose their sentence about
// the Import button while no finance program is installed to import from.
constexpr int kRegisterInstructionsId = 11041;
void FitImportSentence(HWND page);

// Any column type interview/model/register_columns.h does not name is free
// text; the registers use 1.
constexpr uint32_t kTextColumn = 1;

// A detail dialog's caption: "Add New" for a row it makes, "Edit" for one it
// opens.
constexpr UINT kAddNewCaption = 6004;
constexpr UINT kEditCaption = 6131;

// States of a detail dialog's button bar (CDetailBar) for its panels: the
// first, a middle and the last of several, Done and Cancel alone, and the
// state of a panel after which nothing is left to enter.
constexpr DWORD kFirstEntryBar = MAKELONG(1, 9);
constexpr DWORD kMiddleEntryBar = MAKELONG(0, 8);
constexpr DWORD kLastEntryBar = MAKELONG(2, 2);
constexpr WORD kDoneCancelBar = 4;
constexpr WORD kDoneState = 2;

// The panel table of a detail dialog of one entry: Done and Cancel alone.
constexpr std::array<TabEntry, 2> OnlyEntryPanels(WORD frame, DWORD helpId) {
    return {{{kTabRowIsTab, 0, 0, nullptr, frame, MAKELONG(kDoneCancelBar, kDoneCancelBar), helpId}, {}}};
}

// The panel table of a detail dialog whose entries are walked in order: each
// entry's source frame and help id, the first entry's bar, the middle ones'
// and the last one's, and the empty row that ends a table.
template <size_t N>
constexpr std::array<TabEntry, N + 1> EntryWalkPanels(const WORD (&frames)[N], const DWORD (&helpIds)[N]) {
    static_assert(N >= 2, "a walk has a first and a last entry");
    std::array<TabEntry, N + 1> panels{};
    for (size_t i = 0; i < N; ++i) {
        const DWORD bar = i == 0 ? kFirstEntryBar : i + 1 == N ? kLastEntryBar : kMiddleEntryBar;
        panels[i] = {kTabRowIsTab, 0, 0, nullptr, frames[i], bar, helpIds[i]};
    }
    return panels;
}

// String-table texts.
constexpr UINT kStartDateWarning = 6194;  // a policy's start moved: check its cash values
constexpr UINT kEndsBeforeToday = 6016;   // a loan that ends before today
constexpr UINT kBeforeText = 6918;        // "before"
constexpr UINT kAfterText = 6919;         // "after"

constexpr COLORREF kLightGrey = RGB(192, 192, 192);
