#include "results/model/summary_item.h"

#include <utility>

#include "core/cell.h"
#include "core/effect.h"
#include "core/text_string_table.h"

using namespace summary_item;

IMPLEMENT_DYNAMIC(CSummaryItem, CModelObj)
IMPLEMENT_DYNAMIC(CReportItem, CSummaryItem)
IMPLEMENT_DYNAMIC(CGraphItem, CSummaryItem)

CItemLabel::CItemLabel(int stringId) {
    if (stringId != 0) LoadResString(m_text, static_cast<uint32_t>(stringId));
}

CSummaryItem::CSummaryItem(uint16_t kind, CShownEffect effect, std::unique_ptr<EffectSelector> selector,
                           CItemLabel name, CSDate start, CSDate end, uint32_t flags)
    : m_name(std::move(name.m_text)), m_kind(kind), m_effect(effect.m_effect), m_ownedEffect(std::move(effect.m_owned)),
      m_selector(std::move(selector)) {
    // What the item owns is what it was handed, whatever the flags say.
    m_flags = (flags & ~kOwnsEffect) | kOwnsSelector | (m_ownedEffect != nullptr ? kOwnsEffect : 0);
    if (m_selector != nullptr && m_selector->AnyNonZeroBetween(CSDate(), CSDate()))
        m_matchCount = static_cast<uint16_t>(m_selector->Count());
    ResolveEffect(start, end);
}

void CSummaryItem::ResolveEffect(CSDate start, CSDate end) {
    if (m_matchCount < 1 || m_effect != nullptr || m_selector == nullptr) return;
    if (m_flags & (kTodaysDollars | kMonthly)) m_flags |= kAlwaysCombine;
    m_selector->Reset();
    if (m_selector->AtEnd()) return;
    const CEffect* first = m_selector->Current();
    if (m_matchCount == 1 && !(m_flags & kAlwaysCombine)) {
        m_effect = m_selector->Current();
        return;
    }
    const CSDate sumStart = SumStart(start, end);
    const CSDate sumEnd = SumEnd(end, sumStart);
    auto sum = std::make_unique<CEffect>();
    sum->Create(m_name.empty() ? first->GetName() : m_name, first->GetKinds(), sumStart, sumEnd, first->GetGenerator(),
                first->GetCounterpart(), nullptr);
    const bool todaysDollars = (m_flags & kTodaysDollars) != 0;
    AddMatches(*sum, todaysDollars);
    if (todaysDollars) m_flags |= kInTodaysDollars;
    m_ownedEffect = std::move(sum);
    m_effect = m_ownedEffect.get();
    m_flags |= kOwnsEffect;
}

CSDate CSummaryItem::SumStart(CSDate start, CSDate end) {
    const CSDate earliest = m_selector->EarliestStart();
    if (start.IsUnsetOrInvalid()) return earliest;
    CSDate sumStart(start.GetYear(), 1);
    if (m_flags & kStartYearEarlier) sumStart = sumStart.MinusMonths(12);
    if (!(sumStart < earliest)) return sumStart;
    // Before every match: from the first match on, unless that lies past the
    // end asked for. An end not given bounds nothing.
    return end.IsUnsetOrInvalid() || earliest < end ? earliest : end;
}

CSDate CSummaryItem::SumEnd(CSDate end, CSDate sumStart) {
    const CSDate latest = m_selector->LatestEnd();
    if (end.IsUnsetOrInvalid()) return latest;
    const CSDate sumEnd(end.GetYear(), 12);
    if (!(sumEnd > latest)) return sumEnd;
    return latest > sumStart ? latest : sumStart;
}

void CSummaryItem::AddMatches(CEffect& sum, bool todaysDollars) {
    // Exact sums: a figure is rounded once, where it is shown, so that a
    // total reads as the rounded whole and a difference of two sums that
    // cancel reads 0, not the sum of parts each rounded on its own.
    if (!todaysDollars) {
        m_selector->SumIntoSeries(sum, 0);
        return;
    }
    CCellA values;
    for (m_selector->Reset(); !m_selector->AtEnd(); m_selector->Next()) {
        values = *m_selector->Current();
        for (int i = 0; i < values.GetCount(); ++i) values.SetAt(i, values.TodaysValueAt(i).Get());
        sum.AddSeries(values, 0);
    }
    m_selector->Reset();
}

void CSummaryItem::Clear() {
    m_ownedEffect.reset();
    m_selector.reset();
    m_effect = nullptr;
    m_name.clear();
    m_kind = 0;
    m_flags = 0;
}

const std::string& CSummaryItem::GetName() const {
    if (!m_name.empty() || m_effect == nullptr) return m_name;
    return m_effect->GetName();
}

CReportItem::CReportItem(uint16_t kind, CShownEffect effect, std::unique_ptr<EffectSelector> selector, CItemLabel name,
                         CSDate start, CSDate end, uint32_t flags, uint16_t expandLine, int16_t indent)
    : CSummaryItem(kind, std::move(effect), std::move(selector), std::move(name), start, end, flags), m_indent(indent),
      m_expandLine(expandLine) {}

CGraphItem::CGraphItem(uint16_t kind, CShownEffect effect, std::unique_ptr<EffectSelector> selector, CItemLabel name,
                       CSDate start, CSDate end, uint32_t flags, uint16_t lineId, ReportColour colour)
    : CSummaryItem(kind, std::move(effect), std::move(selector), std::move(name), start, end, flags), m_colour(colour),
      m_lineId(lineId) {}
