/*
 * Shows the asset allocation report, with its rows, texts and colours taken from a model and its
 * graphs drawn by child controls. BuildReport readies the model for the plan, GetRowCount builds
 * the rows and the graph windows, and LayoutRows hands both to the report engine, whose text and
 * drawing calls then come back with a row's kind and object. The plan is pinned while the model is
 * built and while the report is painted or printed.
 */
#include "results/asset_alloc_rep_ctl.h"

#include "core/doc_dirty.h"
#include "core/text_string_table.h"
#include "document/moxdoc.h"
#include "interview/go_to_book_page.h"
#include "pages/asset_alloc_graph.h"
#include "pages/invest_summary_page.h"
#include "platform/win/device_context.h"
#include "platform/win/gdi_objects.h"
#include "results/model/asset_alloc_report_model.h"
#include "shell/pinned_plan.h"
#include "toolkit/controls/selected_object.h"
#include "toolkit/controls/toolkit_fonts.h"
#include "toolkit/engines/graph_engine.h"

IMPLEMENT_DYNCREATE(CAssetAllocRepCtl, C3DReport)

namespace {

constexpr uint32_t kTitleText = 6495;
constexpr int kTitleFont = 9;
// The engine's style word and column scrolling the report asks for.
constexpr UINT kDisplayFlags = 0xA1;
// Column widths in the engine's character units: printed, only totals, with
// holdings; and the room the amount leaves for the share beside it.
constexpr int kPrintedColumnUnits = 28;
constexpr int kTotalsColumnUnits = 17;
constexpr int kDetailColumnUnits = 21;
constexpr int kPrintedShareUnits = 10;
constexpr int kTotalsShareUnits = 7;
constexpr int kDetailShareUnits = 8;

bool HasAmounts(int kind) {
    const int rowKind = kind & kReportKindMask;
    return rowKind == aa_report::kDetailRow || rowKind == aa_report::kTotalRow;
}

}  // namespace

CAssetAllocRepCtl::CAssetAllocRepCtl() : CAssetAllocRepCtl(nullptr) {}

CAssetAllocRepCtl::CAssetAllocRepCtl(CMoxDoc* plan) {
    SetPlan(plan);
    SetSelection(kReportId);
    SetDisplayFlags(kDisplayFlags);
    SetScrollByColumn(TRUE);
}

// The graphs' windows go before the report's.
CAssetAllocRepCtl::~CAssetAllocRepCtl() { m_graphs.clear(); }

void CAssetAllocRepCtl::SetReportDate(CSDate date) {
    m_reportDate = date;
    // Until a date is given, BuildReport leaves the model's own date alone.
    m_dateSet = true;
}

void CAssetAllocRepCtl::PrepareEmbedded(CMoxDoc* plan, const CEmbeddedControlSpec& spec) {
    SetPlan(plan);
    // Shared options, where there are any, win over the setting in the spec itself.
    m_totalsOnly = spec.sharedOptions ? spec.sharedOptions->totalsOnly : spec.totalsOnly;
    SetSelection(kReportId);
}

void CAssetAllocRepCtl::GetTitle(std::string& title, int) { title = ResText(kTitleText); }

// Turns the engine's untyped object back into a model row. LayoutRows puts a graph control behind
// an embedded line, so the cast would be wrong there, and a bold line is no model row either. The
// mask first removes the flags that LayoutRows adds to the kind.
const CAARow* CAssetAllocRepCtl::RowOf(int kind, void* object) const {
    const int rowKind = kind & kReportKindMask;
    if (!object || rowKind == kRowEmbedded || rowKind == kRowBold) return nullptr;
    return static_cast<const CAARow*>(object);
}

void CAssetAllocRepCtl::BuildReport(BOOL) {
    SetDisplayFlags(kDisplayFlags);
    SetScrollByColumn(TRUE);
    CMoxDoc* plan = GetPlan();
    if (!plan) {
        // The other methods test for a missing model, so without a plan the report is simply
        // empty.
        m_model.reset();
        m_graphs.clear();
        return;
    }
    const ScopedPinnedPlan pinned(plan);
    // A stale projection is brought up to date before its holdings are read.
    if (plan->GetChanges().TestDirty(kDirtyRecalc)) plan->Recalc(nullptr, false, false);
    // The model belongs to the plan it was made on, so it is reused for the same plan and replaced
    // for another.
    if (!m_model || &m_model->GetPlan() != plan) m_model = std::make_unique<CAssetAllocRepModel>(*plan);
    if (m_dateSet) m_model->SetReportDate(m_reportDate);
    m_model->SetTotalsOnly(m_totalsOnly);
}

int CAssetAllocRepCtl::GetRowCount() {
    if (!m_model) return 0;
    const ScopedPinnedPlan pinned(GetPlan());
    const int count = m_model->Build();
    // Has to follow Build, because it makes one graph for each graph row of the new list.
    MakeGraphs();
    return count;
}

void CAssetAllocRepCtl::MakeGraphs() {
    m_graphs.clear();
    // The graphs are children of this window; without it none are made, and LayoutRows shows blank
    // lines in their place.
    if (m_hWnd == nullptr) return;
    for (const CAARow& row : m_model->GetRows()) {
        if (row.kind != aa_report::kGraphRow) continue;
        auto graph = std::make_unique<CAssetAllocGphCtl>();
        graph->SetPlan(GetPlan());
        graph->SetPortfolio(row.portfolio);
        graph->SetDataDate(TodaySDate());
        graph->SetSelection(CAssetAllocGphCtl::kBothMixesGraph);
        graph->m_printable = m_printable;
        graph->m_embedded = 1;
        C3DPrintableObject& window = *graph;
        if (window.Create("STATIC", "", WS_CHILD | WS_DISABLED | WS_CLIPSIBLINGS, RECT{}, this, kEmbeddedControlId))
            graph->Create(FALSE, kEmbeddedStaticStyle);
        // Kept even when its window could not be made, so that the graphs stay in the order of the
        // graph rows that LayoutRows matches them to.
        m_graphs.push_back(std::move(graph));
    }
}

// The entries point into the model's own rows, so they hold only until the model builds its rows
// again. Rows beyond the capacity are left out.
int CAssetAllocRepCtl::LayoutRows(ReportRow* rows, int capacity) {
    if (!m_model) return 0;
    const std::vector<CAARow>& modelRows = m_model->GetRows();
    size_t graph = 0;
    int count = 0;
    for (const CAARow& row : modelRows) {
        if (count >= capacity) break;
        if (row.kind == aa_report::kGraphRow) {
            // A graph whose window could not be made stays a blank line.
            CAssetAllocGphCtl* control = graph < m_graphs.size() ? m_graphs[graph++].get() : nullptr;
            rows[count++] =
                control && control->m_hWnd ? ReportRow{control, kRowEmbedded, 1} : ReportRow{nullptr, kRowBlank, 1};
            continue;
        }
        // The flags share one number with the kind, which is why the other methods mask it before
        // they compare.
        rows[count++] = ReportRow{const_cast<CAARow*>(&row), row.kind | static_cast<int>(row.flags), 1};
    }
    return count;
}

void CAssetAllocRepCtl::MeasureRows(HDC) {
    AddTextItem(kCellTitleLine, ResText(kTitleText), RECT{}, DT_CENTER, CReportDefinitionCtl::kTitleColour,
                GetToolkitFont(kTitleFont));
    AddTitleSpace(m_lineHeight / 2);
    m_headerColumns[0].left += m_lineHeight / 3;
    // Printing decides before the totals option, so a printed report has the same columns with or
    // without holdings.
    const int units = m_printing ? kPrintedColumnUnits : m_totalsOnly ? kTotalsColumnUnits : kDetailColumnUnits;
    // Column c starts at c units; the closing record ends the last.
    for (int c = 0; c <= m_columnCount && static_cast<size_t>(c) < m_columns.size(); ++c) {
        // With holdings and two columns the records start at 0, 1 and 2 times the width of 21
        // units, the last one marking the right edge.
        m_columns[static_cast<size_t>(c)].left = c * CharWidths(units);
        m_columns[static_cast<size_t>(c)].width = CharWidths(units);
    }
}

void CAssetAllocRepCtl::GetHeaderText(int kind, void* object, int column, int, ReportCell& cell) {
    if (!m_model) return;
    const int rowKind = kind & kReportKindMask;
    if (rowKind == kRowEmbedded) return;
    // A bold line has no model row behind it, so a blank row carrying only the kind is enough to
    // ask the model for the heading.
    CAARow heading;
    heading.kind = static_cast<uint16_t>(rowKind);
    const CAARow* row = rowKind == kRowBold ? &heading : RowOf(kind, object);
    if (row) cell.text = m_model->GetLabelText(*row, column, m_printing != 0);
}

void CAssetAllocRepCtl::GetCellText(int kind, void* object, int column, int, ReportCell& cell) {
    const CAARow* row = RowOf(kind, object);
    if (!m_model || !row) return;
    cell.text = m_model->GetCellText(*row, column, m_copying != 0);
    // Amounts and shares line up on the right; a message keeps the format the cell came with.
    if (row->kind != aa_report::kMessageRow) cell.format = DT_RIGHT;
}

BOOL CAssetAllocRepCtl::BeforeDrawHeaderCell(HDC dc, int kind, void* object, int column, int, ReportCell& cell) {
    const CAARow* row = RowOf(kind, object);
    if (!m_model || !row || column != 0) return TRUE;
    const COLORREF colour = m_model->GetMarkColour(*row, column);
    // Colour 0 means that the row has no mark.
    if (colour == 0) return TRUE;
    // A square 2 inside the cell's corner, the row's height less 4 a side.
    const int side = m_lineHeight - 4;
    const int left = cell.rect.left + 2;
    const int top = cell.rect.top + 2;
    HBRUSH brush = m_printing ? GraphCreatePatternBrush(dc, colour) : nullptr;
    // Used on the screen, and on paper when no pattern brush could be made.
    if (!brush) brush = CreateSolidBrush(colour);
    const CSelectedObject fill(dc, brush, CSelectedObject::kOwned);
    const CSelectedObject outline(dc, GetStockObject(BLACK_PEN));
    Rectangle(dc, left, top, left + side, top + side);
    return TRUE;
}

void CAssetAllocRepCtl::AfterDrawCell(HDC dc, int kind, void* object, int column, int, ReportCell& cell) {
    const CAARow* row = RowOf(kind, object);
    if (!m_model || !row || !HasAmounts(kind)) return;
    const std::string amount = m_model->GetAmountText(*row, column);
    if (amount.empty()) return;
    // The amount stands left of the share, in the rest of the cell.
    const int shareUnits = m_printing ? kPrintedShareUnits : m_totalsOnly ? kTotalsShareUnits : kDetailShareUnits;
    RECT r = cell.rect;
    // The room kept for the share depends on the same conditions as the column width in
    // MeasureRows, and the two must change together. With holdings the column has 21 units and the
    // share takes 8, which leaves about 13 for the amount.
    r.right -= CharWidths(shareUnits);
    // In the share's font: the engine has put the context's own back.
    const CSelectedObject font(dc, FontForDC(cell.font));
    DrawText(dc, amount.c_str(), -1, &r, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

LRESULT CAssetAllocRepCtl::OnRowClick(HWND, int event, UINT, LPARAM, int kind, void* object) {
    const CAARow* row = RowOf(kind, object);
    // Only a double click on a model row acts, and only if the model names a holding for it; that
    // holding's page is then opened.
    if (event != kRowDoubleClicked || !m_model || !row) return 0;
    if (const CInvestment* holding = m_model->GetDoubleClickHolding(*row))
        GoToBookPage(GetPlan(), RUNTIME_CLASS(CInvestSummaryDlg), 0, const_cast<CInvestment*>(holding));
    return 0;
}

void CAssetAllocRepCtl::Paint() {
    // The pin lasts until the function returns, so it covers the cell texts fetched from the model
    // during the base class's painting.
    const ScopedPinnedPlan pinned(GetPlan());
    C3DReport::Paint();
}

void CAssetAllocRepCtl::OnPrint(CDC* dc, CPrintInfo* info) {
    // Printing fetches the same texts and needs the pin as well.
    const ScopedPinnedPlan pinned(GetPlan());
    C3DReport::OnPrint(dc, info);
}
