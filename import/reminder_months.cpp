/*
 * Sets up the reminder's months field and moves its value between the dialog and the plan, with
 * looser limits for typing than for the arrows.
 */
#include "import/reminder_months.h"

#include <string>

#include "import/model/invest_import_model.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/message_loop.h"
#include "toolkit/controls/up_down_edit.h"

namespace {

constexpr int kMonthsLimit = 2;

}  // namespace

void PrepareReminderMonths(CWnd& dialog, int id) {
    HWND field = ::GetDlgItem(dialog.m_hWnd, id);
    if (auto* spin = dynamic_cast<C3DUpDownEdit*>(CWnd::FromHandlePermanent(field))) {
        spin->SetRange(kReminderMonthsMin, kReminderSpinMax);
        spin->SetStep(1);
        // 13 to 24 months typed or kept by the plan are not moved to 12.
        spin->m_spin.m_refuseOutside = TRUE;
    }
    ::SendMessage(field, EM_LIMITTEXT, kMonthsLimit, 0);
}

void DDX_ReminderMonths(CDataExchange* dx, int id, bool remind, uint16_t& months) {
    if (!dx->m_bSaveAndValidate) {
        std::string text = std::to_string(months);
        DDX_Text(dx, id, text);
        return;
    }
    int value = months;
    // Without the reminder the field is neither read nor checked, and months keeps its value.
    if (remind) {
        DDX_Text(dx, id, value);
        // A negative entry is tested as 0, which is below the minimum, so it cannot wrap to a
        // large unsigned number.
        DDV_MinMaxUInt(dx, static_cast<UINT>(value < 0 ? 0 : value), kReminderMonthsMin, kReminderMonthsMax);
        months = static_cast<uint16_t>(value);
    }
}
