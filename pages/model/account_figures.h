#pragma once
// What the accounts register shows of an account: whether it is a balance
// account, the text of the contribution running today, and
// whether someone besides the owner (the employer, or the government's
// grant) pays into one of its sources.

#include <string>

#include "core/month_date.h"

class CAccount;
class CEffGen;

// Its kinds hold 0, 1 and 14 (the accounts that carry a balance).
bool IsBalanceAccount(const CAccount& account);
// A registered source whose employer match, after-tax match or gift
// (an RESP's: the grant) takes a share.
bool HasOtherContributor(const CEffGen* source);
// The source running today (its dates resolved through the plan's event
// dates): a registered source's own short text, an expense's amount text in
// whole dollars; the money text of 0 without one.
// otherContributor tells whether that registered source has another payer.
std::string CurrentContributionText(const CAccount& account, CSDate today, const CStrDateA* events,
                                    bool* otherContributor);
