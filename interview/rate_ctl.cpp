#include "interview/rate_ctl.h"

#include "core/text_string_table.h"
#include "document/moxdoc.h"
#include "interview/entry_popdowns.h"
#include "interview/model/rate_entry.h"
#include "interview/plan_window.h"
#include "interview/rate_calendar.h"
#include "platform/win/framework/message_box.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "toolkit/controls/message_places.h"

IMPLEMENT_DYNCREATE(CRateCtl, CEntryField)

namespace {

constexpr uint32_t kNotARateMessage = 30406;  // "'%s' is not recognizable..."

}  // namespace

CRateCtl::CRateCtl() : m_popdown(EntryPopdowns().RateCalendar()) {}

void CRateCtl::ClearList(const RateSpec&) {
    LimitText(kTextLimit);
    m_typed = 0;
    if (m_popdown) m_popdown->ClearList();
}

BOOL CRateCtl::Validate(const std::string& text) {
    return ReadRateText(text, FindWindowPlan(m_hWnd)).IsValid() ? TRUE : FALSE;
}

void CRateCtl::ShowInvalidMessage() {
    std::string message;
    LoadResString(message, kNotARateMessage);
    AfxMessageBox(FillPlaces(message, Text()).c_str(), MB_OK, kNotARateMessage);
}

CWnd* CRateCtl::GetPopdown() { return m_popdown; }

void CRateCtl::HidePopdown() {
    if (m_popdown) m_popdown->HidePopup();
}

void CRateCtl::ShowPopdown() {
    if (m_popdown) m_popdown->Open(*this);
}

void CRateCtl::OnButton() {
    SetFocus();
    ShowPopdown();
}

void CRateCtl::OnLeaveField() {
    const std::string text = Text();
    const RateSpec rate = ReadRateText(text, FindWindowPlan(m_hWnd));
    if (!rate.IsValid()) {
        RejectText();
        return;
    }
    const std::string shown = RateDisplayText(rate, FindWindowPlan(m_hWnd));
    if (shown != text) ::SetWindowText(m_hWnd, shown.c_str());
}

void CRateCtl::OnTextSetByCode() {
    if (m_popdown) m_popdown->SelectRateText(Text());
}

LRESULT CRateCtl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == C3DM_ISINVALID) return Validate(Text()) ? 0 : 1;
    return CEntryField::WindowProc(msg, wParam, lParam);
}
