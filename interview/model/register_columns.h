#pragma once
// The columns of a register (a register page's or a register inside a detail
// dialog): what a column's type selects (the in-place control, its style,
// alignment and extra width) and how the text of the row being edited is
// checked and rewritten. The windows only move texts and show the message
// named here.
//
// Only the exact values of RegisterColumnType select a control and a check;
// any other value is a free text of at most 65 characters. In the date range
// (0x4000-0x4003) the two low bits are options: year only, and no past date
// (a bare year then means December instead of January).

#include <cstdint>
#include <string>
#include <string_view>

#include "core/month_date.h"

class CMoxDoc;

namespace register_column {
enum : uint32_t {
    kMonthDateText = 0x10,   // a month date typed into a plain edit
    kAmount = 0x20,          // 0-99,999,999 in a plain edit
    kWholeFromOne = 0x40,    // 1 to limit A
    kWholeFromZero = 0x80,   // 0 to limit A
    kWholeToLimitB = 0x100,  // 1 to limit B
    kFullDate = 0x200,       // mm/dd/yy
    kCalcAmount = 0x400,     // an amount in the calculator field
    kDisplay = 0x800,        // shown only, grey
    kDropDown = 0x1000,      // a drop-down list the page fills
    kRate = 0x2000,          // the rate field
    kDate = 0x4000,          // the month-date field, with the option bits
    kDateYearOnly = 0x1,
    kDateNoPast = 0x2,
    kSpinPercent = 0x8000,  // a percentage with arrows
};
}  // namespace register_column

// Messages of the string table a refused cell shows.
namespace register_message {
enum : unsigned {
    kInvalidDate = 6357,
    kAmountRange = 6358,
    kInvalidRate = 6359,
    kPastDate = 6137,    // a register page's default while the row is edited
    kBecamePast = 6136,  // a stored date that has since become past
    kInvalidFullDate = 6871,
    kIntegerRange = 61714,  // "%1" and "%2" the bounds
    kReadOnlyCell = 6085,
    kLimitA = 6411,  // the texts of the default limits
    kLimitB = 6410,
};
}  // namespace register_message

// The in-place control a column type selects.
enum class RegisterControl { Edit, CalcEditNoCents, Display, DropDown, Rate, Date, SpinPercent, Text };

// Edit-control style bits of the in-place controls.
namespace register_style {
enum : uint32_t {
    kText = 0x80,        // automatic horizontal scrolling
    kLeftColumn = 0x84,  // ... and multi-line
    kRightAligned = 0x86,
    kDropDownList = 3,
};
}  // namespace register_style

// Alignment codes of a column.
constexpr uint32_t kRegisterAlignLeft = 0;
constexpr uint32_t kRegisterAlignRight = 2;
// The longest text of a free-text column.
constexpr int kRegisterTextLimit = 65;

struct RegisterColumnShape {
    RegisterControl control = RegisterControl::Text;
    uint32_t style = register_style::kText;
    uint32_t align = kRegisterAlignLeft;
    // The control gets a vertical scroll bar's width more (room for its
    // drop button).
    bool dropButtonWidth = false;
};
RegisterColumnShape RegisterColumnShapeOf(uint32_t type);

// The check a column type applies to its text.
enum class RegisterRule { None, MonthDate, Amount, WholeNumber, FullDate, Rate };
RegisterRule RegisterRuleOf(uint32_t type);

// A register's own bounds and past-date message.
struct RegisterLimits {
    int limitA = 100;
    int limitB = 125;
    unsigned pastMessage = register_message::kPastDate;
};

// The outcome of a cell's check: the text to write back, or the message
// that refuses it (0 when accepted) with the bounds it names.
struct RegisterCellCheck {
    std::string text;
    unsigned message = 0;
    std::string first;
    std::string second;
    bool Accepted() const { return message == 0; }
};

// Checks the text of a cell of the given type against the plan (null: no
// plan). A past date in a no-past column is refused with the register's
// message while its row is being edited, else with 6136.
RegisterCellCheck CheckRegisterCell(uint32_t type, std::string_view text, CMoxDoc* doc, const RegisterLimits& limits,
                                    bool editing);
// The month date a date column's text means (year-only and assumed month by
// the type's bits); unset or invalid when it does not read.
CSDate ReadRegisterDate(uint32_t type, std::string_view text, CMoxDoc* doc);
// Whether a column type checks its text as a month date.
inline bool IsRegisterDateType(uint32_t type) { return RegisterRuleOf(type) == RegisterRule::MonthDate; }
