#include "core/effect_selector.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/eff_gen.h"
#include "core/effect.h"
#include "core/recalc_context.h"
#include "core/string_db.h"
#include "core/utilities_growth.h"
#include "core/year_flags.h"

namespace {

// The event dates of the plan whose list the selector walks, which the
// dates it is given name events in; none for a list of no plan.
const CStrDateA* ListEventDates(const CEffectA* list) {
    const CRecalcContext* context = list != nullptr ? list->GetRecalcContext() : nullptr;
    return context != nullptr ? context->EventDates() : nullptr;
}

}  // namespace

void EffectSelector::Attach(CEffectA* list) {
    ResetFilters();
    Reset(list);
}

void EffectSelector::AttachKinds(CEffectA* list, const CFlagSet& kinds) {
    ResetFilters();
    m_list = list;
    m_filters.kinds = CKindFilter(kinds);
}

void EffectSelector::AttachFull(CEffectA* list, const CFlagSet& kinds, CEffGen* generator, CEffGen* counterpart,
                                CEffGen* link) {
    AttachKinds(list, kinds);
    m_filters.generator = generator;
    m_filters.counterpart = counterpart;
    m_filters.link = link;
}

void EffectSelector::ResetFilters() { m_filters = EffectFilter(); }

void EffectSelector::Reset(CEffectA* list) {
    if (list != nullptr) m_list = list;
    m_cursor = -1;
    Step(1);
}

void EffectSelector::Step(int n) {
    if (n == 1) {
        // The walk of every query: the next match, or the end of the list.
        m_cursor = static_cast<int16_t>(NextMatch(m_cursor + 1));
        return;
    }
    const int count = m_list != nullptr ? m_list->GetSize() : 0;
    const int direction = n < 0 ? -1 : 1;
    int remaining = std::abs(n);
    int i = m_cursor;
    while (remaining > 0) {
        i += direction;
        if (i < 0) {
            i = -1;
            break;
        }
        if (i >= count) {
            i = count;
            break;
        }
        const CEffect* effect = m_list->GetEffect(i);
        if (effect != nullptr && Matches(*effect)) --remaining;
    }
    m_cursor = static_cast<int16_t>(i);
}

int EffectSelector::NextMatch(int from) const {
    const int count = m_list != nullptr ? m_list->GetSize() : 0;
    // The filters in a local: the compiler need not read them again after
    // each effect it loads.
    const EffectFilter filters = m_filters;
    const int first = std::max(from, 0);
    if (filters.generator == nullptr && filters.counterpart == nullptr && filters.link == nullptr) {
        // The kinds alone, the usual query: a walk without the link tests.
        for (int i = first; i < count; ++i) {
            const CEffect* effect = m_list->GetEffect(i);
            if (effect != nullptr && filters.kinds.Selects(effect->GetKinds())) return i;
        }
        return count;
    }
    for (int i = first; i < count; ++i) {
        const CEffect* effect = m_list->GetEffect(i);
        if (effect != nullptr && filters.Matches(*effect)) return i;
    }
    return count;
}

bool EffectSelector::AtEnd() const {
    const int count = m_list != nullptr ? m_list->GetSize() : 0;
    return m_cursor >= count || m_cursor < 0;
}

CEffect* EffectSelector::Current() const { return m_list->GetEffect(m_cursor); }

int EffectSelector::Next() {
    const int left = m_cursor;
    Step(1);
    return left;
}

int EffectSelector::Count() {
    int count = 0;
    for (Reset(); !AtEnd(); Next()) ++count;
    Reset();
    return count;
}

bool EffectSelector::AnyNonZeroBetween(CSDate from, CSDate to) {
    const CStrDateA* events = ListEventDates(m_list);
    const CSDate first = from.Resolve(events);
    const CSDate last = to.Resolve(events);
    for (Reset(); !AtEnd(); Next()) {
        const CEffect* effect = Current();
        if (!to.IsUnsetOrInvalid() && effect->GetStart() > last) continue;
        if (!from.IsUnsetOrInvalid() && effect->GetEnd() < first) continue;
        if (effect->HasNonZeroBetween(first, last)) return true;
    }
    Reset();
    return false;
}

namespace {

// Whether the series holds a cell for the calendar year of the date.
bool HoldsYear(const CCellA& series, CSDate date) {
    if (series.IsEmpty() || series.GetStart().IsUnsetOrInvalid()) return false;
    const int i = series.YearIndex(date);
    return i >= 0 && i < series.GetCount();
}

}  // namespace

CCell EffectSelector::SumAtDate(CSDate date, int flags) {
    double total = 0.0;
    const CSDate day = date.Resolve(ListEventDates(m_list));
    for (Reset(); !AtEnd(); Next()) {
        const CEffect* effect = Current();
        if (!HoldsYear(*effect, day)) continue;
        double v = effect->GetAtDate(day).Get();
        if (flags & kSumTodaysDollars) v = ToTodaysDollars(v, day);
        if (flags & kSumWholeYear) {
            const int months = effect->MonthsInYear(day.GetYear());
            if (months > 0 && months < 12) v = v / months * 12;
        }
        if (flags & kSumRounded) v = RoundToNearest(v);
        total += v;
    }
    Reset();
    return total;
}

CCell EffectSelector::SumThroughYear(CSDate date, int flags) {
    double total = 0.0;
    const CSDate day = date.Resolve(ListEventDates(m_list));
    const CSDate yearBefore = day.MinusMonths(12);
    const int month = day.GetMonth();
    const auto valueAt = [flags](const CEffect& effect, CSDate at) {
        double v = effect.GetAtDate(at).Get();
        if (flags & kSumTodaysDollars) v = ToTodaysDollars(v, at);
        return (flags & kSumRounded) ? RoundToNearest(v) : v;
    };
    for (Reset(); !AtEnd(); Next()) {
        const CEffect* effect = Current();
        if (!HoldsYear(*effect, day)) continue;
        const double value = valueAt(*effect, day);
        const double before = HoldsYear(*effect, yearBefore) ? valueAt(*effect, yearBefore) : value;
        total += value * (month - 1) / 12.0 + before * (13 - month) / 12.0;
    }
    Reset();
    return total;
}

void EffectSelector::SetValueAtDate(CSDate date, CCell value, bool markGenerators) {
    const CSDate day = date.Resolve(ListEventDates(m_list));
    for (Reset(); !AtEnd(); Next()) {
        CEffect* effect = Current();
        if (!HoldsYear(*effect, day)) continue;
        effect->SetAtDate(day, value);
        if (markGenerators && effect->HasPlanGenerator()) effect->GetGenerator()->MarkDirty(CEffGen::kFlagRebuild);
    }
    Reset();
}

CSDate EffectSelector::EarliestStart() {
    CSDate earliest = kNoEffectStart;
    for (Reset(); !AtEnd(); Next()) {
        const CSDate start = Current()->GetStart();
        if (!start.IsUnsetOrInvalid() && start < earliest) earliest = start;
    }
    Reset();
    return earliest;
}

CSDate EffectSelector::LatestEnd() {
    CSDate latest = kNoEffectEnd;
    for (Reset(); !AtEnd(); Next()) {
        const CSDate end = Current()->GetEnd();
        if (end > latest) latest = end;
    }
    Reset();
    return latest;
}

void EffectSelector::AddAllInto(CCellA& series, int flags) {
    for (Reset(); !AtEnd(); Next()) series.AddSeries(*Current(), flags);
    Reset();
}

void EffectSelector::SumIntoSeries(CCellA& series, int flags) {
    if (!(flags & kSumReplace)) {
        AddAllInto(series, flags);
        return;
    }
    // One walk gathers the matches, and leaves the cursor where Reset would.
    // Gathered in the plan's buffer, kept from one sum to the next; a list
    // of no plan gathers in its own.
    CRecalcContext* context = m_list != nullptr ? m_list->GetRecalcContext() : nullptr;
    std::vector<const CEffect*> own;
    std::vector<const CEffect*>& matches = context != nullptr ? context->SelectorMatches() : own;
    matches.clear();
    const int count = m_list != nullptr ? m_list->GetSize() : 0;
    // The filters in a local, and the kinds alone tested when no link is
    // wanted, as in NextMatch.
    const EffectFilter filters = m_filters;
    const bool kindsOnly = filters.generator == nullptr && filters.counterpart == nullptr && filters.link == nullptr;
    int first = count;
    for (int i = 0; i < count; ++i) {
        const CEffect* effect = m_list->GetEffect(i);
        if (effect == nullptr) continue;
        if (!(kindsOnly ? filters.kinds.Selects(effect->GetKinds()) : filters.Matches(*effect))) continue;
        if (matches.empty()) first = i;
        matches.push_back(effect);
    }
    m_cursor = static_cast<int16_t>(first);
    SumEffects(series, matches);
}

void SumEffects(CCellA& series, std::span<const CEffect* const> effects) {
    // Each addition would widen the series to the effect's years, moving or
    // regrowing the cells effect by effect: the range they end up with (the
    // earliest start, the latest end) is sized once instead. The cells start
    // at zero either way and take the same additions. An effect whose cells
    // are not exactly the years of its dates leaves the widening to the
    // additions. The dates of the others are plain months, compared as
    // they are stored.
    int first = CSDate::kUnset;
    int last = CSDate::kUnset;
    for (const CEffect* effect : effects) {
        if (effect->IsEmpty()) continue;
        if (!effect->CoversItsYears()) {
            first = CSDate::kUnset;
            break;
        }
        const int start = effect->GetStart().GetRaw();
        const int end = effect->GetEnd().GetRaw();
        if (first == CSDate::kUnset || start < first) first = start;
        if (last == CSDate::kUnset || end > last) last = end;
    }
    if (first == CSDate::kUnset) {
        series.Clear();
        for (const CEffect* effect : effects) series.AddSeries(*effect, CCellA::kExtendRange);
        return;
    }
    // As Clear then sized: new dates, zero cells.
    series.Reset(CSDate(static_cast<int16_t>(first)), CSDate(static_cast<int16_t>(last)));
    // Every effect's cells now lie within the series, each at the index of
    // its first year: the addition the widening one would make, cell by cell.
    const int firstYear = series.GetStart().GetYearIndex();
    for (const CEffect* effect : effects) {
        if (effect->IsEmpty()) continue;
        if (!series.AddAtIndex(*effect, effect->GetStart().GetYearIndex() - firstYear))
            series.AddSeries(*effect, CCellA::kExtendRange);
    }
}

bool EffectSelector::ListGeneratorNames(std::string& out, CSDate from, CSDate to, bool useConjunction,
                                        const EffectNamer& nameOther) {
    out.clear();
    const CStrDateA* events = ListEventDates(m_list);
    const CSDate first = from.Resolve(events);
    const CSDate last = to.Resolve(events);
    std::vector<std::string> names;
    for (Reset(); !AtEnd(); Next()) {
        const CEffect* effect = Current();
        if (!effect->HasPlanGenerator() && !nameOther) continue;
        if (!to.IsUnsetOrInvalid() && effect->GetStart() > last) continue;
        if (!from.IsUnsetOrInvalid() && effect->GetEnd() < first) continue;
        if (!effect->HasNonZeroBetween(first, last)) continue;
        std::string name;
        if (effect->HasPlanGenerator())
            effect->GetGenerator()->GetName(name, effect);
        else
            name = nameOther(*effect);
        if (!name.empty()) names.push_back(std::move(name));
    }
    Reset();
    if (names.empty()) return false;

    std::string separator;
    std::string conjunction;
    LoadDbString(separator, kYearListSeparatorText);
    LoadDbString(conjunction, kYearListConjunctionText);
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += useConjunction && i + 1 == names.size() ? conjunction : separator;
        out += names[i];
    }
    return true;
}

CCell DivideAmount(CCell amount, int16_t count) { return amount / CCell(static_cast<int32_t>(count)); }

CCell MultiplyMonthsByAmount(int16_t count, CCell amount) { return CCell(static_cast<int32_t>(count)) * amount; }
