/*
 * Computes the checks, figures and new loan that the asset dialogs need from a plan asset and the
 * user's entries. FuturePurchase and MakeAssetLoan both start from amounts in today's dollars and
 * grow them to the asset's start date at its growth rate. The date functions compare through the
 * plan's events, and the dates they return are the ones passed in, so a named date stays named.
 */
#include "pages/model/asset_entry.h"

#include <cmath>

#include "core/kind_sets.h"
#include "core/utilities_growth.h"
#include "plan/asset.h"
#include "plan/loan.h"

namespace {

constexpr CFlagSet kSelf = EffKindsOwnerSelf();
constexpr CFlagSet kSpouse = EffKindsOwnerSpouse();
constexpr int kExerciseMonths = 24;

double GrownToPurchase(const CAsset& asset, double amount) {
    return GrowAmountBetweenDates(TodaySDate(), asset.GetStartDate(), amount, asset.GetGrowthRate().GetRate());
}

// The tax is left at 0 because it is not a share of a common figure: SaleTaxTable fills in each
// person's own.
GainTaxColumn Scaled(const GainTaxColumn& c, double share) {
    return {c.price * share, c.cost * share, c.commission * share, c.gain * share, c.taxable * share, 0};
}

}  // namespace

AssetDateRefusal CheckAssetDates(bool future, CSDate purchase, CSDate sale, CSDate today, AssetDatePanel panel,
                                 const AssetDateMessages& messages, const CStrDateA* events) {
    // A purchase in the current month is not after today, so it passes as a current purchase and
    // is refused as a future one.
    const bool afterToday = MonthBefore(today, purchase, events);
    if (!future && afterToday) return {messages.currentInFuture, purchase, {}};
    if (future && !afterToday) return {messages.futureNotInFuture, purchase, {}};
    // A sale in the same month as the purchase is accepted. Each panel value returns from the
    // switch, so the past-sale test below is reached only when the order is right.
    if (MonthBefore(sale, purchase, events)) {
        switch (panel) {
        case AssetDatePanel::Purchase: return {messages.purchaseAfterSale, purchase, sale};
        case AssetDatePanel::Sale: return {messages.saleBeforePurchase, sale, purchase};
        case AssetDatePanel::Other: return {messages.otherOrder, {}, {}};
        }
    }
    if (MonthBefore(sale, today, events)) return {kPastSaleMessage, {}, {}};
    return {};
}

FuturePurchaseFigures FuturePurchase(const CAsset& asset, double costToday, double downPercent) {
    FuturePurchaseFigures f;
    if (asset.GetFirstLoan() != nullptr) {
        f.withLoan = true;
        f.downPayment = asset.GetEquity().Get();
        f.loan = asset.GetLoanBalance().Get();
    } else {
        f.downPayment = std::ceil(costToday * downPercent / 100.0);
        // Taken before either part is grown, so the two still add up to the cost: 1001 at 25
        // percent gives 251 down (250.25 rounded up) and a loan of 750.
        f.loan = costToday - f.downPayment;
    }
    f.downPayment = GrownToPurchase(asset, f.downPayment);
    f.loan = GrownToPurchase(asset, f.loan);
    return f;
}

bool AsksForDownPaymentLoan(double downPercent, bool hasLoan) { return downPercent < 100.0 && !hasLoan; }

GainTaxTable SaleTaxTable(const CAsset& asset, bool planHasSpouse) {
    GainTaxColumn whole{asset.GetValueAtEnd().Get(),  asset.GetPurchasePrice().Get(), asset.GetSellingCosts().Get(),
                        asset.GetCapitalGain().Get(), asset.GetTaxableGain().Get(),   0};
    const CFlagSet owner = asset.GetOwnerKinds();
    GainTaxTable table;
    // Owners are compared for equality, so a set holding both people matches neither constant and
    // reaches the last branch. The spouse's test comes first and ignores planHasSpouse: a spouse's
    // asset stays in the spouse's column even in a plan without one.
    if (owner == kSpouse) {
        table.spouse = whole;
        table.spouse.tax = asset.GetTaxOnSaleSpouse().Get();
    } else if (owner == kSelf || !planHasSpouse) {
        table.you = whole;
        table.you.tax = asset.GetTaxOnSaleSelf().Get();
    } else {
        // A joint gain of 1000 shows as 500 in each column, while the two taxes are read
        // separately and may differ.
        table.you = Scaled(whole, 0.5);
        table.spouse = Scaled(whole, 0.5);
        table.you.tax = asset.GetTaxOnSaleSelf().Get();
        table.spouse.tax = asset.GetTaxOnSaleSpouse().Get();
    }
    return table;
}

ProceedsFootnote ChooseProceedsFootnote(double proceeds, const ProceedsNote& note) {
    // What the panel shows, to the cent, decides: a few cents' rounding is
    // no proceeds.
    const double cents = std::round(proceeds * 100.0) / 100.0;
    if (cents > 0) return {note.positive, cents};
    // The amount is returned without its sign, since the choice of text already tells the
    // direction: -12.30 gives the negative text and 12.30.
    if (cents < 0) return {note.negative, -cents};
    return {note.none, 0};
}

// The caller owns the loan returned. Its payment is calculated in both branches after the opening
// balance is set.
std::unique_ptr<CLoan> MakeAssetLoan(const CAsset& asset, const AssetLoanRequest& request) {
    auto loan = std::make_unique<CLoan>(request.name, asset.GetStartDate(), asset.GetEndDate(), nullptr, nullptr,
                                        request.kinds);
    // Set ahead of both branches because a payment depends on the term and the number of payments
    // a year.
    if (request.mortgage) {
        loan->SetTermYears(kMortgageTermYears);
        loan->SetPaymentsPerYear(kMortgagePaymentsPerYear);
    }
    const RateSpec& growth = asset.GetGrowthRate();
    const CSDate today = TodaySDate();
    if (asset.IsFuturePurchase()) {
        // A cost of 200000 with 25 percent down borrows 150000 in today's dollars. The opening
        // balance keeps that amount together with its growth rate, while the current balance is
        // grown to the purchase and rounded to the dollar.
        const double borrowed = request.costToday * (100.0 - request.downPercent) / 100.0;
        loan->SetFutureGrowthRate(growth);
        loan->SetFutureLoan(1);
        loan->SetOpeningBalanceGrowth(borrowed, growth);
        loan->CalcPayment();
        loan->SetCurrentBalance(
            std::round(GrowAmountBetweenDates(today, asset.GetStartDate(), borrowed, growth.GetRate())));
        loan->SetBalanceDate(asset.GetStartDate());
    } else {
        loan->SetOpeningBalance(asset.GetPurchasePrice());
        loan->CalcPayment();
        loan->SetCurrentBalance(loan->BalanceAt(today, true));
        loan->SetBalanceDate(today);
    }
    return loan;
}

CSDate DefaultExerciseDate(CSDate today, CSDate endOfPlan, const CStrDateA* events) {
    const CSDate exercise = today.PlusMonths(kExerciseMonths);
    // When the plan ends 10 months from today, its end is returned instead of the date 24 months
    // away.
    return MonthBefore(endOfPlan, exercise, events) ? endOfPlan : exercise;
}
