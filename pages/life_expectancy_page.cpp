#include "pages/life_expectancy_page.h"

#include "document/moxdoc.h"
#include "pages/model/people_sentences.h"
#include "platform/win/dialog.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/input.h"
#include "shell/mox_auto_subclass.h"
#include "toolkit/controls/amount_exchange.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/static_styles.h"
#include "toolkit/controls/toolkit_fonts.h"

IMPLEMENT_DYNCREATE(CPLifeExpDlg, CBookDlg)

namespace {

constexpr int kHighestLifeExpectancy = 125;
constexpr int kBoldFontIndex = 3;  // 8 points, bold

CInfo* Info(CMoxDoc* doc) { return doc ? &doc->GetInfo() : nullptr; }

}  // namespace

CPLifeExpDlg::CPLifeExpDlg() {
    static const ControlClassEntry controls[] = {
        {kRetirementYearsTextId, RUNTIME_CLASS(C3DTxtReport)},
        {kActuarialTextId, RUNTIME_CLASS(C3DTxtReport)},
        {kLifeExpectancyEditId, RUNTIME_CLASS(C3DSpinAge)},
        {kControlMapEnd, nullptr},
    };
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .controls = controls});
}

BOOL CPLifeExpDlg::CreateSieve(CWnd* parent) {
    // The page is made before it knows whose it is: its help follows the
    // template chosen here, as a page made on its template has it.
    const UINT templateId =
        GetPerson() == PagePerson::kYou ? kYourLifeExpectancyTemplate : kSpouseLifeExpectancyTemplate;
    m_nIDHelp = templateId;
    return Create(templateId, parent);
}

BOOL CPLifeExpDlg::OnInitDialog() {
    const CInfo* info = Info(GetPlan());
    const bool you = GetPerson() == PagePerson::kYou;
    if (info) {
        m_lifeExpectancy = you ? info->GetYourDeathAge() : info->GetSpouseDeathAge();
        m_retirementYear = (you ? info->GetYourRetireDate() : info->GetSpouseRetireDate()).GetYear();
    }
    CBookDlg::OnInitDialog();
    SetUpAgeField();
    m_actuarialTemplate = WindowClassText(Item(kActuarialTextId));
    m_yearsTemplate = WindowClassText(Item(kRetirementYearsTextId));
    FillTexts();
    ShowAnswers();
    UpdateData(FALSE);
    if (!you && !(info && info->HasSpouse())) DisableAnswersAndAge();
    return FALSE;
}

void CPLifeExpDlg::SetUpAgeField() {
    if (auto* label = dynamic_cast<C3DStatic*>(CWnd::FromHandlePermanent(Item(kLifeExpectancyLabelId)))) {
        label->m_font = GetToolkitFont(kBoldFontIndex);
        label->m_ownsFont = 0;
        label->Invalidate(TRUE);
    }
    const CInfo* info = Info(GetPlan());
    int lowest = 1;
    if (info && GetPerson() == PagePerson::kYou) lowest = YearsFromToday(info->GetBirthDate());
    if (auto* age = dynamic_cast<C3DUpDownEdit*>(CWnd::FromHandlePermanent(Item(kLifeExpectancyEditId))))
        age->SetRange(lowest, kHighestLifeExpectancy);
}

void CPLifeExpDlg::ShowAnswers() {
    const CInfo* info = Info(GetPlan());
    if (!info) return;
    const HealthAnswers codes = AnswersOf(HealthOf(*info, GetPerson()));
    for (int q = 0; q < kHealthQuestionCount; ++q) {
        const auto question = static_cast<HealthQuestion>(q);
        const int shown = AnswerOfCode(question, codes[q]);
        for (int answer = 0; answer < static_cast<int>(AnswerCodes(question).size()); ++answer)
            ::CheckDlgButton(m_hWnd, kHealthAnswerButtons[q][answer], answer == shown ? BST_CHECKED : BST_UNCHECKED);
    }
    const int sex = AnswerOfCode(kSexQuestion, codes[kSexQuestion]);
    ::SetFocus(Item(kHealthAnswerButtons[kSexQuestion][sex]));
}

HealthAnswers CPLifeExpDlg::ChosenAnswers() const {
    HealthAnswers answers{};
    for (int q = 0; q < kHealthQuestionCount; ++q) {
        const auto question = static_cast<HealthQuestion>(q);
        int chosen = kNoAnswer;
        for (int answer = 0; answer < static_cast<int>(AnswerCodes(question).size()); ++answer)
            if (::IsDlgButtonChecked(m_hWnd, kHealthAnswerButtons[q][answer]) == BST_CHECKED) chosen = answer;
        answers[q] = CodeOfAnswer(question, chosen);
    }
    return answers;
}

void CPLifeExpDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Short(dx, kLifeExpectancyEditId, m_lifeExpectancy);
    if (!dx->m_bSaveAndValidate) return;
    CInfo* info = Info(GetPlan());
    if (!info) return;
    const int16_t stored = CommitHealthAnswers(*info, GetPerson(), ChosenAnswers(), m_lifeExpectancy);
    if (stored != m_lifeExpectancy) {
        m_lifeExpectancy = stored;
        SetShortText(Item(kLifeExpectancyEditId), stored);
    }
    FillTexts();
}

void CPLifeExpDlg::FillTexts() {
    const CInfo* info = Info(GetPlan());
    if (!info) return;
    const PagePerson person = GetPerson();
    const CSDate birth = person == PagePerson::kYou ? info->GetBirthDate() : info->GetSpouseBirthDate();
    ::SetWindowText(Item(kActuarialTextId),
                    ActuarialSentence(m_actuarialTemplate, HealthOf(*info, person), birth).c_str());
    ::SetWindowText(Item(kRetirementYearsTextId),
                    YearsOfRetirementSentence(*info, person, m_yearsTemplate, m_retirementYear).c_str());
}

void CPLifeExpDlg::DisableAnswersAndAge() {
    for (const auto& buttons : kHealthAnswerButtons)
        for (const int id : buttons)
            if (id != 0) ::EnableWindow(Item(id), FALSE);
    ::EnableWindow(Item(kLifeExpectancyLabelId), FALSE);
    if (auto* age = dynamic_cast<C3DUpDownEdit*>(CWnd::FromHandlePermanent(Item(kLifeExpectancyEditId)))) {
        age->EnableWindow(FALSE);
        if (C3DUpDown* spin = age->GetSpinButton(); spin && spin->m_hWnd) spin->EnableWindow(FALSE);
    }
}
