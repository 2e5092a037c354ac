#pragma once
// What the sample households' builders share: the steps of the interview
// they all take (an account with its contribution, a holding in an asset
// class, the planned returns, the tax records from the rate table).

#include <cstdint>
#include <memory>
#include <string>

#include "core/flag_set.h"
#include "core/month_date.h"
#include "document/moxdoc.h"
#include "plan/account.h"
#include "plan/asset.h"
#include "plan/home.h"
#include "plan/loan.h"
#include "plan/registered_contribution.h"

namespace sample {

// The built-in asset classes of the constants file, by their place in it.
enum class AssetClass : int16_t {
    kOther = 0,
    kCanadianLargeCap = -1,
    kInternational = -2,
    kCanadianBonds = -3,
    kMoneyMarket = -4,
    kCanadianSmallCap = -5,
    kUsLargeCap = -6,
    kGic = -7,
};

// A new account of the plan, and for a tax-deferred one its registered
// contribution of the plan type, in the plan (as the account dialog makes
// them). The owner is the first person's or the spouse's bit, or none for a
// joint account.
CAccount& AddAccount(CMoxDoc& doc, const std::string& name, int16_t type, int16_t planType, const CFlagSet& owner);
// The account a new plan offers at the index (0 and 1 the two RRSPs, 2 the
// joint taxable account), put in use with its contribution under the name.
CAccount& AccountNamed(CMoxDoc& doc, int index, const std::string& name);
// The registered contribution that feeds the account first.
CRegisteredContribution& FirstContribution(CAccount& account);
// A holding of the account: a new plan's holding still out of use is filled
// first, then new ones are made.
void AddHolding(CAccount& account, const std::string& name, double value, double costBasis, AssetClass assetClass);
// A home or special asset owned today, as its dialog enters one: made from
// today to the end of the plan and put in the plan's list at once, then
// bought on the date for the price, worth the value today and growing at the
// rate a year.
struct Owned {
    const char* name;
    CSDate bought;
    double price;
    double value;
    double growth;
};
CHome& AddHome(CMoxDoc& doc, const Owned& home);
CAsset& AddAsset(CMoxDoc& doc, const Owned& asset, const CFlagSet& owner);
// A loan as the loan dialog leaves it: paid monthly over the years, the
// yearly rate compounded half-yearly, the opening balance at the start, the
// payment worked out from them and today's balance as the current balance.
std::unique_ptr<CLoan> MakeLoan(const std::string& name, CSDate start, CSDate end, const CFlagSet& kinds,
                                double opening, double rate, uint16_t years);
// The same on the holder's dates, attached to the home or asset as its
// first loan (which puts it in the plan's loan list).
void AttachLoan(CAsset& holder, const std::string& name, const CFlagSet& kinds, double opening, double rate,
                uint16_t years);
// Every portfolio of the plan returns the first rate before retirement and
// the second after (a portfolio with one planned entry takes the first).
void SetPlannedReturns(CMoxDoc& doc, double beforeRetirement, double afterRetirement);
// Each person's tax records estimate the rate from the table, for the
// region and the bracket of the person's salary today.
void SetTaxRecords(CMoxDoc& doc, const std::string& region);

}  // namespace sample
