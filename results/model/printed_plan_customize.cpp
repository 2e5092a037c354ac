/*
 * Holds the printed plan's customisation as a working copy between loading and storing.
 * Construction fills the options, the tab and the section list from the plan; the caret, tick and
 * move methods then change only this object, and StoreOptions writes the result back. Defaults is
 * the exception, since it writes to the desk-top book at once. StoreOptions does not call
 * Validate, so the caller asks that first and stores only on 0.
 */
#include "results/model/printed_plan_customize.h"

#include <utility>

#include "core/current_plan.h"
#include "core/display_options.h"
#include "document/desk_top_book.h"
#include "document/moxdoc.h"
#include "results/model/desk_top_options.h"
#include "results/model/printed_plan.h"
#include "results/model/report_ids.h"

namespace {

CDisplayOptions PrintedPlanOptionsOf(const CMoxDoc& plan) {
    CDisplayOptions options;
    LoadPrintedPlanOptions(options, plan);
    return options;
}

}  // namespace

// kMonthly is not in the mask, so the working monthly field is never written back.
const uint16_t CCustomizePlanModel::kOptionMask =
    display_option::kStart | display_option::kEnd | display_option::kTotals | display_option::kTodaysDollars |
    display_option::kDetails | display_option::kGains | display_option::kStep;

CCustomizePlanModel::CCustomizePlanModel(CMoxDoc& plan)
    : m_plan(plan), m_working(PrintedPlanOptionsOf(plan), kOptionMask) {
    if (const CDeskTopBook* book = plan.GetDeskTopBook()) {
        const int32_t tab = book->GetOption(kCustomizeTabOption);
        // With a single tab only a stored 0 passes; a stored 3 opens tab 0.
        m_tab = tab >= 0 && tab < kTabCount ? tab : 0;
    }
    FillSectionList();
}

void CCustomizePlanModel::FillSectionList() {
    m_entries.clear();
    m_caret = 0;
    const CDeskTopBook* book = m_plan.GetDeskTopBook();
    if (book == nullptr) return;
    for (int i = 0; i < CDeskTopBook::kSections; ++i) {
        const int16_t code = book->GetSection(i);
        if (code == 0) break;
        const int16_t id = SectionIdOfCode(code);
        if (id == 0 || id == kHiddenSectionId) continue;
        // The sign of the code carries the tick: a negative code keeps its place in the list but
        // starts unselected.
        m_entries.push_back(Entry{id, GetReportTitle(id, true, &m_plan), code > 0});
    }
}

void CCustomizePlanModel::SetCaret(int index) {
    if (index >= 0 && index < static_cast<int>(m_entries.size())) m_caret = index;
}

void CCustomizePlanModel::Select(int index, bool on) {
    if (index >= 0 && index < static_cast<int>(m_entries.size())) m_entries[static_cast<size_t>(index)].selected = on;
}

void CCustomizePlanModel::IncludeAll() {
    for (Entry& entry : m_entries) entry.selected = true;
}

void CCustomizePlanModel::ClearAll() {
    for (Entry& entry : m_entries) entry.selected = false;
}

bool CCustomizePlanModel::CanMoveUp() const { return m_caret > 0 && m_caret < static_cast<int>(m_entries.size()); }

// On an empty list the caret is 0 and 1 < 0 fails, so no move is offered.
bool CCustomizePlanModel::CanMoveDown() const { return m_caret + 1 < static_cast<int>(m_entries.size()); }

// Both indexes must be valid, as nothing is checked here; the CanMove tests in MoveUp and MoveDown
// see to that. The result is always true so that they can chain the call with &&.
bool CCustomizePlanModel::Swap(int from, int to) {
    std::swap(m_entries[static_cast<size_t>(from)], m_entries[static_cast<size_t>(to)]);
    m_caret = to;
    return true;
}

bool CCustomizePlanModel::MoveUp() { return CanMoveUp() && Swap(m_caret, m_caret - 1); }

bool CCustomizePlanModel::MoveDown() { return CanMoveDown() && Swap(m_caret, m_caret + 1); }

void CCustomizePlanModel::Defaults() {
    CDeskTopBook* book = m_plan.GetDeskTopBook();
    if (book == nullptr) return;
    {
        // The defaults follow the mode of the current plan: this one for the call.
        const ScopedCurrentPlan current(&m_plan);
        book->SetDefaultSections();
    }
    // Filling again drops any unsaved order and ticks; the working options stay as edited.
    FillSectionList();
}

unsigned CCustomizePlanModel::Validate() const { return m_working.ValidateRange(m_plan); }

void CCustomizePlanModel::StoreOptions() const {
    CDeskTopBook* book = m_plan.GetDeskTopBook();
    if (book == nullptr) return;
    CDisplayOptions options;
    m_working.WriteOptions(options);
    SaveToDeskTop(options, kOptionMask, m_plan, kPrintedPlanOptions);
    for (size_t i = 0; i < m_entries.size() && i < static_cast<size_t>(CDeskTopBook::kSections); ++i) {
        const Entry& entry = m_entries[i];
        // An unticked entry is stored as its negated id, 85 as -85, which FillSectionList reads
        // back as unselected. Negation widens the value to int, hence the cast.
        book->SetSection(static_cast<int>(i), entry.selected ? entry.id : static_cast<int16_t>(-entry.id));
    }
    book->SetOption(kCustomizeTabOption, m_tab);
}
