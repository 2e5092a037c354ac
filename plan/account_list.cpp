// CAccountA: the plan's accounts, and the index of their sources and flows
// a recalculation reads.

#include <algorithm>
#include <cassert>
#include <functional>

#include "core/effect.h"
#include "plan/account.h"
#include "plan/account_links.h"
#include "plan/plan_document.h"
#include "plan/registered_contribution.h"
#include "plan/super_fin_obj.h"

IMPLEMENT_SERIAL(CAccountA, CEffGenA, CAccountA::kSchema)

void CAccountA::Serialize(CArchive& ar) { SerializeListOf(ar, RUNTIME_CLASS(CAccountA), RUNTIME_CLASS(CAccount)); }

void CAccountA::ConvertOldPlans() {
    for (int i = 0; i < GetSize(); ++i)
        if (CAccount* account = GetAccount(i)) account->ConvertOldPlan();
}

void CAccountA::Adopt(CModelObj& object) {
    CEffGenA::Adopt(object);
    CPlanDocument* doc = GetPlan() != nullptr ? GetPlan()->GetFacets().document : nullptr;
    // What a file gives is checked only once the whole list is read.
    if (auto* account = dynamic_cast<CAccount*>(&object); account != nullptr && doc != nullptr)
        account->HandPartsTo(*doc);
}

void CAccountA::Replace(CAccount& account, const CAccount& edited) {
    assert(Find(&account) >= 0);
    account.CopyFrom(edited);
    account.CopyPartsFrom(edited);
}

void CAccountA::IndexSources(const CEffGenA& expenses) {
    m_byAddress.clear();
    m_fedBy.clear();
    for (int i = 0; i < GetSize(); ++i)
        if (CAccount* account = GetAccount(i)) {
            account->m_links.clear();
            account->m_index = this;
            m_byAddress.push_back(account);
        }
    std::sort(m_byAddress.begin(), m_byAddress.end(), std::less<>());
    const auto addWithParts = [&](const auto& self, const CEffGen& generator, CAccount* account) -> void {
        m_fedBy.push_back({&generator, account, static_cast<int>(m_fedBy.size())});
        if (const auto* parent = account_links::AsKind<const CSuperFinObj>(&generator, RUNTIME_CLASS(CSuperFinObj)))
            for (int i = 0; i < parent->GetChildCount(); ++i)
                if (const CFinObj* child = parent->GetChild(i)) self(self, *child, account);
    };
    for (int i = 0; i < expenses.GetSize(); ++i) {
        CEffGen* object = expenses.GetGenerator(i);
        if (object == nullptr) continue;
        CRegisteredContribution* registered = AsRegisteredContribution(object);
        CAccount* account = account_links::AccountLinkOf(object, registered);
        if (account != nullptr && !std::binary_search(m_byAddress.begin(), m_byAddress.end(), account, std::less<>()))
            account = nullptr;
        if (account != nullptr)
            account->m_links.push_back(
                {object, account_links::AsKind<CFinObj>(object, RUNTIME_CLASS(CFinObj)), registered});
        addWithParts(addWithParts, *object, account);
    }
    // FindFedAccount answers with the first object of the list that is the
    // generator or holds it. (A plain sort: a stable one takes a buffer
    // from the heap on every pass.)
    const auto byGenerator = [](const FedGenerator& a, const FedGenerator& b) {
        if (a.generator != b.generator) return std::less<>()(a.generator, b.generator);
        return a.order < b.order;
    };
    std::sort(m_fedBy.begin(), m_fedBy.end(), byGenerator);
    const auto same = [](const FedGenerator& a, const FedGenerator& b) { return a.generator == b.generator; };
    m_fedBy.erase(std::unique(m_fedBy.begin(), m_fedBy.end(), same), m_fedBy.end());
    m_sourcesIndexed = true;
}

void CAccountA::DropSourceIndex() {
    EndSortedFlows();
    for (int i = 0; i < GetSize(); ++i)
        if (CAccount* account = GetAccount(i)) account->m_index = nullptr;
    m_byAddress.clear();
    m_fedBy.clear();
    m_sourcesIndexed = false;
}

CAccount* CAccountA::FedAccountOf(const CEffGen* generator) const {
    if (generator == nullptr) return nullptr;
    const auto before = [](const FedGenerator& entry, const CEffGen* key) {
        return std::less<>()(entry.generator, key);
    };
    const auto found = std::lower_bound(m_fedBy.begin(), m_fedBy.end(), generator, before);
    return found != m_fedBy.end() && found->generator == generator ? found->account : nullptr;
}

void CAccountA::SortFlows(CPlanContext& plan) { SortFlowsInto(plan, nullptr); }

void CAccountA::SortFlowsOf(CPlanContext& plan, CAccount& account) const { SortFlowsInto(plan, &account); }

void CAccountA::SortFlowsInto(CPlanContext& plan, CAccount* only) const {
    const auto sorted = [&](const CAccount* account) { return only == nullptr || account == only; };
    for (int i = 0; i < GetSize(); ++i)
        if (CAccount* account = GetAccount(i); account != nullptr && sorted(account)) {
            account->m_fedOutflows.clear();
            account->m_fedInflows.clear();
            account->m_flowsSorted = true;
        }
    const auto sortOut = [&](EffectList list, std::vector<const CEffect*> CAccount::*fed) {
        const CEffectA& effects = plan.GetEffectList(list);
        for (int i = 0; i < effects.GetSize(); ++i)
            if (const CEffect* effect = effects.GetEffect(i))
                if (CAccount* account = FedAccountOf(effect->GetGenerator()); account != nullptr && sorted(account))
                    (account->*fed).push_back(effect);
    };
    sortOut(EffectList::Outflows, &CAccount::m_fedOutflows);
    sortOut(EffectList::Inflows, &CAccount::m_fedInflows);
}

void CAccountA::EndSortedFlows() {
    for (int i = 0; i < GetSize(); ++i)
        if (CAccount* account = GetAccount(i)) account->m_flowsSorted = false;
}

void CAccountA::RegenerateDirty(CPlanContext& plan) {
    if (m_sourcesIndexed) SortFlows(plan);
    CEffGenA::RegenerateDirty(plan);
    EndSortedFlows();
}
