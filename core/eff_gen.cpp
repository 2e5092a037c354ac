#include "core/eff_gen.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <utility>

#include "core/archive_block.h"
#include "core/current_plan.h"
#include "core/effect.h"
#include "core/recalc_context.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CEffGen, CModelObj, CEffGen::kSchema)
IMPLEMENT_SERIAL(CEffGenA, CGenPtrA, CEffGenA::kSchema)

CEffGen::CEffGen(const CEffGen& other)
    : CModelObj(other), CAssumptionSource(other), m_name(other.m_name), m_kinds(other.m_kinds), m_note(other.m_note) {}

CEffGen::~CEffGen() { RemoveFiledEffects(); }

void CEffGen::CopyFrom(const CEffGen& other) {
    if (&other == this) return;
    SetInUse(other.GetInUse());
    m_name = other.m_name;
    m_kinds = other.m_kinds;
    m_note = other.m_note;
    MarkDirty(kFlagRebuild);
}

void CEffGen::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CEffGen));
    CModelObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_name << m_kinds << m_note;
        return;
    }
    switch (block.GetVersion()) {
    case 1: {
        uint32_t word = 0;
        ar >> m_name >> word;
        m_kinds = CFlagSet::FromWord(word);
        break;
    }
    case 2: ar >> m_name >> m_kinds; break;
    case 3: ar >> m_name >> m_kinds >> m_note; break;
    default: break;
    }
    MarkDirty(kFlagRebuild);
}

void CEffGen::GetName(std::string& out, const CEffect*) const { out = m_name; }

bool CEffGen::SetKinds(const CFlagSet& kinds) {
    if (kinds == m_kinds) return false;
    m_kinds = kinds;
    MarkDirty(kFlagRebuild);
    return true;
}

void CEffGen::MarkDirty(uint16_t bits) {
    m_flags = static_cast<uint16_t>(m_flags | bits);
    if (m_plan != nullptr)
        m_plan->SetDirty(bits);
    else
        m_unreported = static_cast<uint16_t>(m_unreported | bits);
}

void CEffGen::SetPlan(CPlanContext* plan) {
    m_plan = plan;
    if (plan == nullptr || m_unreported == 0) return;
    plan->SetDirty(std::exchange(m_unreported, uint16_t{0}));
}

void CEffGen::RemoveEffects() { RemoveFiledEffects(); }

void CEffGen::ForgetFiledEffects() {
    m_filed = 0;
    m_filedIn.fill(0);
    m_filedElsewhere = 0;
}

// An object of no plan has filed nothing anywhere. Not virtual: the
// destructor calls it too. The count of effects a list took is never below
// those of them still in it (each filing counts, a removal elsewhere does
// not), so the walk of a list stops once that many are found, and a list
// that took none is not read. Effects a list of no plan took may have come
// into any of the plan's lists with a copy: then every list is read for as
// many as were filed in all.
void CEffGen::TakeFiledEffectsOut() {
    const auto most = [](uint32_t count) { return static_cast<int>(std::min<uint32_t>(count, INT_MAX)); };
    if (m_filedElsewhere != 0) {
        int left = most(m_filed);
        for (EffectList list : kEffectLists) {
            if (left == 0) break;
            left -= m_plan->GetEffectList(list).RemoveFirstByGenerator(this, left);
        }
    } else {
        for (EffectList list : kEffectLists)
            if (const uint32_t count = m_filedIn[static_cast<size_t>(list)]; count != 0)
                m_plan->GetEffectList(list).RemoveFirstByGenerator(this, most(count));
    }
    ForgetFiledEffects();
}

void CEffGen::OnPlanEvent(int event, PlanEventData) {
    if (event == kInflationChanged || (event == kSpouseIncludedChanged && IsSpouseOwner())) MarkDirty(kFlagRebuild);
}

std::unique_ptr<CEffect> CEffGen::NewEffect(const std::string& name, const CFlagSet& kinds, CSDate start, CSDate end,
                                            CEffGen* generator, CEffGen* counterpart, CEffGen* link) {
    std::unique_ptr<CEffect> effect = SpareOrNewEffect(RecalcContextOf(GetPlan()));
    effect->Create(name, kinds, start, end, generator, counterpart, link);
    return effect;
}

void CEffGen::UpdateOwnerKinds(const CFlagSet& ownerKinds) {
    const CFlagSet owners = ownerKinds.OwnerBits();
    if (owners == m_kinds.OwnerBits()) return;
    SetKinds((m_kinds & ~KindGroupOwner()) | owners);
    MarkDirty(kFlagRebuild);
}

bool CEffGen::MatchesKinds(const CFlagSet& wanted) const {
    if (m_kinds.DirectionBits() != wanted.DirectionBits()) return false;
    const CFlagSet attributes = m_kinds.AttributeBits();
    if ((wanted & attributes) != attributes) return false;
    const CFlagSet category = m_kinds.CategoryBits();
    const CFlagSet wantedCategory = wanted.CategoryBits();
    if (category.IsNotEmpty() && wantedCategory.IsNotEmpty() && (category & wantedCategory).IsEmpty()) return false;
    const CFlagSet extra = m_kinds.ExtraBits();
    const CFlagSet wantedExtra = wanted.ExtraBits();
    return extra.IsEmpty() || wantedExtra.IsEmpty() || extra == wantedExtra;
}

namespace {

// The list an effect of these kinds goes to, by its direction bits: a debt,
// an asset balance (inflow and outflow), an inflow or an outflow alone; none
// for kinds without a direction.
std::optional<EffectList> ListForKinds(const CFlagSet& kinds) {
    const bool in = kinds.Test(0);
    const bool out = kinds.Test(1);
    if (kinds.Test(2)) return EffectList::Debts;
    if (in && out) return EffectList::Balances;
    if (in) return EffectList::Inflows;
    if (out) return EffectList::Outflows;
    return std::nullopt;
}

}  // namespace

bool CEffGen::FileEffect(CPlanContext& plan, std::unique_ptr<CEffect> effect) {
    return FileEffectIn(plan, std::move(effect)).has_value();
}

std::optional<EffectList> CEffGen::FileEffectIn(CPlanContext& plan, std::unique_ptr<CEffect> effect) {
    const std::optional<EffectList> list = ListForKinds(effect->GetKinds());
    if (list) plan.GetEffectList(*list).Add(std::move(effect));
    return list;
}

void CheckLoadedElements(CGenPtrA& list, const CRuntimeClass* elementClass) {
    for (int i = 0; i < list.GetSize(); ++i) {
        if (!list.GetAt(i)->IsKindOf(elementClass)) {
            list.RemoveAll();
            throw CArchiveException(CArchiveException::badClass);
        }
    }
}

void CEffGenA::SetPlan(CPlanContext* plan) {
    m_plan = plan;
    for (int i = 0; i < GetSize(); ++i)
        if (CEffGen* generator = GetGenerator(i)) generator->SetPlan(plan);
}

void CEffGenA::Adopt(CModelObj& object) {
    if (object.IsKindOf(RUNTIME_CLASS(CEffGen))) static_cast<CEffGen&>(object).SetPlan(m_plan);
}

void CEffGenA::Release(CModelObj& object) {
    if (object.IsKindOf(RUNTIME_CLASS(CEffGen))) static_cast<CEffGen&>(object).SetPlan(nullptr);
}

void CEffGenA::RemoveAt(int index) {
    CModelObj* item = GetAt(index);
    if (item != nullptr && item->IsKindOf(RUNTIME_CLASS(CEffGen))) static_cast<CEffGen*>(item)->RemoveEffects();
    CGenPtrA::RemoveAt(index);
}

void CEffGenA::RemoveAllEffects() {
    for (int i = 0; i < GetSize(); ++i)
        if (CEffGen* generator = GetGenerator(i)) generator->RemoveEffects();
}

void CEffGenA::MarkAllDirty(uint16_t bits) {
    for (int i = 0; i < GetSize(); ++i)
        if (CEffGen* generator = GetGenerator(i)) generator->MarkDirty(bits);
}

void CEffGenA::BroadcastEvent(int event, PlanEventData data) {
    for (int i = 0; i < GetSize(); ++i)
        if (CEffGen* generator = GetGenerator(i)) generator->OnPlanEvent(event, data);
}

bool CEffGenA::NeedsRebuild(CPlanContext& plan, CEffGen* generator, bool remove) {
    if (generator == nullptr || !generator->TestFlagBit(CEffGen::kFlagRebuild)) return false;
    if (remove) generator->RemoveEffects();
    if (!generator->IsInUse()) return false;
    return (generator->GetKinds() & plan.GetExcludedKinds()).IsEmpty();
}

void CEffGenA::RegenerateDirty(CPlanContext& plan) {
    for (int i = 0; i < GetSize(); ++i) {
        CEffGen* generator = GetGenerator(i);
        if (generator != nullptr && NeedsRebuild(plan, generator, true)) generator->BuildEffects(plan);
    }
}

CEffGen* CEffGenA::FindByKinds(const CFlagSet& wanted) const {
    for (int i = 0; i < GetSize(); ++i) {
        CEffGen* generator = GetGenerator(i);
        if (generator != nullptr && generator->MatchesKinds(wanted)) return generator;
    }
    return nullptr;
}

// A list whose block fails to load (even on closing) keeps none of what it
// read, as its reader abandons it without emptying it.
void CEffGenA::Serialize(CArchive& ar) try {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CEffGenA));
    CGenPtrA::Serialize(ar);
    if (ar.IsLoading()) CheckLoadedElements(*this, RUNTIME_CLASS(CEffGen));
    block.End();
} catch (...) {
    if (ar.IsLoading()) RemoveAll();
    throw;
}

void CEffGenA::SerializeListOf(CArchive& ar, const CRuntimeClass* listClass, const CRuntimeClass* elementClass) {
    SerializeListOf(ar, listClass, elementClass, [&] { CEffGenA::Serialize(ar); });
}

void CEffGenA::SerializeListOf(CArchive& ar, const CRuntimeClass* listClass, const CRuntimeClass* elementClass,
                               const std::function<void()>& serializeBase) try {
    CArchiveBlock block(ar, 1, listClass);
    serializeBase();
    if (ar.IsLoading()) CheckLoadedElements(*this, elementClass);
    block.End();
} catch (...) {
    if (ar.IsLoading()) RemoveAll();
    throw;
}
