#include "pages/ins_needs_page.h"

#include "core/format_number.h"
#include "core/string_db.h"
#include "core/text_string_table.h"
#include "document/moxdoc.h"
#include "pages/ins_plan_dlg.h"
#include "shell/mox_auto_subclass.h"

IMPLEMENT_DYNCREATE(CInsNeedsBookDlg, CBookDlg)

void StyleNeedsValue(C3DStatic& value) {
    value.m_backColor = RGB(255, 255, 255);
    value.m_textColor = RGB(0, 0, 0);
    value.m_shadow = RGB(128, 128, 128);
    value.m_marginX = 3;
    value.SetStyle(kFrameSunken, 0x826);  // right-aligned, one line, centred vertically
}

CInsNeedsBookDlg::CInsNeedsBookDlg() : CBookDlg(kInsNeedsTemplate, nullptr) {
    // The six values are framed 3D statics.
    static const ControlClassEntry controls[] = {
        {kNeedsTotalIds[0], RUNTIME_CLASS(C3DStatic)},
        {kNeedsTotalIds[1], RUNTIME_CLASS(C3DStatic)},
        {kNeedsCoverageIds[0], RUNTIME_CLASS(C3DStatic)},
        {kNeedsCoverageIds[1], RUNTIME_CLASS(C3DStatic)},
        {kNeedsResultIds[0], RUNTIME_CLASS(C3DStatic)},
        {kNeedsResultIds[1], RUNTIME_CLASS(C3DStatic)},
        {kControlMapEnd, nullptr},
    };
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .controls = controls});
}

BOOL CInsNeedsBookDlg::OnInitDialog() {
    CBookDlg::OnInitDialog();
    for (int id : {kNeedsTotalIds[0], kNeedsTotalIds[1], kNeedsCoverageIds[0], kNeedsCoverageIds[1], kNeedsResultIds[0],
                   kNeedsResultIds[1]}) {
        if (auto* value = dynamic_cast<C3DStatic*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, id))))
            StyleNeedsValue(*value);
    }
    CMoxDoc* doc = GetPlan();
    // Needs left stale by a change of the plan are worked out now, as the
    // planner would: the page must not show the needs of an older plan, or
    // none before the planner was ever opened.
    if (doc) doc->Recalc(nullptr, true, false);
    for (int person = 0; person < 2; ++person) {
        if (doc) m_figures[static_cast<size_t>(person)] = ComputeNeedsFigures(*doc, person == 0);
        ShowPerson(person);
    }
    if (!doc || !doc->HasSpouse()) ::SetDlgItemText(m_hWnd, kNeedsIntroId, ResText(kNeedsSingleIntroText).c_str());
    if (!doc || !CanInsureSpouse(*doc)) {
        for (int id : {kSpousePlannerButtonId, kNeedsTotalIds[1], kNeedsCoverageIds[1], kNeedsResultIds[1]})
            if (CWnd* item = GetDlgItem(id)) item->EnableWindow(FALSE);
    }
    return TRUE;
}

void CInsNeedsBookDlg::ShowPerson(int person) {
    const NeedsFigures& f = m_figures[static_cast<size_t>(person)];
    auto show = [this](int id, const std::string& text) {
        if (CWnd* item = GetDlgItem(id)) {
            item->SetWindowText(text.c_str());
            if (auto* value = dynamic_cast<C3DStatic*>(item)) value->m_text = text;
            item->Invalidate(TRUE);
            item->UpdateWindow();
        }
    };
    show(kNeedsTotalIds[person], FormatMoney(f.totalNeeds.Get(), 0));
    show(kNeedsCoverageIds[person], FormatMoney(f.coverage.Get(), 0));
    show(kNeedsResultIds[person], FormatMoney(f.shown.Get(), 0));
    show(kNeedsResultLabelIds[person], DbString(f.label));
}

void CInsNeedsBookDlg::RefreshNeeds(int person) {
    CMoxDoc* doc = GetPlan();
    if (!doc) return;
    NeedsFigures& f = m_figures[static_cast<size_t>(person)];
    const CCell coverage = f.coverage;
    f = ComputeNeedsFigures(*doc, person == 0);
    f.coverage = coverage;
    f.difference = f.totalNeeds.Get() - coverage.Get();
    f.shown = f.difference.Get() < 0 ? -f.difference.Get() : f.difference.Get();
    f.label = NeedsResultLabel(person == 0, f.difference);
    ShowPerson(person);
}

BOOL CInsNeedsBookDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(static_cast<DWORD>(wParam));
    if (HIWORD(static_cast<DWORD>(wParam)) == BN_CLICKED &&
        (id == kYourPlannerButtonId || id == kSpousePlannerButtonId)) {
        const int person = id == kYourPlannerButtonId ? 0 : 1;
        if (CMoxDoc* doc = GetPlan()) RunInsurancePlanner(*doc, person, this);
        RefreshNeeds(person);
        return TRUE;
    }
    return CBookDlg::OnCommand(wParam, lParam);
}
