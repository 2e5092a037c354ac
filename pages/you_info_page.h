#pragma once
// CYouInfoDlgC: the first person's page of the Personal section, "You":
// name, birth date, desired retirement age and, on the RapidoPlan page, the
// sex (templates 8017 for the Full Plan, 8009 for RapidoPlan).

#include "pages/pages_ids.h"
#include "pages/person_info_page.h"

class CYouInfoDlgC : public CPersonInfoDlg {
    DECLARE_DYNCREATE(CYouInfoDlgC)
public:
    CYouInfoDlgC();
};
