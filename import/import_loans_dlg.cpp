/*
 * Runs the loan import dialog, whose three panels are the path, the loans list and the mortgage
 * list. The mode given to the constructor is held by the model and decides which list panel Next
 * opens, so a user sees the path and one list, never both. Both lists are set up at opening
 * whatever the mode. OK stores the controls' values before asking the model to finish.
 */
#include "import/import_loans_dlg.h"

#include "platform/win/device_context.h"
#include "platform/win/message_loop.h"
#include "shell/model/outside_settings.h"
#include "shell/mox_auto_subclass.h"

namespace {

// These indexes are positions in the constructor's panel table, after the path panel at 0;
// reordering that table means changing them too.
constexpr int kLoansLoansPanelIndex = 1;
constexpr int kLoansMortgagePanelIndex = 2;
const std::vector<int> kLoansLoanHeadings{1591, 1587, 1588};
const std::vector<int> kLoansMortgageHeadings{2155, 2156, 2157};
// Shared by both lists, so each must keep three columns in this order of alignment.
const std::vector<UINT> kLoansAligns{DT_LEFT, DT_RIGHT, DT_RIGHT};

}  // namespace

CImportLoansDlg::CImportLoansDlg(CMoxDoc& plan, int mode, CWnd* parent)
    : CImportDlg(kTemplateId, plan, parent, {{kGetLoans, kGetMortgage}, kMarkAll, kClearAll, kLoanList}),
      m_model(plan, mode == kLoansMode ? CLoanImportModel::Mode::loans : CLoanImportModel::Mode::mortgage, Library(),
              GetOutsideSettings(), Progress(), Questions()) {
    static const ControlClassEntry controls[] = {
        // The lists are the dialog's own.
        {kLoanList, nullptr},
        {kMortgageList, nullptr},
        {kControlMapEnd, nullptr},
    };
    static const PanelFrameRecord frames{kImportDisplayFrame, kImportVisiblePart};
    static const TabEntry panels[] = {{kTabRowIsTab, 0, 0, nullptr, kLoansFilePanel, 0, 0},
                                      {kTabRowIsTab, 0, 0, nullptr, kLoansLoansPanel, 0, 0},
                                      {kTabRowIsTab, 0, 0, nullptr, kLoansMortgagePanel, 0, 0},
                                      {}};
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .controls = controls, .frames = &frames, .panels = panels});
    SetZoom(FALSE);
}

BOOL CImportLoansDlg::OnInitDialog() {
    // The model is opened before the base initialises and before UpdateData, which copies its
    // values into the controls.
    m_model.Open();
    CImportDlg::OnInitDialog();
    m_loanList.SubclassDlgItem(kLoanList, this);
    m_loanList.SetUpColumns(*this, kLoansLoanHeadings, kLoansAligns);
    m_mortgageList.SubclassDlgItem(kMortgageList, this);
    m_mortgageList.SetUpColumns(*this, kLoansMortgageHeadings, kLoansAligns);
    UpdateData(FALSE);
    OnEntryShown();
    FocusFirstControl();
    return FALSE;
}

void CImportLoansDlg::DoDataExchange(CDataExchange* dx) {
    CImportDlg::DoDataExchange(dx);
    ExchangePath(dx);
}

BOOL CImportLoansDlg::NextPanel() {
    if (GetCurrentPanel() != 0) return FALSE;
    // In the mortgage mode this goes from panel 0 straight to 2, passing over the loans panel.
    // From either list there is no next panel and the answer is FALSE.
    return ShowEntry(m_model.IsMortgageMode() ? kLoansMortgagePanelIndex : kLoansLoansPanelIndex);
}

// Goes to panel 0 rather than one panel back, since from the mortgage panel one step back would be
// the other mode's list.
BOOL CImportLoansDlg::PreviousPanel() { return GetCurrentPanel() > 0 ? ShowEntry(0) : FALSE; }

void CImportLoansDlg::ShowListState() {
    // The mortgage's list is always open to a choice.
    if (m_model.IsMortgageMode())
        UpdateBar();
    else
        CImportDlg::ShowListState();
}

void CImportLoansDlg::OnEntryShown() {
    if (GetCurrentPanel() != 0) ShowListState();
    UpdateBar();
}

void CImportLoansDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    FinishDone(m_model.Done());
}
