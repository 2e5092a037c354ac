/*
 * Builds, lays out, paints and prints one long report whose rows are other reports and graphs.
 * BuildReport loads the options and puts the sections in order. GetRowCount then sets m_counting
 * and runs LayoutRows, which fills m_layout and prepares the section windows; a later LayoutRows
 * call with the flag off only copies rows out of m_layout. Those rows point into m_layout and at
 * the section controls, so neither may change while the engine still holds rows. MeasureRows and
 * GetCellText supply the text, and the printing overrides steer the progress panel through
 * m_progress.
 */
#include "results/pp_report_ctl.h"

#include <algorithm>

#include "core/text_string_table.h"
#include "document/desk_top_book.h"
#include "document/moxdoc.h"
#include "pages/ef_graph_ctl.h"
#include "platform/win/device_context.h"
#include "platform/win/framework/dc.h"
#include "results/ef_report_ctl.h"
#include "results/model/report_progress.h"
#include "results/report_definition_ctl.h"
#include "shell/mox_app.h"
#include "shell/opening_scope.h"
#include "shell/pinned_plan.h"
#include "toolkit/controls/selected_object.h"
#include "toolkit/controls/toolkit_fonts.h"
#include "toolkit/engines/graph_control.h"

IMPLEMENT_DYNCREATE(CPPReportCtl, C3DReport)

namespace {

// Text, audit, graph and table sections all work on the one options object passed in, so a change
// to it reaches them together. The action steps get the plan alone and keep their own options,
// which is why BuildReport has to copy values across to them.
std::unique_ptr<C3DPrintableObject> MakeSection(const PrintedSectionDescription& section, CMoxDoc* plan,
                                                CDisplayOptions& options) {
    switch (section.kind) {
    case PrintedSectionKind::TextReport: return std::make_unique<CReportDefinitionCtl>(plan, options);
    case PrintedSectionKind::AuditReport: return std::make_unique<CAuditReportCtl>(plan, options);
    case PrintedSectionKind::Graph: return std::make_unique<CEFGraphCtl>(plan, &options);
    case PrintedSectionKind::Table: return std::make_unique<CEFReportCtl>(plan, options);
    case PrintedSectionKind::ActionSteps: return std::make_unique<CReportDefinitionCtl>(plan);
    }
    return nullptr;
}

// Draws one line in the rectangle from y down; its height.
int DrawLine(HDC dc, const std::string& text, RECT area, int y, UINT format) {
    area.top = y;
    return DrawText(dc, text.c_str(), -1, &area, format | DT_NOPREFIX);
}

}  // namespace

CPPReportCtl::CPPReportCtl() : CPPReportCtl(PlanOfWindowBeingMade(), true) {}

// m_options takes its address from m_ownOptions, so m_ownOptions must stay declared before it. The
// sections come last because they are made from the plan and options set up here.
CPPReportCtl::CPPReportCtl(CMoxDoc* plan, bool withDefaults)
    : m_withDefaults(withDefaults), m_ownOptions(std::make_unique<CDisplayOptions>()), m_options(m_ownOptions.get()) {
    SetPlan(plan);
    SetSelection(kPrintedPlanId);
    SetDisplayFlags(kDisplayFlags);
    if (withDefaults) BuildDefaultSections();
}

// m_ownOptions stays null here; everything goes through m_options to the caller's object, which
// this control never frees.
CPPReportCtl::CPPReportCtl(CMoxDoc* plan, CDisplayOptions& options, bool withDefaults)
    : m_withDefaults(withDefaults), m_options(&options) {
    SetPlan(plan);
    SetSelection(kPrintedPlanId);
    SetDisplayFlags(kDisplayFlags);
    if (withDefaults) BuildDefaultSections();
}

CPPReportCtl::~CPPReportCtl() { DeleteSections(); }

// A null control is dropped before either list grows, so m_controls and m_sections stay in step
// and a section's slot keeps naming its control.
void CPPReportCtl::AddSection(std::unique_ptr<C3DPrintableObject> control, short id) {
    if (!control) return;
    control->m_embedded = 1;
    control->SetSelection(id);
    control->m_printable = m_printable;
    m_controls.push_back(std::move(control));
    m_sections.AddSection(id);
}

// The layout goes first because its rows refer to the sections. Each window is destroyed while its
// control object still exists. The two action steps pointers lead into a section freed here, so
// they are cleared as well.
void CPPReportCtl::DeleteSections() {
    ClearLayout();
    m_layout.clear();
    for (auto& control : m_controls) {
        if (control && control->GetSafeHwnd()) control->DestroyWindow();
        control.reset();
    }
    m_controls.clear();
    m_sections.Clear();
    m_actionSteps = nullptr;
    m_actionStepsOptions = nullptr;
}

void CPPReportCtl::BuildDefaultSections() {
    for (const PrintedSectionDescription& section : DefaultSectionDescriptions()) {
        std::unique_ptr<C3DPrintableObject> control = MakeSection(section, GetPlan(), *m_options);
        if (section.kind == PrintedSectionKind::ActionSteps) {
            // The cast relies on MakeSection making a CReportDefinitionCtl for this kind; change
            // both together. The pointers are taken before the control is moved into AddSection.
            auto* steps = static_cast<CReportDefinitionCtl*>(control.get());
            m_actionSteps = steps;
            m_actionStepsOptions = &steps->GetReportDef().GetOptions();
        }
        AddSection(std::move(control), section.id);
    }
}

// The index is a place in print order, while the slot is the place in m_controls. Arranging
// changes only m_sections: if the control in slot 4 is to print first, index 0 leads to slot 4 and
// m_controls stays as it was.
C3DPrintableObject* CPPReportCtl::GetSectionControl(int index) const {
    return m_controls.at(static_cast<size_t>(m_sections.GetSection(index).slot)).get();
}

void CPPReportCtl::ArrangeSections() {
    if (const CDeskTopBook* book = GetPlan() ? GetPlan()->GetDeskTopBook() : nullptr) m_sections.ArrangeSections(*book);
}

// Counts from the plan's book rather than from m_sections, so the answer does not depend on
// ArrangeSections having run. Without a plan or a book it is 0.
int CPPReportCtl::CountIncludedSections() const {
    const CDeskTopBook* book = GetPlan() ? GetPlan()->GetDeskTopBook() : nullptr;
    return book ? ::CountIncludedSections(*book) : 0;
}

void CPPReportCtl::GetTitle(std::string& title, int which) { title = which == -1 ? m_title : m_printTitle; }

// Without defaults this returns at once, leaving the owner's options, order and title alone.
// Otherwise the shared options are loaded first, since the action steps copy from them. Only
// totalsOnly and bothPersons are copied; another shared option that should affect the action steps
// must be added here.
void CPPReportCtl::BuildReport(BOOL) {
    if (!m_withDefaults || GetPlan() == nullptr) return;
    LoadPrintedPlanOptions(*m_options, *GetPlan());
    if (m_actionStepsOptions) {
        m_actionStepsOptions->totalsOnly = m_options->totalsOnly;
        m_actionStepsOptions->bothPersons = m_options->bothPersons;
    }
    ArrangeSections();
    m_title = m_printTitle = PrintedPlanTitle(*GetPlan());
}

bool CPPReportCtl::OpenProgress() const {
    CReportProgress* progress = GetReportProgress();
    return progress &&
           progress->OpenPanel(kPrintedPlanProgressTemplate, PrintedPlanProgressStep(CountIncludedSections()));
}

// A section that already has a window is rebuilt and shown. Otherwise one is created, which needs
// this control's own window as parent; without it, or when Create fails, the created flag is not
// set here and LayoutRows leaves a blank line for a section not flagged.
void CPPReportCtl::PrepareSection(int index) {
    C3DPrintableObject* control = GetSectionControl(index);
    if (control == nullptr) return;
    if (control->GetSafeHwnd()) {
        if (auto* report = dynamic_cast<C3DReport*>(control))
            report->Rebuild(TRUE, FALSE);
        else if (auto* graph = dynamic_cast<C3DGraph*>(control))
            graph->Rebuild(TRUE);
        control->ShowWindow(SW_SHOW);
        return;
    }
    if (m_hWnd == nullptr) return;
    // Handed over again because m_printable may have been set after AddSection copied it, as
    // PreparePrintedPlan does.
    control->m_printable = m_printable;
    // Without WS_VISIBLE the window starts hidden, and WS_DISABLED keeps mouse and keyboard input
    // from it.
    if (!control->Create("STATIC", "", WS_CHILD | WS_DISABLED | WS_CLIPSIBLINGS, m_rowsArea, this, kEmbeddedControlId))
        return;
    if (auto* report = dynamic_cast<C3DReport*>(control))
        report->CreateReport(FALSE, kEmbeddedStaticStyle, TRUE);
    else if (auto* graph = dynamic_cast<C3DGraph*>(control))
        graph->CreateGraph(FALSE, kEmbeddedStaticStyle);
    m_sections.SetSectionFlag(index, printed_section_flag::kCreated, true);
}

int CPPReportCtl::LayoutRows(ReportRow* rows, int capacity) {
    // The pin needs a name: an unnamed temporary would end at this statement and not last through
    // the layout.
    const ScopedPinnedPlan pinned(GetPlan());
    if (m_counting) {
        // The panel opens only for an invalid layout and while m_progress allows it.
        // OnBeginPrinting switches m_progress off when it has opened the panel itself.
        const bool opened = m_progress && m_layoutInvalid && OpenProgress();
        m_layout = LayoutPrintedPlanRows(m_sections, m_options->todaysDollars);
        for (int i = 0; i < m_sections.GetCount(); ++i) {
            if (m_sections.IsSectionIncluded(i))
                PrepareSection(i);
            else if (C3DPrintableObject* control = GetSectionControl(i); control && control->GetSafeHwnd())
                control->ShowWindow(SW_HIDE);
        }
        if (opened) GetReportProgress()->SetPanelFull();
        return static_cast<int>(m_layout.size());
    }
    // Never writes past the caller's array: with 51 rows laid out and a capacity of 40, 40 are
    // filled and 40 is returned.
    const int count = std::min(capacity, static_cast<int>(m_layout.size()));
    for (int r = 0; r < count; ++r) {
        const PrintedPlanRow& row = m_layout[static_cast<size_t>(r)];
        rows[r] = ReportRow{nullptr, kRowBlank, 1};
        if (row.kind == PrintedRowKind::Note) {
            // The row carries a pointer to the m_layout entry itself, which GetCellText casts back
            // and only reads; hence the const_cast.
            rows[r] = ReportRow{const_cast<PrintedPlanRow*>(&row), kRowParagraph, 1};
        } else if (row.kind == PrintedRowKind::Section && m_sections.IsSectionCreated(row.section)) {
            // A section whose window could not be made stays a blank line.
            rows[r] = ReportRow{GetSectionControl(row.section), kRowEmbedded, 1};
        }
    }
    return count;
}

// m_counting is what tells LayoutRows to lay out afresh and ignore its arguments, so the null
// array is never written. It must be off again before rows are fetched.
int CPPReportCtl::GetRowCount() {
    m_counting = true;
    const int count = LayoutRows(nullptr, 0);
    m_counting = false;
    return count;
}

void CPPReportCtl::MeasureRows(HDC) {
    AddTextItem(kCellTitleLine, m_title, RECT{}, DT_CENTER, kTitleColour, GetToolkitFont(kTitleFont));
    for (int c = 0; c < m_columnCount; ++c) m_columns[static_cast<size_t>(c)].width = CharWidths(kColumnWidthUnits);
}

// The widest included report decides, with at least one column; graphs add nothing. Reports of 5
// and 13 columns give 13, and leaving out the wider one gives 5.
int CPPReportCtl::GetColumnCount() {
    int columns = 1;
    for (int i = 0; i < m_sections.GetCount(); ++i) {
        if (!m_sections.IsSectionIncluded(i)) continue;
        if (auto* report = dynamic_cast<C3DReport*>(GetSectionControl(i)))
            columns = std::max(columns, report->GetColumnCount());
    }
    return columns;
}

// Only note rows have text of their own. The mask drops other bits of the kind before comparing,
// and the cast holds because LayoutRows gives paragraph rows a PrintedPlanRow.
void CPPReportCtl::GetCellText(int kind, void* object, int, int, ReportCell& cell) {
    if ((kind & kReportKindMask) != kRowParagraph || object == nullptr) return;
    cell.text = ResText(static_cast<const PrintedPlanRow*>(object)->textId);
}

BOOL CPPReportCtl::DrawCoverPage(CDC* dc, CPrintInfo*) {
    if (dc == nullptr || GetPlan() == nullptr) return TRUE;
    const HDC hdc = dc->m_hDC;
    const CoverTexts texts = MakeCoverTexts(*GetPlan());
    // m_printBottom is added to the top margin, so it serves as a height here. With a top margin
    // of 100 and a value of 2400 the page ends at 2500, the names start at 900 and the product
    // line at 2200.
    RECT page{m_printMargins.left, m_printMargins.top, m_printMargins.left + m_printWidth,
              m_printMargins.top + m_printBottom};
    // The font selected before comes back at the end of the scope.
    CSelectedObject font(hdc, GetPrinterFont(GetToolkitFont(kCoverNameFont)));

    int y = page.top + (page.bottom - page.top) / 3;
    y += DrawLine(hdc, texts.names, page, y, DT_CENTER);
    y += DrawLine(hdc, texts.title, page, y, DT_CENTER);
    font.Select(GetPrinterFont(GetToolkitFont(kCoverTextFont)));
    DrawLine(hdc, texts.updated, page, y, DT_CENTER);

    y = page.bottom - (page.bottom - page.top) / 8;
    // Pulls the right edge in by a tenth of the width for the right-aligned lines; the centred
    // lines above must be drawn before this.
    page.right -= (page.right - page.left) / 10;
    font.Select(GetPrinterFont(GetToolkitFont(kCoverProductFont)));
    y += DrawLine(hdc, texts.product, page, y, DT_RIGHT);
    font.Select(GetPrinterFont(GetToolkitFont(kCoverTextFont)));
    DrawLine(hdc, texts.file, page, y, DT_RIGHT);
    return TRUE;
}

// The owner's preparation runs before m_layoutInvalid is read, so a change it makes to that flag
// counts in deciding on the panel. The caller's m_progress setting is saved and put back at the
// end.
void CPPReportCtl::OnBeginPrinting(CDC* dc, CPrintInfo* info) {
    const ScopedPinnedPlan pinned(GetPlan());
    if (m_beforePrinting) m_beforePrinting();
    const bool progress = m_progress;
    // The job's own panel: the layout opens none of its own meanwhile.
    const bool opened = progress && m_layoutInvalid && OpenProgress();
    if (opened) m_progress = false;
    C3DReport::OnBeginPrinting(dc, info);
    // A plan of its cover alone prints no page of blank rows after it.
    const bool coverOnly = std::none_of(m_layout.begin(), m_layout.end(),
                                        [](const PrintedPlanRow& row) { return row.kind != PrintedRowKind::Blank; });
    if (info && coverOnly && GetCoverPageCount() > 0) info->SetMaxPage(static_cast<UINT>(GetCoverPageCount()));
    if (opened) {
        GetReportProgress()->SetPanelFull();
        GetReportProgress()->ClosePanel();
    }
    m_progress = progress;
}

void CPPReportCtl::OnPrint(CDC* dc, CPrintInfo* info) {
    const ScopedPinnedPlan pinned(GetPlan());
    C3DReport::OnPrint(dc, info);
}

// Progress is off while the base class finishes, so a layout done at that point opens no panel.
void CPPReportCtl::OnEndPrinting(CDC* dc, CPrintInfo* info) {
    const bool progress = m_progress;
    m_progress = false;
    C3DReport::OnEndPrinting(dc, info);
    m_progress = progress;
}

void CPPReportCtl::Paint() {
    const ScopedPinnedPlan pinned(GetPlan());
    const COpeningScope opening(GetMoxApp());
    C3DReport::Paint();
}
