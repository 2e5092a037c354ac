#pragma once
// Blocks of a registered contribution's base as older programs wrote them,
// for the tests that read them and for the fuzz seeds.

#include <cstdint>

#include "core/archive_block.h"
#include "core/flag_set.h"
#include "plan/account.h"
#include "plan/super_fin_obj.h"
#include "platform/base/archive.h"
#include "tax/tax_def_contrib.h"

// The fields of the block: its version, the child indexes, the account.
struct OldContribution {
    uint8_t version;
    int16_t preTaxIndex = 0;
    int16_t afterTaxIndex = 1;
    CAccount* account = nullptr;
};

// The composite (with the children given) and the fields that version wrote:
// salary kinds {0, 6, 8}, deposit kinds {6}, no salary ceiling.
inline void WriteOldContribution(CArchive& ar, CSuperFinObj& composite, const OldContribution& old) {
    const CFlagSet salaryKinds = CFlagSet::Of({0, 6, 8});
    CArchiveBlock block(ar, old.version, RUNTIME_CLASS(CTaxDefContrib));
    composite.Serialize(ar);
    ar << old.preTaxIndex << uint32_t{0};
    if (old.version == 1)
        ar << salaryKinds.Word(0);
    else
        ar << salaryKinds;
    if (old.version >= 5) ar << CFlagSet::Of({6});
    if (old.version >= 3) {
        ar.WriteObject(old.account);
        ar << old.afterTaxIndex;
    }
    ar.WriteObject(nullptr);
}
