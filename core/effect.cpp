#include "core/effect.h"

#include <cassert>
#include <vector>

#include "core/archive_block.h"
#include "core/audit_effect.h"
#include "core/current_plan.h"
#include "core/eff_gen.h"
#include "core/recalc_context.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CEffect, CCellA, CEffect::kSchema)
IMPLEMENT_SERIAL(CEffectA, CGenPtrA, CEffectA::kSchema)

namespace {

CSDate InGeneratorsPlan(CSDate date, const CEffGen* generator) {
    return date.IsNamedDate() && generator != nullptr ? date.Resolve(ObjectEventDates(*generator)) : date;
}

}  // namespace

void CEffect::Create(const std::string& name, const CFlagSet& kinds, CSDate start, CSDate end, CEffGen* generator,
                     CEffGen* counterpart, CEffGen* link) {
    // Emptied first, the series grows to its new range with zero cells. Its
    // dates are plain months: one naming an event is read in the event dates
    // of the plan the effect is made for, its generator's.
    Clear();
    SetStart(InGeneratorsPlan(start, generator));
    SetEnd(InGeneratorsPlan(end, generator));
    m_name = name;
    m_kinds = kinds;
    m_generator = generator;
    m_counterpart = counterpart;
    m_link = link;
}

bool CEffect::HasPlanGenerator() const { return m_generator != nullptr && !m_generator->IsDocumentOwner(); }

namespace {

CEffGen* ReadGenerator(CArchive& ar) { return static_cast<CEffGen*>(ar.ReadObject(RUNTIME_CLASS(CEffGen))); }

}  // namespace

void CEffect::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CEffect));
    CCellA::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_name << m_kinds;
        ar.WriteObject(m_generator);
        ar.WriteObject(m_counterpart);
        ar.WriteObject(m_link);
        return;
    }
    ar >> m_name;
    if (block.GetVersion() >= 2) {
        ar >> m_kinds;
    } else {
        uint32_t word = 0;
        ar >> word;
        m_kinds = CFlagSet::FromWord(word);
    }
    m_generator = ReadGenerator(ar);
    m_counterpart = ReadGenerator(ar);
    m_link = ReadGenerator(ar);
}

int16_t CEffectA::FindByGenerator(const CEffGen* generator, int n, int from) const {
    const int count = GetSize();
    const int step = n < 0 ? -1 : 1;
    int remaining = n < 0 ? -n : n;
    int i = from;
    while (remaining > 0) {
        i += step;
        if (i < 0) return -1;
        if (i >= count) return static_cast<int16_t>(count);
        const CEffect* effect = GetEffect(i);
        if (generator == nullptr || (effect != nullptr && effect->GetGenerator() == generator)) --remaining;
    }
    return static_cast<int16_t>(i);
}

// One walk from the end, so that a removal moves none of the effects still
// to be looked at (a walk from the start for each effect made every
// generator's rebuild cost the list's length times its effects).
void CEffectA::RemoveByGenerator(const CEffGen* generator) {
    for (int i = GetUpperBound(); i >= 0; --i) {
        const CEffect* effect = GetEffect(i);
        if (generator == nullptr || (effect != nullptr && effect->GetGenerator() == generator)) RemoveAt(i);
    }
}

int CEffectA::RemoveFirstByGenerator(const CEffGen* generator, int most) {
    return DetachFirst(
        most,
        [generator](const CModelObj& item) { return static_cast<const CEffect&>(item).GetGenerator() == generator; },
        [this](std::unique_ptr<CModelObj> item) { Discard(std::move(item)); });
}

// Every way into a list (added, inserted, put in place, copied, loaded)
// passes here, so a generator with a count of zero has no effect in any list.
void CEffectA::Adopt(CModelObj& object) {
    // Most are plain or audit effects: their class answers without the walk
    // up the class tree, and is read once.
    const CRuntimeClass* objectClass = object.GetRuntimeClass();
    if (objectClass != RUNTIME_CLASS(CEffect) && objectClass != RUNTIME_CLASS(CAuditEffect) &&
        !objectClass->IsDerivedFrom(RUNTIME_CLASS(CEffect)))
        return;
    CEffGen* generator = static_cast<CEffect&>(object).GetGenerator();
    if (generator == nullptr) return;
    ++generator->m_filed;
    if (m_planList)
        ++generator->m_filedIn[static_cast<size_t>(*m_planList)];
    else
        ++generator->m_filedElsewhere;
}

namespace {

bool IsDocumentSeries(const CModelObj* item) {
    return item != nullptr && item->IsKindOf(RUNTIME_CLASS(CEffect)) &&
           static_cast<const CEffect*>(item)->IsOwnedByDocument();
}

}  // namespace

int CEffectA::AddDocumentSeries(CEffect& series) {
    assert(series.IsOwnedByDocument());
    // Held like every element, but released again on removal and with the
    // list: the document destroys its series itself.
    return Add(std::unique_ptr<CModelObj>(&series));
}

CEffectA::~CEffectA() {
    for (int i = GetUpperBound(); i >= 0; --i)
        if (IsDocumentSeries(GetAt(i))) RemoveAt(i);
}

std::unique_ptr<CEffect> SpareOrNewEffect(CRecalcContext* context) {
    std::unique_ptr<CEffect> effect = context != nullptr ? context->TakeSpareEffect() : nullptr;
    return effect != nullptr ? std::move(effect) : std::make_unique<CEffect>();
}

void KeepSpareEffect(CRecalcContext* context, std::unique_ptr<CEffect> effect) {
    if (context != nullptr) context->KeepSpare(std::move(effect));
}

void CEffectA::RemoveAt(int index) { Discard(Detach(index)); }

void CEffectA::Discard(std::unique_ptr<CModelObj> item) {
    if (item == nullptr) return;
    // A plain effect (most are) is never one of the document's series: it
    // goes to the spares on its class alone.
    const CRuntimeClass* itemClass = item->GetRuntimeClass();
    if (itemClass == RUNTIME_CLASS(CEffect) || itemClass == RUNTIME_CLASS(CAuditEffect)) {
        KeepSpareEffect(m_context, std::unique_ptr<CEffect>(static_cast<CEffect*>(item.release())));
        return;
    }
    // The document's series are its members: the list only linked them.
    if (itemClass->IsDerivedFrom(RUNTIME_CLASS(CEffect)) && static_cast<CEffect*>(item.get())->IsOwnedByDocument())
        (void)item.release();
}

// A list whose block fails to load (even on closing) keeps none of what it
// read, as its reader abandons it without emptying it.
void CEffectA::Serialize(CArchive& ar) try {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CEffectA));
    CGenPtrA::Serialize(ar);
    if (ar.IsLoading()) CheckLoadedElements(*this, RUNTIME_CLASS(CEffect));
    block.End();
} catch (...) {
    if (ar.IsLoading()) RemoveAll();
    throw;
}
