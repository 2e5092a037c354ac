/*
 * Sets up a matching contribution whose money comes from the employer's gift, with the employee's
 * pre-tax share reset to 0 %. Construction and ApplyPlanLimits both zero that share and refresh
 * the combined cap, which the base applies to the deposits when it builds. Loading an older block
 * moves its share into the gift.
 */
#include "tax/dpsp_contrib.h"

#include "core/app_constants.h"
#include "core/archive_block.h"
#include "core/format_number.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "plan/employer_gift.h"
#include "plan/plan_document.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CDpspContrib, CMatchingContrib, CDpspContrib::kSchema)

namespace {

constexpr uint32_t kDpspNameId = 7122;               // "%1 DPSP"
constexpr uint32_t kDpspProfitSharingNameId = 7106;  // "%1: Profit Sharing"
// Employment salaries: a DPSP takes no share of self-employment.
const CFlagSet kDpspSalaryKinds = CFlagSet::Of({0, 6, 8});

}  // namespace

CDpspContrib::CDpspContrib(const CFlagSet& owner, CSDate start, CSDate end, CEffGen* target)
    : CMatchingContrib(owner, start, end, target, CCell(0.0), kDpspSalaryKinds) {
    ResetPlanShares();
    ApplyDpspCaps();
    // The base constructor has already added the gift, so the name reaches it too.
    SetName(NameForOwner(kDpspNameId));
}

CDpspContrib::~CDpspContrib() { BroadcastToOwnPlan(*this, kRegisteredPlanLinkChanged, RegisteredPlanLink{}); }

void CDpspContrib::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CDpspContrib));
    CMatchingContrib::Serialize(ar);
    if (ar.IsStoring() || block.GetVersion() >= 2) return;
    CEmployerGift* gift = GetEmployerGift();
    // Without a gift to take it, the old share stays in place.
    if (gift == nullptr) return;
    // Must run before ResetPlanShares zeroes the rate: a stored 5 % becomes a 5 % gift and a 0 %
    // pre-tax share.
    gift->SetPercent(GetPercent());
    std::string pattern;
    LoadResString(pattern, kDpspProfitSharingNameId);
    gift->SetName(FormatTemplate(pattern, GetName()));
    ResetPlanShares();
}

void CDpspContrib::SetName(const std::string& name) {
    // Bypasses CMatchingContrib::SetName, which would rename the matches and give the gift its
    // profit sharing name.
    CTaxDefContrib::SetName(name);
    if (CEmployerGift* gift = GetEmployerGift()) gift->SetName(name);
}

std::string CDpspContrib::FormatAmountText() const { return FormatPercent(GiftRate().Get(), 1); }

void CDpspContrib::ResetPlanShares() { SetPercentOfSalary(0.0, SalaryPersons()); }

void CDpspContrib::ApplyPlanLimits() {
    ResetPlanShares();
    ApplyDpspCaps();
}

void CDpspContrib::ApplyDpspCaps() { CopyLegalLimit(&CAppConstants::GetDpspCaps, *GetCombinedCap()); }
