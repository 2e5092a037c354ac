/*
 * Fills a store of rows from the plan and feeds it to the report engine as row kinds, widths and
 * cell texts. A build puts the selected id into the store and composes the rows; a counting pass
 * then makes the controls of object rows, and a layout pass hands the rows out. Counting has to
 * come before layout, because layout only looks up controls and shows a blank line where there is
 * none. The row pointers given to the engine point into the store, so they are good only while its
 * rows stay in place.
 */
#include "results/report_definition_ctl.h"

#include <algorithm>

#include "document/moxdoc.h"
#include "platform/win/device_context.h"
#include "results/model/report_dispatcher.h"
#include "results/model/report_progress.h"
#include "shell/pinned_plan.h"
#include "toolkit/controls/toolkit_fonts.h"
#include "toolkit/engines/graph_control.h"

IMPLEMENT_DYNCREATE(CReportDefinitionCtl, C3DReport)
IMPLEMENT_DYNCREATE(CAuditReportCtl, CReportDefinitionCtl)

namespace {

// The report the control opens on, and the audit control's.
constexpr short kPlanSummaryReport = 105;
constexpr short kCashFlowAnalysis = 81;

// Anything but right or centre becomes left, kAlignDefault included; ApplyCell filters that value
// out first, so the engine's own format survives.
UINT DrawFormat(int32_t alignment) {
    if (alignment == kAlignRight) return DT_RIGHT;
    if (alignment == kAlignCentre) return DT_CENTER;
    return DT_LEFT;
}

// The object is the pointer LayoutRows stored. For an embedded row it is the control and not a
// CReportRow, so callers must test the row kind before they read through the result.
const CReportRow* RowOf(void* object) { return static_cast<const CReportRow*>(object); }

}  // namespace

CReportDefinitionCtl::CReportDefinitionCtl() : CReportDefinitionCtl(nullptr) {}

CReportDefinitionCtl::CReportDefinitionCtl(CMoxDoc* plan) : m_report(std::make_unique<CReportDef>()) {
    SetPlan(plan);
    SetSelection(kPlanSummaryReport);
}

CReportDefinitionCtl::CReportDefinitionCtl(CMoxDoc* plan, CDisplayOptions& options)
    : m_report(std::make_unique<CReportDef>(options)) {
    SetPlan(plan);
    SetSelection(kPlanSummaryReport);
}

// The C3DReport base is default-constructed, so its view state has to be brought over by
// CopyViewState. The new store is made before the assignment, which then fills this control's own
// object instead of sharing the other's.
CReportDefinitionCtl::CReportDefinitionCtl(const CReportDefinitionCtl& other)
    : C3DReport(), CPlanWindow(other), CEmbeddableResult(other), m_report(std::make_unique<CReportDef>()),
      m_compactTitle(other.m_compactTitle) {
    CopyViewState(other);
    *m_report = *other.m_report;
}

// The rows go first, and with them the controls embedded in them.
CReportDefinitionCtl::~CReportDefinitionCtl() { m_report.reset(); }

// Replaces the store, so it belongs before the first build. The totals switch is taken from the
// row's description only for options of the control's own; shared options keep the setting their
// owner gave them.
void CReportDefinitionCtl::PrepareEmbedded(CMoxDoc* plan, const CEmbeddedControlSpec& spec) {
    SetPlan(plan);
    if (spec.sharedOptions != nullptr) {
        m_report = std::make_unique<CReportDef>(*spec.sharedOptions);
    } else {
        m_report = std::make_unique<CReportDef>();
        m_report->GetOptions().totalsOnly = spec.totalsOnly;
    }
    SetSelection(spec.reportId);
}

void CReportDefinitionCtl::GetTitle(std::string& title, int which) {
    title = which == -1 ? m_report->GetTitle() : m_report->GetPrintTitle();
}

// Without a plan the store stays empty. The leading :: is needed because the member BuildReport
// hides the dispatcher's function of the same name.
void CReportDefinitionCtl::Compose(CReportDef& report) {
    if (CMoxDoc* plan = GetPlan()) ::BuildReport(*plan, report);
}

void CReportDefinitionCtl::BuildReport(BOOL) {
    SetDisplayFlags(kDisplayFlags);
    // Every column is as wide as the others: scrolling goes column by column.
    SetScrollByColumn(TRUE);
    // Compose is handed nothing but the store, so the id must be in it before Build runs.
    m_report->SetReportId(GetSelection());
    const ScopedPinnedPlan pinned(GetPlan());
    m_report->Build([this](CReportDef& report) { Compose(report); });
}

void CReportDefinitionCtl::Paint() {
    const ScopedPinnedPlan pinned(GetPlan());
    C3DReport::Paint();
}

void CReportDefinitionCtl::OnPrint(CDC* dc, CPrintInfo* info) {
    const ScopedPinnedPlan pinned(GetPlan());
    C3DReport::OnPrint(dc, info);
}

// Counts by running LayoutRows without an array. m_counting keeps that pass from writing to the
// null rows, and sends object rows to PrepareObjectRow instead.
int CReportDefinitionCtl::GetRowCount() {
    m_counting = true;
    const int count = LayoutRows(nullptr, 0);
    m_counting = false;
    return count;
}

// Runs for each object row on every count. A row that already holds a control has it rebuilt in
// place; otherwise the control is made, and any failure on the way leaves the row without one, so
// the next count tries again.
void CReportDefinitionCtl::PrepareObjectRow(int index) {
    const CReportRow& row = m_report->GetRow(index);
    if (const auto* held = dynamic_cast<const CEmbeddedPrintable*>(row.control.get())) {
        if (auto* report = dynamic_cast<C3DReport*>(held->Get()))
            report->Rebuild(TRUE, FALSE);
        else if (auto* graph = dynamic_cast<C3DGraph*>(held->Get()))
            graph->Rebuild(TRUE);
        return;
    }
    // The new control becomes a child of this window, so nothing can be made before the window
    // exists.
    if (!row.embedded || m_hWnd == nullptr) return;
    // Only a printable class the program knows by that name is made.
    const CRuntimeClass* type = CRuntimeClass::FromName(row.embedded->className);
    // This test is also what makes the static_cast below valid.
    if (type == nullptr || !type->IsDerivedFrom(RUNTIME_CLASS(C3DPrintableObject))) return;
    std::unique_ptr<C3DPrintableObject> control(static_cast<C3DPrintableObject*>(type->CreateObject()));
    if (!control) return;
    // Plan, id and options have to be set before Create and the first build below, which work from
    // them.
    if (auto* result = dynamic_cast<CEmbeddableResult*>(control.get()))
        result->PrepareEmbedded(GetPlan(), *row.embedded);
    control->m_printable = m_printable;
    control->m_embedded = 1;
    // On failure the unique_ptr destroys the control on return.
    if (!control->Create("STATIC", "", WS_CHILD | WS_DISABLED | WS_CLIPSIBLINGS, m_rowsArea, this, kEmbeddedControlId))
        return;
    if (auto* report = dynamic_cast<C3DReport*>(control.get()))
        report->CreateReport(FALSE, kEmbeddedStaticStyle, TRUE);
    else if (auto* graph = dynamic_cast<C3DGraph*>(control.get()))
        graph->CreateGraph(FALSE, kEmbeddedStaticStyle);
    // The row takes ownership only of a finished control; from now on a count takes the rebuild
    // branch above.
    m_report->SetRowControl(index, std::make_unique<CEmbeddedPrintable>(std::move(control)));
}

// Returns the full number of rows even when the array is shorter: with 12 rows and a capacity of
// 10 it fills 0 to 9 and still returns 12.
int CReportDefinitionCtl::LayoutRows(ReportRow* rows, int capacity) {
    if (!m_counting) ShowCreatingReport(GetSelection(), GetPlan());
    const int count = m_report->GetRowCount();
    for (int i = 0; i < count; ++i) {
        const CReportRow& row = m_report->GetRow(i);
        if (m_counting) {
            if (row.type == kRowObject) PrepareObjectRow(i);
            continue;
        }
        if (i >= capacity) break;
        if (row.type != kRowObject) {
            // The engine's row holds a non-const pointer; the text methods read it back as const
            // through RowOf.
            rows[i] = ReportRow{const_cast<CReportRow*>(&row), row.type, 1};
            continue;
        }
        // An object row whose control could not be made stays a blank line.
        const auto* held = dynamic_cast<const CEmbeddedPrintable*>(row.control.get());
        rows[i] = held ? ReportRow{held->Get(), kRowEmbedded, 1} : ReportRow{nullptr, kRowBlank, 1};
    }
    return count;
}

void CReportDefinitionCtl::MeasureRows(HDC) {
    AddTextItem(kCellTitleLine, m_report->GetTitle(), RECT{}, DT_CENTER, kTitleColour,
                GetToolkitFont(m_compactTitle ? kCompactTitleFont : kTitleFont));
    AddTitleSpace(m_lineHeight / 2);
    for (int c = 0; c < m_columnCount; ++c) m_columns[static_cast<size_t>(c)].width = CharWidths(kColumnWidthUnits);
}

// Adds to the engine's rule the paragraph rows whose first cell names the coloured font; a cell
// with no font set does not match.
BOOL CReportDefinitionCtl::KeepsWithNext(int row) {
    if (C3DReport::KeepsWithNext(row)) return TRUE;
    const CReportRow* source = RowOf(m_rows[row].object);
    return (m_rows[row].kind & kReportKindMask) == kRowParagraph && source && !source->cells.empty() &&
           source->cells.front().font == kColouredTextFont;
}

// The first cell of a row is its label, so the widest row less one gives the columns: 5 cells make
// 4. A report of single-cell text rows, or an empty one, still gets 1. The cast comes before the
// subtraction, as an unsigned 0 less 1 would wrap.
int CReportDefinitionCtl::GetColumnCount() {
    size_t widest = 0;
    for (int i = 0; i < m_report->GetRowCount(); ++i) widest = std::max(widest, m_report->GetRow(i).cells.size());
    return std::max(1, static_cast<int>(widest) - 1);
}

// Overrides only what the source cell sets; the rest keeps the values the engine put into the
// cell. A detail row's label falls back to the regular font, and an indent moves the left edge
// only, so the text gets narrower.
void CReportDefinitionCtl::ApplyCell(const CReportCell& source, ReportCell& cell, bool detailHeading) {
    cell.text = source.text;
    if (source.alignment != kAlignDefault) cell.format = DrawFormat(source.alignment);
    if (source.font)
        cell.font = DrawingFont(GetToolkitFont(*source.font));
    else if (detailHeading)
        cell.font = DrawingFont(m_fontRegular);
    if (source.colour != kEngineColour) cell.color = source.colour;
    if (source.indent != -1) cell.rect.left += CharWidths(source.indent);
}

// A row is one line of data; the lines below its first hold the rest of a
// wrapped label, which the engine cuts from the whole.
void CReportDefinitionCtl::GetHeaderText(int kind, void* object, int, int line, ReportCell& cell) {
    const CReportRow* row = RowOf(object);
    const int rowKind = kind & kReportKindMask;
    if (row == nullptr || rowKind == kRowParagraph || rowKind == kRowEmbedded || row->cells.empty() || line > 0) return;
    ApplyCell(row->cells.front(), cell, rowKind == kRowDetail);
}

void CReportDefinitionCtl::GetCellText(int kind, void* object, int column, int line, ReportCell& cell) {
    const CReportRow* row = RowOf(object);
    const int rowKind = kind & kReportKindMask;
    if (row == nullptr || rowKind == kRowEmbedded || column < 0 || (rowKind != kRowParagraph && line > 0)) return;
    // Paragraph rows have no label, so column 0 reads cell 0; in other rows cell 0 went to
    // GetHeaderText and column 0 reads cell 1. A row with fewer cells than the report has columns
    // leaves the remaining ones untouched.
    const size_t index = static_cast<size_t>(rowKind == kRowParagraph ? column : column + 1);
    if (index >= row->cells.size()) return;
    ApplyCell(row->cells[index], cell, false);
}

CAuditReportCtl::CAuditReportCtl() : CAuditReportCtl(nullptr) {}

// The base constructor has already selected the plan summary; this replaces the id before anything
// is built.
CAuditReportCtl::CAuditReportCtl(CMoxDoc* plan) : CReportDefinitionCtl(plan) { SetSelection(kCashFlowAnalysis); }

CAuditReportCtl::CAuditReportCtl(CMoxDoc* plan, CDisplayOptions& options) : CReportDefinitionCtl(plan, options) {
    SetSelection(kCashFlowAnalysis);
}
