// The insurance planner's Needs Analysis tab: the person's needs analysis
// run while the tab shows, the need against the coverage of the person's
// policies, and the plan after the death in the results graph.

#include "core/format_number.h"
#include "core/string_db.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "document/moxdoc.h"
#include "pages/ins_needs_page.h"
#include "pages/ins_plan_dlg.h"
#include "plan/ins_info.h"
#include "platform/win/framework/message_box.h"
#include "platform/win/message_loop.h"
#include "toolkit/controls/toolkit_globals.h"

namespace {

// The graph choice's entries, by index.
constexpr const char* kGraphNames[kNeedsGraphChoices] = {"Portfolio Value", "Net Worth", "Cash Flow",  "Income",
                                                         "Expense",         "Savings",   "Withdrawals"};
constexpr UINT kRecalcText = 4022;
constexpr int kStatusFont = 3;

}  // namespace

bool CInsPlanDlg::NeedsStale() const { return m_doc.GetChanges().TestDirty(kDirtyInsurance); }

void CInsPlanDlg::PrepareNeeds() {
    if (std::exchange(m_prepared[kInsPlanNeedsTab], true)) return;
    if (CWnd* choice = GetDlgItem(kInsGraphChoiceId)) {
        for (const char* name : kGraphNames) choice->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
        choice->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(m_graphIndex));
    }
    m_graph.SetGraphId(NeedsGraphFor(m_graphIndex, IsFirstPerson()).graphId);
    m_graph.SetTodaysDollars(m_todaysDollars != 0);
    m_graph.Create();
    if (auto* status = dynamic_cast<C3DStatic*>(GetDlgItem(kInsStatusId))) {
        status->m_font = ToolkitGlobals().GetRoleFont(kStatusFont);
        status->m_textColor = RGB(0, 0, 0);
        status->m_shadow = RGB(128, 128, 128);
        status->m_marginX = 4;
        status->SetStyle(kFrameSunken, 0x10);  // word-wrapped
    }
    for (int id : {kInsTotalNeedsId, kInsCoverageId, kInsResultId})
        if (auto* value = dynamic_cast<C3DStatic*>(GetDlgItem(id))) StyleNeedsValue(*value);
    m_totalTemplate = GetDlgItemString(m_hWnd, kInsTotalNeedsId);
    m_coverageTemplate = GetDlgItemString(m_hWnd, kInsCoverageId);
    m_resultTemplate = GetDlgItemString(m_hWnd, kInsResultId);
    // The need the record found last stands until it is computed again.
    m_totalNeeds = m_openingInputs.need;
    if (CInsInfo* record = Record()) m_coverage = record->GetExistingCoverage(IsFirstPerson(), TodaySDate());
    m_difference = m_totalNeeds - m_coverage;
    ShowGraphTexts();
    ShowAll();
}

void CInsPlanDlg::StartAnalysis() {
    CInsInfo* record = Record();
    if (record == nullptr || m_analysisActive) return;
    record->RunNeedsAnalysis(m_doc);
    m_analysisActive = true;
    m_graph.SetAnalysisMark(true);
    if (CWnd* recalc = GetDlgItem(kInsRecalcId)) recalc->EnableWindow(m_autoRecalc == 0);
    if (m_autoRecalc != 0) {
        RecalcNeedsIfStale();
        m_difference = m_totalNeeds - m_coverage;
    } else if (m_graph.IsCreated()) {
        m_graph.Rebuild(TRUE);
    } else {
        m_graph.Create();
    }
    ShowAll();
    ShowGraphTexts();
}

void CInsPlanDlg::EndAnalysis() {
    if (!m_analysisActive) return;
    if (CInsInfo* record = Record()) record->RemoveAnalysisObjects();
    m_doc.Recalc(nullptr, false, true);
    m_analysisActive = false;
}

void CInsPlanDlg::RecalcNeedsIfStale() {
    CInsInfo* record = Record();
    if (record == nullptr || !NeedsStale()) return;
    record->RecalcNeeds();
    m_totalNeeds = record->GetNeed();
    m_doc.SetDirty(kDirtyRecalc);
    // The planner's own run is the insurance part of this recalculation.
    m_doc.Recalc(nullptr, false, false);
    m_doc.GetChanges().ClearDirty(kDirtyInsurance);
    m_graph.SetAnalysisMark(false);
    if (m_graph.IsCreated())
        m_graph.Rebuild(TRUE);
    else
        m_graph.Create();
}

void CInsPlanDlg::OnRecalc() {
    RecalcNeedsIfStale();
    m_difference = m_totalNeeds - m_coverage;
    ShowAll();
}

void CInsPlanDlg::OnAutoRecalc() {
    m_autoRecalc = ::IsDlgButtonChecked(m_hWnd, kInsAutoRecalcId) == BST_CHECKED ? 1 : 0;
    if (CWnd* recalc = GetDlgItem(kInsRecalcId)) recalc->EnableWindow(m_autoRecalc == 0);
    if (m_autoRecalc != 0 && m_analysisActive) OnRecalc();
}

void CInsPlanDlg::OnTodaysDollars() {
    m_todaysDollars = ::IsDlgButtonChecked(m_hWnd, kInsTodaysDollarsId) == BST_CHECKED ? 1 : 0;
    m_graph.SetTodaysDollars(m_todaysDollars != 0);
    if (m_graph.IsCreated()) m_graph.Rebuild(TRUE);
}

void CInsPlanDlg::OnGraphChoice() {
    const auto index = static_cast<int>(::SendMessage(::GetDlgItem(m_hWnd, kInsGraphChoiceId), CB_GETCURSEL, 0, 0));
    if (index < 0 || index >= kNeedsGraphChoices) return;
    m_graphIndex = index;
    const short id = NeedsGraphFor(index, IsFirstPerson()).graphId;
    if (m_graph.GetGraphId() != id) m_graph.SetGraphId(id);
    if (m_graph.IsCreated())
        m_graph.Rebuild(TRUE);
    else
        m_graph.Create();
    ShowGraphTexts();
}

void CInsPlanDlg::ShowGraphTexts() {
    const NeedsGraphChoice choice = NeedsGraphFor(m_graphIndex, IsFirstPerson());
    SetItemText(kInsGraphTextIds[0], DbString(choice.firstText));
    SetItemText(kInsGraphTextIds[1], DbString(choice.secondText));
}

void CInsPlanDlg::ShowTotalNeeds() {
    SetItemText(kInsTotalNeedsId, NeedsStale() ? AfxLoadString(kRecalcText)
                                               : FormatTemplate(m_totalTemplate, AmountToString(m_totalNeeds.Get())));
}

void CInsPlanDlg::ShowCurrentCoverage() {
    SetItemText(kInsCoverageId, FormatTemplate(m_coverageTemplate, AmountToString(m_coverage.Get())));
}

void CInsPlanDlg::ShowNeedsResult() {
    const auto [shown, label] = NeedsResultShown(m_difference);
    SetItemText(kInsResultLabelId, ResText(label));
    SetItemText(kInsResultId, NeedsStale() ? AfxLoadString(kRecalcText)
                                           : FormatTemplate(m_resultTemplate, AmountToString(shown.Get())));
}

void CInsPlanDlg::ShowNeedsStatus() {
    const NeedsStatus status = ChooseNeedsStatus(NeedsStale(), m_difference, IsFirstPerson());
    if (auto* line = dynamic_cast<C3DStatic*>(GetDlgItem(kInsStatusId))) line->m_backColor = status.colour;
    SetItemText(kInsStatusId, DbString(status.text));
}

void CInsPlanDlg::ShowAll() {
    ShowTotalNeeds();
    ShowCurrentCoverage();
    ShowNeedsResult();
    ShowNeedsStatus();
}
