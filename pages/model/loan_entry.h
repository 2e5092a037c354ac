#pragma once
// What the loan pages edit of a loan (CLoan) and what they check: the
// fields of the loan's detail dialog, loaded from and stored into the live
// loan in the order the loan's setters need; the payment and balance
// calculators; the frequency lists; the checks of the dialog's OK and of the
// liabilities register's columns, each answering the message that refuses
// and the field it concerns. Amounts never divide by a rate here: payments
// come from the loan's annuity and balances from its amortisation walk, so
// a loan at 0 % is paid straight-line.

#include <cstdint>
#include <string>

#include "core/growth_rate.h"
#include "core/month_date.h"

class CLoan;

// The payment and compounding frequencies in list order: the text of each
// and its payments (or compounding periods) a year.
struct LoanFrequency {
    uint32_t textId;
    uint16_t perYear;
};
inline constexpr int kLoanFrequencyCount = 8;
inline constexpr LoanFrequency kLoanFrequencies[kLoanFrequencyCount] = {{6021, 1},  {6026, 2},  {6025, 4},  {6022, 6},
                                                                        {6024, 12}, {6027, 24}, {6023, 26}, {6028, 52}};
inline constexpr int kMonthlyIndex = 4;
inline constexpr int kSemiAnnualIndex = 1;
// The list index of a frequency; -1 when the list has none such.
int LoanFrequencyIndex(uint16_t perYear);
// The frequency of a list index; 0 outside the list.
uint16_t LoanFrequencyPerYear(int index);

// The loan's type as the register shows it ("Home", "Asset", ...; empty
// for a loan of no known kind).
std::string LoanTypeText(const CLoan& loan);
// The month of a term's last payment: start + (years x 12 - 1) months.
// The dates below may name an event: they resolve through the plan's event
// dates given.
CSDate LoanTermEnd(CSDate start, int years, const CStrDateA* events);
// The level payment of the loan's original balance over its term, to the
// cent (halves away from zero).
double StandardLoanPayment(const CLoan& loan, double originalBalance);
// The balance today, recomputed from the opening balance (0 when negative).
double CalculatedLoanBalance(const CLoan& loan);
// The balance today as stated by the loan (0 when negative).
double LoanBalanceToday(const CLoan& loan);
// A future loan's opening balance at its opening date: the original balance
// in today's dollars grown at the opening balance's growth rate from today,
// whole dollars.
double GrownOpeningBalance(double originalToday, CSDate opening, double growth, const CStrDateA* events);

// The fields of the loan's detail dialog.
struct LoanFields {
    std::string name;
    int timing = 0;  // 0 current, 1 future
    CSDate opening;
    double original = 0.0;  // whole dollars
    RateSpec growth = RateSpec::FixedThousandths(0);
    uint16_t term = 30;
    double rate = 0.0;  // a fraction
    int compoundingIndex = kSemiAnnualIndex;
    uint16_t compounding = 2;
    int periodKind = 0;  // 0 a standard period, 1 another
    int standardIndex = kMonthlyIndex;
    uint16_t otherPerYear = 12;
    double payment = 0.0;
    double currentBalance = 0.0;
    CSDate balanceDate;
    int payoffKind = 0;  // 0 none, 1 paid off early with one lump sum
    CSDate payoffDate;
};

// A future loan whose opening month has come (this month or earlier) is a
// current loan from then on, opened with the balance it was to open with;
// other loans are left as they are. True when the loan changed.
bool OpenArrivedFutureLoan(CLoan& loan, const CStrDateA* events);

// From the loan; a balance not 0 becomes the stated balance today, dated the
// opening date for a future loan, else today.
LoanFields LoadLoanFields(const CLoan& loan);
// Into the loan: name, opening date, the balances by timing, term, rate,
// payment, payments a year, early payoff and the end date.
void StoreLoanFields(const LoanFields& fields, CLoan& loan, const CStrDateA* events);
// Whether the payment and balance must be calculated again: the opening
// date, term, rate or original balance differ from the loan's (a future
// loan's growth rate also).
bool LoanNeedsRecalculation(const LoanFields& fields, const CLoan& loan);

// Which field a refusal concerns.
enum class LoanField { kNone, kOpeningDate, kPayment, kCurrentBalance, kBalanceDate, kPayoffDate };
struct LoanRefusal {
    uint32_t message = 0;  // 0: accepted
    LoanField field = LoanField::kNone;
    std::string argument;      // "%1" of the message
    bool information = false;  // the information icon, else a warning
    explicit operator bool() const { return message != 0; }
};

// The timing against today: 6030 a current loan opening after today, 6031 a
// future loan opening on or before today.
LoanRefusal CheckLoanStart(bool future, CSDate opening, const CStrDateA* events);
// The opening date against the home's or asset's start (holderStart unset:
// no holder): 6207 for a home loan, 6058 else.
LoanRefusal CheckLoanAgainstHolder(bool homeLoan, CSDate opening, CSDate holderStart, const CStrDateA* events);
// The detail dialog's checks of its stored fields after the start: the
// payment against the standard payment, the current balance, the balance
// date (balanceDateEnabled: a current loan), the payoff date. The question
// whether a loan ending before today goes on is the caller's.
LoanRefusal CheckLoanFields(const LoanFields& fields, double standardPayment, bool balanceDateEnabled,
                            const CStrDateA* events);
// Whether the loan's fields end it before today: its payoff date when paid
// off early, else the end of its term.
bool PayoffBeforeToday(const LoanFields& fields, const CStrDateA* events);
bool TermEndsBeforeToday(CSDate opening, int term, const CStrDateA* events);
