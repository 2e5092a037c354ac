#pragma once
// CPLifeExpDlg: the Full Plan's life-expectancy page, once for the first
// person (row parameter 0, template 8395) and once for the spouse (row
// parameter 1, template 8396). Six health questions, the age the actuarial
// table gives for the answers, and the age at death the plan uses, which
// the user may type (from the person's age today, rounded up, or 1 for the
// spouse, to 125). A changed answer brings the table's age in place of the
// typed one. The spouse's page of a plan without a spouse is disabled.

#include <array>
#include <string>

#include "interview/book_dlg.h"
#include "pages/model/health_answers.h"
#include "pages/pages_ids.h"

// The answers' buttons by question, in the order of their codes
// (health_answers.h); 0 after the last button of a question.
using HealthAnswerButtons = std::array<std::array<int, 4>, kHealthQuestionCount>;
inline constexpr HealthAnswerButtons kHealthAnswerButtons = {{
    {1692, 1691},              // "M&ale", "Fema&le"
    {1699, 1698},              // smoker "&Yes", "&No"
    {8397, 1694, 1693, 1695},  // "Excellen&t", "&Good", "Fa&ir", "&Poor"
    {8401, 8398, 8399, 8400},  // "&Frequently", "&Regularly", "O&ccasionally", "Ne&ver"
    {8405, 8402, 8403, 8404},  // "Over&weight", "Slig&htly overweight", "Nor&mal", "&Underweight"
    {8406, 8407},              // high blood pressure "Y&es", "N&o"
}};

class CPLifeExpDlg : public CBookDlg {
    DECLARE_DYNCREATE(CPLifeExpDlg)
public:
    CPLifeExpDlg();

    BOOL CreateSieve(CWnd* parent) override;
    // The answers chosen from the person's record, the sex taking the focus
    // (FALSE: the focus is set).
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    PagePerson GetPerson() const { return IsFirstPersonPage() ? PagePerson::kYou : PagePerson::kSpouse; }

private:
    HWND Item(int id) const { return ::GetDlgItem(m_hWnd, id); }
    void SetUpAgeField();
    void ShowAnswers();
    HealthAnswers ChosenAnswers() const;
    void FillTexts();
    void DisableAnswersAndAge();

    int16_t m_lifeExpectancy = 0;
    std::string m_actuarialTemplate;
    std::string m_yearsTemplate;
    // The calendar year of the person's retirement when the page opened.
    int m_retirementYear = 0;
};
