/*
 * Edits one person's name, birth date and retirement age, and shows a sentence about the
 * retirement that results. The person and the control ids come from the constructor, so the same
 * code serves different templates. Each saving exchange writes m_entry to the plan and then
 * rebuilds the sentence from the plan.
 */
#include "pages/person_info_page.h"

#include "core/typed_values.h"
#include "document/moxdoc.h"
#include "interview/date_rate_exchange.h"
#include "pages/model/people_sentences.h"
#include "platform/win/framework/data_exchange.h"
#include "shell/mox_auto_subclass.h"
#include "toolkit/controls/amount_exchange.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/static_styles.h"

IMPLEMENT_DYNAMIC(CPersonInfoDlg, CBookDlg)

CPersonInfoDlg::CPersonInfoDlg(PagePerson person, const PersonPageIds& ids)
    : CBookDlg(ids.fullPlanTemplate, nullptr), m_person(person), m_ids(ids) {
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass)});
    if (const CInfo* info = Info()) m_entry = ReadPersonEntry(*info, person);
}

CInfo* CPersonInfoDlg::Info() const {
    CMoxDoc* doc = GetPlan();
    return doc ? &doc->GetInfo() : nullptr;
}

// The constructor names the full plan template; the choice between the two is made here, when the
// window is created.
BOOL CPersonInfoDlg::CreateSieve(CWnd* parent) {
    return Create(IsRapidoPlanPage() ? m_ids.rapidoPlanTemplate : m_ids.fullPlanTemplate, parent);
}

// The ids differ from page to page, so the map is built in a member rather than a static table,
// and the pointer is good for as long as the page exists.
const ControlClassEntry* CPersonInfoDlg::GetControlClassMap() {
    m_classMap[0] = {m_ids.retireAge, RUNTIME_CLASS(C3DSpinAge)};
    m_classMap[1] = {m_ids.result, RUNTIME_CLASS(C3DTxtReport)};
    m_classMap[2] = {kControlMapEnd, nullptr};
    return m_classMap;
}

BOOL CPersonInfoDlg::OnInitDialog() {
    CBookDlg::OnInitDialog();
    // Kept before RefillResult overwrites the control, since each refill formats from this
    // pattern.
    m_resultTemplate = WindowClassText(Item(m_ids.result));
    ::SetDlgItemText(m_hWnd, kBirthDateHintId, std::string("(").append(DayDatePattern()).append(")").c_str());
    RefillResult();
    return TRUE;
}

void CPersonInfoDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Text(dx, m_ids.name, m_entry.name);
    DDX_BirthDate(dx, m_ids.birthDate, m_entry.birthDate);
    DDX_Short(dx, m_ids.retireAge, m_entry.retireAge);
    if (IsRapidoPlanPage()) DDX_Radio(dx, m_ids.male, m_entry.sexChoice);
    if (!dx->m_bSaveAndValidate) return;
    if (CInfo* info = Info()) SaveEntry(*info);
    RefillResult();
}

void CPersonInfoDlg::SaveEntry(CInfo& info) {
    // The bounds are passed on a Rapido plan page only; a full plan page passes null.
    const CppStartBounds bounds = CppStartBoundsOf(m_person);
    SavePersonEntry(info, m_person, m_entry, IsRapidoPlanPage() ? &bounds : nullptr);
}

void CPersonInfoDlg::RefillResult() {
    const CInfo* info = Info();
    if (!info) return;
    ::SetWindowText(Item(m_ids.result), RetirementSentence(*info, m_person, m_resultTemplate).c_str());
}
