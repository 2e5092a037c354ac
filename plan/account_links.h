#pragma once
// What the files of CAccount share (for plan/account*.cpp alone): an object
// taken as one of its classes without a dynamic_cast, the account an object
// of the expense list names, and the walk of an account's sources.

#include "plan/account.h"
#include "plan/expense.h"
#include "plan/registered_contribution.h"

namespace account_links {

// The object as T, whose run-time class is kind, when it is one; null
// otherwise. The run-time class answers at a fraction of the cost of a
// dynamic_cast: the sources are sorted out at every recalculation.
template <typename T, typename Object>
T* AsKind(Object* object, const CRuntimeClass* kind) {
    return object != nullptr && object->IsKindOf(kind) ? static_cast<T*>(object) : nullptr;
}

// The account an object of the expense list names as the one it feeds,
// given its registered side (null when it has none).
inline CAccount* AccountLinkOf(const CEffGen* object, const CRegisteredContribution* registered) {
    if (registered != nullptr) return registered->GetAccount();
    if (const auto* expense = AsKind<const CExpense>(object, RUNTIME_CLASS(CExpense)))
        return expense->GetLinkedAccount();
    return nullptr;
}

inline CAccount* AccountLinkOf(const CEffGen* object) {
    return AccountLinkOf(object, AsRegisteredContribution(object));
}

}  // namespace account_links

template <typename Visit>
void CAccount::ForEachSource(Visit visit) const {
    if (m_index != nullptr) {
        for (const Link& link : m_links)
            if (link.financial != nullptr && HasSourceKinds(*link.object)) visit(link);
        return;
    }
    CEffGenA& expenses = Parts().sources;
    for (int i = 0; i < expenses.GetSize(); ++i) {
        CEffGen* object = expenses.GetGenerator(i);
        if (object == nullptr || !HasSourceKinds(*object)) continue;
        CRegisteredContribution* registered = AsRegisteredContribution(object);
        if (account_links::AccountLinkOf(object, registered) != this) continue;
        if (auto* financial = account_links::AsKind<CFinObj>(object, RUNTIME_CLASS(CFinObj)))
            visit(Link{object, financial, registered});
    }
}
