#include "interview/model/register_columns.h"

#include <cmath>

#include "core/format_amount.h"
#include "core/typed_values.h"
#include "document/moxdoc.h"
#include "interview/model/date_entry.h"
#include "interview/model/rate_entry.h"

namespace {

using namespace register_column;

bool IsDateRange(uint32_t type) { return type >= kDate && type <= (kDate | kDateYearOnly | kDateNoPast); }

CSDate ResolvedIn(CSDate date, CMoxDoc* doc) {
    return date.IsNamedDate() && doc != nullptr ? date.Resolve(&doc->GetEventDates()) : date;
}

RegisterCellCheck Refused(unsigned message) {
    RegisterCellCheck check;
    check.message = message;
    return check;
}

RegisterCellCheck CheckDate(uint32_t type, std::string_view text, CMoxDoc* doc, const RegisterLimits& limits,
                            bool editing) {
    const CSDate date = ReadRegisterDate(type, text, doc);
    if (!IsReadableDate(date)) return Refused(register_message::kInvalidDate);
    if (const unsigned outside = CheckYearWithinPlan(date, doc)) return Refused(outside);
    if ((type & kDateNoPast) && ResolvedIn(date, doc) < TodaySDate())
        return Refused(editing ? limits.pastMessage : register_message::kBecamePast);
    RegisterCellCheck check;
    check.text = (type & kDateYearOnly) ? YearDisplayText(date, doc) : SDateDisplayText(date, doc);
    return check;
}

RegisterCellCheck CheckAmount(std::string_view text) {
    const ParsedAmount parsed = ParseAmount(text);
    const double amount = std::round(parsed.value);
    if (!parsed || amount < 0 || amount > kLargestAmount) return Refused(register_message::kAmountRange);
    RegisterCellCheck check;
    check.text = FormatAmount(amount, 0, true, false);
    return check;
}

RegisterCellCheck CheckWholeNumber(uint32_t type, std::string_view text, const RegisterLimits& limits) {
    const int lowest = type == kWholeFromZero ? 0 : 1;
    const int highest = type == kWholeToLimitB ? limits.limitB : limits.limitA;
    RegisterCellCheck check;
    const ParsedAmount parsed = ParseAmount(text);
    check.text = parsed ? FormatAmount(std::round(parsed.value), 0, true, false) : std::string(text);
    const double value = std::round(parsed.value);
    if (!parsed || value < lowest || value > highest) {
        check.message = register_message::kIntegerRange;
        check.first = std::to_string(lowest);
        check.second = std::to_string(highest);
    }
    return check;
}

}  // namespace

RegisterColumnShape RegisterColumnShapeOf(uint32_t type) {
    using register_style::kRightAligned;
    switch (type) {
    case kMonthDateText:
    case kAmount:
    case kWholeFromOne:
    case kWholeFromZero:
    case kWholeToLimitB:
    case kFullDate: return {RegisterControl::Edit, kRightAligned, kRegisterAlignRight, false};
    case kCalcAmount: return {RegisterControl::CalcEditNoCents, kRightAligned, kRegisterAlignRight, true};
    case kDisplay: return {RegisterControl::Display, 0, kRegisterAlignRight, false};
    case kDropDown: return {RegisterControl::DropDown, register_style::kDropDownList, kRegisterAlignLeft, false};
    case kRate: return {RegisterControl::Rate, 0, kRegisterAlignLeft, true};
    case kSpinPercent: return {RegisterControl::SpinPercent, kRightAligned, kRegisterAlignRight, false};
    default: break;
    }
    if (IsDateRange(type)) return {RegisterControl::Date, 0, kRegisterAlignLeft, true};
    return {RegisterControl::Text, register_style::kText, kRegisterAlignLeft, false};
}

RegisterRule RegisterRuleOf(uint32_t type) {
    switch (type) {
    case kMonthDateText: return RegisterRule::MonthDate;
    case kAmount:
    case kCalcAmount: return RegisterRule::Amount;
    case kWholeFromOne:
    case kWholeFromZero:
    case kWholeToLimitB: return RegisterRule::WholeNumber;
    case kFullDate: return RegisterRule::FullDate;
    case kRate: return RegisterRule::Rate;
    default: break;
    }
    return IsDateRange(type) ? RegisterRule::MonthDate : RegisterRule::None;
}

CSDate ReadRegisterDate(uint32_t type, std::string_view text, CMoxDoc* doc) {
    const bool pastAllowed = (type & kDateNoPast) == 0;
    CSDate date = ReadSDateText(text, doc, pastAllowed).date;
    // A year-only column keeps the year; its month is the one a bare year means.
    if ((type & kDateYearOnly) && IsReadableDate(date) && !date.IsNamedDate())
        date = CSDate(date.GetYear(), AssumedMonth(pastAllowed));
    return date;
}

RegisterCellCheck CheckRegisterCell(uint32_t type, std::string_view text, CMoxDoc* doc, const RegisterLimits& limits,
                                    bool editing) {
    switch (RegisterRuleOf(type)) {
    case RegisterRule::MonthDate: return CheckDate(type, text, doc, limits, editing);
    case RegisterRule::Amount: return CheckAmount(text);
    case RegisterRule::WholeNumber: return CheckWholeNumber(type, text, limits);
    case RegisterRule::FullDate: {
        const std::optional<std::string> normal = ReadBirthDate(text);
        if (!normal) {
            RegisterCellCheck refused = Refused(register_message::kInvalidFullDate);
            refused.first = DayDatePattern();  // the message names the order in force
            return refused;
        }
        RegisterCellCheck check;
        check.text = ShowBirthDate(*normal);
        return check;
    }
    case RegisterRule::Rate: {
        const EntryResult<RateSpec> result = ExchangeRate(text, doc);
        if (!result.Accepted()) return Refused(register_message::kInvalidRate);
        RegisterCellCheck check;
        check.text = RateDisplayText(result.value, doc);
        return check;
    }
    case RegisterRule::None: break;
    }
    RegisterCellCheck check;
    check.text = std::string(text);
    return check;
}
