#pragma once
// Summary items: one line of a year-by-year table or one series of a graph,
// with the yearly series it shows. That series is either one effect of the
// plan, shown as it is, or the sum of every effect a selector matches, which
// the item builds over the years asked for and owns.
//
// Named dates among the years asked for, and the inflation that converts
// into today's dollars, are the current plan's: a caller resolves an item
// with the item's plan current.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/effect_selector.h"
#include "core/model_obj.h"
#include "core/month_date.h"
#include "core/report_def.h"

class CEffect;

// Flags the item itself sets or reads; the other bits belong to the
// controls that list the items.
namespace summary_item {
constexpr uint32_t kOwnsSelector = 0x0001;
constexpr uint32_t kOwnsEffect = 0x0002;
constexpr uint32_t kStartYearEarlier = 0x0008;  // a given start is moved one year earlier
constexpr uint32_t kAlwaysCombine = 0x0020;     // build a sum even over a single match
constexpr uint32_t kInTodaysDollars = 0x0080;   // the built sum is already in today's dollars
constexpr uint32_t kTodaysDollars = 0x1000;     // build the sum in today's dollars
constexpr uint32_t kMonthly = 0x2000;           // amounts shown by the month: always build a sum
}  // namespace summary_item

// The series an item is given to show: one of the plan's, which the item only
// points to, or one handed over, which the item owns (flag kOwnsEffect).
class CShownEffect {
public:
    CShownEffect(std::nullptr_t) {}
    CShownEffect(CEffect* effect) : m_effect(effect) {}
    CShownEffect(std::unique_ptr<CEffect> effect) : m_effect(effect.get()), m_owned(std::move(effect)) {}

private:
    friend class CSummaryItem;
    CEffect* m_effect = nullptr;
    std::unique_ptr<CEffect> m_owned;
};

// An item's label: a text, or a string-table text by id (0: none) loaded
// with the partner substitutions.
class CItemLabel {
public:
    CItemLabel(const char* text) : m_text(text) {}
    CItemLabel(std::string_view text) : m_text(text) {}
    CItemLabel(std::string text) : m_text(std::move(text)) {}
    CItemLabel(int stringId);

private:
    friend class CSummaryItem;
    std::string m_text;
};

class CSummaryItem : public CModelObj {
    DECLARE_DYNAMIC(CSummaryItem)
public:
    CSummaryItem() = default;
    // Keeps the label, the kind, the effect and the selector (always owned),
    // counts the selector's matches and resolves the effect over start..end.
    CSummaryItem(uint16_t kind, CShownEffect effect, std::unique_ptr<EffectSelector> selector, CItemLabel name,
                 CSDate start, CSDate end, uint32_t flags);
    // Items are made in place and never copied: they own their parts.
    CSummaryItem(const CSummaryItem&) = delete;
    CSummaryItem& operator=(const CSummaryItem&) = delete;
    ~CSummaryItem() override = default;

    // When the selector matches some non-zero effect and the item shows
    // nothing yet: the single match itself, or (several matches, or a single
    // one with kAlwaysCombine, kTodaysDollars or kMonthly) a new effect that
    // sums them over start..end exactly (whoever shows it rounds the figure
    // once), each value converted into today's dollars with kTodaysDollars.
    void ResolveEffect(CSDate start, CSDate end);

    // Releases what the item owns and empties it; the match count stays.
    void Clear();

    // The label, or the shown effect's name when the label is empty.
    const std::string& GetName() const;
    const std::string& GetLabel() const { return m_name; }
    CEffect* GetEffect() const { return m_effect; }
    EffectSelector* GetSelector() const { return m_selector.get(); }
    uint16_t GetKind() const { return m_kind; }
    uint32_t GetFlags() const { return m_flags; }
    bool TestFlags(uint32_t bits) const { return (m_flags & bits) != 0; }
    void SetFlags(uint32_t flags) { m_flags = flags; }
    // The number of effects the selector matched, 0 when all of them were
    // zero everywhere.
    int GetMatchCount() const { return m_matchCount; }

private:
    // The sum's first and last months over the years asked for (plain
    // months, which the model resolved), kept within the matches' own years.
    CSDate SumStart(CSDate start, CSDate end);
    CSDate SumEnd(CSDate end, CSDate sumStart);
    // Adds every match into the sum, value by value.
    void AddMatches(CEffect& sum, bool todaysDollars);

    std::string m_name;
    uint16_t m_kind = 0;
    uint32_t m_flags = summary_item::kOwnsSelector;
    CEffect* m_effect = nullptr;
    std::unique_ptr<CEffect> m_ownedEffect;
    std::unique_ptr<EffectSelector> m_selector;
    uint16_t m_matchCount = 0;
};

// A line of a year-by-year table: the item with its indent (steps of the
// table's unit width), the line a double-click opens (0 for none) and a
// second text.
class CReportItem : public CSummaryItem {
    DECLARE_DYNAMIC(CReportItem)
public:
    CReportItem() = default;
    CReportItem(uint16_t kind, CShownEffect effect, std::unique_ptr<EffectSelector> selector, CItemLabel name,
                CSDate start, CSDate end, uint32_t flags, uint16_t expandLine, int16_t indent);

    uint16_t GetExpandLine() const { return m_expandLine; }
    int16_t GetIndent() const { return m_indent; }
    const std::string& GetAltText() const { return m_altText; }
    void SetAltText(std::string text) { m_altText = std::move(text); }

private:
    int16_t m_indent = 0;
    uint16_t m_expandLine = 0;
    std::string m_altText;
};

// A series of a graph: the item with its colour (kEngineColour keeps the
// engine's) and the cash-flow line it stands for (0 for none), which decides
// what a click opens.
class CGraphItem : public CSummaryItem {
    DECLARE_DYNAMIC(CGraphItem)
public:
    CGraphItem() = default;
    CGraphItem(uint16_t kind, CShownEffect effect, std::unique_ptr<EffectSelector> selector, CItemLabel name,
               CSDate start, CSDate end, uint32_t flags, uint16_t lineId, ReportColour colour);

    ReportColour GetColour() const { return m_colour; }
    uint16_t GetLineId() const { return m_lineId; }

private:
    ReportColour m_colour = kEngineColour;
    uint16_t m_lineId = 0;
};
