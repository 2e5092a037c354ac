#include "interview/book_wnd.h"

#include <algorithm>
#include <vector>

#include "interview/book_dlg.h"
#include "interview/interview_messages.h"
#include "interview/model/page_availability.h"
#include "interview/notebook_drawing.h"
#include "interview/notebook_pictures.h"
#include "interview/notebook_plan_mode.h"
#include "interview/page_tables.h"
#include "interview/worksheet_wnd.h"
#include "platform/win/device_context.h"
#include "platform/win/framework/dc.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/paint.h"
#include "shell/display_palette.h"
#include "toolkit/controls/bitmap_drawing.h"
#include "toolkit/controls/dialog_units.h"
#include "toolkit/controls/style_services.h"

IMPLEMENT_DYNCREATE(CBookTab, CTab)
IMPLEMENT_DYNCREATE(CBookWnd, CTabWnd)

namespace {

constexpr int kFont = 3;
constexpr int kWidthUnits = 365;
constexpr int kHeightUnits = 271;
constexpr int kTabWidthUnits = 42;
constexpr int kCut = 4;          // a tab's cut corners
constexpr int kRingRowId = 227;  // the ring bitmap

int Hx(int units) { return DlgUnitsToPixelsX(units, kFont); }
int Vy(int units) { return DlgUnitsToPixelsY(units, kFont); }

COLORREF PageColour() { return ResolveColor(StyleColorEntry(7)); }

// The notebook's strip: the section tabs in a column at its right edge,
// sharing its height (less a margin at each end) among the offered
// sections; the page frame to their left.
class CBookTabStrip : public CTabStrip {
public:
    CBookTabStrip(const TabStripRecord& record, int tabWidth, const CPlanWindow& book)
        : CTabStrip(record), m_tabWidth(tabWidth), m_book(book) {}

    WORD GetRowFlags(int row) const override {
        return m_table ? GetPageRowFlags(m_table[row].flags, m_table[row].pageId, -1, m_book.GetPlan()) : 0;
    }

    void LayoutTabs(const RECT& r) override {
        CTabStrip::LayoutTabs(r);
        m_pageArea = RECT{r.left, r.top, r.right - m_tabWidth - 1, r.bottom};
        int offered = 0;
        for (const auto& tab : m_tabs) offered += IsRowFlagExcluded(tab->m_flags) ? 0 : 1;
        const int usable = (r.bottom - r.top) - 2 * Vy(4);
        const int base = offered > 0 ? usable / offered : 0;
        int extra = offered > 0 ? usable % offered : 0;
        const int left = r.right - m_tabWidth;
        int y = r.top + Vy(4);
        for (const auto& tab : m_tabs) {
            int height = 0;
            if (!IsRowFlagExcluded(tab->m_flags)) {
                height = base + (extra > 0 ? 1 : 0);
                if (extra > 0) --extra;
            }
            tab->SetRect(RECT{left, y, r.right, y + height});
            y += height;
        }
    }

    // The sections' saved positions outlive the tabs made anew.
    void Relayout(const RECT& r) override {
        std::vector<TabPage> kept;
        for (const auto& tab : m_tabs) {
            const auto& book = static_cast<const CBookTab&>(*tab);
            kept.push_back(TabPage{book.m_worksheetTab, book.m_page});
        }
        CTabStrip::Relayout(r);
        for (size_t i = 0; i < kept.size() && i < m_tabs.size(); ++i) {
            auto& book = static_cast<CBookTab&>(*m_tabs[i]);
            book.m_worksheetTab = static_cast<short>(kept[i].tab);
            book.m_page = static_cast<short>(kept[i].page);
        }
    }

    void Draw(HDC hdc) override {
        const RECT& a = m_pageArea;
        const POINT frame[] = {{a.left, a.top}, {a.right, a.top}, {a.right, a.bottom}, {a.left, a.bottom}};
        FillPolygon(hdc, frame, 4, DrawPageTexture, PageColour());
        const POINT outline[] = {{a.right, a.top}, {a.left, a.top}, {a.left, a.bottom}, {a.right, a.bottom}};
        DrawPolyline(hdc, outline, 4, kNotebookBlack);
        const POINT topTick[] = {{a.right, a.top}, {a.right, a.top + Vy(4)}};
        const POINT bottomTick[] = {{a.right, a.bottom}, {a.right, a.bottom - Vy(4)}};
        DrawPolyline(hdc, topTick, 2, kNotebookBlack);
        DrawPolyline(hdc, bottomTick, 2, kNotebookBlack);
        for (const auto& tab : m_tabs) tab->Draw(hdc);
    }

    int m_tabWidth;
    const CPlanWindow& m_book;
};

// A word-wrapped caption centred in r.
void DrawWrappedCaption(HDC hdc, const std::string& text, const RECT& r, int font, COLORREF colour) {
    RECT calc = r;
    DrawCaption(hdc, text, calc, font, colour, DT_WORDBREAK | DT_CALCRECT);
    const int height = calc.bottom - calc.top;
    RECT placed = r;
    placed.top = r.top + ((r.bottom - r.top) - height) / 2;
    placed.bottom = placed.top + height;
    DrawCaption(hdc, text, placed, font, colour, DT_WORDBREAK);
}

}  // namespace

// --- CBookTab ---

void CBookTab::Draw(HDC hdc) {
    if (!m_enabled || m_hidden || m_rect.bottom <= m_rect.top) return;
    const RECT& r = m_rect;
    const POINT outline[] = {{r.left, r.top},
                             {r.right - kCut, r.top},
                             {r.right, r.top + kCut},
                             {r.right, r.bottom - kCut},
                             {r.right - kCut, r.bottom},
                             {r.left, r.bottom}};
    if (m_selected) {
        // Open on the left: the tab runs into the page.
        FillPolygon(hdc, outline, 6, DrawPageTexture, kNotebookGrey);
        DrawPolyline(hdc, outline, 6, kNotebookBlack);
        RECT shadow = r;
        OffsetRect(&shadow, 1, 1);
        DrawWrappedCaption(hdc, m_caption, shadow, kFont, kNotebookBlack);
        DrawWrappedCaption(hdc, m_caption, r, kFont, kNotebookWhite);
        return;
    }
    FillPolygon(hdc, outline, 6, nullptr, kNotebookGrey);
    const POINT closed[] = {outline[0], outline[1], outline[2], outline[3], outline[4], outline[5], outline[0]};
    DrawPolyline(hdc, closed, 7, kNotebookBlack);
    const POINT light[] = {{r.left + 1, r.bottom - 1}, {r.left + 1, r.top + 1}, {r.right - kCut, r.top + 1}};
    DrawPolyline(hdc, light, 3, kNotebookWhite);
    const POINT dark[] = {{r.right - 1, r.top + kCut},
                          {r.right - 1, r.bottom - kCut},
                          {r.right - kCut, r.bottom - 1},
                          {r.left + 1, r.bottom - 1}};
    DrawPolyline(hdc, dark, 4, kNotebookDark);
    const RECT text{r.left + 7, r.top + 2, r.right - 2, r.bottom - 2};
    DrawWrappedCaption(hdc, m_caption, text, 0, kNotebookBlack);
}

// --- CBookWnd ---

CBookWnd::CBookWnd() : m_rings(nullptr, MAKEINTRESOURCE(kRingRowId)) {
    LoadTabTable();
    // The cover rows before the first section.
    const TabEntry* table = GetTabTable();
    while (m_coverRows < m_rowCount && !(table[m_coverRows].flags & kTabRowIsTab)) ++m_coverRows;
    TabStripRecord record;
    record.table = GetTabTable();
    record.wantedTab = kFrontCoverTab;
    record.tabClass = RUNTIME_CLASS(CBookTab);
    SetStrip(std::make_unique<CBookTabStrip>(record, GetTabWidth(), *this));
    AddOpenNotebook(this);
}

CBookWnd::~CBookWnd() {
    RemoveOpenNotebook(this);
    if (m_current && m_current->m_hWnd) m_current->DestroyWindow();
    m_current.reset();
    m_rings.Release();
}

const TabEntry* CBookWnd::GetTabTable() { return GetNotebookTable(); }
const TabLayoutRecord* CBookWnd::GetLayout() { return GetNotebookLayout(); }

int CBookWnd::GetTabWidth() const { return Hx(kTabWidthUnits); }

SIZE CBookWnd::GetNotebookPixelSize() {
    const DWORD base = GetFontBaseUnits(kFont);
    return SIZE{static_cast<LONG>(LOWORD(base) * kWidthUnits / 4), static_cast<LONG>(HIWORD(base) * kHeightUnits / 8)};
}

BOOL CBookWnd::Create(CWnd* parent, UINT id) {
    if (GetPlan() == nullptr) SetPlan(PlanForNewWindow(parent));
    const SIZE size = GetNotebookPixelSize();
    if (!CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, size.cx, size.cy}, parent, id)) return FALSE;
    ::GetClientRect(m_hWnd, &m_clientRect);
    m_frameRect = m_clientRect;
    InflateRect(&m_frameRect, -Hx(1), -Hx(1));
    const RECT strip{m_frameRect.left + 3, m_frameRect.top + Vy(3), m_frameRect.right - Hx(3),
                     m_frameRect.bottom - Vy(3)};
    GetStrip()->LayoutTabs(strip);
    m_pageRect = strip;
    m_pageRect.right -= GetTabWidth();
    m_pageRect.left += Hx(3) - 3;
    InflateRect(&m_pageRect, -Hx(5), -Vy(4));
    OffsetRect(&m_pageRect, Hx(1), 0);
    ActivatePage(GetCurrentTab(), 0);
    return TRUE;
}

int CBookWnd::FindSelectableTab(int tab, BOOL forward) {
    return FindAvailableTab(GetTabTable(), tab, forward != 0, OfferedInPlan(GetPlan()));
}

CWorksheetWnd* CBookWnd::GetWorksheet() const { return dynamic_cast<CWorksheetWnd*>(m_current.get()); }

CBookDlg* CBookWnd::GetCurrentPageDlg() const {
    CWorksheetWnd* worksheet = GetWorksheet();
    return worksheet ? worksheet->GetPageDlg() : nullptr;
}

BOOL CBookWnd::ActivatePage(int tab, int) {
    CObject* made = nullptr;
    {
        const ScopedWindowMaking making(GetPlan());
        made = CreatePageDialog(tab + m_coverRows);
    }
    if (!made) return FALSE;
    if (auto* worksheet = dynamic_cast<CWorksheetWnd*>(made)) {
        m_current.reset(worksheet);
        worksheet->SetPlan(GetPlan());
        const TabPage saved = GetSectionPosition(tab);
        if (!worksheet->CreateAt(WorksheetPlacement{m_pageRect, this, 1, saved.tab, saved.page})) {
            m_current.reset();
            return FALSE;
        }
    } else if (auto* cover = dynamic_cast<CBookDlg*>(made)) {
        m_current.reset(cover);
        cover->SetPlan(GetPlan());
        const RECT whole{m_frameRect.left, m_frameRect.top, m_frameRect.right - 1, m_frameRect.bottom - 1};
        if (!cover->PlaceAt(whole, this)) {
            m_current.reset();
            return FALSE;
        }
    } else {
        delete made;
        return FALSE;
    }
    m_current->ShowWindow(SW_SHOW);
    // The cover, or the worksheet's page, which showed before its worksheet did.
    auto* cover = dynamic_cast<CBookDlg*>(m_current.get());
    if (CBookDlg* page = cover ? cover : GetCurrentPageDlg()) page->FocusWhenShown();
    return TRUE;
}

BOOL CBookWnd::LeavePage(int tab, int) {
    if (!m_current) return TRUE;
    if (CWorksheetWnd* worksheet = GetWorksheet()) {
        SavePosition(worksheet->GetCurrentTabNumber(), worksheet->GetCurrentPageNumber());
        if (!worksheet->Close()) return FALSE;
    } else if (auto* cover = dynamic_cast<CBookDlg*>(m_current.get())) {
        if (cover->m_hWnd && !cover->CommitAndDestroy()) return FALSE;
    }
    m_current.reset();
    m_previousTab = static_cast<short>(tab);
    return TRUE;
}

BOOL CBookWnd::HideCurrentPage() {
    if (m_current && m_current->m_hWnd) m_current->ShowWindow(SW_HIDE);
    return TRUE;
}

void CBookWnd::SavePosition(int tab, int page) {
    if (tab < 0) return;
    SetSectionPosition(GetCurrentTab(), TabPage{tab, page});
}

TabPage CBookWnd::GetSectionPosition(int section) const {
    const auto* tab = static_cast<const CBookTab*>(GetStrip()->GetTab(section));
    return tab ? TabPage{tab->m_worksheetTab, tab->m_page} : TabPage{0, 1};
}

void CBookWnd::SetSectionPosition(int section, TabPage position) {
    if (auto* tab = static_cast<CBookTab*>(GetStrip()->GetTab(section))) {
        tab->m_worksheetTab = static_cast<short>(position.tab);
        tab->m_page = static_cast<short>(position.page);
    }
}

BOOL CBookWnd::SelectNotebookTab(int tab) {
    const bool cover = tab == kFrontCoverTab || tab == kBackCoverTab;
    if (!cover && FindSelectableTab(tab, TRUE) != tab) return FALSE;
    return SelectTab(tab);
}

BOOL CBookWnd::StepSection(bool forward, bool enterAtEnd) {
    const int current = GetCurrentTab();
    const int found = forward ? FindSelectableTab(current + 1, TRUE) : FindSelectableTab(current - 1, FALSE);
    if (found < 0) return SelectTab(forward ? kBackCoverTab : kFrontCoverTab);
    if (!SelectTab(found)) return FALSE;
    CWorksheetWnd* worksheet = GetWorksheet();
    if (!enterAtEnd || !worksheet) return TRUE;
    return forward ? worksheet->SelectFirstAvailableTab() : worksheet->SelectLastAvailableTab();
}

BOOL CBookWnd::NextTab() {
    CWorksheetWnd* worksheet = GetWorksheet();
    if (!worksheet) return FALSE;
    if (!worksheet->IsAtEnd(true)) return worksheet->NextPage();
    return StepSection(true, true);
}

BOOL CBookWnd::PreviousTab() {
    CWorksheetWnd* worksheet = GetWorksheet();
    if (!worksheet) return FALSE;
    if (!worksheet->IsAtEnd(false)) return worksheet->PrevPage();
    return StepSection(false, true);
}

BOOL CBookWnd::GoNextTab() { return StepSection(true, false); }
BOOL CBookWnd::GoPrevTab() { return StepSection(false, false); }
BOOL CBookWnd::GoFirstTab() { return SelectTab(0); }

BOOL CBookWnd::GoLastTab() {
    const int last = FindSelectableTab(SectionCount(GetTabTable()) - 1, FALSE);
    return last >= 0 && SelectTab(last);
}

BOOL CBookWnd::GoSectionTab() { return SelectTab(m_previousTab); }
BOOL CBookWnd::GoToFrontCover() { return SelectTab(kFrontCoverTab); }
BOOL CBookWnd::GoToBackCover() { return SelectTab(kBackCoverTab); }

BOOL CBookWnd::GoToPage(const CRuntimeClass* pageClass, DWORD parameter) {
    const std::optional<PageLocation> at = FindPageInNotebook(GetTabTable(), pageClass, parameter);
    if (!at || !SelectTab(at->section)) return FALSE;
    CWorksheetWnd* worksheet = GetWorksheet();
    return worksheet && worksheet->SelectRow(at->row);
}

UINT CBookWnd::KeyCommand(UINT key, bool ctrl, bool shift) {
    if (!ctrl) return 0;
    switch (key) {
    case VK_TAB: return shift ? kPrevTabCommand : kNextTabCommand;
    case VK_NEXT: return shift ? 0 : kNextSectionCommand;
    case VK_PRIOR: return shift ? 0 : kPrevSectionCommand;
    case VK_HOME: return shift ? 0 : kFirstSectionCommand;
    case VK_END: return shift ? 0 : kLastSectionCommand;
    case VK_UP: return shift ? 0 : kPreviousTabCommand;
    default: return 0;
    }
}

BOOL CBookWnd::DoKeyCommand(UINT command) {
    switch (command) {
    case kNextTabCommand: NextTab(); return TRUE;
    case kPrevTabCommand: PreviousTab(); return TRUE;
    case kNextSectionCommand: GoNextTab(); return TRUE;
    case kPrevSectionCommand: GoPrevTab(); return TRUE;
    case kFirstSectionCommand: GoFirstTab(); return TRUE;
    case kLastSectionCommand: GoLastTab(); return TRUE;
    case kPreviousTabCommand: GoSectionTab(); return TRUE;
    default: return FALSE;
    }
}

RECT CBookWnd::TabColumnRect() const {
    const RECT& strip = GetStrip()->GetStripRect();
    return RECT{strip.right - GetTabWidth() - 10, strip.top, strip.right + 1, strip.bottom + 1};
}

void CBookWnd::RefreshTabs() {
    if (CWorksheetWnd* worksheet = GetWorksheet()) worksheet->RefreshStrip();
    GetStrip()->Relayout(GetStrip()->GetStripRect());
    const RECT column = TabColumnRect();
    InvalidateRect(&column, TRUE);
}

void CBookWnd::PaintFrame(HDC hdc) const { DrawNotebookFrame(hdc, m_frameRect, nullptr); }

void CBookWnd::PaintBinding(HDC hdc) const {
    const int left = m_frameRect.left + 3, right = m_pageRect.left + 1;
    const int top = m_pageRect.top + Vy(12), bottom = m_pageRect.bottom;
    const POINT area[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    FillPolygon(hdc, area, 4, DrawBackgroundTexture, kNotebookWhite);
    const POINT outline[] = {{right, top}, {left, top}, {left, bottom}, {right, bottom}};
    DrawPolyline(hdc, outline, 4, kNotebookBlack);
}

void CBookWnd::PaintRings(HDC hdc) {
    HBITMAP ring = m_rings.GetBitmap() ? m_rings.GetBitmap() : m_rings.Acquire(m_hWnd);
    DrawBinderRings(hdc, ring, m_frameRect.top, m_frameRect.bottom, Vy(7), m_pageRect.left + 1 - kRingHoleWidth);
}

void CBookWnd::OnPaint() {
    CPaintDC paint(m_hWnd);
    HDC hdc = paint.GetSafeHdc();
    if (!hdc) return;
    PaletteScope palette(hdc);
    FillSolid(hdc, m_clientRect, kNotebookWhite);
    PaintFrame(hdc);
    GetStrip()->Draw(hdc);
    PaintBinding(hdc);
    PaintRings(hdc);
}

LRESULT CBookWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    const ScopedWindowPlan plan(GetPlan());
    switch (msg) {
    case WM_PAINT: OnPaint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_QUERYNEWPALETTE: return PaletteMgr::OnQueryNewPalette(m_hWnd);
    case WM_PALETTECHANGED: PaletteMgr::OnPaletteChanged(m_hWnd, reinterpret_cast<HWND>(wParam)); return 0;
    case kNextPageMessage: StepSection(true, true); return 0;
    case kPrevPageMessage: StepSection(false, true); return 0;
    case WM_COMMAND:
        if (lParam == 0 && DoKeyCommand(LOWORD(static_cast<std::uintptr_t>(wParam)))) return 0;
        break;
    default: break;
    }
    return CTabWnd::WindowProc(msg, wParam, lParam);
}
