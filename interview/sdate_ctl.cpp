#include "interview/sdate_ctl.h"

#include <algorithm>

#include "core/current_plan.h"
#include "core/text_string_table.h"
#include "document/moxdoc.h"
#include "interview/date_calendar.h"
#include "interview/entry_popdowns.h"
#include "interview/model/date_entry.h"
#include "interview/plan_window.h"
#include "platform/win/framework/message_box.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "toolkit/controls/message_places.h"

IMPLEMENT_DYNCREATE(CSDateCtl, CEntryField)

namespace {

constexpr uint32_t kNotADateMessage = 30401;   // "'%s' is not recognizable..."
constexpr uint32_t kDateRangeMessage = 30403;  // "Please enter a date between '%s' and '%s'."

}  // namespace

SDateFieldOptions CSDateCtl::Options() const {
    SDateFieldOptions options;
    options.offersEvents = m_offersEvents != 0;
    options.startDateMode = m_startDateMode != 0;
    options.yearOnly = m_yearOnly != 0;
    options.includesStartOfPlan = m_includesStartOfPlan != 0;
    return options;
}

SDateRead CSDateCtl::ReadDate() const {
    const std::string text = Text();
    const bool pastAllowed = m_startDateMode != 0;
    if (m_yearOnly) return SDateRead{ReadYearText(text, m_doc, pastAllowed), false};
    return ReadSDateText(text, m_doc, pastAllowed);
}

void CSDateCtl::SetDate(CSDate, BOOL offersEvents, BOOL includesStartOfPlan) {
    LimitText(kTextLimit);
    m_offersEvents = offersEvents;
    m_includesStartOfPlan = includesStartOfPlan;
    m_doc = FindWindowPlan(m_hWnd);
    m_typed = 0;
    m_popdown = EntryPopdowns().DateCalendar(offersEvents != 0);
    if (m_popdown) {
        m_popdown->m_maxYear = GetPlanEndYear(m_doc);
        if (offersEvents) m_popdown->ClearEventList();
    }
}

void CSDateCtl::ShowDateClamped(CSDate date) {
    if (IsReadableDate(date) && !date.IsNamedDate()) date = std::clamp(date, m_minDate, m_maxDate);
    ScopedCurrentPlan plan(m_doc);
    ::SetWindowText(m_hWnd, m_yearOnly ? YearDisplayText(date, m_doc).c_str() : SDateDisplayText(date, m_doc).c_str());
}

void CSDateCtl::FillEventDateList() {
    if (m_popdown) m_popdown->FillEventList(EventDateEntries(m_doc, Options(), Text()), Text());
}

CSDate CSDateCtl::IsDateAllowed(CSDate date, BOOL monthGiven) {
    return MatchEventDate(date, m_doc, Options(), m_typed != 0, monthGiven != 0);
}

BOOL CSDateCtl::Validate(const std::string& text) {
    if (text.empty()) return TRUE;
    const CSDate date = ReadDate().date;
    if (!IsReadableDate(date)) return FALSE;
    const CSDate month = m_doc ? date.Resolve(&m_doc->GetEventDates()) : date;
    return !(month < m_minDate) && !(month > m_maxDate);
}

void CSDateCtl::ShowInvalidMessage() {
    const std::string text = Text();
    std::string message;
    if (!IsReadableDate(ReadDate().date)) {
        LoadResString(message, kNotADateMessage);
        AfxMessageBox(FillPlaces(message, text).c_str(), MB_OK, kNotADateMessage);
        return;
    }
    LoadResString(message, kDateRangeMessage);
    message = FillPlaces(message, SDateDisplayText(m_minDate, m_doc), SDateDisplayText(m_maxDate, m_doc));
    AfxMessageBox(message.c_str(), MB_OK, kDateRangeMessage);
}

CWnd* CSDateCtl::GetPopdown() { return reinterpret_cast<CWnd*>(m_popdown); }

void CSDateCtl::HidePopdown() {
    if (m_popdown) m_popdown->HidePopup();
}

void CSDateCtl::ShowPopdown() {
    if (!m_popdown) return;
    ScopedCurrentPlan plan(m_doc);
    m_popdown->m_owner = this;
    m_popdown->Open(*this);
}

void CSDateCtl::OnButton() {
    SetFocus();
    ShowPopdown();
}

void CSDateCtl::OnLeaveField() {
    // The field's own plan resolves its events, whichever plan is active.
    ScopedCurrentPlan plan(m_doc);
    const std::string text = Text();
    const SDateRead read = ReadDate();
    if (!IsReadableDate(read.date)) {
        if (!text.empty()) RejectText();
        return;
    }
    const CSDate date = IsDateAllowed(read.date, read.monthGiven);
    const std::string shown = m_yearOnly ? YearDisplayText(date, m_doc) : SDateDisplayText(date, m_doc);
    if (shown != text) ::SetWindowText(m_hWnd, shown.c_str());
}

void CSDateCtl::OnTextSetByCode() {
    if (m_popdown && m_offersEvents) m_popdown->SelectEventText(Text());
}

LRESULT CSDateCtl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == C3DM_ISINVALID) {
        // Whether the text is no date at all; a disabled field is never asked.
        if (!IsWindowEnabled()) return 0;
        return !Text().empty() && !IsReadableDate(ReadDate().date) ? 1 : 0;
    }
    return CEntryField::WindowProc(msg, wParam, lParam);
}
