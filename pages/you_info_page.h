#pragma once
// CYouInfoDlgC: the first person's page of the Personal section, "You":
// name, birth date, desired retirement age and, on the RapidoPlan page, the
// sex (templates 8017 for the Full Plan, 8009 for RapidoPlan).

#include "pages/person_info_page.h"

constexpr UINT kYouFullPlanTemplate = 8017;
constexpr UINT kYouRapidoPlanTemplate = 8009;
constexpr int kYouNameId = 8013;
constexpr int kYouBirthDateId = 8014;
constexpr int kYouRetireAgeId = 8015;
constexpr int kYouMaleId = 8007;
constexpr int kYouFemaleId = 8008;
constexpr int kYouResultId = 8016;

class CYouInfoDlgC : public CPersonInfoDlg {
    DECLARE_DYNCREATE(CYouInfoDlgC)
public:
    CYouInfoDlgC();
};
