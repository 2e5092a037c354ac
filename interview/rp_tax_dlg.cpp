#include "interview/rp_tax_dlg.h"

#include "core/format_amount.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "document/moxdoc.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/message_loop.h"
#include "platform/win/messages.h"
#include "tax/tax_rate_table.h"
#include "toolkit/controls/amount_exchange.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/static_styles.h"
#include "toolkit/controls/up_down_edit.h"

IMPLEMENT_DYNCREATE(CRPTaxDlgC, CRapidoPlanDlg)

namespace {

// The two people's statement, and the suggested and the highest inflation.
constexpr uint32_t kCoupleStatementId = 50249;
constexpr uint32_t kSuggestedInflationId = 6237;
constexpr uint32_t kHighestInflationId = 6887;
constexpr double kHighestInflationDefault = 0.20;

std::string AmountText(CCell value) { return FormatAmount(value.Get(), 0, true, false); }

}  // namespace

CRPTaxDlgC::CRPTaxDlgC() : CRapidoPlanDlg(kRapidoTaxTemplate) {
    static const ControlClassEntry controls[] = {
        {kStatement, RUNTIME_CLASS(C3DTxtReport)},       {kYourRate, RUNTIME_CLASS(C3DSpinIncTaxRate)},
        {kSpouseRate, RUNTIME_CLASS(C3DSpinIncTaxRate)}, {kInflationStatement, RUNTIME_CLASS(C3DTxtInfo)},
        {kInflation, RUNTIME_CLASS(C3DSpinPercent)},     {kControlMapEnd, nullptr},
    };
    Describe({.controls = controls});
    if (GetPlan()) m_values = LoadRapidoTaxes(Doc(), HasSpouse());
}

BOOL CRPTaxDlgC::OnInitDialog() {
    // The list is filled before the fields load, so the province shows.
    m_statement.clear();
    CRapidoPlanDlg::OnInitDialog();
    if (!HasSpouse())
        for (int id : {kSpouseRate, kSpouseRateLabel, kSpouseRateUnit}) ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
    m_statement = FieldText(kStatement);
    double suggested = 0.0;
    if (LoadNumberString(suggested, kSuggestedInflationId))
        WriteText(kInflationStatement,
                  FormatTemplate(FieldText(kInflationStatement), FormatAmount(suggested * 100.0, 1, true, false)));
    double highest = kHighestInflationDefault;
    if (!LoadNumberString(highest, kHighestInflationId)) highest = kHighestInflationDefault;
    if (auto* spin = dynamic_cast<C3DUpDownEdit*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, kInflation))))
        spin->SetRange(0.0, highest);
    FillProvinces();
    FillStatement();
    return TRUE;
}

void CRPTaxDlgC::FillProvinces() {
    const HWND list = ::GetDlgItem(m_hWnd, kProvinceList);
    const CTaxRateTable& table = AppTaxRateTable();
    ::SendMessage(list, CB_RESETCONTENT, 0, 0);
    // Item i is region i.
    for (uint32_t region = 0; region < table.GetRegionCount(); ++region)
        ::SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(table.GetRegionName(region).c_str()));
    ::SendMessage(list, CB_SETCURSEL, m_values.province, 0);
}

void CRPTaxDlgC::FillStatement() {
    const std::string yours = AmountText(StatementRatePercent(m_values.province, m_values.yourBracket));
    const std::string text =
        HasSpouse() ? FormatTemplate(ResText(kCoupleStatementId), yours,
                                     AmountText(StatementRatePercent(m_values.province, m_values.spouseBracket)))
                    : FormatTemplate(m_statement, yours);
    WriteText(kStatement, text);
}

void CRPTaxDlgC::DoDataExchange(CDataExchange* dx) {
    ExchangePercent(dx, kYourRate, m_values.yourRate, 0);
    if (HasSpouse()) ExchangePercent(dx, kSpouseRate, m_values.spouseRate, 0);
    ExchangePercent(dx, kInflation, m_values.inflation, 1);
    if (!dx->m_bSaveAndValidate) return;
    const LRESULT chosen = ::SendMessage(::GetDlgItem(m_hWnd, kProvinceList), CB_GETCURSEL, 0, 0);
    const CCell yourTyped = m_values.yourRate;
    const CCell spouseTyped = m_values.spouseRate;
    m_values.province =
        chosen == CB_ERR ? static_cast<uint16_t>(AppTaxRateTable().GetRegionCount()) : static_cast<uint16_t>(chosen);
    StoreRapidoTaxes(Doc(), HasSpouse(), m_values);
    if (m_values.province >= AppTaxRateTable().GetRegionCount()) m_values.province = 0;
    // A record that recomputed its rate shows the new one.
    if (m_values.yourRate != yourTyped) {
        double shown = m_values.yourRate.Get();
        SetPercentText(::GetDlgItem(m_hWnd, kYourRate), shown, 0);
    }
    if (HasSpouse() && m_values.spouseRate != spouseTyped) {
        double shown = m_values.spouseRate.Get();
        SetPercentText(::GetDlgItem(m_hWnd, kSpouseRate), shown, 0);
    }
    FillStatement();
}
