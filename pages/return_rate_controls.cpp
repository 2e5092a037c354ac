/*
 * Sets up the controls that show and take a planned rate of return, which is held as a fraction
 * and typed as a percentage. The spin's step is read from the rate field, and the gauge is laid
 * out from such a step and the frontier's two bounds. The exchange moves the rate to or from the
 * field and, on saving, checks it against the program's highest rate before handing it back.
 */
#include "pages/return_rate_controls.h"

#include "core/app_constants.h"
#include "core/format_amount.h"
#include "pages/model/planned_return.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/framework/message_box.h"
#include "platform/win/input.h"
#include "toolkit/controls/amount_exchange.h"
#include "toolkit/controls/gauge_3d.h"
#include "toolkit/controls/up_down_edit.h"

namespace {

// "Please enter a number between %1 and %2."
constexpr UINT kRateRangeMessage = 61715;
// The lowest rate one decimal can show above -100 %.
constexpr double kLowestShownPercent = -99.9;
constexpr double kDefaultStep = 0.005;

}  // namespace

CCell ShowRateSpin(CWnd* rateField) {
    // The cast gives null for a null field as well as for another class, so both get the default
    // step.
    auto* spin = dynamic_cast<C3DUpDownEdit*>(rateField);
    if (!spin) return CCell(kDefaultStep);
    const double step = spin->GetSpinButton()->m_step;
    return CCell(step);
}

void SetUpReturnGauge(C3DGauge& gauge, CCell lowest, CCell highest, CCell step) {
    const double low = lowest.Get() - step.Get();
    gauge.SetRange(low, highest.Get());
    // The span includes the extra step below the lowest rate: with rates from 0.04 to 0.08 and a
    // step of 0.005 the gauge starts at 0.035 and a major step is 0.045 / 2 = 0.0225.
    gauge.m_majorStep = (highest.Get() - lowest.Get() + step.Get()) / 2.0;
    gauge.m_minorStep = step.Get();
    gauge.m_barColor = RGB(0, 0, 255);
    gauge.m_remainderColor = RGB(255, 255, 255);
    gauge.m_showRemainder = 1;
    gauge.m_showValueLabel = 0;
    gauge.m_scaleAsPercentage = 1;
    gauge.m_decimals = 1;
}

void DDX_PlannedRate(CDataExchange* dx, int id, CCell& rate) {
    // The field is read into a copy, so the range check comes before the caller's rate is touched.
    double fraction = rate.Get();
    DDX_Percent(dx, id, fraction, 1);
    if (!dx->m_bSaveAndValidate) return;
    const CAppConstants* constants = GetAppConstants();
    const CCell highest = constants ? constants->GetMaxRateOfReturn() : CCell(0.0);
    if (!IsPlannedRateAllowed(CCell(fraction), highest)) {
        const std::string text =
            AfxFormatString2(kRateRangeMessage, FormatAmount(kLowestShownPercent, 1, true, false).c_str(),
                             FormatAmount(highest.Get() * 100.0, 1, true, false).c_str());
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION, kRateRangeMessage);
        dx->Fail();
    }
    rate = CCell(fraction);
}
