/*
 * Stores, copies and loads account sources and their list. Each source owns its optional mix,
 * which is cloned on copying and written after the kind and amount; reading must follow the same
 * order.
 */
#include "core/source.h"

#include <utility>

#include "core/archive_block.h"
#include "core/kind_sets.h"
#include "core/source_mix.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CSource, CEffGen, CSource::kSchema)
IMPLEMENT_SERIAL(CSourceA, CEffGenA, CSourceA::kSchema)

namespace {

// A source without a mix copies to one without a mix.
std::unique_ptr<CSourceMixA> CopyMix(const std::unique_ptr<CSourceMixA>& mix) {
    return mix != nullptr ? std::make_unique<CSourceMixA>(*mix) : nullptr;
}

}  // namespace

CSource::CSource() = default;

CSource::CSource(const std::string& name, int16_t kind, CCell amount)
    : CEffGen(name, EffKindsSources()), m_kind(kind), m_amount(amount) {}

CSource::CSource(const CSource& other)
    : CEffGen(other), m_kind(other.m_kind), m_amount(other.m_amount), m_mix(CopyMix(other.m_mix)) {}

CSource::~CSource() = default;

void CSource::CopyFrom(const CSource& other) {
    if (&other == this) return;
    CEffGen::CopyFrom(other);
    m_kind = other.m_kind;
    m_amount = other.m_amount;
    SetMix(CopyMix(other.m_mix));
}

void CSource::SetMix(std::unique_ptr<CSourceMixA> mix) { m_mix = std::move(mix); }

void CSource::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CSource));
    CEffGen::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_kind << m_amount;
        ar.WriteObject(m_mix.get());
        return;
    }
    ar >> m_kind >> m_amount;
    // The old mix goes before the new one is read, so a failed read cannot leave it behind.
    SetMix(nullptr);
    m_mix.reset(static_cast<CSourceMixA*>(ar.ReadOwnedObject(RUNTIME_CLASS(CSourceMixA))));
}

// Emptied when its block fails to load, like every generator list.
void CSourceA::Serialize(CArchive& ar) try {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CSourceA));
    CEffGenA::Serialize(ar);
    if (ar.IsLoading()) CheckLoadedElements(*this, RUNTIME_CLASS(CSource));
    // Ended inside the try, so a failure here also empties a list being loaded.
    block.End();
} catch (...) {
    // A failed save leaves the list in memory intact; either way the exception goes on to the
    // caller.
    if (ar.IsLoading()) RemoveAll();
    throw;
}
