#pragma once
// CSDateCtl: the month-date (or year) field of pages, detail dialogs and
// register columns. Typed text is read by the month-date rules of the date
// exchange; leaving the field rewrites it in display form, and a typed date
// that falls on the plan's retirement or end (when the field offers events)
// is stored as that event, so that it follows the plan. The drop button opens
// the application's shared month calendar, with the event list when the
// field offers events.
//
// The parent hears C3DM_VALUECHANGED (1227) when the user changed the value,
// never when code set the text, and WM_COMMAND code 0x8000 for a text that is
// no date (answer -1 to keep the control from beeping).

#include <string>

#include "core/month_date.h"
#include "interview/entry_field.h"
#include "interview/model/date_entry.h"
#include "interview/model/event_date_choice.h"

class C3DPopdownDateCalndr;
class CMoxDoc;

class CSDateCtl : public CEntryField {
    DECLARE_DYNCREATE(CSDateCtl)
public:
    // The longest text the field takes.
    static constexpr int kTextLimit = 20;

    CSDateCtl() = default;

    // Prepares the field for a date of the current plan: the text limit, the
    // options, the calendar (the one with the event list when events are
    // offered) and its last year. The text itself comes from the exchange.
    void SetDate(CSDate date, BOOL offersEvents, BOOL includesStartOfPlan = FALSE);
    // Writes the date's display text, limited to the field's range first.
    void ShowDateClamped(CSDate date);
    // Fills the calendar's event list and selects the field's text in it.
    void FillEventDateList();
    // The event a typed date stands for (see MatchEventDate); a field without
    // events turns an event into its plain month.
    CSDate IsDateAllowed(CSDate date, BOOL monthGiven);

    // What the field reads from its text (by its mode), with the month-given
    // flag; the plan is the field's own.
    SDateRead ReadDate() const;
    SDateFieldOptions Options() const;

    BOOL Validate(const std::string& text) override;
    // 30401 for a text that is no date, 30403 with the field's range.
    void ShowInvalidMessage() override;
    CWnd* GetPopdown() override;
    void HidePopdown() override;
    void ShowPopdown() override;
    void OnButton() override;

    C3DPopdownDateCalndr* m_popdown = nullptr;  // shared, never owned
    BOOL m_yearOnly = 0;
    BOOL m_startDateMode = 1;  // past dates allowed; no ending events offered
    BOOL m_offersEvents = 0;
    CSDate m_minDate{1900, 1};
    CSDate m_maxDate{2999, 12};
    BOOL m_includesStartOfPlan = 0;
    CMoxDoc* m_doc = nullptr;  // the plan current when the field was loaded

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnLeaveField() override;
    void OnTextSetByCode() override;
};
