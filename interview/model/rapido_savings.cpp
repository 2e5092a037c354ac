#include "interview/model/rapido_savings.h"

#include "core/indexed_amount.h"
#include "core/kind_sets.h"
#include "core/pct_of_salary.h"
#include "document/moxdoc.h"
#include "interview/model/rapido_plan_objects.h"
#include "plan/account.h"
#include "plan/investment.h"
#include "plan/registered_contribution.h"

namespace {

CRegisteredContribution* RegisteredSource(const CAccount* account) {
    return account ? dynamic_cast<CRegisteredContribution*>(account->GetLatestSource()) : nullptr;
}

CCell PercentOf(const CAccount* account) {
    const CRegisteredContribution* source = RegisteredSource(account);
    return source ? source->GetPercent() : CCell(0.0);
}

CCell ValueOf(const CAccount* account) {
    const CInvestment* investment = account ? account->FindInvestment() : nullptr;
    return investment ? investment->GetValue() : CCell(0.0);
}

void StorePercent(const CAccount* account, CCell percent) {
    CRegisteredContribution* source = RegisteredSource(account);
    if (!source || percent == source->GetPercent()) return;
    source->SetPercent(percent);
    SetInUseByAmount(*account->GetLatestSource(), percent);
}

void StoreValue(const CAccount* account, CCell value) {
    CInvestment* investment = account ? account->FindInvestment() : nullptr;
    if (!investment || value == investment->GetValue()) return;
    investment->SetValue(value);
    SetInUseByAmount(*investment, value);
}

void StoreTaxableContribution(const CAccount* account, const RapidoSavings& values, const RapidoSavings& held) {
    CFinObj* source = account ? account->GetLatestSource() : nullptr;
    if (!source || !source->GetCappedAmt()) return;
    CCappedAmt& amount = *source->GetCappedAmt();
    if (values.taxableMode == kTaxableByAmount) {
        if (held.taxableMode == kTaxableByAmount && values.taxableAmount == held.taxableAmount) return;
        // A flat amount: it does not grow.
        amount.SetToday(values.taxableAmount, RateSpec::FixedThousandths(0), 0.0, 0.0);
        SetInUseByAmount(*source, values.taxableAmount);
        return;
    }
    if (held.taxableMode == kTaxableByPercent && values.taxablePercent == held.taxablePercent) return;
    // An empty set of persons: a share of every salary.
    amount.SetPctOfSalary(values.taxablePercent, CFlagSet());
    SetInUseByAmount(*source, values.taxablePercent);
}

// In use with its latest source, or else with its investment.
void FollowParts(CAccount& account) {
    const CFinObj* source = account.GetLatestSource();
    const CInvestment* investment = account.FindInvestment();
    const bool inUse = (source && source->IsInUse()) || (investment && investment->IsInUse());
    if (account.IsInUse() != inUse) account.SetInUse(inUse ? 1 : 0);
}

}  // namespace

RapidoAccounts FindRapidoAccounts(CMoxDoc& doc, bool hasSpouse) {
    RapidoAccounts found;
    CAccountA& accounts = doc.GetAccountList();
    for (int i = 0; i < accounts.GetSize(); ++i) {
        CAccount* account = accounts.GetAccount(i);
        if (!account || !account->GetKinds().IsSelectedBy(EffKindsAccounts())) continue;
        if (account->IsTaxable()) {
            if (!found.taxable) found.taxable = account;
        } else if (IsFirstPersonOwner(account->GetKinds())) {
            if (!found.yours) found.yours = account;
        } else if (hasSpouse && IsSpouseOwner(account->GetKinds())) {
            if (!found.spouse) found.spouse = account;
        }
    }
    return found;
}

RapidoSavings LoadRapidoSavings(const RapidoAccounts& accounts) {
    RapidoSavings values;
    values.yourPercent = PercentOf(accounts.yours);
    values.spousePercent = PercentOf(accounts.spouse);
    const CFinObj* taxable = accounts.taxable ? accounts.taxable->GetLatestSource() : nullptr;
    const CCappedAmt* amount = taxable ? taxable->GetCappedAmt() : nullptr;
    if (amount && amount->AsIndexedAmt()) {
        values.taxableMode = kTaxableByAmount;
        values.taxableAmount = amount->AsIndexedAmt()->ValueAt(TodaySDate());
    } else if (amount && amount->AsPctOfSalary()) {
        values.taxablePercent = amount->AsPctOfSalary()->GetPercent();
    }
    values.yourValue = ValueOf(accounts.yours);
    values.spouseValue = ValueOf(accounts.spouse);
    values.taxableValue = ValueOf(accounts.taxable);
    return values;
}

CCell ContributionUpperBound(const CAccount* account) {
    const CRegisteredContribution* source = RegisteredSource(account);
    const CCell limit = source ? source->GetPercentLimit() : CCell(0.0);
    return limit > 0.0 && limit < 1.0 ? limit : CCell(1.0);
}

void StoreRapidoSavings(CMoxDoc& doc, const RapidoAccounts& accounts, const RapidoSavings& values) {
    const RapidoSavings held = LoadRapidoSavings(accounts);
    StorePercent(accounts.yours, values.yourPercent);
    StorePercent(accounts.spouse, values.spousePercent);
    StoreTaxableContribution(accounts.taxable, values, held);
    StoreValue(accounts.yours, values.yourValue);
    StoreValue(accounts.spouse, values.spouseValue);
    StoreValue(accounts.taxable, values.taxableValue);
    CAccountA& list = doc.GetAccountList();
    for (int i = 0; i < list.GetSize(); ++i) {
        CAccount* account = list.GetAccount(i);
        if (account && account->GetKinds().IsSelectedBy(EffKindsAccounts())) FollowParts(*account);
    }
}
