#pragma once
// What the special asset, home and stock option dialogs check and show,
// computed from the plan objects: the order of a purchase, a sale and today;
// the down payment and loan of a future purchase; the two-column tax on a
// sale's gain; the proceeds' footnote; a new loan of an asset or a mortgage
// of a home with its defaults; a new grant's exercise date.

#include <cstdint>
#include <memory>
#include <string>

#include "core/flag_set.h"
#include "core/month_date.h"

class CAsset;
class CLoan;

// The panel a date check runs for: the purchase (owned now or future), the
// sale, or any other.
enum class AssetDatePanel { Purchase, Sale, Other };

// The messages of the date checks: special assets and homes word them apart.
struct AssetDateMessages {
    uint32_t currentInFuture;     // a current purchase after today (%1 the date)
    uint32_t futureNotInFuture;   // a future purchase today or before (%1)
    uint32_t purchaseAfterSale;   // on the purchase panels (%1 purchase, %2 sale)
    uint32_t saleBeforePurchase;  // on the sale panel (%1 sale, %2 purchase)
    uint32_t otherOrder;          // anywhere else, no argument
};
inline constexpr AssetDateMessages kAssetDateMessages{6050, 6053, 6199, 6202, 6056};
inline constexpr AssetDateMessages kHomeDateMessages{6200, 6201, 6199, 6202, 6205};
// A sale date before today.
inline constexpr uint32_t kPastSaleMessage = 6607;

// The message that refuses (0: none) and its dates in the order it names them.
struct AssetDateRefusal {
    uint32_t message = 0;
    CSDate first;
    CSDate second;
};
// The purchase d against today and the sale, first failure first: a current
// purchase after today, a future one not after it, a sale before d, a sale
// before today. Named dates are compared resolved through the plan's events.
AssetDateRefusal CheckAssetDates(bool future, CSDate purchase, CSDate sale, CSDate today, AssetDatePanel panel,
                                 const AssetDateMessages& messages, const CStrDateA* events);

// The down payment and the loan of a future purchase, in the dollars of the
// purchase year: with a first loan the asset's equity and loan balance
// today, without one the down payment share (rounded up to the dollar) of
// the cost today and the rest; each grown at the asset's growth rate over
// the calendar years to the purchase.
struct FuturePurchaseFigures {
    bool withLoan = false;
    double downPayment = 0;
    double loan = 0;
};
FuturePurchaseFigures FuturePurchase(const CAsset& asset, double costToday, double downPercent);

// Leaving a future purchase asks for its loan while the down payment is
// below the whole price and no loan is there.
bool AsksForDownPaymentLoan(double downPercent, bool hasLoan);

// A column of the tax on a sale's gain: the sale price, the cost basis, the
// selling costs, the gain, the taxable gain and the tax.
struct GainTaxColumn {
    double price = 0, cost = 0, commission = 0, gain = 0, taxable = 0, tax = 0;
};
struct GainTaxTable {
    GainTaxColumn you;
    GainTaxColumn spouse;
};
// The first person's column for an asset of theirs, the spouse's for one of
// the spouse's, halves in both for a joint one. In a plan without a spouse
// a joint asset's whole gain and tax are the first person's.
GainTaxTable SaleTaxTable(const CAsset& asset, bool planHasSpouse);

// The proceeds' footnote: the template for positive (%1 the proceeds, %2
// the sale date), negative (%1 the amount to withdraw) and no proceeds, and
// the amount it names.
struct ProceedsNote {
    uint32_t positive, negative, none;
};
inline constexpr ProceedsNote kAssetProceedsNote{1246, 1248, 1249};
inline constexpr ProceedsNote kHomeProceedsNote{6042, 6044, 6047};
struct ProceedsFootnote {
    uint32_t text = 0;
    double amount = 0;
};
ProceedsFootnote ChooseProceedsFootnote(double proceeds, const ProceedsNote& note);

// A new loan of the asset, not yet attached: the name and kinds given, the
// asset's dates; a future asset's loan grows its opening balance (the cost
// today less the down payment) at the asset's growth rate and is dated at
// the purchase with that balance grown there; a current asset's borrows the
// purchase price with its balance today. A mortgage runs 25 years, paid
// monthly.
struct AssetLoanRequest {
    std::string name;
    CFlagSet kinds;
    double costToday = 0;
    double downPercent = 100;
    bool mortgage = false;
};
std::unique_ptr<CLoan> MakeAssetLoan(const CAsset& asset, const AssetLoanRequest& request);
inline constexpr uint16_t kMortgageTermYears = 25;
inline constexpr uint16_t kMortgagePaymentsPerYear = 12;

// A new grant is exercised two years from today, or at the end of the plan
// when that comes first (the end resolved through the plan's events).
CSDate DefaultExerciseDate(CSDate today, CSDate endOfPlan, const CStrDateA* events);
