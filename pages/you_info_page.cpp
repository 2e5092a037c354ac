#include "pages/you_info_page.h"

IMPLEMENT_DYNCREATE(CYouInfoDlgC, CPersonInfoDlg)

CYouInfoDlgC::CYouInfoDlgC()
    : CPersonInfoDlg(PagePerson::kYou, {kYouFullPlanTemplate, kYouRapidoPlanTemplate, kYouNameId, kYouBirthDateId,
                                        kYouRetireAgeId, kYouMaleId, kYouFemaleId, kYouResultId}) {}
