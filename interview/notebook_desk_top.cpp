#include "interview/notebook_desk_top.h"

#include <algorithm>

#include "document/desk_top_book.h"
#include "interview/book_wnd.h"
#include "interview/page_tables.h"
#include "interview/page_walks.h"

namespace {

constexpr int kCurrentTabOption = 0;

int SectionsKept() { return std::min(SectionCount(GetNotebookTable()), CDeskTopBook::kSectionStates); }

}  // namespace

void CaptureNotebookState(CDeskTopBook& desk, const CBookWnd& book) {
    for (int i = 0; i < SectionsKept(); ++i) {
        const TabPage at = book.GetSectionPosition(i);
        desk.SetSectionState(i,
                             CDeskTopBook::SectionState{static_cast<int16_t>(at.tab), static_cast<int16_t>(at.page)});
    }
    desk.SetOption(kCurrentTabOption, book.GetCurrentTab());
    desk.MarkRecorded();
}

BOOL RestoreNotebookState(const CDeskTopBook& desk, CBookWnd& book) {
    if (!desk.IsRecorded()) return FALSE;
    for (int i = 0; i < SectionsKept(); ++i) {
        const CDeskTopBook::SectionState state = desk.GetSectionState(i);
        book.SetSectionPosition(i, TabPage{state.first, state.second});
    }
    return book.SelectNotebookTab(desk.GetOption(kCurrentTabOption));
}
