#pragma once
// The planned-return controls the return pages and the investment-mix dialog
// share: the risk gauge over the frontier's rates and the rate field's
// exchange with its bounds.

#include "core/cell.h"

class C3DGauge;
class CDataExchange;
class CWnd;

// The rate field's spin step (0.005 for a field that is no spin); the spin
// beside the field is made now, so that it shows.
CCell ShowRateSpin(CWnd* rateField);

// From one step below the lowest frontier rate to the highest, ticks at half
// that span, the rate in blue on white; labels as percentages.
void SetUpReturnGauge(C3DGauge& gauge, CCell lowest, CCell highest, CCell step);

// The rate field shows percent with one decimal, the rate is a fraction.
// Saving refuses a rate at or below -100 % or above the program's highest
// rate of return, with the bounds, and keeps the page open.
void DDX_PlannedRate(CDataExchange* dx, int id, CCell& rate);
