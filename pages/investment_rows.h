#pragma once
// What the investment registers share about their rows: each row holds the
// holding itself, which the register hands on as a plan-object pointer; the
// total under the rows is a sunken, right-aligned money display.

#include <string>

#include "core/cell.h"
#include "platform/win/win_types.h"

class CEffGen;
class CInvestment;
class CWnd;

CInvestment* HoldingOfRow(CEffGen* object);
std::string InvestmentMoney(CCell amount);
// Styles the display (a C3DStatic) as the registers' total.
void StyleInvestmentTotal(CWnd* display);
