#include "interview/page_walks.h"

#include <algorithm>

#include "interview/model/page_availability.h"
#include "interview/page_tables.h"

// The availability rule knows the row bits by value.
static_assert(kRowFlagDisabled == kTabRowDisabled && kRowFlagSkipped == kTabRowSkipped &&
              kRowFlagCover == kTabRowHidden);

RowOffered OfferedInPlan(const CMoxDoc* plan, int spouse) {
    return [plan, spouse](const TabEntry& row) { return !IsPageRowExcluded(row.flags, row.pageId, spouse, plan); };
}

int TabRow(const TabEntry* table, int tab) {
    if (tab < 0) return -1;
    const WORD row = FindNthTabEntry(table, tab, kTabRowIsTab, false);
    return row == kNoTabEntry ? -1 : row;
}

int PageCount(const TabEntry* table, int tab) {
    const int tabRow = TabRow(table, tab);
    if (tabRow < 0) return 0;
    int count = 0;
    for (int row = tabRow + 1; table[row].flags != 0 && !(table[row].flags & kTabRowIsTab); ++row) ++count;
    return count;
}

int AvailablePageCount(const TabEntry* table, int tab, const RowOffered& offered) {
    int count = 0;
    for (int page = 1; page <= PageCount(table, tab); ++page)
        if (offered(table[PageRow(table, tab, page)])) ++count;
    return count;
}

int PageRow(const TabEntry* table, int tab, int page) {
    if (page < 1 || page > PageCount(table, tab)) return -1;
    return TabRow(table, tab) + page;
}

std::optional<TabPage> PositionOfRow(const TabEntry* table, int row) {
    if (row < 0 || row >= CountTabRows(table)) return std::nullopt;
    const int tab = CountTabEntries(table, row + 1, kTabRowIsTab, false) - 1;
    if (tab < 0) return std::nullopt;
    return TabPage{tab, row - TabRow(table, tab)};
}

int FindAvailableTab(const TabEntry* table, int tab, bool forward, const RowOffered& offered) {
    const int count = CountMatchingEntries(table, kTabRowIsTab);
    for (int t = tab; t >= 0 && t < count; t += forward ? 1 : -1)
        if (offered(table[TabRow(table, t)])) return t;
    return -1;
}

int FirstAvailableTab(const TabEntry* table, const RowOffered& offered) {
    return FindAvailableTab(table, 0, true, offered);
}

int LastAvailableTab(const TabEntry* table, const RowOffered& offered) {
    return FindAvailableTab(table, CountMatchingEntries(table, kTabRowIsTab) - 1, false, offered);
}

int StepPage(const TabEntry* table, int tab, int page, bool forward, const RowOffered& offered) {
    const int count = PageCount(table, tab);
    if (forward) {
        for (int p = page + 1; p <= count; ++p)
            if (offered(table[PageRow(table, tab, p)])) return p;
    } else {
        for (int p = std::min(page - 1, count); p >= 1; --p)
            if (offered(table[PageRow(table, tab, p)])) return p;
    }
    return 0;
}

int EntryPage(const TabEntry* table, int tab, int page, const RowOffered& offered) {
    const int count = PageCount(table, tab);
    if (count == 0) return 0;
    if (page < 1 || page > count) page = 1;
    if (offered(table[PageRow(table, tab, page)])) return page;
    if (int after = StepPage(table, tab, page, true, offered)) return after;
    if (int before = StepPage(table, tab, page, false, offered)) return before;
    return page;
}

int SectionCount(const TabEntry* notebook) { return CountMatchingEntries(notebook, kTabRowIsTab); }

int NextAvailableSection(const TabEntry* notebook, int section, bool forward, const RowOffered& offered) {
    const int count = SectionCount(notebook);
    for (int s = forward ? section + 1 : section - 1; s >= 0 && s < count; s += forward ? 1 : -1)
        if (offered(notebook[TabRow(notebook, s)])) return s;
    return forward ? count : -1;
}

namespace {

const TabEntry* SectionTableAt(const TabEntry* notebook, int section) {
    const int row = TabRow(notebook, section);
    return row < 0 ? nullptr : GetSectionTableOfRow(notebook[row]);
}

// A section entered by Next opens at its first offered tab, one entered by
// Back at its last; either at the tab's entry page.
NotebookPosition EnterSection(const TabEntry* notebook, int section, bool forward, const RowOffered& offered) {
    if (section < 0 || section >= SectionCount(notebook)) return NotebookPosition{section, -1, 0};
    const TabEntry* table = SectionTableAt(notebook, section);
    int tab = forward ? FirstAvailableTab(table, offered) : LastAvailableTab(table, offered);
    if (tab < 0) tab = 0;
    return NotebookPosition{section, tab, EntryPage(table, tab, 1, offered)};
}

}  // namespace

NotebookPosition StepNotebook(const TabEntry* notebook, const NotebookPosition& from, bool forward,
                              const RowOffered& offered) {
    const int count = SectionCount(notebook);
    if (from.section < 0 || from.section >= count) {
        const bool leaves = forward ? from.section >= count : from.section < 0;
        if (leaves) return from;
        return EnterSection(notebook, NextAvailableSection(notebook, from.section, forward, offered), forward, offered);
    }
    const TabEntry* table = SectionTableAt(notebook, from.section);
    if (forward) {
        if (from.page < PageCount(table, from.tab)) {
            if (int page = StepPage(table, from.tab, from.page, true, offered))
                return NotebookPosition{from.section, from.tab, page};
        }
        const int tab = FindAvailableTab(table, from.tab + 1, true, offered);
        if (tab >= 0) return NotebookPosition{from.section, tab, EntryPage(table, tab, 1, offered)};
    } else {
        if (from.page >= 2) {
            if (int page = StepPage(table, from.tab, from.page, false, offered))
                return NotebookPosition{from.section, from.tab, page};
        }
        const int tab = FindAvailableTab(table, from.tab - 1, false, offered);
        if (tab >= 0) {
            int page = StepPage(table, tab, PageCount(table, tab) + 1, false, offered);
            if (page == 0) page = EntryPage(table, tab, 1, offered);
            return NotebookPosition{from.section, tab, page};
        }
    }
    return EnterSection(notebook, NextAvailableSection(notebook, from.section, forward, offered), forward, offered);
}

std::optional<PageLocation> FindPageInNotebook(const TabEntry* notebook, const CRuntimeClass* pageClass,
                                               DWORD parameter) {
    for (int section = 0; section < SectionCount(notebook); ++section) {
        const WORD row = FindTabEntry(SectionTableAt(notebook, section), pageClass, parameter);
        if (row != kNoTabEntry) return PageLocation{section, row};
    }
    return std::nullopt;
}
