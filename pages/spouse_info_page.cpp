/*
 * Keeps the page in step with the choice to include a spouse. The flag m_included starts from the
 * plan, changes on a click and decides which fields are enabled and whether the result sentence
 * shows. The plan's own flag is written only in SaveEntry.
 */
#include "pages/spouse_info_page.h"

#include "interview/worksheet_wnd.h"
#include "plan/info.h"
#include "platform/win/dialog.h"
#include "platform/win/input.h"
#include "platform/win/messages.h"

IMPLEMENT_DYNCREATE(CSpsInfoDlg, CPersonInfoDlg)

CSpsInfoDlg::CSpsInfoDlg()
    : CPersonInfoDlg(PagePerson::kSpouse,
                     {kSpouseFullPlanTemplate, kSpouseRapidoPlanTemplate, kSpouseNameId, kSpouseBirthDateId,
                      kSpouseRetireAgeId, kSpouseMaleId, kSpouseFemaleId, kSpouseResultId}) {}

BOOL CSpsInfoDlg::OnInitDialog() {
    CPersonInfoDlg::OnInitDialog();
    const CInfo* info = Info();
    // Missing plan data counts as no spouse.
    m_included = info && info->HasSpouse();
    ::CheckRadioButton(m_hWnd, kSpouseIncludedId, kSpouseExcludedId,
                       m_included ? kSpouseIncludedId : kSpouseExcludedId);
    ::SetFocus(Item(m_included ? kSpouseIncludedId : kSpouseExcludedId));
    ApplyInclusion();
    return FALSE;
}

void CSpsInfoDlg::ApplyInclusion() {
    for (const int id : {kSpouseNameId, kSpouseBirthDateId, kSpouseRetireAgeId, kSpouseMaleId, kSpouseFemaleId})
        if (HWND control = Item(id)) ::EnableWindow(control, m_included);
    ::ShowWindow(Item(kSpouseResultId), m_included ? SW_SHOW : SW_HIDE);
}

BOOL CSpsInfoDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(static_cast<std::uintptr_t>(wParam));
    const UINT code = HIWORD(static_cast<std::uintptr_t>(wParam));
    // Comparing with m_included makes a click on the current choice do nothing, which avoids a
    // needless recount of the pages. The base class gets the command in either case.
    if (code == BN_CLICKED && id == kSpouseIncludedId && !m_included) Include(true);
    if (code == BN_CLICKED && id == kSpouseExcludedId && m_included) Include(false);
    return CPersonInfoDlg::OnCommand(wParam, lParam);
}

void CSpsInfoDlg::Include(bool included) {
    m_included = included;
    ApplyInclusion();
    // The spouse's life-expectancy page comes and goes with the choice,
    // before the plan takes it.
    if (auto* worksheet = dynamic_cast<CWorksheetWnd*>(GetParent())) {
        worksheet->CountSectionPages(worksheet->GetCurrentTabNumber(), included ? 1 : 0);
        worksheet->RefreshStrip();
    }
}

void CSpsInfoDlg::SaveEntry(CInfo& info) {
    // The flag is set before the base class stores the person's fields.
    info.SetHasSpouse(::IsDlgButtonChecked(m_hWnd, kSpouseIncludedId) == BST_CHECKED ? 1 : 0);
    CPersonInfoDlg::SaveEntry(info);
}
