#include "interview/kept_fields.h"

#include <algorithm>
#include <cstdint>

#include "interview/date_rate_exchange.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/framework/wnd.h"
#include "platform/win/messages.h"
#include "toolkit/controls/amount_exchange.h"

void CKeptFields::OnCommand(WPARAM wParam, bool inExchange) {
    const int id = LOWORD(static_cast<std::uintptr_t>(wParam));
    const UINT code = HIWORD(static_cast<std::uintptr_t>(wParam));
    if (code != EN_CHANGE || inExchange || m_writing) return;
    const auto shown = m_shown.find(id);
    if (shown != m_shown.end() && FieldText(id) != shown->second) m_typed[id] = true;
}

void CKeptFields::WriteText(int id, const std::string& text) {
    m_writing = true;
    ::SetWindowText(::GetDlgItem(m_page->m_hWnd, id), text.c_str());
    m_writing = false;
}

std::string CKeptFields::FieldText(int id) const {
    char text[512] = {};
    if (HWND field = ::GetDlgItem(m_page->m_hWnd, id)) ::GetWindowText(field, text, sizeof text);
    return text;
}

bool CKeptFields::IsTyped(int id) const {
    const auto typed = m_typed.find(id);
    return typed != m_typed.end() && typed->second;
}

void CKeptFields::NoteShown(int id) {
    m_shown[id] = FieldText(id);
    m_typed[id] = false;
}

void CKeptFields::ExchangeAmount(CDataExchange* dx, int id, CCell& amount) {
    if (!dx->m_bSaveAndValidate) {
        double shown = std::min(amount.Get(), kLargestShownAmount);
        DDX_Amount(dx, id, shown, 0);
        NoteShown(id);
    } else if (IsTyped(id)) {
        double typed = amount.Get();
        DDX_Amount(dx, id, typed, 0);
        amount = typed;
    }
}

void CKeptFields::ExchangePercent(CDataExchange* dx, int id, CCell& fraction, int decimals) {
    if (!dx->m_bSaveAndValidate) {
        double shown = fraction.Get();
        DDX_Percent(dx, id, shown, decimals);
        NoteShown(id);
    } else if (IsTyped(id)) {
        double typed = fraction.Get();
        DDX_Percent(dx, id, typed, decimals);
        fraction = typed;
    }
}

void CKeptFields::ExchangeRate(CDataExchange* dx, int id, RateSpec& rate) {
    if (!dx->m_bSaveAndValidate) {
        DDX_Rate(dx, id, rate);
        NoteShown(id);
    } else if (IsTyped(id)) {
        DDX_Rate(dx, id, rate);
    }
}
