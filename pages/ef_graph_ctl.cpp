/*
 * Draws the plan's result graphs by answering the graph engine from a CEFGraphModel. SetDocument
 * recalculates the plan and makes the model, BuildData fills its series for the current graph id,
 * and the count, label, colour and title methods read from it. Without a model the counts are 0
 * and the values empty. DrawAfter adds the retirement marks over a painted graph, and OpenItem
 * turns a click into another graph or a line window.
 */
#include "pages/ef_graph_ctl.h"

#include <algorithm>
#include <cstring>

#include "document/moxdoc.h"
#include "platform/win/device_context.h"
#include "platform/win/input.h"
#include "platform/win/resources.h"
#include "results/model/ef_graph_model.h"
#include "results/model/results_window_hooks.h"
#include "shell/pinned_plan.h"
#include "toolkit/engines/graph_instance.h"

IMPLEMENT_DYNCREATE(CEFGraphCtl, CResultsGraph)

namespace ef_graph_ctl_file {

// Engine query kinds: a column's centre, the plot's top and bottom.
constexpr int kColumnCentre = 0;
constexpr int kPlotTop = 3;
constexpr int kPlotBottom = 4;
// An icon's left edge lies this far left of the mark; its letters fill its
// upper half, which stands in the band above the plot that the axis caption
// leaves free. The letters reach this far either side of the mark: the R
// of both icons stands over it, the spouse's s to its left.
constexpr int kIconHalfWidth = 16;
constexpr int kIconAbovePlot = 18;
constexpr int kIconLettersRight = 6;
constexpr int kSelfIconLettersLeft = 6;
constexpr int kSpouseIconLettersLeft = 16;
// Between two marks moved apart.
constexpr int kMarkGap = 6;
// Printed, the letters stand this far above the plot.
constexpr int kTextAbovePlot = 3;
// Draw flags and style of the summary and one-year graphs.
constexpr UINT kSummaryDrawFlags = 0x68E8;
constexpr UINT kOneYearDrawFlags = 0x2800;
constexpr WORD kWholeAmounts = 1;
// Every series of a summary graph is drawn without markers.
constexpr int kNoMarkers = 1;

COLORREF ToColorRef(uint32_t colour) { return static_cast<COLORREF>(colour); }

}  // namespace ef_graph_ctl_file

CEFGraphCtl::CEFGraphCtl() : m_ownOptions(std::make_unique<CDisplayOptions>()), m_options(m_ownOptions.get()) {}

// Options passed in are borrowed and must stay valid as long as the control can build a model;
// with null the control makes and owns its own.
CEFGraphCtl::CEFGraphCtl(CMoxDoc* plan, CDisplayOptions* options)
    : m_ownOptions(options != nullptr ? nullptr : std::make_unique<CDisplayOptions>()),
      m_options(options != nullptr ? options : m_ownOptions.get()) {
    SetDocument(plan);
}

CEFGraphCtl::~CEFGraphCtl() = default;

void CEFGraphCtl::SetDocument(CMoxDoc* doc) {
    // Setting the same plan again keeps the model and skips the recalculation.
    if (doc == m_doc && m_model) return;
    m_doc = doc;
    m_model.reset();
    if (doc == nullptr) return;
    // Comes before the model is made, so that it starts from current figures.
    doc->Recalc(nullptr, false, true);
    m_model = std::make_unique<CEFGraphModel>(*doc, *m_options);
}

void CEFGraphCtl::GetTitle(std::string& title, int which) {
    // Here -1 asks for the model's title and -2 for its name; any other request, or a control
    // without a model, is answered by the base class.
    if (!m_model || (which != -1 && which != -2)) return C3DGraph::GetTitle(title, which);
    title = which == -1 ? m_model->GetTitle() : m_model->GetName();
}

void CEFGraphCtl::BuildData(BOOL) {
    if (!m_model) return;
    // Keeps the plan pinned until the method returns, so the series are built entirely under it.
    ScopedPinnedPlan pinned(m_doc);
    m_model->SetGraphId(GetGraphId());
    m_model->BuildSeries();
}

short CEFGraphCtl::GetRowCount() { return m_model ? static_cast<short>(m_model->GetRowCount()) : 0; }

short CEFGraphCtl::GetColumnCount() { return m_model ? static_cast<short>(m_model->GetColumnCount()) : 0; }

std::vector<double> CEFGraphCtl::GetValues() const { return m_model ? m_model->GetData() : std::vector<double>(); }

// Valid only for rows below GetRowCount, which is 0 while there is no model.
std::string CEFGraphCtl::RowLabel(int row) const { return m_model->GetSeries()[static_cast<size_t>(row)]->GetName(); }

std::optional<COLORREF> CEFGraphCtl::RowColour(int row) const {
    const uint32_t colour = m_model->GetSeries()[static_cast<size_t>(row)]->GetColour();
    // No value leaves the choice of colour to the engine.
    if (colour == kEngineColour) return std::nullopt;
    return ef_graph_ctl_file::ToColorRef(colour);
}

void CEFGraphCtl::SetColumnLabels(int) {
    if (!m_model) return;
    // Year labels stay in one row.
    SetAxisOption(TRUE);
    for (int c = 0; c < m_model->GetColumnCount(); ++c) SetColumnLabel(c, m_model->GetColumnLabel(c).c_str());
}

void CEFGraphCtl::SetTitles(BOOL) {
    using namespace ef_graph_ctl_file;
    if (!m_model) {
        // Blanks all three titles, so none remains from an earlier graph.
        for (int which = 0; which < 3; ++which) SetTitle(which, "");
        return;
    }
    SetTitle(0, m_model->GetTitle().c_str());
    SetTitle(1, m_model->GetSubtitle().c_str());
    SetTitle(2, "");
    const bool summary = ef_graph::IsSummaryGraph(GetGraphId());
    Redraw(summary ? kSummaryDrawFlags : kOneYearDrawFlags);
    SetStyleFlags(kWholeAmounts);
    for (int r = 0; r < m_model->GetRowCount(); ++r)
        SetSeriesType(r, m_model->GetSeries()[static_cast<size_t>(r)]->GetKind());
    if (summary) SetSeriesValues(-1, kNoMarkers);
}

bool CEFGraphCtl::OpensItem(const GraphNotifyRecord* record) {
    if (!m_model || !record) return false;
    const int type = GraphGetSeriesType(record->instance, record->row);
    // A click opens something exactly where the model would not show the zoom cursor.
    return !m_model->ShowsZoomCursor(record->row, type);
}

bool CEFGraphCtl::DrawAfter(const GraphNotifyRecord& record) {
    if (!m_model) return false;
    DrawRetirementMarks(record);
    return true;
}

bool CEFGraphCtl::OpenItem(const GraphNotifyRecord* record) {
    if (!m_model || !record) return false;
    // The click is reported as handled even when it has no target.
    OpenClicked(record->row, record->column);
    return true;
}

void CEFGraphCtl::DrawRetirementMarks(const GraphNotifyRecord& record) {
    using namespace ef_graph_ctl_file;
    if (!ef_graph::IsSummaryGraph(GetGraphId()) || record.dc == nullptr) return;
    ScopedPinnedPlan pinned(m_doc);
    GraphHandle painted = record.instance;
    const int top = GraphQuery(painted, record.dc, kPlotTop, nullptr, FALSE);
    const int bottom = GraphQuery(painted, record.dc, kPlotBottom, nullptr, FALSE);
    // A plot without height has no room for marks.
    if (bottom <= top) return;
    auto columnX = [&](int column) { return GraphQuery(painted, record.dc, kColumnCentre, &column, FALSE); };
    auto textOf = [](const CEFGraphModel::RetirementMark& mark) { return mark.spouse ? "sR" : "R"; };
    auto extentOf = [&](const char* text) {
        SIZE extent{0, 0};
        GetTextExtentPoint32(record.dc, text, static_cast<int>(std::strlen(text)), &extent);
        return extent;
    };
    // Above the plot, over the year: under it they would hide the year
    // labels around it. Printed, each mark is its letters centred on it.
    std::vector<CEFGraphModel::RetirementMark> marks;
    std::vector<CEFGraphModel::MarkSpan> spans;
    for (const CEFGraphModel::RetirementMark& mark : m_model->RetirementMarks()) {
        const std::optional<double> x = m_model->MarkPosition(mark.month.GetYear(), columnX);
        if (!x) continue;
        // Added only once a position is known, so marks and spans stay in step and one index
        // serves both below.
        marks.push_back(mark);
        if (record.printing) {
            const double half = extentOf(textOf(mark)).cx / 2.0;
            spans.push_back({*x, half, half});
        } else {
            // At 100 the user's own mark covers 94 to 106 and the spouse's 84 to 106, because the
            // spouse's letters reach further left.
            spans.push_back({*x, static_cast<double>(mark.spouse ? kSpouseIconLettersLeft : kSelfIconLettersLeft),
                             static_cast<double>(kIconLettersRight)});
        }
    }
    // Moves marks that would collide: one's own at 100 ends at 106, while a spouse's at 110
    // already begins at 94. On paper the gap is the width of a space in the printer's font, since
    // a fixed pixel count would not scale.
    CEFGraphModel::SpreadMarks(spans, record.printing ? extentOf(" ").cx : kMarkGap);
    for (size_t i = 0; i < marks.size(); ++i) {
        const int at = static_cast<int>(spans[i].at);
        if (record.printing) {
            const char* text = textOf(marks[i]);
            const SIZE extent = extentOf(text);
            // Transparent text leaves what lies behind the letters visible. The old mode is put
            // back because the device context belongs to the caller.
            const int oldMode = SetBkMode(record.dc, TRANSPARENT);
            // Centred on the mark: text 14 wide and 12 high, with the plot's top at 50, starts 7
            // left of the mark at height 35.
            TextOut(record.dc, at - extent.cx / 2, top - extent.cy - kTextAbovePlot, text,
                    static_cast<int>(std::strlen(text)));
            SetBkMode(record.dc, oldMode);
        } else if (HICON icon = LoadIcon(AfxGetResourceHandle(),
                                         MAKEINTRESOURCE(marks[i].spouse ? kRetireSpouseIcon : kRetireSelfIcon))) {
            DrawIcon(record.dc, at - kIconHalfWidth, top - kIconAbovePlot, icon);
            DestroyIcon(icon);
        }
    }
}

// Relies on the caller having checked that there is a model. A target of kind Nothing returns
// before the cursor is touched.
void CEFGraphCtl::OpenClicked(int row, int column) {
    const CEFGraphClick click = m_model->ClickTarget(row, column);
    if (click.kind == CEFGraphClick::Kind::Nothing) return;
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    if (click.kind == CEFGraphClick::Kind::Graph) {
        OpenGraphWindow(*m_doc, CGraphWindowRequest{click.id, click.options});
        return;
    }
    CLineWindowRequest request;
    request.reportId = click.id;
    request.line = click.line;
    request.portfolioFilter = click.portfolioFilter;
    request.options = click.options;
    // The line window opens scrolled to the start date of the clicked item's own options.
    request.firstVisibleDate = click.options.start;
    OpenLineWindow(*m_doc, request);
}
