#include "plan/income.h"

#include <utility>

#include "core/archive_block.h"
#include "core/audit_effect.h"
#include "core/current_plan.h"
#include "core/effect.h"
#include "core/indexed_amount.h"
#include "core/pct_of_salary.h"
#include "core/recalc_context.h"
#include "core/report_def.h"
#include "plan/plan_document.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CIncome, CFinObj, CIncome::kSchema)
IMPLEMENT_SERIAL(CIncomeA, CFinObjA, CIncomeA::kSchema)

namespace {

// The employer-contribution kinds: an income of these makes audit effects.
constexpr CFlagSet kAuditedKinds = CFlagSet::Of({0, 7, 27, 28, 29});

}  // namespace

bool HoldsIndexedQuantity(const CCappedAmt& amount) {
    return amount.GetAmount() != nullptr && amount.GetAmount()->AsIndexedQuantity() != nullptr;
}

void ProratePartialYears(CCellA& series) {
    series.ProrateEnds();
    series.ProrateLastYear();
}

CIncome::CIncome(const std::string& name, const CFlagSet& kinds, CSDate start, CSDate end, CEffGen* source1,
                 CEffGen* source2, CCell yearlyAmount, const CFlagSet& outflowKinds)
    : CFinObj(name, kinds, start, end, source1, source2),
      m_amount(std::make_unique<CIndexedAmt>(yearlyAmount, TodaySDate(), RateSpec(), CCell(), CCell())),
      m_outflowKinds(outflowKinds) {}

CIncome::CIncome(const std::string& name, const CFlagSet& kinds, CSDate start, CSDate end, CEffGen* source1,
                 CEffGen* source2, CCell percent, const CFlagSet& persons, const CFlagSet& outflowKinds)
    : CFinObj(name, kinds, start, end, source1, source2), m_amount(std::make_unique<CPctOfSalary>(percent, persons)),
      m_outflowKinds(outflowKinds) {}

void CIncome::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CIncome));
    CFinObj::Serialize(ar);
    m_amount.Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_outflowKinds;
        ar.WriteObject(m_linkedAccount);
        return;
    }
    if (block.GetVersion() == 1) {
        uint32_t mask = 0;
        ar >> mask;
        m_outflowKinds = CFlagSet::FromWord(mask);
        m_linkedAccount = nullptr;
        return;
    }
    ar >> m_outflowKinds;
    m_linkedAccount = static_cast<CEffGen*>(ar.ReadObject(RUNTIME_CLASS(CEffGen)));
}

void CIncome::AddReportRows(CReportDef& report) {
    if (!report.TestBuildFlags(kReportDetailRows)) CFinObj::AddReportRows(report);
}

bool CIncome::TestFlagBit(uint16_t bits) const { return CFinObj::TestFlagBit(bits) || m_amount.TestFlagBit(bits); }

void CIncome::ClearFlags(uint16_t bits) {
    CFinObj::ClearFlags(bits);
    m_amount.ClearFlags(bits);
}

void CIncome::SetName(const std::string& name) {
    if (name == GetName()) return;
    CFinObj::SetName(name);
    MarkDirty(kFlagRebuild);
}

bool CIncome::SetOutflowKinds(const CFlagSet& kinds) {
    if (kinds == m_outflowKinds) return false;
    m_outflowKinds = kinds;
    MarkDirty(kFlagRebuild);
    return true;
}

void CIncome::OnPlanEvent(int event, PlanEventData data) {
    CFinObj::OnPlanEvent(event, data);
    m_amount.OnPlanEvent(event, data);
}

void CIncome::BuildEffects(CPlanContext& plan) {
    if (!TestFlagBit(kFlagRebuild)) return;
    RemoveEffects();
    // Built once a spouse joins the plan (event 3 dirties it then).
    if (IsSpouseOutOfPlan(plan, *this)) return;
    // The maker works the effective dates out once and makes nothing for an
    // empty range or an amount without a value.
    std::unique_ptr<CEffect> inflow = MakeEffect(plan, CSDate(), CSDate());
    if (inflow != nullptr) {
        inflow->SetGenerator(this);
        const CEffect& filed = *inflow;
        // An inflow the plan could not file leaves the income to rebuild.
        if (!FileEffect(plan, std::move(inflow))) return;
        const CPercentA& links = GetFirstLinks();
        for (int i = 0; i < links.GetCount(); ++i) {
            CEffGen* account = links.GetGenerator(i);
            if (account != nullptr) FileEffect(plan, MakeDeposit(filed, links.At(i).percent, account));
        }
    }
    ClearFlags(kFlagRebuild);
}

std::unique_ptr<CEffect> CIncome::MakeDeposit(const CEffect& inflow, uint16_t percent, CEffGen* account) {
    // The inflow spans the effective dates already: the deposit takes its
    // years and its cells by index, scaled only for a share below the whole.
    std::unique_ptr<CEffect> deposit =
        NewEffect(GetName(), m_outflowKinds, inflow.GetStart(), inflow.GetEnd(), this, account, nullptr);
    deposit->SetScaledCells(inflow, 0, CCell(percent / 100.0));
    return deposit;
}

std::unique_ptr<CEffect> CIncome::MakeEffect(CPlanContext& plan, CSDate from, CSDate to) {
    const CStrDateA* events = plan.GetEventDateSource();
    CSDate start = GetEffectiveStart();
    if (!from.IsUnsetOrInvalid() && MonthBefore(start, from, events)) start = from;
    CSDate end = GetEffectiveEnd();
    if (!to.IsUnsetOrInvalid() && MonthBefore(to, end, events)) end = to;
    if (MonthBefore(end, start, events) || !m_amount.HasValue()) return nullptr;

    std::unique_ptr<CEffect> effect =
        NewEffect(GetName(), GetKinds(), start.Resolve(events), end.Resolve(events), nullptr, nullptr, nullptr);
    m_amount.FillSeries(plan, *effect);
    if (HoldsIndexedQuantity(m_amount)) {
        ProratePartialYears(*effect);
    } else if (!effect->HasNonZeroBetween(CSDate(), CSDate())) {
        KeepSpareEffect(&plan.GetRecalcContext(), std::move(effect));
        return nullptr;
    }
    return effect;
}

std::unique_ptr<CEffect> CIncome::NewEffect(const std::string& name, const CFlagSet& kinds, CSDate start, CSDate end,
                                            CEffGen* generator, CEffGen* counterpart, CEffGen* link) {
    const CFlagSet own = GetKinds() & ~KindGroupOwner();
    if ((own & kAuditedKinds).IsEmpty())
        return CFinObj::NewEffect(name, kinds, start, end, generator, counterpart, link);
    return CAuditEffect::NewOrSpare(RecalcContextOf(GetPlan()), name, kinds, start, end, generator, counterpart, link);
}

void CIncomeA::Serialize(CArchive& ar) {
    SerializeListOf(ar, RUNTIME_CLASS(CIncomeA), RUNTIME_CLASS(CIncome), [&] { CFinObjA::Serialize(ar); });
}
