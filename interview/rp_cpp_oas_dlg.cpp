#include "interview/rp_cpp_oas_dlg.h"

#include <string>

#include "core/text_string_table.h"
#include "core/text_template.h"
#include "document/moxdoc.h"
#include "interview/model/income_gap.h"
#include "toolkit/controls/static_styles.h"

IMPLEMENT_DYNCREATE(CRPCppOasDlg, CRapidoPlanDlg)

namespace {

// "RapidoPlan assumes that you will start receiving CPP benefits at age %1
// and OAS benefits at age %2%3." and its spouse's part.
constexpr uint32_t kStartAgesId = 50251;
constexpr uint32_t kSpouseStartAgeId = 50252;

}  // namespace

CRPCppOasDlg::CRPCppOasDlg() : CRapidoPlanDlg(kRapidoCppOasTemplate) {
    static const ControlClassEntry controls[] = {
        {kStartAges, RUNTIME_CLASS(C3DTxtReport)},
        {kControlMapEnd, nullptr},
    };
    Describe({.controls = controls});
}

BOOL CRPCppOasDlg::OnInitDialog() {
    CRapidoPlanDlg::OnInitDialog();
    const IncomeGap gap = ComputeIncomeGap(Doc());
    const BenefitStartAges yours = BenefitStartAgesOf(Doc(), false);
    std::string spouse;
    if (HasSpouse()) {
        const BenefitStartAges theirs = BenefitStartAgesOf(Doc(), true);
        spouse = FormatTemplate(ResText(kSpouseStartAgeId), std::to_string(theirs.cpp), std::to_string(theirs.oas));
    }
    WriteText(kStartAges,
              FormatTemplate(ResText(kStartAgesId), std::to_string(yours.cpp), std::to_string(yours.oas), spouse));
    FillAmountTemplate(kExpenses, gap.expenses.Get());
    FillAmountTemplate(kPensions, gap.pensions.Get());
    FillAmountTemplate(kBenefits, gap.benefits.Get());
    FillAmountTemplate(kGap, gap.gap.Get());
    return TRUE;
}
