/*
 * Runs the two-panel dialog that imports living expenses, passing values between its controls and
 * the import model. Opening fills the model first, then the controls, then the list and the button
 * bar. Closing with OK goes the other way: the exchange stores the path, dates and minimum, and
 * only if that succeeds does the model's Done run, its outcome deciding through FinishDone how the
 * dialog ends.
 */
#include "import/import_liv_exp_dlg.h"

#include "interview/date_rate_exchange.h"
#include "pages/page_common.h"
#include "platform/win/device_context.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "shell/model/outside_settings.h"
#include "shell/mox_app.h"
#include "shell/mox_auto_subclass.h"
#include "toolkit/controls/amount_exchange.h"
#include "toolkit/controls/field_styles.h"

namespace {

// Headings and alignments are matched by position, so a new column needs an entry in both.
const std::vector<int> kLivingHeadings{2408, 1585};
const std::vector<UINT> kLivingAligns{DT_LEFT, DT_RIGHT};

}  // namespace

CImportLivExpDlg::CImportLivExpDlg(CMoxDoc& plan, CWnd* parent)
    : CImportDlg(kTemplateId, plan, parent, {{kGetData}, kMarkAll, kClearAll, kList, kTotal}),
      m_model(plan, Library(), GetOutsideSettings(), Progress(), Questions()) {
    // The tables are static because Describe is given their addresses, and they must outlive the
    // constructor.
    static const ControlClassEntry controls[] = {
        // The list is the dialog's own.
        {kList, nullptr},
        {kMinimum, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kControlMapEnd, nullptr},
    };
    static const PanelFrameRecord frames{kImportDisplayFrame, kImportVisiblePart};
    static const TabEntry panels[] = {{kTabRowIsTab, 0, 0, nullptr, kLivingFilePanel, 0, 0},
                                      {kTabRowIsTab, 0, 0, nullptr, kLivingDataPanel, 0, 0},
                                      {}};
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .controls = controls, .frames = &frames, .panels = panels});
    SetZoom(FALSE);
}

BOOL CImportLivExpDlg::OnInitDialog() {
    m_model.Open();
    CImportDlg::OnInitDialog();
    // The control table names no class for the list, so the dialog attaches its own object here,
    // before any rows or marks can be shown in it.
    m_list.SubclassDlgItem(kList, this);
    m_list.SetUpColumns(*this, kLivingHeadings, kLivingAligns);
    UpdateData(FALSE);
    OnEntryShown();
    FocusFirstControl();
    // FALSE tells Windows that the focus has already been set; TRUE would let it move to the
    // default control.
    return FALSE;
}

void CImportLivExpDlg::DoDataExchange(CDataExchange* dx) {
    CImportDlg::DoDataExchange(dx);
    ExchangePath(dx);
    // The locals start from the model in both directions: loading copies them to the controls,
    // saving overwrites them from the controls before StoreRange sees them.
    CSDate start = m_model.GetStart();
    CSDate end = m_model.GetEnd();
    double minimum = m_model.GetMinimum().Get();
    DDX_SDate(dx, kFrom, start);
    DDX_SDate(dx, kThrough, end);
    DDX_Amount(dx, kMinimum, minimum, 0);
    // The model refuses a start after the end; the start is where to mend it.
    if (dx->m_bSaveAndValidate && !m_model.StoreRange(start, end, CCell(minimum))) {
        dx->PrepareEditCtrl(kFrom);
        MoxMessageBox(kDateOrderMessage, MB_OK | MB_ICONEXCLAMATION, -1);
        // Fail comes last because, as in MFC, it throws, and neither the focus nor the message
        // would follow it.
        dx->Fail();
    }
}

void CImportLivExpDlg::OnEntryShown() {
    if (GetCurrentPanel() != 0) ShowListState();
    UpdateBar();
}

void CImportLivExpDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    FinishDone(m_model.Done());
}
