#pragma once
// What the account dialog stores of a tax-deferred account's contribution
// when its entries are read back: the RPP's amount, dates and pension
// adjustment, the employer's match (or the RESP grant as a match), the RRSP's
// spousal and maximise switches and its period, the RESP's child, period and
// amount under the yearly limit, the DPSP's share of profits. Each period is
// checked before it is stored; the first refused one ends the store, with
// its message and the field to correct.

#include <cstdint>
#include <optional>
#include <string>

#include "core/flag_set.h"
#include "core/growth_rate.h"
#include "core/month_date.h"

class CAccount;
class CDependent;
class CFinObj;
class CRegisteredContribution;

// A contribution planned as a percent of salary (choice 0) or as an amount a
// year growing at a rate (choice 1), over a period; percents are fractions
// (0.05 = 5 %). The RPP's and RRSP's entries and a taxable account's hold one.
struct PlannedContribution {
    int choice = 0;
    double percent = 0.0;
    double amount = 0.0;
    RateSpec rate;
    CSDate start;
    CSDate until;
};

// What a registered contribution plans, as its entry shows it: the chosen
// form's figures (the other form's left at 0) and the source's period.
PlannedContribution PlannedContributionOf(const CRegisteredContribution& registered, const CFinObj& source);

// The contribution entries as the dialog holds them. A choice is 0 for a
// percent of salary and 1 for an amount; percents are fractions (0.05 = 5 %).
struct ContributionFields {
    // The owner of the account, and the salary owners of the shown source (a
    // percent of salary counts their salaries).
    CFlagSet owner;
    CFlagSet salaryOwners;
    // RPP: the contribution and a defined benefit's pension adjustment.
    PlannedContribution rpp;
    double pensionAdjustment = 0.0;
    RateSpec pensionAdjustmentRate;
    // The employer's match of an RRSP or a defined-contribution RPP: a
    // percent of the contribution up to a percent of salary (limitChoice 0)
    // or a dollar cap (1), and the employer's own share of salary.
    double match = 0.0;
    int limitChoice = 0;
    double limitPercent = 0.0;
    double limitDollars = 0.0;
    double employerShare = 0.0;
    // RRSP.
    PlannedContribution rrsp;
    bool spousal = false;
    bool maximize = false;
    // RESP: the child chosen (none when the plan has no dependants), the
    // amount a year, the government grant's percent on the first dollars.
    std::string beneficiaryName;
    const CDependent* beneficiary = nullptr;
    double respAmount = 0.0;
    RateSpec respRate;
    CSDate respStart;
    CSDate respUntil;
    double grantPercent = 0.0;
    double grantFirstDollars = 0.0;
    // DPSP.
    double dpspPercent = 0.0;
    CSDate dpspStart;
    CSDate dpspUntil;
};

// The entries a refusal puts the focus on.
enum class ContributionField {
    kRppStart,
    kRppUntil,
    kRrspStart,
    kRrspUntil,
    kRespStart,
    kRespUntil,
    kRespAmount,
    kDpspStart,
    kDpspUntil,
};

struct ContributionRefusal {
    uint32_t message;
    ContributionField field;
    // The figure the message is filled with; empty for a message without one.
    std::string fill;
};

struct ContributionStoreResult {
    // Set when a value was refused; what came before it is stored.
    std::optional<ContributionRefusal> refusal;
    // The RRSP's periods were stored and may have moved or removed sources:
    // the caller takes the account's sources anew.
    bool sourcesMoved = false;
    // Another child was chosen for the RESP: the period became that child's.
    std::optional<CSDate> childStart;
    std::optional<CSDate> childUntil;
};

// Stores the fields into the account's contribution source (one of the
// account's own sources). Nothing is stored for a source that is not a
// registered tax-deferred contribution. Named dates in the fields resolve
// against the plan's event dates given.
ContributionStoreResult StoreContribution(CAccount& account, CFinObj& source, const ContributionFields& fields,
                                          const CStrDateA* events);
