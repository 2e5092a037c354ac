#pragma once
// Blocks of older versions, written as an older program wrote them, for the
// tests that read them and for the fuzz seeds.

#include <cstdint>

#include "core/archive_block.h"
#include "core/eff_gen.h"
#include "core/percent_array.h"
#include "plan/fin_obj.h"
#include "platform/base/archive.h"

// A financial object of version 1: the generator block, the in-use flag, the
// dates, the two link lists and the whole-years flag; no other date mode.
inline void WriteFinObjVersion1(CArchive& ar, CEffGen& generator, uint32_t inUse, CSDate start, CSDate end,
                                CPercentA& firstLinks, CPercentA& secondLinks, uint32_t wholeYears) {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CFinObj));
    generator.Serialize(ar);
    ar << inUse << start << end;
    firstLinks.Serialize(ar);
    secondLinks.Serialize(ar);
    ar << wholeYears;
}
