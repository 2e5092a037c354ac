/*
 * Turns an account and its current source into what the register shows. CurrentContributionText
 * starts from the money text of 0 and replaces it only when a source runs today and has a type it
 * can format. HasOtherContributor supplies the flag for tax-deferred accounts and can also be
 * called by itself with any source.
 */
#include "pages/model/account_figures.h"

#include "core/format_amount.h"
#include "core/kind_sets.h"
#include "plan/account.h"
#include "plan/employer_gift.h"
#include "plan/employer_match.h"
#include "plan/expense.h"
#include "plan/registered_contribution.h"
#include "tax/tax_def_contrib.h"

bool IsBalanceAccount(const CAccount& account) { return HasAllKinds(account.GetKinds(), CFlagSet::Of({0, 1, 14})); }

bool HasOtherContributor(const CEffGen* source) {
    // The const is cast away only to fit the parameter; the source is just read here.
    CRegisteredContribution* registered = AsRegisteredContribution(const_cast<CEffGen*>(source));
    CMatchingContribution* matching = registered ? registered->AsMatching() : nullptr;
    if (matching == nullptr) return false;
    const CEmployerMatch* match = matching->GetEmployerMatch();
    const CEmployerMatch* afterTax = matching->GetAfterTaxMatch();
    const CEmployerGift* gift = matching->GetEmployerGift();
    // A match or gift that exists at 0 percent does not count.
    return (match && match->GetMatchPercent().Get() > 0.0) || (afterTax && afterTax->GetMatchPercent().Get() > 0.0) ||
           (gift && gift->GetPercent().Get() > 0.0);
}

std::string CurrentContributionText(const CAccount& account, CSDate today, const CStrDateA* events,
                                    bool* otherContributor) {
    // Cleared before the early returns, so the caller never keeps an old value; null means the
    // flag is not wanted.
    if (otherContributor) *otherContributor = false;
    std::string text = FormatAmount(0.0, 0, true, false);
    const CFinObj* source = account.GetCurrentSource();
    // Both tests are strict, so a source that starts or ends in today's month still counts as
    // running.
    if (source == nullptr || MonthBefore(today, source->GetStartDate(), events) ||
        MonthBefore(source->GetEndDate(), today, events))
        return text;
    if (account.IsTaxDeferred()) {
        if (const auto* contribution = dynamic_cast<const CTaxDefContrib*>(source)) {
            text = contribution->FormatAmountText();
            if (otherContributor) *otherContributor = HasOtherContributor(source);
        }
        return text;
    }
    if (const auto* expense = dynamic_cast<const CExpense*>(source)) text = expense->FormatAmountText(1, 0, false);
    return text;
}
