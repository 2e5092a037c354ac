#pragma once
// What the life-insurance policy pages compute without windows: the default
// name and end of a new policy by person, the first date of the cash-value
// entries, the rows of the cash-value list by entry interval, the entered
// points turned into the policy's straight-line cash values and back, and
// the checks of the policy's panels.

#include <string>
#include <vector>

#include "core/cell.h"
#include "core/month_date.h"

class CInfo;
class CInsurance;
class CNumbFctA;

// The cash-value list's row steps in years by interval choice: two points,
// ten-year and five-year intervals.
int CashValueStepYears(int interval);

// The person's possessive, a blank, then the suffix ("life insurance policy").
std::string DefaultPolicyName(const CInfo& info, bool firstPerson, const std::string& suffix);
// End of Plan once the person has retired, else the person's retirement, as
// the event itself so that it follows that date.
CSDate DefaultPolicyEnd(const CInfo& info, bool firstPerson);
// The dates below may name an event: they resolve through the plan's event
// dates given.
// The policy's start while it lies ahead, else today.
CSDate FirstCashValueDate(CSDate policyStart, const CStrDateA* events);

// The row dates from the first cash-value date to the policy's end: one row
// when both fall in the same year (or the end's year is earlier), else a row
// every step years (the whole span for a step of 0), the end's date in place
// of a row that would pass the end's year.
std::vector<CSDate> CashValueRowDates(CSDate first, CSDate end, int stepYears, const CStrDateA* events);

struct CashValuePoint {
    CSDate date;
    CCell value;
};
// One straight line per neighbouring pair, from the earlier point's value
// rising by the yearly share of the difference; a single point is kept as a
// flat line, so that a value typed into a one-row list is not lost.
void StoreCashValuePoints(const std::vector<CashValuePoint>& points, CNumbFctA& target);
// The policy's cash values (negative ones as 0) at the interval's row dates.
std::vector<CashValuePoint> SampleCashValues(const CInsurance& policy, CSDate first, int stepYears,
                                             const CStrDateA* events);

// An edited policy takes its working copy's values through its setters, so
// that its children and its place in the plan stay its own.
void CopyPolicyValues(const CInsurance& from, CInsurance& to);

// The detail dialog's panels.
enum class PolicyPanel { Policy = 0, Benefit = 1, Premium = 2, CashValue = 3 };
// The field a failed check puts the focus on.
enum class PolicyField { None, StartDate, EndDate, PremiumEnd, Benefit };
struct PolicyCheck {
    unsigned message = 0;  // 0: the panel passes
    PolicyField focus = PolicyField::None;
};
struct PolicyFields {
    bool term = true;
    CSDate start;
    CSDate end;
    CSDate premiumEnd;
    CCell benefit;
};
// The current panel's checks, the first failure winning.
PolicyCheck CheckPolicyPanel(PolicyPanel panel, const PolicyFields& fields, const CStrDateA* events);
