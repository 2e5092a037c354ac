#pragma once
// How the notebook and its worksheets read the page tables: the pages of a
// tab, the row of a page and the page of a row, page counts, the available
// tabs and sections, and the search for a page by class and row parameter.
// Functions of a table and an availability predicate, so that every step of
// navigation can be worked out (and tested) without a window.
//
// Tabs are numbered from 0 over every tab row, placeholders included; pages
// from 1 within their tab; a notebook position's section is its tab number,
// -1 for the front cover and the section count for the back cover.

#include <functional>
#include <optional>

#include "toolkit/panels/tab_entry.h"

class CMoxDoc;

// True when the row is offered.
using RowOffered = std::function<bool(const TabEntry& row)>;
// The availability rule on the plan (spouse as GetPageRowFlags: -1 the
// plan's own household).
RowOffered OfferedInPlan(const CMoxDoc* plan, int spouse = -1);

// The row of tab n; -1 when the table has no such tab.
int TabRow(const TabEntry* table, int tab);
// The rows between the tab's row and the next tab row (or the end), and
// those of them that are offered; 0 for no such tab.
int PageCount(const TabEntry* table, int tab);
int AvailablePageCount(const TabEntry* table, int tab, const RowOffered& offered);
// The row of page n (from 1) of a tab; -1 when there is no such page.
int PageRow(const TabEntry* table, int tab, int page);

struct TabPage {
    int tab;
    int page;  // 0 for the tab row itself
    friend bool operator==(const TabPage&, const TabPage&) = default;
};
// The tab and page a row stands at; nullopt for a row outside the table or
// before its first tab.
std::optional<TabPage> PositionOfRow(const TabEntry* table, int row);

// From tab (inclusive) forward or backward, the first tab whose row is
// offered; -1 when none.
int FindAvailableTab(const TabEntry* table, int tab, bool forward, const RowOffered& offered);
int FirstAvailableTab(const TabEntry* table, const RowOffered& offered);
int LastAvailableTab(const TabEntry* table, const RowOffered& offered);
// After (forward) or before the page, the nearest offered page of the tab;
// 0 when none.
int StepPage(const TabEntry* table, int tab, int page, bool forward, const RowOffered& offered);
// The page a tab opens at when asked for a page: one outside the tab is
// page 1; one not offered gives way to the next offered page after it,
// else the nearest before it, else stays. 0 for a tab without pages.
int EntryPage(const TabEntry* table, int tab, int page, const RowOffered& offered);

// The notebook: the section after (or before) a section whose row is
// offered; the back cover (the section count) or the front cover (-1) when
// none is.
int SectionCount(const TabEntry* notebook);
int NextAvailableSection(const TabEntry* notebook, int section, bool forward, const RowOffered& offered);

struct NotebookPosition {
    int section;  // -1 front cover, SectionCount back cover
    int tab;      // within the section; -1 on a cover
    int page;     // within the tab; 0 on a cover or a tab without pages
    friend bool operator==(const NotebookPosition&, const NotebookPosition&) = default;
};
// The position the Next (forward) or Back button leads to: the next offered
// page of the tab, else the next offered tab at its entry page, else the
// next offered section at its first offered tab (Back: its last offered
// tab) at the entry page, else the cover. A cover stays where it is when
// the step would leave the notebook.
NotebookPosition StepNotebook(const TabEntry* notebook, const NotebookPosition& from, bool forward,
                              const RowOffered& offered);

// Where the notebook finds a page by its class and row parameter: the
// first section, in notebook order, whose table holds such a row.
struct PageLocation {
    int section;
    int row;
    friend bool operator==(const PageLocation&, const PageLocation&) = default;
};
std::optional<PageLocation> FindPageInNotebook(const TabEntry* notebook, const CRuntimeClass* pageClass,
                                               DWORD parameter);
