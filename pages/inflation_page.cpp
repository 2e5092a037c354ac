#include "pages/inflation_page.h"

#include "core/format_amount.h"
#include "core/text_template.h"
#include "document/moxdoc.h"
#include "pages/model/economy_entry.h"
#include "plan/info.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/input.h"
#include "shell/mox_auto_subclass.h"
#include "toolkit/controls/amount_exchange.h"
#include "toolkit/controls/bitmap_3d.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/static_styles.h"

IMPLEMENT_DYNCREATE(CInflationDlg, CBookDlg)

namespace {

constexpr UINT kInflationPicture = 8001;
constexpr double kHighestRate = 0.2;

}  // namespace

CInflationDlg::CInflationDlg() : CBookDlg(kTemplate, nullptr), m_today(TodaySDate()) {
    static const ControlClassEntry controls[] = {
        {kPicture, RUNTIME_CLASS(C3DBitmap)},
        {kRate, RUNTIME_CLASS(C3DSpinPercent)},
        {kExample, RUNTIME_CLASS(C3DTxtReport)},
        {kControlMapEnd, nullptr},
    };
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .controls = controls});
    const CMoxDoc* doc = GetPlan();
    if (!doc) return;
    if (doc->GetNamedRates().GetCount() > 0) m_rate = doc->GetNamedRates().GetRates().At(0).GetFirst().Value();
    m_retirement = doc->GetInfo().GetYourRetireDate();
}

BOOL CInflationDlg::OnInitDialog() {
    CBookDlg::OnInitDialog();
    if (auto* picture = dynamic_cast<C3DBitmap*>(GetDlgItem(kPicture))) picture->SetBitmapId(kInflationPicture);
    if (auto* spin = dynamic_cast<C3DUpDownEdit*>(GetDlgItem(kRate))) spin->SetRange(0.0, kHighestRate);
    if (CWnd* example = GetDlgItem(kExample)) {
        if (RetirementAhead()) {
            m_exampleTemplate = example->GetWindowText();
            FillExample();
        } else {
            example->ShowWindow(SW_HIDE);
        }
    }
    ::SetFocus(::GetDlgItem(m_hWnd, kRate));
    return FALSE;
}

void CInflationDlg::FillExample() {
    const int years = m_retirement.GetYear() - m_today.GetYear();
    const std::string amount = FormatAmount(InflatedThousand(m_rate, years), 0, true, false);
    const std::string today = FormatAmount(1000, 0, true, false);
    ::SetDlgItemText(m_hWnd, kExample,
                     FormatTemplate(m_exampleTemplate, std::to_string(m_retirement.GetYear()), amount, today).c_str());
}

void CInflationDlg::DoDataExchange(CDataExchange* dx) {
    CBookDlg::DoDataExchange(dx);
    DDX_Percent(dx, kRate, m_rate, 1);
    if (!dx->m_bSaveAndValidate) return;
    if (CMoxDoc* doc = GetPlan()) doc->GetNamedRates().SetInflationRate(CCell(m_rate));
    if (RetirementAhead()) FillExample();
}
