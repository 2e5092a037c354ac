/*
 * Sets up a defined-contribution plan at 0 % of salary under the legal limit, reads and writes it
 * in either file layout, and tells the plan when it is destroyed.
 */
#include "tax/rpp_defined_contrib.h"

#include "core/app_constants.h"
#include "core/archive_block.h"
#include "core/plan_archive.h"
#include "plan/plan_document.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CRppDefinedContrib, CMatchingContrib, CRppDefinedContrib::kSchema)

namespace {

constexpr uint32_t kRppDefinedContribNameId = 7121;  // "%1 RPP Defined Contribution"
// Employment salaries: the pension plan takes no share of self-employment.
const CFlagSet kRppDefinedContribSalaryKinds = CFlagSet::Of({0, 6, 8});

// Plan files before 1.2 wrote the plan without a block of its own.
bool HasOwnBlock(const CArchive& ar) {
    // Only reading a 1.x plan file with x below 2 gives false: 1.1 has no own block, 1.2 and 2.0
    // do. An archive that is not a plan archive counts as current.
    const auto* plan = dynamic_cast<const CPlanArchive*>(&ar);
    return ar.IsStoring() || plan == nullptr || plan->GetFileMajorVersion() != 1 || plan->GetFileMinorVersion() >= 2;
}

}  // namespace

CRppDefinedContrib::CRppDefinedContrib(const CFlagSet& owner, CSDate start, CSDate end, CEffGen* target)
    : CMatchingContrib(owner, start, end, target, CCell(0.0), kRppDefinedContribSalaryKinds) {
    ApplyRppCaps();
    SetName(NameForOwner(kRppDefinedContribNameId));
}

CRppDefinedContrib::~CRppDefinedContrib() {
    // The link is empty because this object is going away; RRSP contributions that receive the
    // event mark themselves to rebuild.
    BroadcastToOwnPlan(*this, kRegisteredPlanLinkChanged, RegisteredPlanLink{});
}

void CRppDefinedContrib::Serialize(CArchive& ar) {
    // Tested before the block is opened, since an old file starts directly with the matching
    // contribution's block.
    if (!HasOwnBlock(ar)) {
        CMatchingContrib::Serialize(ar);
        return;
    }
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CRppDefinedContrib));
    CMatchingContrib::Serialize(ar);
}

void CRppDefinedContrib::ApplyRppCaps() { CopyLegalLimit(&CAppConstants::GetRppDcCaps, *GetCombinedCap()); }
