#pragma once
// EffectList: the five lists a plan files its effects in, by what the
// effects are. A generator counts its effects by the list that took them,
// so that its rebuild looks only in those lists.

#include <cstddef>
#include <iterator>

enum class EffectList : int {
    Balances,  // asset balances (inflow and outflow bits)
    Debts,     // debt balances
    Inflows,
    Outflows,
    Transfers,  // copies of the surplus sweep and the accounts' savings
};
constexpr EffectList kEffectLists[] = {EffectList::Balances, EffectList::Debts, EffectList::Inflows,
                                       EffectList::Outflows, EffectList::Transfers};
constexpr size_t kEffectListCount = std::size(kEffectLists);
