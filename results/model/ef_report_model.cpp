/*
 * Builds and owns the items of a cash-flow table, or of one of its lines, for a given plan and set
 * of options. BuildReport drives the work: it fixes the year date and base flags, has the items
 * composed, then titles, prunes and closes the list and caches what each column needs. AddItem and
 * AddPlain both end in Append, so the items keep the order they were added in. The zero tests and
 * new items read m_yearDate, which therefore has to be set before composing starts.
 */
#include "results/model/ef_report_model.h"

#include <utility>

#include "core/current_plan.h"
#include "core/effect.h"
#include "core/effect_selector.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "document/desk_top_book.h"
#include "document/moxdoc.h"
#include "results/model/desk_top_options.h"
#include "results/model/report_ids.h"
#include "results/model/shown_scope.h"

using namespace ef_item;

namespace ef_model_file {

constexpr uint32_t kNoItemsText = 6510;
constexpr uint32_t kTodaysDollarsNote = 6590;
constexpr uint32_t kYearRangeText = 6583;

}  // namespace ef_model_file

using namespace ef_model_file;

CEFReportModel::CEFReportModel(CMoxDoc& plan, CDisplayOptions& options) : m_doc(plan), m_options(&options) {}

// m_ownOptions is declared before m_options and so is initialised first; swapping the two members
// would take the pointer from an empty unique_ptr.
CEFReportModel::CEFReportModel(CMoxDoc& plan)
    : m_doc(plan), m_ownOptions(std::make_unique<CDisplayOptions>()), m_options(m_ownOptions.get()) {}

CEFReportModel::~CEFReportModel() = default;

// std::exchange stores the new line and hands back the old one: going from 0 to 53 gives true,
// setting 53 again gives false. Nothing is rebuilt here.
bool CEFReportModel::SetSingleLine(uint16_t line) { return std::exchange(m_singleLine, line) != line; }

bool CEFReportModel::SetPortfolioFilter(CEffGen* portfolio) { return std::exchange(m_filter, portfolio) != portfolio; }

int CEFReportModel::PersonChoice() const { return ShownPerson(m_doc, *m_options); }

CFlagSet CEFReportModel::PersonKinds() const { return ShownPersonKinds(PersonChoice()); }

bool CEFReportModel::HasSpouse() const { return m_doc.GetInfo().HasSpouse(); }

bool CEFReportModel::TotalsOnly() const {
    return m_options->totalsOnly && m_reportId != report_id::kSuggestedInvestments;
}

int CEFReportModel::Step() const { return IsColumnStep(m_options->step) ? m_options->step : 1; }

std::unique_ptr<EffectSelector> CEFReportModel::Select(EffectList list, const CFlagSet& kinds, CEffGen* generator,
                                                       CEffGen* valueLink) const {
    return SelectShown(m_doc, list, kinds, generator, valueLink);
}

// With a year date in 2030 this gives January to December 2030, whichever month the date holds.
// Without one, both dates are unset and the tests look at every month.
std::pair<CSDate, CSDate> CEFReportModel::ZeroTestRange() const {
    if (m_yearDate.IsUnsetOrInvalid()) return {CSDate(), CSDate()};
    const int year = m_yearDate.GetYear();
    return {CSDate(year, 1), CSDate(year, 12)};
}

bool CEFReportModel::IsPresent(EffectSelector& selector) const {
    const auto [from, to] = ZeroTestRange();
    return selector.AnyNonZeroBetween(from, to);
}

bool CEFReportModel::IsAllZero(const CEffect& series) const {
    const auto [from, to] = ZeroTestRange();
    return !series.HasNonZeroBetween(from, to);
}

// The selector is rewound before the loop, so a partly walked one still counts in full, and again
// afterwards, so the caller can walk it from the start.
void CEFReportModel::AddInto(CEffect& sum, EffectSelector& selector) {
    for (selector.Reset(); !selector.AtEnd(); selector.Next()) sum.AddSeries(*selector.Current(), CCellA::kExtendRange);
    selector.Reset();
}

std::unique_ptr<CEffect> CEFReportModel::NewSeries(const CFlagSet& kinds) {
    auto series = std::make_unique<CEffect>();
    series->SetKinds(kinds);
    return series;
}

std::unique_ptr<CReportItem> CEFReportModel::MakeItem(uint16_t type, CShownEffect series,
                                                      std::unique_ptr<EffectSelector> selector, CItemLabel label,
                                                      uint32_t flags, uint16_t expandLine) const {
    return std::make_unique<CReportItem>(type, std::move(series), std::move(selector), std::move(label), m_yearDate,
                                         m_yearDate, flags, expandLine, 0);
}

CReportItem& CEFReportModel::Append(std::unique_ptr<CReportItem> item) {
    m_items.push_back(std::move(item));
    return *m_items.back();
}

CReportItem& CEFReportModel::AddItem(uint16_t type, CShownEffect series, std::unique_ptr<EffectSelector> selector,
                                     CItemLabel label, uint32_t flags, uint16_t expandLine) {
    return Append(MakeItem(type, std::move(series), std::move(selector), std::move(label), flags, expandLine));
}

// Plain items carry no series, selector, dates or flags, not even the base flags, so pruning
// leaves headings, notes and blanks alone.
CReportItem& CEFReportModel::AddPlain(uint16_t type, CItemLabel label, uint16_t expandLine) {
    return Append(
        std::make_unique<CReportItem>(type, nullptr, nullptr, std::move(label), CSDate(), CSDate(), 0, expandLine, 0));
}

void CEFReportModel::BuildReport() {
    ScopedCurrentPlan current(&m_doc);
    const CSDate start = EffectiveStart();
    // Set only when the first and last shown dates are equal; a longer range leaves it unset, and
    // an item is then zero only if its whole series is.
    m_yearDate = start == EffectiveEnd() ? start : CSDate();
    m_baseFlags = (m_options->todaysDollars ? kTodaysDollars : 0) | (m_options->monthly ? kMonthly : 0);
    m_items.clear();
    if (m_singleLine != 0)
        ExpandLine(m_singleLine);
    else
        ComposeTable();
    // Read after composing: a table may have put the plan back to both.
    m_shownPerson = PersonChoice();
    // The title comes before pruning because a single line takes its name from the first item,
    // which pruning may remove. The closing items come last because they depend on whether
    // anything survived.
    MakeTitle();
    Prune();
    AddClosingItems();
    m_columns.clear();
    const int columns = GetColumnCount();
    for (int column = 0; column < columns; ++column) m_columns.push_back(FactsOf(column));
}

void CEFReportModel::Prune() {
    std::erase_if(m_items, [this](const std::unique_ptr<CReportItem>& item) {
        // Only detail rows, selector items (type 100 and up) and items flagged kTestZero are
        // tested; a section total without that flag stays even when all zero.
        if (item->GetKind() != kDetail && item->GetKind() < kSelectorSection && !item->TestFlags(kTestZero))
            return false;
        // A selector without matches makes the item zero outright. One with matches and no series
        // of its own stays, whatever its effects' amounts.
        bool zero = item->GetSelector() != nullptr && item->GetMatchCount() == 0;
        if (!zero && item->GetEffect() != nullptr) zero = IsAllZero(*item->GetEffect());
        if (!zero) return false;
        // kKeep turns removal into marking: the item stays and gains kZero.
        if (!item->TestFlags(kKeep)) return true;
        item->SetFlags(item->GetFlags() | kZero);
        return false;
    });
}

// An empty list gets the no-items heading, so a finished build always holds at least two items,
// counting the final blank.
void CEFReportModel::AddClosingItems() {
    if (m_items.empty()) {
        AddPlain(kHeading, static_cast<int>(kNoItemsText));
    } else if (m_options->todaysDollars && !m_embedded) {
        AddPlain(kBlank, "");
        AddPlain(kNote, static_cast<int>(kTodaysDollarsNote));
    }
    AddPlain(kBlank, "");
}

// m_shownPerson is -1 until the first build; after that the person stays as built, even if the
// plan's choice changes, until the next build.
int CEFReportModel::GetShownPerson() const { return m_shownPerson < 0 ? PersonChoice() : m_shownPerson; }

const std::string& CEFReportModel::GetTitle() {
    if (m_title.empty()) {
        ScopedCurrentPlan current(&m_doc);
        MakeTitle();
    }
    return m_title;
}

void CEFReportModel::MakeTitle() {
    // Only the tables take a name from their id.
    const ReportIdEntry* entry = FindReportId(m_reportId);
    if (entry != nullptr && (entry->kind == ReportKind::YearTable || entry->kind == ReportKind::ScheduleTable))
        m_name = GetReportTitle(m_reportId, false);
    if (m_singleLine != 0) {
        // A line without items offers no name, so the previous title stands and becomes the name
        // too, with no new year range added.
        if (m_items.empty()) {
            m_name = m_title;
            return;
        }
        m_name = m_items.front()->GetName();
    }
    const int first = EffectiveStart().GetYear();
    const int last = EffectiveEnd().GetYear();
    const std::string range =
        first == last ? std::to_string(first)
                      : FormatTemplate(ResText(kYearRangeText), std::to_string(first), std::to_string(last));
    m_title = TitleForPerson(m_doc, GetShownPerson(), m_name) + "  " + range;
}
