/*
 * Picks the text ids that suit a holding from fixed sets and a table, and writes the symbol and
 * fund answer back only when one of them differs.
 */
#include "pages/model/investment_rules.h"

#include "plan/investment.h"

namespace {

constexpr unsigned kPricePaidText = 50118;
constexpr unsigned kAmountInvestedText = 50171;
constexpr unsigned kOtherClassText = 6335;
constexpr int16_t kMutualFundType = 0;

}  // namespace

PaidQuestion PaidQuestionFor(const CFlagSet& portfolioKinds) {
    // Kinds 0 and 1 are in both sets, so the order counts: whatever the first test accepts is not
    // put to the second.
    if (portfolioKinds.IsSelectedBy(CFlagSet::Of({0, 1, 8}))) return PaidQuestion::kPricePaid;
    if (portfolioKinds.IsSelectedBy(CFlagSet::Of({0, 1, 15}))) return PaidQuestion::kAmountInvested;
    return PaidQuestion::kNone;
}

unsigned PaidQuestionTextId(PaidQuestion question) {
    switch (question) {
    case PaidQuestion::kPricePaid: return kPricePaidText;
    case PaidQuestion::kAmountInvested: return kAmountInvestedText;
    case PaidQuestion::kNone: break;
    }
    return 0;
}

unsigned AssetClassExplanationId(AssetClassRef assetClass) {
    // Classes -1 to -7 in turn.
    static constexpr unsigned kBuiltInTexts[] = {50141, 50143, 50144, 50145, 50142, 50139, 50140};
    const int raw = assetClass.GetRaw();
    // Class -3, for example, gives index 2 and so 50144.
    if (raw >= -7 && raw <= -1) return kBuiltInTexts[-raw - 1];
    return kOtherClassText;
}

void StoreSymbolAndType(CInvestment& holding, const std::string& symbol, bool mutualFund) {
    const bool isMutualFund = holding.GetSecurityType() == kMutualFundType;
    // Types other than 0 all count as not a fund, so storing unchanged answers without this return
    // would overwrite an imported type with the catch-all.
    if (symbol == holding.GetSymbol() && mutualFund == isMutualFund) return;
    holding.SetSymbol(symbol);
    holding.SetSecurityType(mutualFund ? kMutualFundType : CInvestment::kCatchAllType);
}
