#pragma once
// Amounts, percentages and short integers between the entry fields of
// a dialog and its members: the dialog data exchange routines and their
// window halves, which register lists and worksheet pages also call directly.
// Texts are formatted and read by the core's FormatAmount and ParseAmount;
// plain texts are exchanged by the framework's DDX_Text.

#include <cstdint>
#include <string>

#include "core/regional.h"
#include "platform/win/win_types.h"

class CDataExchange;

// The key filter of amount fields: digits and the regional thousands and
// decimal characters; never a blank or a character that needs Shift.
BOOL IsAmountChar(char c, const CRegionalSettings& regional = ProgramRegionalSettings());

// The longest amount and percentage texts a field may hold.
constexpr std::size_t kAmountTextMax = 25;
constexpr std::size_t kPercentTextMax = 25;
constexpr std::size_t kShortTextMax = 6;
constexpr std::size_t kUShortTextMax = 5;

// Reads the amount of a field. FALSE, with the amount unchanged, for a text
// longer than kAmountTextMax or one the parser refuses (malformed, or above
// the largest amount). Otherwise the amount is stored, rounded to whole
// units (halves away from zero) when decimals is 0, and the answer is FALSE
// for a negative amount.
BOOL GetAmountText(HWND window, double& amount, int decimals);
void SetAmountText(HWND window, double amount, int decimals);
// The field shows percent, the member holds a fraction (5 and 0.05). A text
// too long or refused by the parser shows message 6358 and answers FALSE.
BOOL GetPercentText(HWND window, double& fraction);
void SetPercentText(HWND window, double fraction, int decimals);
// The whole number the text begins with (optional sign, then digits; 0 when
// none), kept in 16 bits; FALSE for a text longer than 6 (5) characters.
BOOL GetShortText(HWND window, int16_t& value);
void SetShortText(HWND window, int16_t value);
BOOL GetUShortText(HWND window, uint16_t& value);
void SetUShortText(HWND window, uint16_t value);

// Whether a value lies in the range of a spin field that refuses values
// outside it (a field of any other kind takes every value); outside it the
// user is told the range as the field shows it, and the answer is FALSE.
BOOL WithinFieldRange(HWND window, double value, bool whole);

// Refusals show message 6358 (the percentage getter shows it itself) and
// fail the exchange.
void DDX_Amount(CDataExchange* dx, int id, double& amount, int decimals);
void DDX_Percent(CDataExchange* dx, int id, double& fraction, int decimals);
void DDX_Short(CDataExchange* dx, int id, int16_t& value);
void DDX_UShort(CDataExchange* dx, int id, uint16_t& value);
// When saving: the field's value (read as DDX_UShort reads it) must lie in
// minimum..maximum, else the framework's message 61714 with the bounds.
void DDV_ShortRange(CDataExchange* dx, int id, uint16_t minimum, uint16_t maximum);
