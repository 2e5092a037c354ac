#pragma once
// CEFGraphModel: everything a cash-flow graph shows, computed without
// windows: the series of a graph id (summary graphs 30-37 over the plan's
// years, one-year graphs 40-46), the row and column counts, the values
// handed to the engine, the column labels with their retirement marks, the
// titles, where a retirement mark sits between two columns, and what a
// click or a hover on a series asks for.
//
// The model is given its plan and keeps to it: named dates and
// today's-dollars inflation resolve with that plan current, whichever plan
// the application has current.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/display_options.h"
#include "core/flag_set.h"
#include "core/month_date.h"
#include "results/model/summary_item.h"

class CEffGen;
class CEffect;
class CMoxDoc;
enum class EffectList : int;

// Series flags the graphs read (besides the summary item's own) and the
// engine's series types they hand over.
namespace ef_graph {
constexpr uint32_t kNegated = 0x0004;    // drawn below the axis
constexpr uint32_t kRrspLimit = 0x0200;  // an RRSP-limit line
constexpr uint32_t kKeep = 0x0400;       // never pruned as empty
constexpr uint16_t kOneYearType = 0;     // every series of graphs 40-46
constexpr uint16_t kComponentType = 2;   // stacked parts of graphs 30-37
constexpr uint16_t kLineType = 3;        // computed totals and RRSP lines
// The largest magnitude the engine is given.
constexpr double kLargestValue = 9999999999999.0;
// The graph ids with series.
constexpr bool IsSummaryGraph(int16_t id) { return id >= 30 && id <= 37; }
constexpr bool IsOneYearGraph(int16_t id) { return id >= 40 && id <= 46; }
}  // namespace ef_graph

// What a click on a series asks for: a one-year graph of a year, a table of
// one line (restricted to a portfolio or not), or nothing. The options are
// a copy of the graph's, the year set as start and end.
struct CEFGraphClick {
    enum class Kind : uint8_t { Nothing, Graph, Table };
    Kind kind = Kind::Nothing;
    int16_t id = 0;  // the graph or table opened
    uint16_t line = 0;
    CEffGen* portfolioFilter = nullptr;
    CDisplayOptions options;
};

class CEFGraphModel {
public:
    // Over the caller's options, which outlive the model.
    CEFGraphModel(CMoxDoc& plan, CDisplayOptions& options);
    // With default options of its own.
    explicit CEFGraphModel(CMoxDoc& plan);
    CEFGraphModel(const CEFGraphModel&) = delete;
    CEFGraphModel& operator=(const CEFGraphModel&) = delete;
    ~CEFGraphModel();

    CMoxDoc& GetPlan() const { return m_doc; }
    CDisplayOptions& GetOptions() const { return *m_options; }
    int16_t GetGraphId() const { return m_graphId; }
    void SetGraphId(int16_t id) { m_graphId = id; }
    // Every value handed over is 0 while set.
    void SetBlankData(bool blank) { m_blankData = blank; }

    // The options' first or last month; the titles are made again at once
    // when asked.
    void SetStartDate(CSDate month, bool rebuildTitles);
    void SetEndDate(CSDate month, bool rebuildTitles);
    // The options' step, 1 for a value other than 1, 2, 5 or 10.
    int GetStepYears() const;
    // The later of the options' start and the plan's; the earlier of the
    // options' end and the last projected month, never before the start.
    CSDate EffectiveStart() const;
    CSDate EffectiveEnd() const;

    // The series afresh from the plan's effects, then the titles.
    void BuildSeries();
    const std::vector<std::unique_ptr<CGraphItem>>& GetSeries() const { return m_series; }

    int GetRowCount() const { return static_cast<int>(m_series.size()); }
    int GetColumnCount() const;
    // The month a column stands for.
    CSDate ColumnDate(int column) const;
    // rows x columns values, row-major, as the engine is given them.
    std::vector<double> GetData() const;
    std::string GetColumnLabel(int column) const;

    // The person whose figures the series were built for (0 both, 1 the
    // first person, 2 the spouse); before the first build, the one the
    // plan has chosen.
    int GetShownPerson() const;

    // "<name>  <years>", the name the person's own ("Jordan's Income") when
    // the figures are one person's (made when first asked after a change),
    // the name, and title 1: "No Items" when there is no series.
    const std::string& GetTitle();
    const std::string& GetName() const { return m_name; }
    std::string GetSubtitle() const;

    // The months whose retirement marks the paint pass draws, each with
    // whether it is the spouse's: the spouse's first.
    struct RetirementMark {
        CSDate month;
        bool spouse = false;
    };
    std::vector<RetirementMark> RetirementMarks() const;
    // Where a retirement in the year sits along the axis, from the column
    // positions the engine gives; none outside the graph's years.
    std::optional<double> MarkPosition(int year, const std::function<int(int column)>& columnX) const;
    // A mark as drawn: the point along the axis it stands for, and how far
    // its letters reach left and right of that point.
    struct MarkSpan {
        double at = 0;
        double left = 0;
        double right = 0;
    };
    // Neighbouring marks whose letters would touch (both persons retiring in
    // one year, or in years a narrow axis draws together) moved apart evenly
    // until a gap stands between them, so each reads as its own; on a tie
    // the earlier mark of the list goes left.
    static void SpreadMarks(std::vector<MarkSpan>& marks, double gap);

    // What a click on the series at the row, in the column, asks for.
    CEFGraphClick ClickTarget(int row, int column) const;
    // True when hovering over the row shows the engine's zoom cursor (a
    // click opens something), false for the hand.
    bool ShowsZoomCursor(int row, int engineType) const;

private:
    // The person choice (0 both, 1 the first person, 2 the spouse) and its
    // owner kinds; both when the options ask for both persons.
    int PersonChoice() const;
    CFlagSet PersonKinds() const;
    bool HasSpouse() const;
    uint32_t ItemFlags() const;

    CGraphItem& Add(CShownEffect effect, std::unique_ptr<EffectSelector> selector, CItemLabel label, uint16_t lineId,
                    uint32_t colour, uint16_t type, uint32_t flags);
    CGraphItem& AddSelected(EffectList list, const CFlagSet& kinds, CItemLabel label, uint16_t lineId, uint32_t colour,
                            uint32_t extraFlags = 0, CEffGen* generator = nullptr, CEffGen* counterpart = nullptr);
    std::unique_ptr<EffectSelector> Select(EffectList list, const CFlagSet& kinds, CEffGen* generator,
                                           CEffGen* counterpart) const;
    void AddGraphSeries();
    void AddCashFlow();
    // The employers' contributions the accounts take, without an RESP
    // account's grant, which the grants' series draws.
    void AddEmployerContributions(const CFlagSet& kinds, CItemLabel label, uint16_t lineId, uint32_t colour);
    void AddRespGrants();
    void AddNetWorth();
    void AddSavings(bool withLimits);
    void AddRrspContributions();
    void AddRrspLimits();
    void AddPortfolioSeries(int16_t graph);
    std::vector<CEffGen*> ShownPortfolios() const;
    void Prune();
    void MakeTitles();
    uint16_t SeriesType() const;

    CMoxDoc& m_doc;
    std::unique_ptr<CDisplayOptions> m_ownOptions;
    CDisplayOptions* m_options;
    int16_t m_graphId = 0;
    bool m_blankData = false;
    int m_shownPerson = -1;  // none built yet
    CSDate m_seriesDate;     // the one year of graphs 40-46, unset for the others
    std::string m_title;
    std::string m_name;
    std::vector<std::unique_ptr<CGraphItem>> m_series;
};
