#pragma once
// CRPPensionDlg (page 134, template 3155): the RapidoPlan's pension page.
// One employer pension per person (the first of the person's pensions, made
// out of use when there is none): the age it starts at, the yearly benefit,
// whether that is in today's or future dollars, and its cost-of-living
// increase.

#include "core/growth_rate.h"
#include "interview/model/rapido_pension.h"
#include "interview/rapido_page.h"

class CPension;

constexpr UINT kRapidoPensionTemplate = 3155;

class CRPPensionDlg : public CRapidoPlanDlg {
    DECLARE_DYNCREATE(CRPPensionDlg)
public:
    static constexpr int kYourAge = 2217;
    static constexpr int kYourBenefit = 2219;
    static constexpr int kYourTodays = 2241;
    static constexpr int kYourFuture = 2242;
    static constexpr int kYourIncrease = 2220;
    static constexpr int kSpouseAge = 2218;
    static constexpr int kSpouseBenefit = 2221;
    static constexpr int kSpouseTodays = 2243;
    static constexpr int kSpouseFuture = 2244;
    static constexpr int kSpouseIncrease = 2222;
    static constexpr int kSpousePanel = 2225;

    CRPPensionDlg();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // The user's pension focuses its benefit, the spouse's the spouse's.
    LRESULT OnSelectObject(WPARAM wParam, LPARAM lParam) override;

private:
    struct Person {
        RapidoPension values;
        int dollars = 0;  // 0 today's dollars, 1 future dollars
        CPension* pension = nullptr;
    };
    void Load(Person& person, bool spouse);
    void Exchange(CDataExchange* dx, Person& person, int age, int benefit, int todays, int increase);

    Person m_you;
    Person m_spouse;
};
