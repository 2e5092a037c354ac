/*
 * Moves values between the options dialogs' controls and plain dates, steps and flags. The step
 * list relies on its entries standing in the order of the index functions, since only positions
 * pass between them and the control. A year field or step list missing from the dialog is skipped,
 * or yields the caller's fallback.
 */
#include "results/option_fields.h"

#include <array>

#include "core/current_plan.h"
#include "document/moxdoc.h"
#include "interview/sdate_ctl.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/message_loop.h"
#include "results/model/range_options.h"

namespace {

// In the order of StepListIndex.
constexpr std::array<const char*, 4> kStepEntries = {
    "Data for every year",
    "Data for every other year",
    "Data for every 5th year",
    "Data for every 10th year",
};

}  // namespace

void PrepareYearField(CWnd& dialog, int id, CSDate date, bool startField, CMoxDoc* plan) {
    auto* field = dynamic_cast<CSDateCtl*>(dialog.GetDlgItem(id));
    if (field == nullptr) return;
    // The field offers the events of the current plan: the dialog's.
    const ScopedCurrentPlan current(plan);
    field->m_yearOnly = TRUE;
    field->m_startDateMode = startField ? TRUE : FALSE;
    field->SetDate(date, TRUE);
}

void FillStepList(CWnd& dialog, int id, int16_t step) {
    CWnd* combo = dialog.GetDlgItem(id);
    if (combo == nullptr) return;
    for (const char* entry : kStepEntries)
        ::SendMessage(combo->m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    ::SendMessage(combo->m_hWnd, CB_SETCURSEL, static_cast<WPARAM>(StepListIndex(step)), 0);
}

int16_t ReadStepList(CWnd& dialog, int id, int16_t otherwise) {
    CWnd* combo = dialog.GetDlgItem(id);
    if (combo == nullptr) return otherwise;
    // With nothing selected, CB_GETCURSEL returns -1, which is no list position, so the caller's
    // step comes back.
    return StepOfListIndex(static_cast<int>(::SendMessage(combo->m_hWnd, CB_GETCURSEL, 0, 0)), otherwise);
}

void ExchangeSwitch(CDataExchange* dx, int id, bool& value) {
    // DDX_Check works on an int, so the flag goes through a local. Copying back is right in both
    // directions: when the dialog is being filled, the value returns unchanged.
    int checked = value ? 1 : 0;
    DDX_Check(dx, id, checked);
    value = checked != 0;
}
