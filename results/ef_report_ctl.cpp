/*
 * Connects the report engine to a cash-flow table model: the engine asks for rows, columns and
 * texts, and the control answers from the model. BuildReport refreshes the model, LayoutRows
 * copies its rows into m_shownRows and hands the engine pointers to them, and the text methods
 * turn those pointers back into rows. The pointers hold only until the next build, layout or model
 * change, so each of these clears or replaces the rows. A change of plan, line or filter ends in
 * RebuildWindow, which does nothing until a window exists.
 */
#include "results/ef_report_ctl.h"

#include <algorithm>

#include "document/desk_top_book.h"
#include "document/moxdoc.h"
#include "platform/win/device_context.h"
#include "platform/win/paint.h"
#include "results/model/desk_top_options.h"
#include "shell/pinned_plan.h"
#include "toolkit/controls/toolkit_fonts.h"

IMPLEMENT_DYNCREATE(CEFReportCtl, C3DReport)

namespace ef_report_ctl_file {

// The pointer is the one LayoutRows stored in the engine's row, so it is valid only while
// m_shownRows is unchanged. Callers that can also get a heading line test the kind first.
const CEFRow* TableRowOf(void* object) { return static_cast<const CEFRow*>(object); }

// The engine's kind word of a row: its kind with the drill-down mark (the
// zoom cursor) and the fixed mark (kept in place by sorting).
int KindWord(const CEFRow& row) {
    // The marks share one word with the kind, so a reader must mask it with kReportKindMask before
    // comparing, as GetHeaderText does.
    return row.kind | (row.drill ? kReportDrillDown : 0) | (row.fixed ? kReportEndOfRun : 0);
}

}  // namespace ef_report_ctl_file

using namespace ef_report_ctl_file;

CEFReportCtl::CEFReportCtl() : CEFReportCtl(nullptr) {}

// m_ownOptions is declared before m_options and so is made first, which lets m_options take its
// address here.
CEFReportCtl::CEFReportCtl(CMoxDoc* plan)
    : m_ownOptions(std::make_unique<CDisplayOptions>()), m_options(m_ownOptions.get()) {
    SetPlan(plan);
}

CEFReportCtl::CEFReportCtl(CMoxDoc* plan, CDisplayOptions& options) : m_options(&options) { SetPlan(plan); }

// The engine's rows point at the model's items: the model goes after them.
CEFReportCtl::~CEFReportCtl() {
    // m_rows belongs to the base class and would otherwise outlive the members of this class that
    // it points into.
    m_rows.clear();
    m_rowCount = 0;
    m_shownRows.clear();
}

// The base class takes the plan first because MakeModel reads it through GetPlan(), and the
// recalculation comes before the model is made over the plan.
void CEFReportCtl::SetPlan(CMoxDoc* plan) {
    CPlanWindow::SetPlan(plan);
    // Only a plan marked for it is projected again.
    if (plan != nullptr) plan->Recalc(nullptr, false, true);
    MakeModel();
}

void CEFReportCtl::MakeModel() {
    CMoxDoc* plan = GetPlan();
    // Read before the old model goes. Setting plan A again keeps the filter; going from A to B
    // drops it, and so does going from A to null and back, as there is then no old model to ask.
    CEffGen* filter = m_model && plan == &m_model->GetPlan() ? m_model->GetPortfolioFilter() : nullptr;
    m_shownRows.clear();
    m_rowCount = 0;
    m_model.reset();
    if (plan == nullptr) return;
    m_model = std::make_unique<CEFReportModel>(*plan, *m_options);
    m_model->SetSingleLine(m_singleLine);
    m_model->SetPortfolioFilter(filter);
    RebuildWindow();
}

// The options are chosen before SetPlan because the new model is made over *m_options. The
// selection can follow, since Model() passes the report id on at each use.
void CEFReportCtl::PrepareEmbedded(CMoxDoc* plan, const CEmbeddedControlSpec& spec) {
    if (spec.sharedOptions != nullptr) {
        m_options = spec.sharedOptions;
        m_ownOptions.reset();
    } else {
        m_ownOptions = std::make_unique<CDisplayOptions>();
        m_ownOptions->totalsOnly = spec.totalsOnly;
        m_options = m_ownOptions.get();
    }
    SetPlan(plan);
    SetSelection(spec.reportId);
}

void CEFReportCtl::RebuildWindow() {
    if (!m_hWnd) return;
    Rebuild(TRUE, TRUE);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

// Brings the model's report id in line with the engine's selection. Methods that read m_model
// directly use the id set by the last call here.
CEFReportModel* CEFReportCtl::Model() {
    if (m_model) m_model->SetReportId(GetSelection());
    return m_model.get();
}

// The line is remembered even without a model, and MakeModel hands it to the next one; a filter
// set without a model is lost.
void CEFReportCtl::SetSingleLine(uint16_t line) {
    m_singleLine = line;
    if (m_model && m_model->SetSingleLine(line)) RebuildWindow();
}

void CEFReportCtl::SetPortfolioFilter(CEffGen* portfolio) {
    if (m_model && m_model->SetPortfolioFilter(portfolio)) RebuildWindow();
}

CSDate CEFReportCtl::FirstVisibleDate() const { return m_model ? m_model->FirstVisibleDate(m_hPos) : CSDate(); }

void CEFReportCtl::ScrollToDate(CSDate date) {
    if (!m_model) return;
    const int column = m_model->ColumnForDate(date);
    if (column == m_hPos) return;
    // The engine's own scrolling: a window that starts where another one
    // stands stores nothing.
    C3DReport::OnHScroll(SB_THUMBPOSITION, static_cast<UINT>(std::min(column, std::max(0, m_hMax))), nullptr);
}

void CEFReportCtl::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
    // The engine scrolls first, because FirstVisibleDate() below works from m_hPos and would
    // otherwise store the old month.
    C3DReport::OnHScroll(code, pos, bar);
    CMoxDoc* plan = GetPlan();
    CDeskTopBook* book = plan != nullptr ? plan->GetDeskTopBook() : nullptr;
    if (book != nullptr && m_model) book->SetOptionRaw(kFirstVisibleDateOption, FirstVisibleDate().GetRaw());
}

void CEFReportCtl::GetTitle(std::string& title, int which) {
    title.clear();
    CEFReportModel* model = Model();
    if (model == nullptr) return;
    const std::string& full = model->GetTitle();
    // -1 asks for the full title, any other value for the model's name; without a plan the title
    // stays empty.
    title = which == -1 ? full : model->GetName();
}

void CEFReportCtl::BuildReport(BOOL) {
    // Each engine row points at a row of the last layout, which points at
    // the items the build replaces.
    m_shownRows.clear();
    CEFReportModel* model = Model();
    if (model == nullptr) return;
    const ScopedPinnedPlan pinned(GetPlan());
    model->SetEmbedded(m_embedded != 0);
    model->BuildReport();
}

int CEFReportCtl::GetRowCount() { return m_model ? m_model->LayoutRows(nullptr) : 0; }

int CEFReportCtl::LayoutRows(ReportRow* rows, int capacity) {
    if (!m_model) return 0;
    // This assignment can move the vector's storage, so row pointers from an earlier layout are
    // void from here on. With a capacity of 10 and 14 rows, the engine gets 10.
    m_shownRows = m_model->Rows();
    const int count = std::min(capacity, static_cast<int>(m_shownRows.size()));
    for (int i = 0; i < count; ++i) {
        CEFRow& row = m_shownRows[static_cast<size_t>(i)];
        rows[i] = ReportRow{&row, KindWord(row), 1};
    }
    return count;
}

int CEFReportCtl::GetColumnCount() { return m_model ? m_model->GetColumnCount() : 0; }

int CEFReportCtl::GetHeaderLineCount() { return m_model ? m_model->GetLabelColumnCount() : 1; }

void CEFReportCtl::MeasureRows(HDC) {
    CEFReportModel* model = Model();
    if (model == nullptr) return;
    AddTextItem(kCellTitleLine, model->GetTitle(), RECT{}, DT_CENTER, kTitleColour, GetToolkitFont(kTitleFont));
    AddTitleSpace(m_lineHeight / 2);
    // The heading lines above the columns: ages, years from now, the year.
    SetCellSource(model->GetHeadingLineCount(), &GetPlan()->GetInfo());
    // Every column gets the same width, so the amounts line up whatever their texts.
    for (int c = 0; c < m_columnCount; ++c) m_columns[static_cast<size_t>(c)].width = CharWidths(kColumnWidthUnits);
}

void CEFReportCtl::OnReportBuilt() {
    // Rows are indented by their items alone, on every later layout too.
    SetIndentByKind(FALSE);
    // GetHeaderText shifts each label by its own indent, and an indent by kind would come on top
    // of it.
    std::fill(std::begin(m_kindIndent), std::end(m_kindIndent), 0);
}

// Bold keeps an underline: an underlined font becomes bold underlined, a plain one bold. Normal
// gives the regular font and so drops an underline too, while Unchanged returns the font as it
// came.
HFONT CEFReportCtl::EmphasisFont(CellFont emphasis, HFONT font) const {
    switch (emphasis) {
    case CellFont::Bold:
        return font == m_fontUnderline || font == m_fontBoldUnderline ? m_fontBoldUnderline : m_fontBold;
    case CellFont::Normal: return m_fontRegular;
    case CellFont::Unchanged: break;
    }
    return font;
}

void CEFReportCtl::GetHeaderText(int kind, void* object, int column, int line, ReportCell& cell) {
    if (!m_model) return;
    // Heading lines are told apart by kind before the cast, because they do not stand for a
    // CEFRow.
    if ((kind & kReportKindMask) == ef_item::kHeadingLine) {
        cell.text = m_model->HeadingLabel(line, column);
        return;
    }
    const CEFRow* row = TableRowOf(object);
    if (row == nullptr) return;
    const CEFLabelText label = m_model->LabelText(*row, column);
    cell.text = label.text;
    cell.rect.left += CharWidths(label.indent);
}

BOOL CEFReportCtl::BeforeDrawHeaderCell(HDC, int, void*, int column, int, ReportCell& cell) {
    // The engine lets the last label column's text run on up to the first
    // amount; the second label column (the schedule's alternative texts)
    // keeps its text within the column.
    if (column > 0 && column < m_headerColumnCount) {
        const ReportHeaderColumn& header = m_headerColumns[column];
        // Only ever narrows the cell: with a column at 120 that is 60 wide, a right edge of 400
        // becomes 180 and one of 150 stays.
        cell.rect.right = std::min<LONG>(cell.rect.right, header.left + header.width);
    }
    return TRUE;
}

// The cell is changed only when there is a text source; without a model or a row it keeps what the
// engine put in.
void CEFReportCtl::GetCellText(int kind, void* object, int column, int line, ReportCell& cell) {
    if (!m_model) return;
    CEFCellText text;
    if ((kind & kReportKindMask) == ef_item::kHeadingLine) {
        text = m_model->HeadingCell(line, column);
    } else if (const CEFRow* row = TableRowOf(object)) {
        text = m_model->CellText(*row, column);
    } else {
        return;
    }
    cell.text = std::move(text.text);
    cell.font = EmphasisFont(text.font, cell.font);
}

LRESULT CEFReportCtl::OnRowClick(HWND, int event, UINT, LPARAM, int, void* object) {
    const CEFRow* row = TableRowOf(object);
    CEFReportModel* model = Model();
    if (event != kRowDoubleClicked || row == nullptr || model == nullptr) return 0;
    // m_hPos goes along so that the model knows which column stands at the left edge.
    model->OnDoubleClick(*row, m_hPos);
    return 0;
}

void CEFReportCtl::Paint() {
    // The pin lasts until the method returns, so it covers the whole of the engine's painting.
    const ScopedPinnedPlan pinned(GetPlan());
    C3DReport::Paint();
}

void CEFReportCtl::OnPrint(CDC* dc, CPrintInfo* info) {
    const ScopedPinnedPlan pinned(GetPlan());
    C3DReport::OnPrint(dc, info);
}
