#include "toolkit/controls/amount_exchange.h"

#include <cctype>
#include <cmath>
#include <string_view>

#include "core/format_amount.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/framework/message_box.h"
#include "platform/win/input.h"
#include "platform/win/window.h"

namespace {

void ShowAmountRangeMessage() { AfxMessageBox(kAmountRangeMessageId, MB_OK); }

// The leading whole number of a text: an optional sign, then digits.
long LeadingWhole(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > 0xFFFFFF) break;  // six characters at most reach here; no overflow
    }
    return negative ? -value : value;
}

}  // namespace

BOOL IsAmountChar(char c, const CRegionalSettings& regional) {
    if (c == ' ' || VkKeyScan(c) >> 8 == 1) return FALSE;
    if ((!regional.thousands.empty() && c == regional.thousands[0]) ||
        (!regional.decimal.empty() && c == regional.decimal[0])) {
        return TRUE;
    }
    return c >= '0' && c <= '9';
}

BOOL GetAmountText(HWND window, double& amount, int decimals) {
    const std::string text = GetWindowTextString(window);
    if (text.size() > kAmountTextMax) return FALSE;
    const ParsedAmount parsed = ParseAmount(text);
    if (!parsed) return FALSE;
    amount = decimals == 0 ? std::round(parsed.value) : parsed.value;
    return amount < 0 ? FALSE : TRUE;
}

void SetAmountText(HWND window, double amount, int decimals) {
    SetWindowText(window, FormatAmount(amount, decimals, true, false).c_str());
}

BOOL GetPercentText(HWND window, double& fraction) {
    const std::string text = GetWindowTextString(window);
    const ParsedAmount parsed = text.size() > kPercentTextMax ? ParsedAmount{} : ParseAmount(text);
    if (text.size() > kPercentTextMax || !parsed) {
        ShowAmountRangeMessage();
        return FALSE;
    }
    fraction = parsed.value * 0.01;
    return TRUE;
}

void SetPercentText(HWND window, double fraction, int decimals) {
    SetWindowText(window, FormatAmount(fraction * 100, decimals, true, false).c_str());
}

BOOL GetShortText(HWND window, int16_t& value) {
    const std::string text = GetWindowTextString(window);
    if (text.size() > kShortTextMax) return FALSE;
    value = static_cast<int16_t>(LeadingWhole(text));
    return TRUE;
}

void SetShortText(HWND window, int16_t value) { SetWindowText(window, std::to_string(value).c_str()); }

BOOL GetUShortText(HWND window, uint16_t& value) {
    const std::string text = GetWindowTextString(window);
    if (text.size() > kUShortTextMax) return FALSE;
    value = static_cast<uint16_t>(LeadingWhole(text));
    return TRUE;
}

void SetUShortText(HWND window, uint16_t value) { SetWindowText(window, std::to_string(value).c_str()); }

BOOL GetStringText(HWND window, std::string& text) {
    text = GetWindowTextString(window);
    return TRUE;
}

void SetStringText(HWND window, const std::string& text) { SetWindowText(window, text.c_str()); }

void DDX_Amount(CDataExchange* dx, int id, double& amount, int decimals) {
    HWND control = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        SetAmountText(control, amount, decimals);
    } else if (!GetAmountText(control, amount, decimals)) {
        ShowAmountRangeMessage();
        dx->Fail();
    }
}

void DDX_Percent(CDataExchange* dx, int id, double& fraction, int decimals) {
    HWND control = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate)
        SetPercentText(control, fraction, decimals);
    else if (!GetPercentText(control, fraction))
        dx->Fail();
}

namespace {

// An integer field: loaded with set, saved with get, which refuses with 6358.
template <typename T>
void ExchangeInteger(CDataExchange* dx, int id, T& value, BOOL (*get)(HWND, T&), void (*set)(HWND, T)) {
    HWND control = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        set(control, value);
    } else if (!get(control, value)) {
        ShowAmountRangeMessage();
        dx->Fail();
    }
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

void DDX_String(CDataExchange* dx, int id, std::string& text) { DDX_Text(dx, id, text); }
