#include "interview/date_rate_exchange.h"

#include "core/typed_values.h"
#include "document/moxdoc.h"
#include "interview/model/date_entry.h"
#include "interview/model/rate_entry.h"
#include "interview/plan_window.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/input.h"
#include "platform/win/window.h"
#include "shell/mox_app.h"

namespace {

// The longest text the readers take from a window.
constexpr int kMaxReadText = 99;

std::string ReadText(HWND window) {
    char text[kMaxReadText + 1] = {};
    ::GetWindowText(window, text, sizeof text);
    return text;
}

// Tells the user why the entry is refused, then ends the exchange on the
// control that was being exchanged.
[[noreturn]] void Refuse(CDataExchange* pDX, unsigned message) {
    MoxMessageBox(message, MB_OK, -1);
    pDX->Fail();
}

}  // namespace

BOOL ReadWindowSDate(HWND window, CSDate& date, BOOL pastAllowed, BOOL* monthGiven) {
    const SDateRead read = ReadSDateText(ReadText(window), FindWindowPlan(window), pastAllowed != FALSE);
    date = read.date;
    if (monthGiven != nullptr && !read.monthGiven) *monthGiven = FALSE;
    return IsReadableDate(date);
}

void SetWindowSDate(HWND window, CSDate date) {
    ::SetWindowText(window, SDateDisplayText(date, FindWindowPlan(window)).c_str());
}

BOOL ReadWindowYear(HWND window, CSDate& date, BOOL pastAllowed) {
    date = ReadYearText(ReadText(window), FindWindowPlan(window), pastAllowed != FALSE);
    return IsReadableDate(date);
}

void SetWindowYear(HWND window, CSDate date) {
    ::SetWindowText(window, YearDisplayText(date, FindWindowPlan(window)).c_str());
}

BOOL ReadWindowFullDate(HWND window, std::string& text) {
    std::optional<std::string> normal = ReadBirthDate(ReadText(window));
    if (!normal) return FALSE;
    text = *normal;
    return TRUE;
}

void SetWindowFullDate(HWND window, const std::string& text) { ::SetWindowText(window, ShowBirthDate(text).c_str()); }

BOOL ReadWindowRate(HWND window, RateSpec& rate) {
    rate = ReadRateText(ReadText(window), FindWindowPlan(window));
    return rate.IsValid();
}

void SetWindowRate(HWND window, const RateSpec& rate) {
    ::SetWindowText(window, RateDisplayText(rate, FindWindowPlan(window)).c_str());
}

void CheckYearWithinPlan(CDataExchange* pDX, CSDate date) {
    if (const unsigned message = CheckYearWithinPlan(date, FindWindowPlan(pDX->m_pDlgWnd))) Refuse(pDX, message);
}

namespace {

// A date field: loading writes the date's text as show gives it; saving
// reads the text through exchange and stores what it accepts.
template <class Show, class Exchange>
void ExchangeDateField(CDataExchange* pDX, int id, CSDate& date, Show show, Exchange exchange) {
    HWND control = pDX->PrepareEditCtrl(id);
    CMoxDoc* plan = FindWindowPlan(control);
    if (!pDX->m_bSaveAndValidate) {
        ::SetWindowText(control, show(date, plan).c_str());
        return;
    }
    const EntryResult<CSDate> result = exchange(ReadText(control), plan);
    if (!result.Accepted()) Refuse(pDX, result.message);
    date = result.value;
}

}  // namespace

void DDX_SDate(CDataExchange* pDX, int id, CSDate& date, BOOL allowEmpty, BOOL pastAllowed) {
    ExchangeDateField(pDX, id, date, SDateDisplayText, [&](std::string_view text, CMoxDoc* plan) {
        return ExchangeSDate(text, plan, allowEmpty != FALSE, pastAllowed != FALSE);
    });
}

void DDX_SDateYear(CDataExchange* pDX, int id, CSDate& date, BOOL pastAllowed) {
    ExchangeDateField(pDX, id, date, YearDisplayText, [&](std::string_view text, CMoxDoc* plan) {
        return ExchangeSDateYear(text, plan, pastAllowed != FALSE);
    });
}

void DDX_SDateLastYear(CDataExchange* pDX, int id, CSDate& end, BOOL pastAllowed) {
    ExchangeDateField(pDX, id, end, LastYearDisplayText, [&](std::string_view text, CMoxDoc* plan) {
        return ExchangeLastYear(text, plan, pastAllowed != FALSE);
    });
}

void DDX_BirthDate(CDataExchange* pDX, int id, std::string& text, BOOL futureAllowed) {
    HWND control = pDX->PrepareEditCtrl(id);
    if (!pDX->m_bSaveAndValidate) {
        SetWindowFullDate(control, text);
        return;
    }
    const std::string typed = ReadText(control);
    if (typed == ShowBirthDate(text)) return;  // left as shown: the stored text stays, byte for byte
    const EntryResult<std::string> result = ExchangeBirthDate(typed, futureAllowed != FALSE);
    if (result.message == date_message::kInvalidFullDate) {
        MoxMessageBoxFmt(result.message, MB_OK, FALSE, DayDatePattern().c_str());  // names the order in force
        pDX->Fail();
    }
    if (!result.Accepted()) Refuse(pDX, result.message);
    text = result.value;
}

void DDX_Rate(CDataExchange* pDX, int id, RateSpec& rate) {
    HWND control = pDX->PrepareEditCtrl(id);
    if (!pDX->m_bSaveAndValidate) {
        SetWindowRate(control, rate);
        return;
    }
    const EntryResult<RateSpec> result = ExchangeRate(ReadText(control), FindWindowPlan(control));
    if (!result.Accepted()) Refuse(pDX, result.message);
    rate = result.value;
}
