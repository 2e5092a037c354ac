#pragma once
// CRPTaxDlgC (page 128, template 8410): the RapidoPlan's taxes and inflation
// page. The province, each person's average tax rate before retirement (the
// after-retirement rate follows it) and the plan's inflation; the statement
// gives the tax table's rate of each person's income bracket.

#include <string>

#include "interview/interview_ids.h"
#include "interview/model/rapido_taxes.h"
#include "interview/rapido_page.h"

class CRPTaxDlgC : public CRapidoPlanDlg, public CRPTaxDlgCIds {
    DECLARE_DYNCREATE(CRPTaxDlgC)
public:
    CRPTaxDlgC();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void FillProvinces();
    void FillStatement();

    RapidoTaxes m_values;
    // The template's one-person statement.
    std::string m_statement;
};
