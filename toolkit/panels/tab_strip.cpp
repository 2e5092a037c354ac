/*
 * Builds, places, selects and draws a row of tabs and their pages from a TabEntry table.
 * LayoutTabs turns tab rows into CTab objects and the page rows after them into their pages, then
 * settles the wanted selection on something selectable; PlaceShownTabs later shares the width
 * among the tabs not hidden. The stepping and hit-testing methods only answer where to go, and
 * SelectTabPage makes the move. A selection is a pair of tab and page positions, which
 * PanelIndexOf turns into a table row.
 */
#include "toolkit/panels/tab_strip.h"

#include <algorithm>

#include "core/text_string_table.h"
#include "platform/win/device_context.h"
#include "platform/win/framework/wnd.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/paint.h"
#include "platform/win/window.h"
#include "toolkit/controls/bitmap_drawing.h"
#include "toolkit/controls/selected_object.h"
#include "toolkit/controls/toolkit_fonts.h"
#include "toolkit/panels/tab_ctl.h"

IMPLEMENT_DYNCREATE(CTabObject, CObject)
IMPLEMENT_DYNCREATE(CTabPage, CTabObject)
IMPLEMENT_DYNCREATE(CTab, CTabObject)

namespace {

constexpr int kCaptionFont = 3;  // 8-point bold: the selected tab and the tab windows
constexpr int kPlainFont = 0;    // 8-point regular
// How many pixels the slanted top corners take off each side of a tab.
constexpr int kCornerCut = 4;
// The lines round a tab: black, then two of highlight (shadow on the right).
constexpr int kOutlineWidth = 3;
// Room between a caption and its tab's outline.
constexpr int kCaptionPadding = 3;
constexpr COLORREF kBlack = RGB(0, 0, 0);

// LineTo leaves out the end point, so callers pass one pixel more where the last pixel has to be
// painted.
void Line(HDC hdc, int x1, int y1, int x2, int y2) {
    MoveToEx(hdc, x1, y1, nullptr);
    LineTo(hdc, x2, y2);
}

// Needs at least one point. It leaves the pen position at the last point, from which CTab::Draw
// carries on with a further LineTo.
void Polyline(HDC hdc, const POINT* points, int count) {
    MoveToEx(hdc, points[0].x, points[0].y, nullptr);
    for (int i = 1; i < count; ++i) LineTo(hdc, points[i].x, points[i].y);
}

void FillWith(HDC hdc, const RECT& r, COLORREF colour) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    const CDrawingObject brush(CreateSolidBrush(colour));
    if (brush.Get()) FillRect(hdc, &r, brush);
}

// The tab outline inset by i: its highlight part (left side and top) and its
// shadow part (the cut corner and the right side).
void DrawOutlineParts(HDC hdc, const RECT& r, int i, COLORREF highlight, COLORREF shadow) {
    {
        CSelectedPen pen(hdc, highlight);
        const POINT part[] = {{r.left + i, r.bottom},
                              {r.left + i, r.top + kCornerCut},
                              {r.left + kCornerCut, r.top + i},
                              {r.right - kCornerCut, r.top + i}};
        Polyline(hdc, part, 4);
    }
    // The shadow starts at the point where the highlight ended. LineTo did not paint that pixel,
    // so the two parts join without a gap.
    CSelectedPen pen(hdc, shadow);
    const POINT part[] = {
        {r.right - kCornerCut, r.top + i}, {r.right - i, r.top + kCornerCut}, {r.right - i, r.bottom}};
    Polyline(hdc, part, 3);
}

// The rectangle is taken by value because DrawText wants one it may write to.
void DrawCaption(HDC hdc, const std::string& caption, RECT r, int font) {
    CSelectedObject selected(hdc, GetToolkitFont(font));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, kBlack);
    DrawText(hdc, caption.c_str(), static_cast<int>(caption.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// Splits width among count slots: the first gets the base width, each
// following one a pixel more while the remainder lasts.
class WidthShare {
public:
    // The widths add up to exactly the whole: 11 among 4 slots gives a base of 2 and a rest of 3,
    // so 2, 3, 3, 3. The rest is at most count - 1, so the slots after the first can always take
    // it up. A count of 0 gives widths of 0 instead of a division by zero.
    WidthShare(int width, int count) : m_base(count > 0 ? width / count : 0), m_rest(count > 0 ? width % count : 0) {}
    int Next() {
        if (m_first) {
            m_first = false;
            return m_base;
        }
        if (m_rest > 0) {
            --m_rest;
            return m_base + 1;
        }
        return m_base;
    }

private:
    int m_base;
    int m_rest;
    bool m_first = true;
};

// The widths of the tabs shown: an even share each, as long as every
// caption fits its share; otherwise each takes what its caption needs and
// the rest is shared evenly. Captions wider together than the strip leave
// the even shares.
std::vector<int> ShareStrip(int width, const std::vector<int>& needs) {
    const int count = static_cast<int>(needs.size());
    std::vector<int> widths;
    WidthShare even(width, count);
    for (int i = 0; i < count; ++i) widths.push_back(even.Next());
    int needed = 0;
    bool fit = true;
    for (int i = 0; i < count; ++i) {
        needed += needs[i];
        fit = fit && needs[i] <= widths[i];
    }
    // With width 100 and needs 20 and 60, the even shares of 50 do not fit the second caption; the
    // 20 left over is split 10 and 10, giving 30 and 70. Needs of 60 and 60 come to 120, more than
    // the strip, so both stay at 50.
    if (fit || needed > width) return widths;
    WidthShare rest(width - needed, count);
    for (int i = 0; i < count; ++i) widths[i] = needs[i] + rest.Next();
    return widths;
}

}  // namespace

// --- CTabObject ---

void CTabObject::SetFromEntry(const TabEntry& row) {
    m_flags = row.flags;
    UpdateFlags();
}

void CTabObject::UpdateFlags() {
    // A skipped row counts as disabled: flags 0x12 (a skipped tab) give an object that is not
    // enabled, though neither hidden nor greyed.
    SetEnabled((m_flags & (kTabRowDisabled | kTabRowSkipped)) == 0);
    SetHidden((m_flags & kTabRowHidden) != 0);
    SetGreyed((m_flags & kTabRowGreyed) != 0);
}

void CTabObject::Draw(HDC) {}

// --- CTab ---

CTab::CTab() = default;
// Defined here, where CTabCtl is a complete type, because destroying the tab also destroys the
// window object it owns.
CTab::~CTab() = default;

void CTab::SetFromEntry(const TabEntry& row) {
    // A caption id of 0 leaves the caption as it was. The caption must be loaded before
    // CreateTabWindow, which sizes the window by it.
    if (row.captionId != 0) LoadResString(m_caption, row.captionId);
    m_pageId = row.pageId;
    CTabObject::SetFromEntry(row);
}

// Brings the tab window in line with the three state flags. The setters below store their flag and
// then call this; before the window exists it does nothing, so CreateTabWindow calls it again at
// its end.
void CTab::ShowTabWindow() {
    if (!m_tabWindow || !m_tabWindow->m_hWnd) return;
    // One unfavourable state is enough to hide the window, which also keeps the keyboard from
    // reaching the tab.
    const bool shown = m_enabled && !m_hidden && !m_greyed;
    m_tabWindow->EnableWindow(shown);
    m_tabWindow->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

void CTab::SetEnabled(BOOL value) {
    m_enabled = value;
    ShowTabWindow();
}

void CTab::SetHidden(BOOL value) {
    m_hidden = value;
    ShowTabWindow();
}

void CTab::SetGreyed(BOOL value) {
    m_greyed = value;
    ShowTabWindow();
}

void CTab::SetSelected(BOOL value) {
    m_selected = value;
    if (!m_tabWindow || !m_tabWindow->m_hWnd) return;
    if (value) {
        // The tab stop must be set before the focus. On WM_SETFOCUS a tab window without it posts
        // a request to select its tab, so the reverse order would answer each selection with
        // another request.
        m_tabWindow->SetTabStop();
        m_tabWindow->SetFocus();
    } else {
        m_tabWindow->ClearTabStop();
    }
}

// The index is not checked; the loops in NextPage and PreviousPage keep it within m_pages.
bool CTab::IsPageUsable(int index) const {
    const CTabObject& page = *m_pages[index];
    return !page.m_greyed && page.m_flags != 0 && !page.m_hidden;
}

// Only looks, without moving. With no current page (-1) the search starts at page 0, which
// CurrentPage relies on to find the first usable page.
short CTab::NextPage() {
    for (int i = m_currentPage + 1; i < static_cast<int>(m_pages.size()); ++i)
        if (IsPageUsable(i)) return static_cast<short>(i);
    return -1;
}

short CTab::PreviousPage() {
    for (int i = m_currentPage - 1; i >= 0; --i)
        if (IsPageUsable(i)) return static_cast<short>(i);
    return -1;
}

// The page to show when the tab is chosen: the one it was left on, else the first usable one, or
// -1 for a tab without any.
short CTab::CurrentPage() {
    if (m_pages.empty()) return -1;
    if (m_currentPage != -1) return m_currentPage;
    return NextPage();
}

// The old page is deselected first, so selecting the same page again leaves it selected. An index
// out of range, -1 among them, leaves the tab without a current page; the index passed in is
// returned in either case.
short CTab::SelectPage(short index) {
    if (m_currentPage >= 0 && m_currentPage < static_cast<short>(m_pages.size()))
        m_pages[m_currentPage]->SetSelected(FALSE);
    m_currentPage = -1;
    if (index >= 0 && index < static_cast<short>(m_pages.size())) {
        m_pages[index]->SetSelected(TRUE);
        m_currentPage = index;
    }
    return index;
}

BOOL CTab::HitTest(POINT p, BOOL selectableOnly) const {
    // PtInRect leaves out the right and bottom edges, so a point on the border of two tabs belongs
    // to the right one alone. The empty rectangle of a hidden tab contains no point.
    if (!PtInRect(&m_rect, p)) return FALSE;
    return !selectableOnly || IsSelectable();
}

// Measures in the selected tab's font even when the tab is not selected, so the widths shared out
// by the strip do not depend on the selection. Without a screen DC the extent is 0 by 0.
SIZE CTab::CaptionExtent() const {
    SIZE extent{0, 0};
    if (HDC screen = GetDC(nullptr)) {
        {
            // The inner block takes the font out of the DC before the DC is released.
            CSelectedObject font(screen, GetToolkitFont(kCaptionFont));
            GetTextExtentPoint32(screen, m_caption.c_str(), static_cast<int>(m_caption.size()), &extent);
        }
        ReleaseDC(nullptr, screen);
    }
    return extent;
}

RECT CTab::CaptionRect() const {
    const SIZE extent = CaptionExtent();
    const int left = m_rect.left + ((m_rect.right - m_rect.left) - extent.cx) / 2;
    const int top = m_rect.top + ((m_rect.bottom - m_rect.top) - extent.cy) / 2;
    // Kept inside the tab's outline: a caption about as wide as its tab
    // would have its window cover the sides and top the strip draws. The
    // right side's black line lies on the tab's right edge itself.
    const RECT inside{m_rect.left + kOutlineWidth, m_rect.top + kOutlineWidth, m_rect.right - kOutlineWidth + 1,
                      m_rect.bottom};
    // A tab from 0 to 100 with a caption 60 wide has left at 20, so the window runs from 18 to 82.
    // With a caption 96 wide, left is 2 and the window would run from 0 to 100; the limits cut it
    // to 3 and 98.
    return RECT{std::max(left - 2, inside.left), std::max(top - 5, inside.top),
                std::min(left + extent.cx + 2, inside.right), std::min(top + extent.cy + 5, inside.bottom)};
}

// The tab window follows its tab, so a new rectangle needs no separate move of the window.
void CTab::SetRect(const RECT& r) {
    m_rect = r;
    if (m_tabWindow && m_tabWindow->m_hWnd) m_tabWindow->MoveWindow(CaptionRect(), TRUE);
}

// The tab needs its rectangle and caption first, as the window is created at CaptionRect. Without
// an owner, or when creation fails, the tab simply has no window, and the other methods test for
// that.
void CTab::CreateTabWindow(CWnd* owner, UINT id, short index) {
    if (!owner) return;
    auto window = std::make_unique<CTabCtl>();
    if (!window->Create(m_caption.c_str(), WS_CHILD | WS_VISIBLE, CaptionRect(), owner, id)) return;
    window->SetTabIndex(index);
    if (m_selected) window->SetTabStop();
    m_tabWindow = std::move(window);
    // The window was created visible, so a tab that is hidden, greyed or disabled has to put its
    // window away now.
    ShowTabWindow();
}

void CTab::Draw(HDC hdc) {
    // A greyed tab is still drawn, with etched text, but a disabled or hidden one leaves its place
    // empty.
    if (!m_enabled || m_hidden || !m_strip) return;
    const CTabStrip& strip = *m_strip;
    const RECT& r = m_rect;
    // Runs from the bottom left round to the bottom right. For a tab of 0, 0, 100, 24 the points
    // are (0,24), (0,4), (4,0), (96,0), (100,4) and (100,24); Polygon closes the bottom edge.
    const POINT outline[] = {{r.left, r.bottom},
                             {r.left, r.top + kCornerCut},
                             {r.left + kCornerCut, r.top},
                             {r.right - kCornerCut, r.top},
                             {r.right, r.top + kCornerCut},
                             {r.right, r.bottom}};
    // The brush is made for this call and so is passed as owned, unlike the toolkit fonts selected
    // elsewhere.
    CSelectedObject face(hdc, CreateSolidBrush(strip.m_faceColor), CSelectedObject::kOwned);
    // A pressed tab looks just like the selected one. Its polygon has a pen of the face colour, so
    // no line is left along the bottom between the tab and its page.
    if (m_selected || m_pressed) {
        {
            CSelectedPen pen(hdc, strip.m_faceColor);
            Polygon(hdc, outline, 6);
        }
        {
            // Sides and top again in black, the right side a pixel longer, so
            // the tab opens into the page area below it.
            CSelectedPen pen(hdc, kBlack);
            // Only five of the six points: the pen stops at the top of the right side, and the
            // LineTo that follows draws that side down past the tab's bottom.
            Polyline(hdc, outline, 5);
            LineTo(hdc, r.right, r.bottom + 1);
        }
        for (int i = 1; i <= 2; ++i) DrawOutlineParts(hdc, r, i, strip.m_highlightColor, strip.m_shadowColor);
        DrawCaption(hdc, m_caption, r, kCaptionFont);
    } else {
        {
            CSelectedPen pen(hdc, kBlack);
            Polygon(hdc, outline, 6);
        }
        DrawOutlineParts(hdc, r, 1, strip.m_highlightColor, strip.m_shadowColor);
        if (m_greyed) {
            const RECT inside{r.left + 4, r.top + 4, r.right - 4, r.bottom - 4};
            CSelectedObject font(hdc, GetToolkitFont(kPlainFont));
            DrawTextInRect(hdc, m_caption.c_str(), static_cast<int>(m_caption.size()), inside,
                           DT_CENTER | DT_VCENTER | DT_SINGLELINE, strip.m_etchedBackColor, strip.m_highlightColor,
                           strip.m_shadowColor);
        } else {
            DrawCaption(hdc, m_caption, r, kPlainFont);
        }
    }
}

// --- CTabStrip ---

CTabStrip::CTabStrip(const TabStripRecord& record)
    : m_tabCount(static_cast<short>(CountMatchingEntries(record.table, kTabRowIsTab))), m_currentTab(record.wantedTab),
      m_tabHeight(static_cast<short>(record.tabHeight)), m_table(record.table), m_reserved(record.reserved),
      m_ownerDialog(record.ownerDialog), m_tabClass(record.tabClass), m_pageClass(record.pageClass),
      m_wanted(MakeTabSpec(record.wantedTab, record.wantedPage)) {}

CTabStrip::~CTabStrip() = default;

// The row is not checked against the table's length, so callers must pass one before or at the end
// row.
WORD CTabStrip::GetRowFlags(int row) const { return m_table ? m_table[row].flags : 0; }

// A null result stands for no such tab. Callers pass m_currentTab or the tab of a spec straight
// in, even when it is -1, and test the pointer.
CTab* CTabStrip::GetTab(int tab) const { return IsValidIndex(tab) ? m_tabs[tab].get() : nullptr; }

std::unique_ptr<CTab> CTabStrip::MakeTab() const {
    // The check for derivation is what allows the static_cast. A missing or unrelated class, or
    // one that creates nothing, falls back to a plain CTab.
    if (m_tabClass && m_tabClass->IsDerivedFrom(RUNTIME_CLASS(CTab))) {
        if (CObject* made = m_tabClass->CreateObject()) return std::unique_ptr<CTab>(static_cast<CTab*>(made));
    }
    return std::make_unique<CTab>();
}

std::unique_ptr<CTabObject> CTabStrip::MakePage() const {
    if (m_pageClass && m_pageClass->IsDerivedFrom(RUNTIME_CLASS(CTabObject))) {
        if (CObject* made = m_pageClass->CreateObject())
            return std::unique_ptr<CTabObject>(static_cast<CTabObject*>(made));
    }
    return std::make_unique<CTabPage>();
}

// Appends to m_tabs, which must be empty, and reads m_tabCount, which must already hold the number
// of tab rows. Hidden tabs get an even share here too; RefreshGeometry then shares the width among
// the shown ones.
void CTabStrip::LayoutTabs(const RECT& r) {
    m_stripRect = r;
    m_pageArea = r;
    m_pageArea.top += m_tabHeight;
    // A table without tab rows lays out no tabs and selects none.
    WidthShare widths(r.right - r.left, m_tabCount);
    int x = r.left;
    for (int n = 0; m_table && m_table[n].flags != 0; ++n) {
        const TabEntry& row = m_table[n];
        if (row.flags & kTabRowIsTab) {
            std::unique_ptr<CTab> tab = MakeTab();
            tab->m_strip = this;
            tab->m_rowIndex = static_cast<short>(n);
            tab->SetFromEntry(row);
            // UpdateFlags has to follow each change of m_flags, since the enabled, hidden and
            // greyed states are derived from it.
            tab->m_flags = GetRowFlags(n);
            tab->UpdateFlags();
            const int width = widths.Next();
            // The rectangle comes before the window, whose position is worked out from it.
            tab->SetRect(RECT{x, r.top, x + width, r.top + m_tabHeight});
            x += width;
            tab->CreateTabWindow(m_ownerDialog, static_cast<UINT>(n + 1), static_cast<short>(n));
            m_tabs.push_back(std::move(tab));
        } else if ((row.flags & kTabRowIsPage) && !m_tabs.empty()) {
            CTab& tab = *m_tabs.back();
            std::unique_ptr<CTabObject> page = MakePage();
            page->m_strip = this;
            page->m_rowIndex = static_cast<short>(n);
            page->SetFromEntry(row);
            page->m_flags = GetRowFlags(n);
            page->UpdateFlags();
            // The size before the push is the index the page is about to get.
            if (page->m_selected) tab.m_currentPage = static_cast<short>(tab.m_pages.size());
            tab.m_pages.push_back(std::move(page));
        }
    }
    m_tabCount = static_cast<short>(m_tabs.size());
    if (m_tabCount == 0) m_wanted = MakeTabSpec(-1, -1);  // nothing to select
    SettleSelection();
    SelectTabPage(SpecTab(m_wanted), SpecPage(m_wanted));
}

// Replaces m_wanted by the nearest choice that can be selected, going forward from the wanted tab
// and round the end. With tab 2 of 4 wanted and tabs 2 and 3 not selectable, it tries 2, 3 and
// then 0.
void CTabStrip::SettleSelection() {
    const int wantedTab = SpecTab(m_wanted);
    if (!IsValidIndex(wantedTab)) return;
    int found = -1;
    for (int i = 0; i < m_tabCount; ++i) {
        const int tab = (wantedTab + i) % m_tabCount;
        if (m_tabs[tab]->IsSelectable()) {
            found = tab;
            break;
        }
    }
    if (found < 0) {
        m_wanted = MakeTabSpec(-1, -1);  // nothing can be selected
        return;
    }
    const CTab& tab = *m_tabs[found];
    int page = -1;
    const int pages = static_cast<int>(tab.m_pages.size());
    if (pages > 0) {
        // The wanted page means something only on the wanted tab; on any other the search begins
        // at page 0. A wanted page of -1 also begins there, so a tab with selectable pages gets
        // its first one.
        const int wantedPage = found == wantedTab ? SpecPage(m_wanted) : 0;
        const int start = wantedPage >= 0 && wantedPage < pages ? wantedPage : 0;
        for (int i = 0; i < pages; ++i) {
            const int candidate = (start + i) % pages;
            if (tab.m_pages[candidate]->IsSelectable()) {
                page = candidate;
                break;
            }
        }
    }
    m_wanted = MakeTabSpec(found, page);
}

BOOL CTabStrip::SelectTabPage(int tab, int page) {
    // Deselecting comes first because old and new may be the same tab, as when only the page
    // changes; the other way round that tab would end up deselected. The old tab keeps its current
    // page, which CurrentPage gives back when the tab is chosen again.
    if (CTab* old = GetTab(m_currentTab)) old->SetSelected(FALSE);
    m_currentTab = static_cast<short>(tab);
    CTab* chosen = GetTab(tab);
    // An index without a tab leaves the strip with nothing selected.
    if (!chosen) return FALSE;
    chosen->SetSelected(TRUE);
    chosen->SelectPage(static_cast<short>(page));
    return TRUE;
}

int CTabStrip::HitTest(POINT p) const {
    for (int i = 0; i < m_tabCount; ++i)
        if (i != m_currentTab && m_tabs[i]->HitTest(p, TRUE)) return i;
    return -1;
}

BOOL CTabStrip::SetPressed(int tab, int value) {
    CTab* t = GetTab(tab);
    // TRUE means the state really changed; a repeated value or a missing tab answers FALSE.
    if (!t || t->m_pressed == value) return FALSE;
    t->m_pressed = value;
    return TRUE;
}

// Steps from the current tab (from the end going back when there is none)
// to the first selectable tab; coming round to the current tab, or reaching
// the end without wrapping, answers the current tab.
int CTabStrip::StepToSelectableTab(int step, bool wrap) const {
    // With no current tab and 4 tabs, going back starts from 4 so that the first one tried is 3;
    // going forward starts from -1, and the first is 0.
    int tab = m_currentTab < 0 && step < 0 ? m_tabCount : m_currentTab;
    // The limit ends the search when no tab is selectable. The test against the current tab cannot
    // do that when there is none.
    for (int steps = 0; steps < m_tabCount; ++steps) {
        tab += step;
        if (tab < 0 || tab >= m_tabCount) {
            if (!wrap) return m_currentTab;
            tab = step > 0 ? 0 : m_tabCount - 1;
        }
        if (tab == m_currentTab) return m_currentTab;
        if (m_tabs[tab]->IsSelectable()) return tab;
    }
    return m_currentTab;
}

int CTabStrip::NextSelectableTab(bool wrap) const { return StepToSelectableTab(1, wrap); }
int CTabStrip::PreviousSelectableTab(bool wrap) const { return StepToSelectableTab(-1, wrap); }

// The current tab's next (previous) page, else the next (previous)
// selectable tab with its current page.
TabSpec CTabStrip::StepSpec(int step, bool wrap) const {
    if (CTab* tab = GetTab(m_currentTab)) {
        // Pages are stepped through before tabs and do not wrap; past the last usable page the
        // step goes on to another tab.
        const short page = step > 0 ? tab->NextPage() : tab->PreviousPage();
        if (page != -1) return MakeTabSpec(m_currentTab, page);
    }
    const int other = StepToSelectableTab(step, wrap);
    CTab* tab = GetTab(other);
    return MakeTabSpec(other, tab ? tab->CurrentPage() : -1);
}

void CTabStrip::NextSpec(TabSpec* out, bool wrap) const { *out = StepSpec(1, wrap); }
void CTabStrip::PreviousSpec(TabSpec* out, bool wrap) const { *out = StepSpec(-1, wrap); }

// Fills in the page for the tab given in the spec; a tab of -1 stands for the current tab. The
// page already in the spec is ignored.
void CTabStrip::SpecForTab(TabSpec* spec) const {
    int tab = SpecTab(*spec);
    if (tab == -1) tab = m_currentTab;
    CTab* t = GetTab(tab);
    *spec = MakeTabSpec(tab, t ? t->CurrentPage() : -1);
}

// With a tab in row 0, its pages in rows 1 and 2 and a second tab in row 3, tab 0 page 1 gives row
// 2, and tab 1 page -1 gives row 3. Without such a tab the answer is -1.
int CTabStrip::PanelIndexOf(TabSpec spec) const {
    CTab* tab = GetTab(SpecTab(spec));
    if (!tab) return -1;
    const int page = SpecPage(spec);
    if (page >= 0 && page < static_cast<int>(tab->m_pages.size())) return tab->m_pages[page]->m_rowIndex;
    return tab->m_rowIndex;
}

void CTabStrip::SetTabHidden(int tab, BOOL value) {
    if (CTab* t = GetTab(tab)) t->SetHidden(value);
}

int CTabStrip::CountShownTabs() const {
    int shown = 0;
    for (const auto& tab : m_tabs) shown += tab->m_hidden ? 0 : 1;
    return shown;
}

void CTabStrip::RefreshGeometry() { PlaceShownTabs(); }

void CTabStrip::PlaceShownTabs() {
    std::vector<int> needs;
    for (const auto& tab : m_tabs)
        if (!tab->m_hidden) needs.push_back(tab->CaptionExtent().cx + 2 * (kOutlineWidth + kCaptionPadding));
    const std::vector<int> widths = ShareStrip(m_stripRect.right - m_stripRect.left, needs);
    int x = m_stripRect.left;
    size_t shown = 0;
    for (const auto& tab : m_tabs) {
        if (tab->m_hidden) {
            // An empty rectangle at the current x takes no width and cannot be hit.
            tab->SetRect(RECT{x, m_stripRect.top, x, m_stripRect.top});
            continue;
        }
        // The widths cover shown tabs only, so they are counted by shown and not by the tab's own
        // index.
        const int width = widths[shown++];
        tab->SetRect(RECT{x, m_stripRect.top, x + width, m_stripRect.top + m_tabHeight});
        x += width;
    }
}

void CTabStrip::RemoveAllTabs() {
    m_tabs.clear();
    m_tabCount = 0;
}

void CTabStrip::Relayout(const RECT& r) {
    CTab* current = GetTab(m_currentTab);
    // The selection is saved before the tabs go, and LayoutTabs selects it again on the new ones,
    // which take their states from the table rows afresh.
    m_wanted = MakeTabSpec(m_currentTab, current ? current->m_currentPage : -1);
    RemoveAllTabs();
    // RemoveAllTabs set the count to 0, with which LayoutTabs would give each tab a width of 0.
    m_tabCount = static_cast<short>(CountMatchingEntries(m_table, kTabRowIsTab));
    LayoutTabs(r);
}

// Draws three nested frames, black outside and two coloured ones within, but without their top
// sides, which are left to DrawBaseLine.
void CTabStrip::DrawPageArea(HDC hdc) const {
    const RECT& a = m_pageArea;
    for (int i = 0; i < 3; ++i) {
        const int left = a.left + i, right = a.right - 1 - i, bottom = a.bottom - 1 - i, top = a.top + i;
        {
            CSelectedPen pen(hdc, i == 0 ? kBlack : m_highlightColor);
            // The black side runs one pixel further to include the bottom corner. On the inner
            // frames that corner is painted by the shadow line along the bottom.
            Line(hdc, left, top, left, bottom + (i == 0 ? 1 : 0));
        }
        CSelectedPen pen(hdc, i == 0 ? kBlack : m_shadowColor);
        Line(hdc, left, bottom, right, bottom);
        Line(hdc, right, bottom, right, top - 1);
    }
}

void CTabStrip::DrawBaseLine(HDC hdc) const {
    const int count = static_cast<int>(m_tabs.size());
    for (int row = 0; row < 3; ++row) {
        CSelectedPen pen(hdc, row == 0 ? kBlack : m_highlightColor);
        const int y = m_pageArea.top + row;
        for (int i = 0; i < count; ++i) {
            const CTab& tab = *m_tabs[i];
            // The gap left under a selected or pressed tab is what makes it look open to the page
            // area.
            if (tab.m_selected || tab.m_pressed || tab.m_hidden) continue;
            int from = tab.m_rect.left;
            int to = tab.m_rect.right;
            // The first tab's lines start one pixel further in on each row, clear of the page
            // area's left side: for a left edge of 0 they start at 1, 2 and 3. The last tab's
            // lines are shortened in the same way on the right.
            if (i == 0) from = tab.m_rect.left + 1 + row;
            if (i == count - 1) to = tab.m_rect.right - row;
            if (to > from) Line(hdc, from, y, to, y);
        }
    }
}

void CTabStrip::Draw(HDC hdc) {
    // The fill must come first, as it would wipe out the frame and the base line. It starts a
    // pixel below the top of the page area, the row where the black base line goes.
    FillWith(hdc, RECT{m_pageArea.left, m_pageArea.top + 1, m_pageArea.right, m_pageArea.bottom}, m_faceColor);
    for (const auto& tab : m_tabs) tab->Draw(hdc);
    DrawPageArea(hdc);
    DrawBaseLine(hdc);
}
