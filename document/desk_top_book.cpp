/*
 * Holds the notebook's saved settings in fixed-size arrays and moves them to and from the plan
 * file. Construction fills them with defaults that depend on the current plan, and loading then
 * overwrites them if the stored block is recent enough. One topic table links the topic number
 * kept in an option to its table, graph and report ids, and is searched in both directions. The
 * portfolio selections are plain pointers to objects the book does not own.
 */
#include "document/desk_top_book.h"

#include <cassert>
#include <iterator>

#include "core/archive_block.h"
#include "core/month_date.h"
#include "document/desk_top_topics.h"
#include "plan/plan_document.h"
#include "platform/base/archive.h"
#include "portfolio/inv_port.h"

IMPLEMENT_SERIAL(CDeskTopBook, CDeskTop, CDeskTopBook::kSchema)

namespace {

// The ids that show each topic, by the topic's number in option 21.
using TopicIds = DeskTopTopicIds;
// Each row gives the table, graph and report id in that order. The row's position is the number
// saved in plan files, so reordering rows would change what existing files show.
constexpr TopicIds kTopics[] = {
    {6, 35, 86},  // portfolio value
    {7, 36, 87},  // net worth
    {1, 30, 81},  // cash flow
    {2, 31, 82},  // income
    {3, 32, 83},  // expenses
    {4, 33, 84},  // savings
    {5, 34, 85},  // withdrawals
};
constexpr int kTopicCount = static_cast<int>(std::size(kTopics));

// The number comes from an option, which can hold any 32-bit value, so it is checked before it is
// used as an index.
const TopicIds* FindTopic(int32_t topic) { return topic >= 0 && topic < kTopicCount ? &kTopics[topic] : nullptr; }

// Options that hold a date store it as an event-date reference.
constexpr int32_t kStartOfPlan = CSDate::StartOfPlan().GetRaw();
constexpr int32_t kEndOfPlan = CSDate::EndOfPlan().GetRaw();

// Printed-plan sections that open the plan and the one that closes it.
constexpr int16_t kOpeningSections[] = {105, 100, 106};
constexpr int16_t kClosingSection = 101;
// Reports and graphs print in id order, 81-87 and 30-36, each pair followed
// by its table; a RapidoPlan prints only the sixth pair, the portfolio value.
constexpr int kPrintedTopics = 7;
// The pair index counts from 0: 81 + 5 is report 86 and 30 + 5 is graph 35, the ids in the
// portfolio value row.
constexpr int kRapidoPlanPair = 5;

}  // namespace

CDeskTopBook::CDeskTopBook() {
    // Stays null without a current plan, or when the plan's joint taxable portfolio is not a
    // CInvPort.
    CInvPort* joint = nullptr;
    if (CPlanDocument* plan = CurrentPlanDocument())
        joint = dynamic_cast<CInvPort*>(plan->GetTaxablePort(CPlanDocument::TaxablePort::Joint));
    m_portfolios.fill(joint);
    SetDefaultSections();
    SetDefaultOptions();
}

void CDeskTopBook::SetDefaultOptions() {
    // Options not named below stay 0. That includes the topic option, so a new book starts on
    // portfolio value.
    m_options.fill(0);
    m_options[5] = kStartOfPlan;
    m_options[6] = kEndOfPlan;
    for (int index : {7, 8, 10, 12, 32, 33, 34, 35, 37, 42, 46}) m_options[static_cast<size_t>(index)] = 1;
    m_options[20] = kStartOfPlan;
    m_options[30] = kStartOfPlan;
    m_options[31] = kEndOfPlan;
}

void CDeskTopBook::SetDefaultSections() {
    const CPlanDocument* plan = CurrentPlanDocument();
    // Without a current plan the Full Plan sections are used.
    const bool rapidoPlan = plan != nullptr && plan->IsRapidoPlan();
    // The zeros also end the list: the defaults take 3 + 7 * 3 + 1 = 25 of the 50 entries, and the
    // next one is already 0.
    m_sections.fill(0);
    size_t next = 0;
    for (int16_t id : kOpeningSections) m_sections[next++] = id;
    // The tables are always left out.
    for (int i = 0; i < kPrintedTopics; ++i) {
        // For i = 0 a Full Plan gets 81, 30, -1 and a RapidoPlan -81, -30, -1; for i = 5 both get
        // 86, 35, -6. Left-out sections keep their place in the order, only negated.
        const bool printed = !rapidoPlan || i == kRapidoPlanPair;
        const auto report = static_cast<int16_t>(81 + i);
        const auto graph = static_cast<int16_t>(30 + i);
        m_sections[next++] = printed ? report : static_cast<int16_t>(-report);
        m_sections[next++] = printed ? graph : static_cast<int16_t>(-graph);
        m_sections[next++] = static_cast<int16_t>(-(i + 1));
    }
    m_sections[next] = rapidoPlan ? static_cast<int16_t>(-kClosingSection) : kClosingSection;
}

int16_t CDeskTopBook::GetSection(int index) const {
    // The caller must pass an index within the array. As in the other indexed accessors here, the
    // assert tests this in debug builds only.
    assert(index >= 0 && index < kSections);
    return m_sections[static_cast<size_t>(index)];
}

void CDeskTopBook::SetSection(int index, int16_t id) {
    assert(index >= 0 && index < kSections);
    m_sections[static_cast<size_t>(index)] = id;
}

int32_t CDeskTopBook::GetOption(int index) const {
    assert(index >= 0 && index < kOptions);
    return m_options[static_cast<size_t>(index)];
}

void CDeskTopBook::SetOption(int index, int32_t value) {
    assert(index >= 0 && index < kOptions);
    m_options[static_cast<size_t>(index)] = value;
}

void CDeskTopBook::SetOptionRaw(int index, int16_t value) { SetOption(index, value); }

// Unlike the table and report lookups, this one takes the option to read, so a graph can follow a
// topic kept somewhere other than the topic option.
int16_t CDeskTopBook::GetGraphIdForView(int optionIndex) const {
    const TopicIds* topic = FindTopic(GetOption(optionIndex));
    return topic != nullptr ? topic->graph : int16_t{-1};
}

int16_t CDeskTopBook::GetTableIdForView() const {
    const TopicIds* topic = FindTopic(GetOption(kTopicOption));
    return topic != nullptr ? topic->table : int16_t{-1};
}

int16_t CDeskTopBook::GetReportIdForView() const {
    const TopicIds* topic = FindTopic(GetOption(kTopicOption));
    return topic != nullptr ? topic->report : int16_t{-1};
}

void CDeskTopBook::SectionFamily(int16_t id) {
    for (int topic = 0; topic < kTopicCount; ++topic) {
        const TopicIds& ids = kTopics[topic];
        // No id occurs twice in the table, so the first match is the only one: graph 36 selects
        // topic 1. A negated section id matches nothing.
        if (id == ids.table || id == ids.graph || id == ids.report) {
            SetOption(kTopicOption, topic);
            return;
        }
    }
}

const DeskTopTopicIds* FindDeskTopTopic(int32_t topic) { return FindTopic(topic); }

CInvPort* CDeskTopBook::GetPortfolioSelection(int index) const {
    assert(index >= 0 && index < kPortfolioSelections);
    return m_portfolios[static_cast<size_t>(index)];
}

void CDeskTopBook::SetPortfolioSelection(int index, CInvPort* portfolio) {
    assert(index >= 0 && index < kPortfolioSelections);
    m_portfolios[static_cast<size_t>(index)] = portfolio;
}

// Every slot is checked because one portfolio can fill several, as the defaults do. This has to
// run when a portfolio leaves the plan, or the book would keep pointing at it. A null argument
// changes nothing.
void CDeskTopBook::ForgetPortfolio(const CModelObj* portfolio) {
    for (CInvPort*& selected : m_portfolios)
        if (selected != nullptr && static_cast<const CModelObj*>(selected) == portfolio) selected = nullptr;
}

CDeskTopBook::SectionState CDeskTopBook::GetSectionState(int index) const {
    assert(index >= 0 && index < kSectionStates);
    return m_sectionStates[static_cast<size_t>(index)];
}

void CDeskTopBook::SetSectionState(int index, SectionState state) {
    assert(index >= 0 && index < kSectionStates);
    m_sectionStates[static_cast<size_t>(index)] = state;
}

void CDeskTopBook::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CDeskTopBook));
    if (ar.IsStoring()) {
        CDeskTop::Serialize(ar);
        // No element counts are written, so the array sizes and this order are part of the file
        // format. The loading branch must mirror both.
        for (const CInvPort* portfolio : m_portfolios) ar.WriteObject(portfolio);
        for (const SectionState& state : m_sectionStates) ar << state.first << state.second;
        for (int16_t id : m_sections) ar << id;
        for (int32_t option : m_options) ar << option;
        return;
    }
    if (block.GetVersion() >= 2) {
        CDeskTop::Serialize(ar);
        for (CInvPort*& portfolio : m_portfolios)
            portfolio = static_cast<CInvPort*>(ar.ReadObject(RUNTIME_CLASS(CInvPort)));
        for (SectionState& state : m_sectionStates) ar >> state.first >> state.second;
        for (int16_t& id : m_sections) ar >> id;
        for (int32_t& option : m_options) ar >> option;
    } else {
        // Skipping the older block leaves the constructor's defaults in place and the archive
        // positioned for whatever follows.
        block.SkipToEnd();
    }
    // Reached only when loading, since storing returns above; it applies to skipped blocks as
    // well.
    m_options[11] = 0;
}
