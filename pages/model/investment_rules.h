#pragma once
// What the investment pages decide about one holding without a window: the
// question its amount paid asks (by the kinds of the portfolio holding it),
// the explanation of its asset class, and how a typed symbol and the
// mutual-fund answer change its security type.

#include <cstdint>
#include <string>

#include "core/asset_class_ref.h"
#include "core/flag_set.h"

class CInvestment;

// The amount paid: the price paid (taxable portfolios), the sum invested
// (education portfolios), or not asked (tax-deferred ones, where the cost
// does not count).
enum class PaidQuestion { kPricePaid, kAmountInvested, kNone };
PaidQuestion PaidQuestionFor(const CFlagSet& portfolioKinds);
// The string id of the question; 0 for kNone.
unsigned PaidQuestionTextId(PaidQuestion question);

// The string id of the text explaining the class: a built-in class's
// description, else the one on unclassified ("Other") holdings.
unsigned AssetClassExplanationId(AssetClassRef assetClass);

// The security type follows the answer only when the user changed the
// symbol or the answer: a mutual fund is type 0, anything else the
// catch-all type; otherwise the holding keeps the type it was imported with.
void StoreSymbolAndType(CInvestment& holding, const std::string& symbol, bool mutualFund);
