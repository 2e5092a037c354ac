#include "toolkit/controls/amount_exchange.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <string_view>

#include "core/format_amount.h"
#include "core/typed_values.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/framework/message_box.h"
#include "platform/win/input.h"
#include "platform/win/window.h"
#include "toolkit/controls/up_down_edit.h"

namespace {

void ShowAmountRangeMessage() { AfxMessageBox(kAmountRangeMessageId, MB_OK); }

// Framework message 61715, "Please enter a number between %1 and %2."
constexpr UINT kNumberRangeMessageId = 61715;

// String 30408, "Please enter a multiple of %1.", for a value off a spin
// field's coarse step.
constexpr UINT kStepMessageId = 30408;

// Whether a spin field holds its text as typed (C3DUpDown::HoldsTypedValue);
// if not, the user is told what the field takes (a whole number, a multiple
// of its step) instead of seeing the figure changed. A text that is no
// number is left to the exchange's own reading.
bool HoldsTypedText(HWND window) {
    const auto* field = dynamic_cast<const C3DUpDownEdit*>(CWnd::FromHandlePermanent(window));
    if (field == nullptr) return true;
    const C3DUpDown& spin = field->m_spin;
    const ParsedAmount parsed =
        ParseAmount(GetWindowTextString(window), ProgramRegionalSettings(), std::numeric_limits<double>::infinity());
    if (!parsed || spin.HoldsTypedValue(spin.m_percent ? parsed.value / 100 : parsed.value)) return true;
    const double grid = spin.TypedGrid();
    if (spin.m_decimals == 0 && grid == 1) {
        AfxMessageBox(AFX_IDP_PARSE_INT, MB_OK | MB_ICONEXCLAMATION);
    } else {
        const std::string text = AfxFormatString2(kStepMessageId, ShowMoney(grid, spin.m_decimals).c_str(), "");
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION, kStepMessageId);
    }
    return false;
}

// A 16-bit whole number of a count field, or nullopt.
template <typename T>
std::optional<T> ReadShort(HWND window, std::size_t longest) {
    const std::string text = GetWindowTextString(window);
    if (text.size() > longest) return std::nullopt;
    const std::optional<long> count = ReadCount(text);
    if (!count || *count < std::numeric_limits<T>::min() || *count > std::numeric_limits<T>::max()) return std::nullopt;
    return static_cast<T>(*count);
}

}  // namespace

BOOL IsAmountChar(char c, const CRegionalSettings& regional) {
    if (c == ' ' || VkKeyScan(c) >> 8 == 1) return FALSE;
    // Either decimal character: the reader takes the one the user meant.
    if (c == '.' || c == ',') return TRUE;
    if ((!regional.thousands.empty() && c == regional.thousands[0]) ||
        (!regional.decimal.empty() && c == regional.decimal[0])) {
        return TRUE;
    }
    return c >= '0' && c <= '9';
}

BOOL GetAmountText(HWND window, double& amount, int decimals) {
    const std::string text = GetWindowTextString(window);
    if (text.size() > kAmountTextMax) return FALSE;
    const ParsedAmount parsed = ReadMoney(text);
    if (!parsed) return FALSE;
    amount = decimals == 0 ? std::round(parsed.value) : parsed.value;
    return amount < 0 ? FALSE : TRUE;
}

// The spin style table of field_styles.cpp is the fields' range table;
// outside it the framework's range message names the bounds as the field
// shows them.
BOOL WithinFieldRange(HWND window, double value, bool whole) {
    const auto* field = dynamic_cast<const C3DUpDownEdit*>(CWnd::FromHandlePermanent(window));
    if (field == nullptr || !field->m_spin.m_refuseOutside) return TRUE;
    const C3DUpDown& spin = field->m_spin;
    constexpr double kSlack = 1e-9;  // a bound typed as shown reads back within it
    if (value >= spin.Lowest() - kSlack && value <= spin.Highest() + kSlack) return TRUE;
    const double scale = spin.m_percent ? 100 : 1;
    const UINT id = whole ? AFX_IDP_PARSE_INT_RANGE : kNumberRangeMessageId;
    const std::string text = AfxFormatString2(id, ShowMoney(spin.Lowest() * scale, spin.m_decimals).c_str(),
                                              ShowMoney(spin.Highest() * scale, spin.m_decimals).c_str());
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION, id);
    return FALSE;
}

void SetAmountText(HWND window, double amount, int decimals) {
    SetWindowText(window, ShowMoney(amount, decimals).c_str());
}

BOOL GetPercentText(HWND window, double& fraction) {
    const std::string text = GetWindowTextString(window);
    const std::optional<double> read = text.size() > kPercentTextMax ? std::nullopt : ReadPercent(text);
    if (!read) {
        ShowAmountRangeMessage();
        return FALSE;
    }
    fraction = *read;
    return TRUE;
}

void SetPercentText(HWND window, double fraction, int decimals) {
    SetWindowText(window, ShowPercent(fraction, decimals).c_str());
}

BOOL GetShortText(HWND window, int16_t& value) {
    const std::optional<int16_t> read = ReadShort<int16_t>(window, kShortTextMax);
    if (!read) return FALSE;
    value = *read;
    return TRUE;
}

void SetShortText(HWND window, int16_t value) { SetWindowText(window, ShowCount(value).c_str()); }

BOOL GetUShortText(HWND window, uint16_t& value) {
    const std::optional<uint16_t> read = ReadShort<uint16_t>(window, kUShortTextMax);
    if (!read) return FALSE;
    value = *read;
    return TRUE;
}

void SetUShortText(HWND window, uint16_t value) { SetWindowText(window, ShowCount(value).c_str()); }

// A field left as it was shown keeps the member's value, digits the field
// does not show included.
bool LeftAsShown(HWND control, const std::string& shown) { return GetWindowTextString(control) == shown; }

void DDX_Amount(CDataExchange* dx, int id, double& amount, int decimals) {
    HWND control = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        SetAmountText(control, amount, decimals);
        return;
    }
    if (LeftAsShown(control, ShowMoney(amount, decimals))) return;
    if (!HoldsTypedText(control)) dx->Fail();
    double read = amount;
    if (!GetAmountText(control, read, decimals)) {
        ShowAmountRangeMessage();
        dx->Fail();
    }
    if (!WithinFieldRange(control, read, decimals == 0)) dx->Fail();
    amount = read;
}

void DDX_Percent(CDataExchange* dx, int id, double& fraction, int decimals) {
    HWND control = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        SetPercentText(control, fraction, decimals);
        return;
    }
    if (LeftAsShown(control, ShowPercent(fraction, decimals))) return;
    if (!HoldsTypedText(control)) dx->Fail();
    double read = fraction;
    if (!GetPercentText(control, read) || !WithinFieldRange(control, read, false)) dx->Fail();
    fraction = read;
}

namespace {

// An integer field: loaded with set, saved with get, which refuses with 6358.
template <typename T>
void ExchangeInteger(CDataExchange* dx, int id, T& value, BOOL (*get)(HWND, T&), void (*set)(HWND, T)) {
    HWND control = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        set(control, value);
        return;
    }
    T read = value;
    if (!get(control, read)) {
        ShowAmountRangeMessage();
        dx->Fail();
    }
    if (!WithinFieldRange(control, read, true)) dx->Fail();
    value = read;
}

}  // namespace

void DDX_Short(CDataExchange* dx, int id, int16_t& value) {
    ExchangeInteger(dx, id, value, GetShortText, SetShortText);
}

void DDX_UShort(CDataExchange* dx, int id, uint16_t& value) {
    ExchangeInteger(dx, id, value, GetUShortText, SetUShortText);
}

void DDV_ShortRange(CDataExchange* dx, int id, uint16_t minimum, uint16_t maximum) {
    if (!dx->m_bSaveAndValidate) return;
    uint16_t value = 0;
    GetUShortText(dx->PrepareEditCtrl(id), value);
    DDV_MinMaxUInt(dx, value, minimum, maximum);
}
