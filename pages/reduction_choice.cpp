/*
 * Keeps a Yes or No choice, its percentage and the enabled state of the percentage field in step
 * on a page that it does not own. The member m_noReduction decides what Show and Focus do, and
 * OnCommand changes it. The page has to pass on its commands and exchanges.
 */
#include "pages/reduction_choice.h"

#include "interview/model/register_columns.h"
#include "pages/model/economy_entry.h"
#include "platform/win/dialog.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/framework/wnd.h"
#include "platform/win/input.h"
#include "shell/mox_app.h"
#include "toolkit/controls/amount_exchange.h"

CReductionChoice::CReductionChoice(CWnd* page, const Ids& ids, double percent)
    : m_page(page), m_ids(ids), m_percent(percent), m_noReduction(percent == 0 ? 1 : 0) {}

void CReductionChoice::Show() {
    const HWND page = m_page->m_hWnd;
    ::CheckDlgButton(page, m_ids.yes, m_noReduction ? BST_UNCHECKED : BST_CHECKED);
    ::CheckDlgButton(page, m_ids.no, m_noReduction ? BST_CHECKED : BST_UNCHECKED);
    ::EnableWindow(::GetDlgItem(page, m_ids.percent), !m_noReduction);
}

void CReductionChoice::Focus() { ::SetFocus(::GetDlgItem(m_page->m_hWnd, m_noReduction ? m_ids.no : m_ids.yes)); }

void CReductionChoice::Exchange(CDataExchange* dx) {
    DDX_Amount(dx, m_ids.percent, m_percent, 0);
    // Checked only on a save: 101 shows the message and fails.
    if (dx->m_bSaveAndValidate && !IsReductionPercent(m_percent)) {
        MoxMessageBoxFmt(register_message::kIntegerRange, MB_OK, FALSE, "0", "100");
        dx->Fail();
    }
}

void CReductionChoice::OnCommand(WPARAM wParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) != BN_CLICKED || (id != m_ids.yes && id != m_ids.no)) return;
    m_noReduction = id == m_ids.no ? 1 : 0;
    if (m_noReduction) {
        m_percent = 0;
        // The field is emptied along with the member, or the next save would read the old
        // percentage back from it.
        SetAmountText(::GetDlgItem(m_page->m_hWnd, m_ids.percent), 0, 0);
    }
    Show();
}
