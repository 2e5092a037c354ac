#pragma once
// CRPTaxDlgC (page 128, template 8410): the RapidoPlan's taxes and inflation
// page. The province, each person's average tax rate before retirement (the
// after-retirement rate follows it) and the plan's inflation; the statement
// gives the tax table's rate of each person's income bracket.

#include <string>

#include "interview/model/rapido_taxes.h"
#include "interview/rapido_page.h"

constexpr UINT kRapidoTaxTemplate = 8410;

class CRPTaxDlgC : public CRapidoPlanDlg {
    DECLARE_DYNCREATE(CRPTaxDlgC)
public:
    static constexpr int kProvinceList = 2003;
    static constexpr int kStatement = 2064;
    static constexpr int kYourRate = 8411;
    static constexpr int kSpouseRateLabel = 8412;
    static constexpr int kSpouseRate = 8413;
    static constexpr int kSpouseRateUnit = 8414;
    static constexpr int kInflationStatement = 2066;
    static constexpr int kInflation = 1995;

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
