// The portfolios' what-if assumptions on their planned returns, ids 101-104:
// 101 and 103 the return before retirement (entry 0), 102 and 104 the
// return after it (entry 1). 101 and 102 stand for every portfolio of the
// plan when its returns are shared.

#include <memory>

#include "core/app_constants.h"
#include "core/assumption_item.h"
#include "core/assumption_list.h"
#include "core/assumption_steps.h"
#include "core/format_amount.h"
#include "core/format_number.h"
#include "portfolio/inv_port.h"

namespace {

constexpr uint32_t kFirstReturnId = 101;
constexpr uint32_t kLastReturnId = 104;
// Trials move in steps of 0.5 %: rates in thousandths, a step of 5.
constexpr int kTrialStepThousandths = 5;

bool IsReturnId(uint32_t id) { return id >= kFirstReturnId && id <= kLastReturnId; }
// Every id other than 101 and 103 falls to entry 1, even one outside the range, so callers test
// IsReturnId first.
int EntryOfId(uint32_t id) { return id == 101 || id == 103 ? 0 : 1; }

}  // namespace

bool CInvPort::AssumptionOwns(uint32_t id) const { return IsReturnId(id) || CPort::AssumptionOwns(id); }

// The item starts from the return held at the moment it is added, read through the same id that
// the setters write.
void CInvPort::AddReturnItem(CAssumptionList& list, uint32_t id, int16_t sortKey) {
    list.AddSorted(std::make_unique<CAssumptionItem>(id, sortKey, this, AssumptionCurrentValue(id), true));
}

AssumptionValuePtr CInvPort::AssumptionCurrentValue(uint32_t id) {
    if (!IsReturnId(id)) return CPort::AssumptionCurrentValue(id);
    return MakeCellValue(GetPlannedReturn(EntryOfId(id)));
}

void CInvPort::AssumptionSetFromText(uint32_t id, const std::string& text, AssumptionValue* record) {
    if (!IsReturnId(id)) return CPort::AssumptionSetFromText(id, text, record);
    const ParsedAmount parsed = ParseAmount(text);
    // Text that does not parse leaves both the planned return and the record as they were.
    if (!parsed) return;
    // The text is a percentage while the plan holds fractions: 7.5 typed becomes 0.075.
    const AssumptionValue value(CCell(parsed.value / 100.0));
    AssumptionSetValue(id, &value, record);
}

// Both ways of setting a return end here, so text and values take the same path into
// SetPlannedReturn, which marks the plan for recalculation only when the rate changes. A null
// value changes nothing; the record is optional and receives a copy of the value asked for.
void CInvPort::AssumptionSetValue(uint32_t id, const AssumptionValue* value, AssumptionValue* record) {
    if (!IsReturnId(id)) return CPort::AssumptionSetValue(id, value, record);
    if (value == nullptr) return;
    SetPlannedReturn(EntryOfId(id), value->GetCell());
    if (record != nullptr) *record = *value;
}

int16_t CInvPort::AssumptionValueKind(uint32_t id) {
    return IsReturnId(id) ? kValueKindReturnRate : CPort::AssumptionValueKind(id);
}

// A higher return is the favourable direction, so the unfavourable limit is the low end and the
// favourable one the high end.
void CInvPort::AssumptionLimits(uint32_t id, AssumptionValuePtr& low, AssumptionValuePtr& high) {
    if (!IsReturnId(id)) return CPort::AssumptionLimits(id, low, high);
    low = AssumptionUnfavourableLimit(id);
    high = AssumptionFavourableLimit(id);
}

AssumptionValuePtr CInvPort::AssumptionFavourableLimit(uint32_t id) {
    if (!IsReturnId(id)) return CPort::AssumptionFavourableLimit(id);
    const CAppConstants* constants = GetAppConstants();
    // Without the application constants the upper limit is 0, the same as the lower one, which
    // leaves a range of the single rate 0.
    return MakeCellValue(constants != nullptr ? constants->GetMaxRateOfReturn() : CCell(0.0));
}

AssumptionValuePtr CInvPort::AssumptionUnfavourableLimit(uint32_t id) {
    return IsReturnId(id) ? MakeCellValue(0.0) : CPort::AssumptionUnfavourableLimit(id);
}

void CInvPort::AssumptionNextTrial(uint32_t id, const AssumptionValue* a, const AssumptionValue* b, CCell resultA,
                                   CCell resultB, AssumptionValue* trial) {
    if (!IsReturnId(id)) return CPort::AssumptionNextTrial(id, a, b, resultA, resultB, trial);
    if (a == nullptr || b == nullptr || trial == nullptr) return;
    const CCell thousandths =
        SecantStep(a->GetCell() * 1000.0, b->GetCell() * 1000.0, resultA, resultB, kTrialStepThousandths);
    trial->SetCell(thousandths / 1000.0);
}

std::string CInvPort::AssumptionFormat(uint32_t id, const AssumptionValue* value) {
    if (!IsReturnId(id)) return CPort::AssumptionFormat(id, value);
    // No value gives an empty text, not a zero rate.
    if (value == nullptr) return {};
    return FormatPercent(value->GetCell().Get(), 1);
}
