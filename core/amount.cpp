/*
 * Frames the generator's stored data in a block that closes when Serialize returns.
 */
#include "core/amount.h"

#include "core/archive_block.h"
#include "core/kind_sets.h"

IMPLEMENT_SERIAL(CAmount, CEffGen, CAmount::kSchema)

CAmount::CAmount() : CEffGen(EffKindsAmounts()) {}

void CAmount::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CAmount));
    CEffGen::Serialize(ar);
}
