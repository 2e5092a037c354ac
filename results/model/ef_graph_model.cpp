// The cash-flow graph's dates, columns, values, labels, titles, retirement
// marks and click targets.

#include "results/model/ef_graph_model.h"

#include <algorithm>
#include <utility>

#include "core/current_plan.h"
#include "core/effect.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "core/utilities_growth.h"
#include "document/moxdoc.h"
#include "interview/model/person_states.h"
#include "results/model/report_ids.h"
#include "results/model/shown_scope.h"

namespace ef_graph_model_file {

constexpr uint32_t kNoItemsText = 6510;
constexpr uint32_t kYearRangeText = 6583;

// The one-year graph a summary graph's series opens (0: none).
int16_t OneYearGraphFor(int16_t graph, uint16_t line) {
    // Graphs 30 and 36 choose by the line clicked; the other summary graphs lead to one graph
    // whatever the line. In graph 30 a line other than 1 or 2 gives 0, and the click then opens
    // nothing.
    switch (graph) {
    case 30: return line == 1 ? 40 : line == 2 ? 41 : 0;
    case 31: return 40;
    case 32: return 41;
    case 33: return 44;
    case 34: return 43;
    case 35: return 42;
    case 36: return line == 1 ? 45 : line == 2 ? 46 : 0;
    case 37: return 41;
    default: return 0;
    }
}

// The table a one-year graph's series opens.
int16_t TableFor(int16_t graph) {
    switch (graph) {
    case 40: return 2;
    case 41: return 3;
    case 42: return 6;
    case 43: return 5;
    case 44: return 10;
    case 45:
    case 46: return 7;
    default: return 0;
    }
}

}  // namespace ef_graph_model_file

// The options are used in place, so SetStartDate and SetEndDate change the caller's object.
CEFGraphModel::CEFGraphModel(CMoxDoc& plan, CDisplayOptions& options) : m_doc(plan), m_options(&options) {}

// m_ownOptions must stay declared before m_options in the class: members are initialised in
// declaration order, and m_options takes its pointer from it.
CEFGraphModel::CEFGraphModel(CMoxDoc& plan)
    : m_doc(plan), m_ownOptions(std::make_unique<CDisplayOptions>()), m_options(m_ownOptions.get()) {}

CEFGraphModel::~CEFGraphModel() = default;

// Without rebuildTitles an existing title keeps its old years, since GetTitle makes one only while
// it is empty. A caller changing both dates can ask for the rebuild with the second alone.
void CEFGraphModel::SetStartDate(CSDate month, bool rebuildTitles) {
    m_options->start = month;
    if (rebuildTitles) MakeTitles();
}

void CEFGraphModel::SetEndDate(CSDate month, bool rebuildTitles) {
    m_options->end = month;
    if (rebuildTitles) MakeTitles();
}

// GetColumnCount and MarkPosition divide by this, so it must never be 0.
int CEFGraphModel::GetStepYears() const { return IsColumnStep(m_options->step) ? m_options->step : 1; }

CSDate CEFGraphModel::EffectiveStart() const { return ShownStart(*m_options, &m_doc.GetEventDates()); }

CSDate CEFGraphModel::EffectiveEnd() const { return ShownEnd(*m_options, &m_doc.GetEventDates()); }

// The division rounds down: 2024 to 2033 in steps of 5 gives 9 / 5 + 1 = 2 columns, 2024 and 2029.
// As the end is never before the start, there is at least one column.
int CEFGraphModel::GetColumnCount() const {
    if (m_graphId >= 40) return 1;
    return (EffectiveEnd().GetYear() - EffectiveStart().GetYear()) / GetStepYears() + 1;
}

CSDate CEFGraphModel::ColumnDate(int column) const { return EffectiveStart().PlusMonths(column * GetStepYears() * 12); }

std::vector<double> CEFGraphModel::GetData() const {
    // Held for the whole loop, since both the amounts and the inflation conversion may resolve
    // dates through the current plan.
    ScopedCurrentPlan current(&m_doc);
    const int columns = GetColumnCount();
    std::vector<double> data(static_cast<size_t>(GetRowCount() * columns), 0.0);
    if (m_blankData) return data;
    for (int c = 0; c < columns; ++c) {
        const CSDate month = ColumnDate(c);
        for (int r = 0; r < GetRowCount(); ++r) {
            const CGraphItem& item = *m_series[static_cast<size_t>(r)];
            // The row stays in the result with its zeros, so row numbers keep matching m_series.
            if (item.GetEffect() == nullptr) continue;
            double value = item.GetEffect()->GetAtDate(month).Get();
            if (m_options->monthly) value /= 12.0;
            // Clamped after the monthly division, so the limit applies to the figure shown. The
            // limit is symmetric, so the negation below cannot pass it.
            value = std::clamp(value, -ef_graph::kLargestValue, ef_graph::kLargestValue);
            // An item already in today's dollars is skipped, or inflation would be taken out
            // twice.
            if (m_options->todaysDollars && !item.TestFlags(summary_item::kInTodaysDollars))
                value = ToTodaysDollars(value, month);
            if (item.TestFlags(ef_graph::kNegated)) value = -value;
            // With 3 columns, row 2 and column 1 land at index 2 * 3 + 1 = 7.
            data[static_cast<size_t>(r * columns + c)] = value;
        }
    }
    return data;
}

// Every column shows its year: the retirement marks stand above the plot,
// where they hide no year.
std::string CEFGraphModel::GetColumnLabel(int column) const { return ColumnDate(column).FormatYear2(); }

std::vector<CEFGraphModel::RetirementMark> CEFGraphModel::RetirementMarks() const {
    const CStrDateA* events = &m_doc.GetEventDates();
    std::vector<RetirementMark> marks;
    if (!ef_graph::IsSummaryGraph(m_graphId)) return marks;
    if (WillRetireSpouse(m_doc)) marks.push_back({CSDate::SpouseRetire().Resolve(events), true});
    if (WillRetireSelf(m_doc)) marks.push_back({CSDate::YouRetire().Resolve(events), false});
    return marks;
}

// A year between two columns is placed in proportion. With a first year of 2024 and a step of 5,
// 2031 has offset 7, so k is 1 and the mark sits 2/5 of the way from column 1 to column 2.
std::optional<double> CEFGraphModel::MarkPosition(int year, const std::function<int(int column)>& columnX) const {
    const int first = EffectiveStart().GetYear();
    if (year < first || year > EffectiveEnd().GetYear()) return std::nullopt;
    const int step = GetStepYears();
    const int offset = year - first;
    const int k = offset / step;
    const double x = columnX(k);
    // k may be the last column, so columnX must also accept an index one past it.
    if (step > 1 && offset % step != 0) return x + (columnX(k + 1) - x) * (offset % step) / step;
    return x;
}

void CEFGraphModel::SpreadMarks(std::vector<MarkSpan>& marks, double gap) {
    // Pointers are sorted instead of the marks, so the caller's list keeps its order while the
    // positions in it change.
    std::vector<MarkSpan*> byPosition;
    for (MarkSpan& mark : marks) byPosition.push_back(&mark);
    std::stable_sort(byPosition.begin(), byPosition.end(),
                     [](const MarkSpan* a, const MarkSpan* b) { return a->at < b->at; });
    for (size_t i = 1; i < byPosition.size(); ++i) {
        MarkSpan& left = *byPosition[i - 1];
        MarkSpan& right = *byPosition[i];
        // Marks at 100 and 104, each reaching 10 both ways, with a gap of 4, overlap by 100 + 10 +
        // 4 - (104 - 10) = 20. Each moves by 10, to 90 and 114, and their letters then end at 100
        // and start at 104.
        const double overlap = left.at + left.right + gap - (right.at - right.left);
        if (overlap <= 0) continue;
        left.at -= overlap / 2;
        right.at += overlap / 2;
    }
}

const std::string& CEFGraphModel::GetTitle() {
    if (m_title.empty()) MakeTitles();
    return m_title;
}

int CEFGraphModel::GetShownPerson() const { return m_shownPerson < 0 ? PersonChoice() : m_shownPerson; }

std::string CEFGraphModel::GetSubtitle() const {
    return m_series.empty() ? ResText(ef_graph_model_file::kNoItemsText) : std::string();
}

// m_name keeps the plain report title; the person's name goes into m_title only.
void CEFGraphModel::MakeTitles() {
    m_name = GetReportTitle(m_graphId, false, &m_doc);
    const CSDate start = EffectiveStart();
    const CSDate end = EffectiveEnd();
    const std::string range = start == end
                                  ? std::to_string(start.GetYear())
                                  : FormatTemplate(ResText(ef_graph_model_file::kYearRangeText),
                                                   std::to_string(start.GetYear()), std::to_string(end.GetYear()));
    m_title = TitleForPerson(m_doc, GetShownPerson(), m_name) + "  " + range;
}

// The kind stays Nothing until a target id is found, while the options are filled in earlier, so
// callers must go by the kind.
CEFGraphClick CEFGraphModel::ClickTarget(int row, int column) const {
    CEFGraphClick click;
    if (!m_options->drillDown || row < 0 || row >= GetRowCount() || column < 0) return click;
    const CGraphItem& item = *m_series[static_cast<size_t>(row)];
    click.options = *m_options;
    if (ef_graph::IsSummaryGraph(m_graphId)) {
        click.id = ef_graph_model_file::OneYearGraphFor(m_graphId, item.GetLineId());
        if (click.id == 0) return click;
        click.kind = CEFGraphClick::Kind::Graph;
        // The graph opened covers the column's own year only, even when the step is 5 or 10.
        click.options.start = click.options.end = ColumnDate(column);
        return click;
    }
    click.id = ef_graph_model_file::TableFor(m_graphId);
    if (click.id == 0) return click;
    click.kind = CEFGraphClick::Kind::Table;
    click.line = item.GetLineId();
    // A one-year graph has the single column 0, which gives the effective start itself.
    click.options.start = click.options.end = EffectiveStart().PlusMonths(column * 12);
    // Changed on the click's copy only, so the table opens with its detail while the graph's own
    // options stay as set.
    click.options.totalsOnly = false;
    click.options.hideDetails = false;
    // A series without a selector leaves the filter null, and the table is then not restricted to
    // a portfolio.
    if (const EffectSelector* selector = item.GetSelector()) {
        // Deposits are filed with the portfolio they go to; withdrawals and
        // balances with the portfolio that makes them.
        const EffectFilter& filter = selector->GetFilters();
        click.portfolioFilter = const_cast<CEffGen*>(m_graphId == 44 ? filter.counterpart : filter.generator);
    }
    return click;
}

bool CEFGraphModel::ShowsZoomCursor(int row, int engineType) const {
    // drillDown is tested here as in ClickTarget, so no zoom cursor appears while clicks are
    // switched off.
    if (!m_options->drillDown || engineType == 3 || engineType == 4) return false;
    return row >= 0 && row < GetRowCount();
}
