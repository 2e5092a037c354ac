#pragma once
// CRPCppOasDlg (page 133, template 8415): the RapidoPlan's CPP/OAS page. It
// takes no input: it says at what age each person's CPP and OAS benefits
// start and shows the yearly income gap in retirement in today's dollars,
// from the projection it has recalculated first.

#include "interview/rapido_page.h"

constexpr UINT kRapidoCppOasTemplate = 8415;

class CRPCppOasDlg : public CRapidoPlanDlg {
    DECLARE_DYNCREATE(CRPCppOasDlg)
public:
    static constexpr int kStartAges = 8416;
    static constexpr int kExpenses = 8417;
    static constexpr int kBenefits = 8418;
    static constexpr int kGap = 8419;
    static constexpr int kPensions = 8421;

    CRPCppOasDlg();

    BOOL OnInitDialog() override;
};
