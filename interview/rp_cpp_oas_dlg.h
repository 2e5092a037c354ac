#pragma once
// CRPCppOasDlg (page 133, template 8415): the RapidoPlan's CPP/OAS page. It
// takes no input: it says at what age each person's CPP and OAS benefits
// start and shows the yearly income gap in retirement in today's dollars,
// from the projection it has recalculated first.

#include "interview/interview_ids.h"
#include "interview/rapido_page.h"

class CRPCppOasDlg : public CRapidoPlanDlg, public CRPCppOasDlgIds {
    DECLARE_DYNCREATE(CRPCppOasDlg)
public:
    CRPCppOasDlg();

    BOOL OnInitDialog() override;
};
