/*
 * Helps the investment registers read holdings from rows, format their values and style the total
 * display.
 */
#include "pages/investment_rows.h"

#include "core/format_amount.h"
#include "toolkit/controls/static_3d.h"

namespace {
constexpr UINT kTotalFormat = 0x802;  // right-aligned, no prefix
}

// The row stores a CInvestment address under a CEffGen type, so the bits are reinterpreted without
// any pointer adjustment.
CInvestment* HoldingOfRow(CEffGen* object) {
    return reinterpret_cast<CInvestment*>(reinterpret_cast<UINT_PTR>(object));
}

std::string InvestmentMoney(CCell amount) { return FormatAmount(amount.Get(), 0, true, false); }

void StyleInvestmentTotal(CWnd* display) {
    auto* total = dynamic_cast<C3DStatic*>(display);
    if (!total) return;
    total->SetStyle(kFrameSunken, kTotalFormat);
    total->m_marginX = 5;
    total->m_marginY = 1;
}
