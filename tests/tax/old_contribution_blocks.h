#pragma once
// Blocks of a registered contribution's base as older programs wrote them,
// for the tests that read them and for the fuzz seeds.

#include <cstdint>

#include "core/archive_block.h"
#include "core/cap.h"
#include "core/flag_set.h"
#include "core/indexed_amount.h"
#include "plan/account.h"
#include "plan/super_fin_obj.h"
#include "platform/base/archive.h"
#include "tax/matching_contrib.h"
#include "tax/tax_def_contrib.h"

// The fields of the block: its version, the child indexes, the account.
struct OldContribution {
    uint8_t version;
    int16_t preTaxIndex = 0;
    int16_t afterTaxIndex = 1;
    CAccount* account = nullptr;
    CIndexedAmt* salaryCeiling = nullptr;
};

// The composite (with the children given) and the fields that version wrote:
// salary kinds {0, 6, 8}, deposit kinds {6}.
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
    ar.WriteObject(old.salaryCeiling);
}

// The fields of a matching contribution's block: its version and the
// employer parts' indexes (the after-tax match's from version 2).
struct OldMatching {
    uint8_t version;
    int16_t matchIndex = 2;
    int16_t giftIndex = 3;
    int16_t afterTaxMatchIndex = 4;
};

// The base block as old gives it, then the fields that version of the
// matching block wrote, with an empty combined cap.
inline void WriteOldMatching(CArchive& ar, CSuperFinObj& composite, const OldContribution& old,
                             const OldMatching& matching) {
    CArchiveBlock block(ar, matching.version, RUNTIME_CLASS(CMatchingContrib));
    WriteOldContribution(ar, composite, old);
    ar << matching.matchIndex << matching.giftIndex;
    CCap().Serialize(ar);
    if (matching.version >= 2) ar << matching.afterTaxMatchIndex;
}
