#pragma once
// What the accounts pages decide without a window: which accounts the
// register lists, whom a new account may belong to, the default name of a new account, the order of the
// account dialog's thirteen entries by account and plan type, the plan-type
// list's order, the help of the entries that choose theirs, and the
// messages that refuse a contribution period or a changed contribution
// limit.

#include <cstdint>
#include <functional>
#include <string>

#include "core/cell.h"
#include "core/month_date.h"

class CInfo;

// The account dialog's entries.
enum AccountPanel : int {
    kAcctGeneral = 0,
    kAcctPlanType = 1,
    kAcctRppDefinedContribution = 2,
    kAcctRppDefinedBenefit = 3,
    kAcctEmployer = 4,
    kAcctRrsp = 5,
    kAcctDpsp = 6,
    kAcctTaxable = 7,
    kAcctInvestments = 8,
    kAcctBalance = 9,
    kAcctRppKind = 10,
    kAcctResp = 11,
    kAcctRespGrant = 12,
};
inline constexpr int kAccountPanelCount = 13;

// An account's account type and registered-plan type (CAccount's codes).
struct AccountShape {
    int16_t accountType = 0;
    int16_t planType = 0;
};

// The entry after (before) panel for such an account; -1 where none follows
// (precedes).
int NextAccountPanel(int panel, AccountShape shape);
int PreviousAccountPanel(int panel, AccountShape shape);
// The entry's help when its table row names none (0 for the others).
uint32_t AccountPanelHelp(int panel, AccountShape shape);

// The plan-type list holds RRSP, RPP, DPSP and RESP; both RPP kinds share
// the RPP entry, the kind choice telling them apart.
int PlanTypeListIndex(int16_t planType);
int16_t PlanTypeOfListIndex(int index, bool definedBenefit);
// The plan's description (static 2282) of the plan type.
uint32_t PlanDescriptionId(int16_t planType);

// The register lists an account in use whose kinds make it a balance
// account, whoever owns it: a spouse's account in a plan without a spouse
// (the spouse taken out, or a file that holds one) is a row the user can
// delete, not a part of the file nobody can reach.
bool IsListedAccount(bool inUse, bool balanceKinds);

// The people a new account may be given to today: each person while alive,
// the spouse only in a plan that has one.
struct AccountOwners {
    bool you = true;
    bool spouse = false;
};
AccountOwners NewAccountOwners(const CInfo& people, CSDate today);

// pattern with %1 = 1, 2, 3, ...: the first that taken answers false for.
std::string DefaultAccountName(const std::string& pattern, const std::function<bool(const std::string&)>& taken);
// Line breaks cut at the first, blanks and tabs trimmed at both ends.
std::string TrimAccountName(const std::string& text);

// A contribution period's check code (CAccount::CheckContributionPeriod):
// the message refusing it (0 for 0) and the register column that takes the
// focus (1 start, 2 end).
uint32_t PeriodCheckMessage(int16_t code, bool resp);
int PeriodCheckColumn(int16_t code);

// A changed combined limit of an RPP or DPSP: 0 when accepted, else the
// message refusing it (6134, 6135 for the percentage, 6132 for the dollar
// amount). dollarForm: the planned contribution is a dollar amount.
struct LimitChange {
    bool percentChanged = false;
    bool dollarForm = false;
    CCell percent;
    CCell dollars;
    CCell planned;
    CCell employerShare;
};
uint32_t CheckLimitChange(const LimitChange& change);
