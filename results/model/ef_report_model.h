#pragma once
// CEFReportModel: everything the cash-flow table control shows, computed
// without windows: the items of a table (or of one cash-flow line), the
// rows they lay out as, the columns, the title, the heading lines, the text
// and emphasis of every cell, and what a double-click on a row asks for.
//
// The model is given its plan and keeps to it: named dates (start of plan,
// retirements, deaths, the last projected month) and today's-dollars
// inflation resolve with that plan current, whichever plan the application
// has current.
//
// The items live from one BuildReport to the next; rows point at items and
// at effects of the plan, so they are valid until the next build or the
// next recalculation of the plan, which is always followed by a build.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/asset_class_ref.h"
#include "core/display_options.h"
#include "core/flag_set.h"
#include "core/month_date.h"
#include "results/model/summary_item.h"

class CEffGen;
class CEffect;
class CMoxDoc;
enum class EffectList : int;

// Item types the tables are made of, and the row kinds they lay out as.
namespace ef_item {
constexpr uint16_t kBlank = 0;
constexpr uint16_t kSubHeading = 2;
constexpr uint16_t kHeading = 3;
constexpr uint16_t kNote = 4;
constexpr uint16_t kDetail = 6;
constexpr uint16_t kLineTotal = 7;
constexpr uint16_t kSectionTotal = 8;
constexpr uint16_t kGrandTotal = 9;
// Items over a selector that lay out one detail row per selected effect:
// with a heading and a section total, with a sub-heading and a line total,
// with a sub-heading only, alone.
constexpr uint16_t kSelectorSection = 100;
constexpr uint16_t kSelectorLine = 101;
constexpr uint16_t kSelectorHeaded = 102;
constexpr uint16_t kSelectorRows = 103;
// The row kind of the heading lines above the columns.
constexpr uint16_t kHeadingLine = 1;

// Item flags the tables read (besides the summary item's own).
constexpr uint32_t kOwnsSeries = summary_item::kOwnsEffect;
constexpr uint32_t kNegated = 0x0004;
constexpr uint32_t kPreviousYear = summary_item::kStartYearEarlier;  // the balance at the start of the year
constexpr uint32_t kBareLabel = 0x0010;                              // a total without "Total "
constexpr uint32_t kOneDecimal = 0x0040;
constexpr uint32_t kInTodaysDollars = summary_item::kInTodaysDollars;
constexpr uint32_t kConvertYearAfter = 0x0100;
constexpr uint32_t kZero = 0x0200;  // kept all-zero: no drill-down
constexpr uint32_t kKeep = 0x0400;  // all-zero stays, as kZero
constexpr uint32_t kNoBlankAfter = 0x0800;
constexpr uint32_t kTodaysDollars = summary_item::kTodaysDollars;
constexpr uint32_t kMonthly = summary_item::kMonthly;
constexpr uint32_t kAlwaysDrill = 0x4000;
constexpr uint32_t kTestZero = 0x8000;
constexpr uint32_t kFixed = 0x10000;  // a detail row that sorting leaves in place
}  // namespace ef_item

// One row of the table: its kind, the item it shows (none for a row of a
// selector's effect) and the effect whose values it shows (the item's, or
// the row's own), the drill-down mark (the zoom cursor) and the fixed mark.
struct CEFRow {
    uint16_t kind = ef_item::kBlank;
    const CReportItem* item = nullptr;
    CEffect* effect = nullptr;
    bool drill = false;
    bool fixed = false;
};

// A cell's emphasis: as the engine draws the row, bold (bold underlined
// over an underlined font), or the engine's normal font.
enum class CellFont : uint8_t { Unchanged, Bold, Normal };

struct CEFCellText {
    std::string text;
    CellFont font = CellFont::Unchanged;
};

struct CEFLabelText {
    std::string text;
    // Indent steps of the engine's unit width.
    int indent = 0;
    // The text stays within its column (the second label column).
    bool keepInColumn = false;
};

// What a double-click asks for: a window showing one line (with its report
// id and portfolio filter), the entry page of an effect, or nothing.
struct CEFClickOutcome {
    enum class Kind : uint8_t { Nothing, LineWindow, DrillDown };
    Kind kind = Kind::Nothing;
    uint16_t line = 0;
    int16_t reportId = 0;
    CEffGen* portfolioFilter = nullptr;
    CEffect* effect = nullptr;
};

// An integer as the tables' headings show it.
std::string FormatInt(long value);

class CEFReportModel {
public:
    // Over the caller's options, which outlive the model.
    CEFReportModel(CMoxDoc& plan, CDisplayOptions& options);
    // With default options of its own.
    explicit CEFReportModel(CMoxDoc& plan);
    CEFReportModel(const CEFReportModel&) = delete;
    CEFReportModel& operator=(const CEFReportModel&) = delete;
    ~CEFReportModel();

    CMoxDoc& GetPlan() const { return m_doc; }
    CDisplayOptions& GetOptions() const { return *m_options; }
    int16_t GetReportId() const { return m_reportId; }
    void SetReportId(int16_t id) { m_reportId = id; }
    // Each true when the value changed (the window then rebuilds).
    bool SetSingleLine(uint16_t line);
    bool SetPortfolioFilter(CEffGen* portfolio);
    uint16_t GetSingleLine() const { return m_singleLine; }
    CEffGen* GetPortfolioFilter() const { return m_filter; }
    // Inside the printed plan or a report definition: no today's-dollars note.
    void SetEmbedded(bool embedded) { m_embedded = embedded; }

    // The table's items afresh: the id's builders (or the single line), the
    // title, pruning of all-zero items, the closing items.
    void BuildReport();
    const std::vector<std::unique_ptr<CReportItem>>& GetItems() const { return m_items; }

    // The rows of the items; while counting (null) only their number, never
    // fewer than the rows filled.
    int LayoutRows(std::vector<CEFRow>* rows) const;
    std::vector<CEFRow> Rows() const;

    // Columns: one per shown year (every step-th), or a "Monthly" and a
    // "Yearly" column per shown year.
    int GetColumnCount() const;
    CSDate ColumnDate(int column) const;
    bool IsYearlyColumn(int column) const;
    int GetLabelColumnCount() const;
    int GetHeadingLineCount() const;
    // The first month shown (the later of the options' start and the plan's)
    // and the last (the earlier of the options' end and the last projected
    // month, never before the first).
    CSDate EffectiveStart() const;
    CSDate EffectiveEnd() const;
    CSDate FirstVisibleDate(int firstColumn) const;
    // The column a window scrolled to the date shows first.
    int ColumnForDate(CSDate date) const;

    // The person whose figures the rows were built for (0 both, 1 the
    // first person, 2 the spouse); before the first build, the one the
    // plan has chosen.
    int GetShownPerson() const;

    // "<name>  <years>", the name the person's own ("Jordan's Income") when
    // the figures are one person's; made when first asked after a change.
    const std::string& GetTitle();
    const std::string& GetName() const { return m_name; }

    // Texts of the heading lines (line 0-3 as shown) and of the rows.
    std::string HeadingLabel(int line, int labelColumn) const;
    CEFCellText HeadingCell(int line, int column) const;
    CEFLabelText LabelText(const CEFRow& row, int labelColumn) const;
    CEFCellText CellText(const CEFRow& row, int column) const;

    // What a double-click on the row asks for.
    CEFClickOutcome DoubleClickOutcome(const CEFRow& row) const;
    // Hands the outcome to the installed window opener or drill-down hook
    // (nothing when none is installed); a line window gets a copy of the
    // options with totals only off and starts at firstColumn's date.
    void OnDoubleClick(const CEFRow& row, int firstColumn) const;

    // One cash-flow line's items appended (nothing for a line without one,
    // or other than the single line shown).
    void ExpandLine(uint16_t line);

private:
    // Items.
    CReportItem& AddItem(uint16_t type, CShownEffect series, std::unique_ptr<EffectSelector> selector, CItemLabel label,
                         uint32_t flags, uint16_t expandLine);
    CReportItem& AddPlain(uint16_t type, CItemLabel label, uint16_t expandLine = 0);
    CReportItem& Append(std::unique_ptr<CReportItem> item);
    std::unique_ptr<CReportItem> MakeItem(uint16_t type, CShownEffect series, std::unique_ptr<EffectSelector> selector,
                                          CItemLabel label, uint32_t flags, uint16_t expandLine) const;
    std::unique_ptr<EffectSelector> Select(EffectList list, const CFlagSet& kinds, CEffGen* generator = nullptr,
                                           CEffGen* valueLink = nullptr) const;
    // One of the selected effects is non-zero in the shown year (the whole
    // plan without a year date); the series is all zero there.
    bool IsPresent(EffectSelector& selector) const;
    bool IsAllZero(const CEffect& series) const;
    // The months those look at: the year date's year, or both unset for
    // every month of a series.
    std::pair<CSDate, CSDate> ZeroTestRange() const;
    // Adds every selected effect into the running sum.
    static void AddInto(CEffect& sum, EffectSelector& selector);
    static std::unique_ptr<CEffect> NewSeries(const CFlagSet& kinds = CFlagSet());

    // The person choice: 0 both, 1 the first person, 2 the spouse; a stored
    // value outside 0-2 counts as both, and so does every value when the
    // options ask for both persons.
    int PersonChoice() const;
    CFlagSet PersonKinds() const;
    bool HasSpouse() const;
    uint32_t Base() const { return m_baseFlags; }
    // The plan's inflation rate (its first named rate), a fraction.
    double InflationRate() const;
    bool TotalsOnly() const;
    int Step() const;

    // Builders.
    void ComposeTable();
    CEffect* AddInflowRows();
    CEffect* AddOutflowRows();
    CEffect* AddAssetRows();
    CEffect* AddLoanRows();
    void AddPortfolioValueRows();
    void AddWithdrawalRows();
    void AddGrandTotal(uint32_t label, const CEffect* plus, const CEffect* minus, uint32_t flags);
    bool ExpandSimpleLine(uint16_t line);
    void ExpandWithdrawals();
    void ExpandSpecialIncome();
    // A benefit by person (CPP, OAS): a row for each person shown; the
    // spouse's only in a plan with a spouse when spouseNeedsPlan.
    void ExpandBenefitByPerson(uint32_t label, uint16_t line, const CFlagSet& benefit, const CFlagSet& selfKinds,
                               const CFlagSet& spouseKinds, bool spouseNeedsPlan);
    // The RESPs' government grants, which the plan files with the
    // employers' contributions, apart and by name.
    void ExpandRespGrants();
    // The employers' contributions the accounts take, without an RESP
    // account's grant (counted on the grants' line).
    void ExpandEmployerContributions();
    // The investments: a person's are the person's own portfolios.
    void ExpandInvestments();
    void ExpandLivingExpenses();
    void ExpandSavings();
    void ExpandDeposits();
    void ExpandDownPayments();
    void ExpandTaxes();
    void ExpandRrspLimits();
    void AddRrspLimitRows(int person, uint16_t line);
    void ExpandSavingsSchedule();
    void ExpandSuggestedSchedule();
    // The class rows of a portfolio's savings (or, without one, of every
    // portfolio's), then the total itself, which the rows split.
    void AddPortfolioRows(std::unique_ptr<CReportItem> total, CEffGen* portfolio,
                          const std::vector<AssetClassRef>& classes);
    void ExpandTaxableWithdrawals();
    // The portfolios line 53 rolls forward: every one shown for both
    // persons, a person's own for one of them.
    std::vector<CEffGen*> RolledForwardPortfolios() const;
    void ExpandPortfolioRollForward();
    void AddPortfolioBlock(CEffGen* portfolio);
    // A roll-forward row's series when a dead spouse's portfolio passed money
    // on (from the portfolio given as from, or to the one given as to): the
    // sum of the row's effects and what passed on, with the kinds given;
    // none when nothing passed on, and the row sums its own effects.
    CShownEffect WithPassedOn(EffectSelector& row, const CFlagSet& kinds, CEffGen* from, CEffGen* to) const;
    void AddWithdrawalDetailRows(CEffGen* portfolio, uint16_t line);
    void ExpandFilteredWithdrawals();
    void ExpandWithdrawalsLeft();
    // Portfolios of the array, in order, without the spouse's two in a plan
    // without spouse and with only the filter when one is set.
    std::vector<CEffGen*> ShownPortfolios() const;
    bool IsSpousePortfolio(const CEffGen* portfolio) const;
    bool IsOwnPortfolio(const CEffGen* portfolio, int person) const;

    void Prune();
    void AddClosingItems();
    void MakeTitle();
    void SortDetailRuns(std::vector<CEFRow>& rows) const;
    bool IsRetirementYear(int year, bool* self, bool* spouse) const;
    // What every amount of a column shares: its month and its emphasis,
    // found once a build rather than once a cell (each a look-up of the
    // plan's event dates).
    struct ColumnFacts {
        CSDate date;
        bool bold = false;
    };
    ColumnFacts FactsOf(int column) const;
    std::string PersonHeading(int line, CSDate date) const;

    CMoxDoc& m_doc;
    std::unique_ptr<CDisplayOptions> m_ownOptions;
    CDisplayOptions* m_options;
    int16_t m_reportId = 0;
    uint16_t m_singleLine = 0;
    CEffGen* m_filter = nullptr;
    CSDate m_yearDate;
    uint32_t m_baseFlags = 0;
    bool m_embedded = false;
    int m_shownPerson = -1;  // none built yet
    std::string m_title;
    std::string m_name;
    std::vector<std::unique_ptr<CReportItem>> m_items;
    // Of the columns as the options and the plan stood at the last build.
    std::vector<ColumnFacts> m_columns;
};
