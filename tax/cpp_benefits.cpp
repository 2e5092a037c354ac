/*
 * Turns one person's CPP settings into yearly pension figures and into the effects filed in the
 * plan. Setters and plan events only mark the benefit for rebuilding; GenerateEffects later
 * gathers the dates, the sharing choice and the other person's pension into a CppBenefitTimeline
 * and hands it, with a function that fills the yearly pension, to MakeCppBenefitEffects. The
 * pension figures all start from PensionBasis, so effects and displayed amounts rest on the same
 * inputs. The two people's benefits are coupled: a rebuild mark on one passes to the other, and
 * each reads the other's pension while building.
 */
#include "tax/cpp_benefits.h"

#include <algorithm>
#include <utility>

#include "core/app_constants.h"
#include "core/archive_block.h"
#include "core/current_plan.h"
#include "core/effect.h"
#include "core/kind_sets.h"
#include "core/recalc_context.h"
#include "core/store_if_changed.h"
#include "plan/info.h"
#include "plan/plan_document.h"
#include "platform/base/archive.h"
#include "tax/benefit_plan.h"
#include "tax/cpp_pension.h"
#include "tax/yearly_figures.h"

IMPLEMENT_SERIAL(CCppBenefits, CIncome, CCppBenefits::kSchema)

namespace {

// Event date k of the plan whose list holds the benefit.
CSDate EventDate(const CEffGen& benefit, int k) { return CSDate::MakeSymbolic(k).Resolve(ObjectEventDates(benefit)); }

// The benefit's kinds for an owner: the owner bit and inflow, taxable, CPP.
CFlagSet BenefitKinds(const CFlagSet& ownerKinds) { return ownerKinds.OwnerBits() | EffKindsCppBenefit(); }

}  // namespace

CCppBenefits::CCppBenefits() = default;

// The owner bit picks which person's start and death events bound the income. m_statement has to
// stay the last member declared, because its initializer runs the estimate, which reads the
// method, years of work and earnings percent.
CCppBenefits::CCppBenefits(const CFlagSet& ownerKinds)
    : CIncome(
          std::string(), BenefitKinds(ownerKinds),
          CSDate::MakeSymbolic(::IsFirstPersonOwner(ownerKinds) ? event_date::kYourCppStart
                                                                : event_date::kSpouseCppStart),
          CSDate::MakeSymbolic(::IsFirstPersonOwner(ownerKinds) ? event_date::kYourDeath : event_date::kSpouseDeath),
          nullptr, nullptr, CCell(), CFlagSet()),
      // Every other field holds its default by now: the estimate reads them.
      m_statement(MonthlyEstimateToday(), TodaySDate(), RateSpec::Named(0), 0.0, 0.0) {}

// The earnings-percent-set flag is not copied, so its member default of 0 applies in the new
// object.
CCppBenefits::CCppBenefits(const CCppBenefits& other) : CIncome(other), m_statement(other.m_statement) {
    CopyOwnFields(other);
}

CCppBenefits& CCppBenefits::operator=(const CCppBenefits& other) {
    CopyFrom(other);
    return *this;
}

void CCppBenefits::CopyFrom(const CCppBenefits& other) {
    if (&other == this) return;
    CIncome::operator=(other);
    CopyOwnFields(other);
    m_statement = other.m_statement;
}

// Shared by the copy constructor and CopyFrom, which each copy m_statement themselves. A new field
// that copies should carry belongs here, or clones silently lose it.
void CCppBenefits::CopyOwnFields(const CCppBenefits& other) {
    m_share = other.m_share;
    m_reduction = other.m_reduction;
    m_oasReduction = other.m_oasReduction;
    m_method = other.m_method;
    m_yearsOfWork = other.m_yearsOfWork;
    m_earningsPercent = other.m_earningsPercent;
}

// The constructor calls this before m_statement is built, which relies on m_method defaulting to
// the rough estimate. A yearly 12,000 gives 1,000 a month. Zero is the first argument on purpose:
// std::max returns its first argument on a tie, so -0 comes out as 0.
CCell CCppBenefits::MonthlyEstimateToday() const {
    // A person not entered yet (no birth date, no CPP start age) has no
    // pension: 0, never the -0 of a factor below zero.
    return std::max(0.0, ComputePension(TodaySDate().GetYear()).Get() / 12.0);
}

// Values are read back purely by position, so the storing and loading lists must name the same
// fields in the same order and widths.
void CCppBenefits::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CCppBenefits));
    CIncome::Serialize(ar);
    if (ar.IsStoring())
        ar << m_earningsPercentSet << m_share << m_reduction << m_oasReduction << m_method << m_yearsOfWork
           << m_earningsPercent;
    else
        ar >> m_earningsPercentSet >> m_share >> m_reduction >> m_oasReduction >> m_method >> m_yearsOfWork >>
            m_earningsPercent;
    // A block of any other class is refused by its schema.
    m_statement.Serialize(ar);
}

void CCppBenefits::GetName(std::string& out, const CEffect* effect) const {
    out = effect != nullptr ? effect->GetName() : CIncome::GetName();
}

// The owner's retirement counts only for a rough estimate, but the other person's benefit still
// follows it, because MarkDirty passes the rebuild on.
void CCppBenefits::OnPlanEvent(int event, PlanEventData data) {
    CIncome::OnPlanEvent(event, data);
    if (event == kSpouseIncludedChanged || event == kSalaryChanged) {
        MarkDirty(kFlagRebuild);
    } else if (event == kEventDateMoved) {
        using namespace event_date;
        const int k = EventDateNumber(data);
        // The rough estimate counts the working months up to the retirement.
        const bool ownRetirement = k == (IsFirstPersonOwner() ? kYouRetire : kSpouseRetire) && IsRoughEstimate();
        if (k == kYourDeath || k == kSpouseDeath || k == kYourCppStart || k == kSpouseCppStart || ownRetirement)
            MarkDirty(kFlagRebuild);
    }
}

void CCppBenefits::BuildEffects(CPlanContext& plan) { GenerateEffects(plan); }

// Null when the plan has no benefit services or no second benefit. Getting itself back also counts
// as none; otherwise the survivor's cap would count this pension as the survivor's own.
CCppBenefits* CCppBenefits::OtherPersonsBenefits(const CPlanContext& plan) const {
    CBenefitPlanContext* benefits = plan.GetFacets().benefits;
    CCppBenefits* other = benefits != nullptr ? benefits->GetCppBenefits(!IsFirstPersonOwner()) : nullptr;
    return other != this ? other : nullptr;
}

// The own flag is set before the other benefit is told. When the other one calls back, it finds
// this flag already set and stops, which ends the mutual recursion. Bits other than the rebuild
// flag stay with this benefit.
void CCppBenefits::MarkDirty(uint16_t bits) {
    CIncome::MarkDirty(bits);
    if ((bits & kFlagRebuild) == 0) return;
    const CPlanContext* plan = GetPlan();
    CCppBenefits* other = plan != nullptr ? OtherPersonsBenefits(*plan) : nullptr;
    if (other != nullptr && !other->TestFlagBit(kFlagRebuild)) other->MarkDirty(kFlagRebuild);
}

void CCppBenefits::GenerateEffects(CPlanContext& plan) {
    if (!TestFlagBit(kFlagRebuild)) return;
    // Old effects go before the owner is checked, so a spouse's benefit in a plan without a spouse
    // ends up with no effects and still becomes clean.
    RemoveEffects();
    if (OwnerIsSelfOrCouple(plan)) {
        CppBenefitTimeline t;
        t.otherExists = OwnerIsSpouseOrCouple(plan);
        t.share = GetShareFlag();
        t.planStart = CSDate::StartOfPlan().Resolve(plan.GetEventDateSource());
        // A pension that began before the plan enters it at the plan's start.
        t.start = GetStartDate() < t.planStart ? t.planStart : GetStartDate();
        t.ownDeath = GetDeathDate();
        t.otherDeath = GetOtherDeathDate();
        t.otherBirth = GetOtherBirthDate();
        t.shareStart = GetShareStartDate();
        t.ownerKinds = GetOwnerKinds();
        t.otherKinds = IsFirstPersonOwner() ? EffKindsOwnerSpouse() : EffKindsOwnerSelf();
        if (CPlanDocument* doc = plan.GetFacets().document) {
            t.ownerPossessive = doc->GetInfo().GetOwnerPossessive(t.ownerKinds);
            t.otherPossessive = doc->GetInfo().GetOwnerPossessive(t.otherKinds);
        }
        CYearlyFigures* figures = &YearlyFiguresOf(plan);
        if (const CCppBenefits* other = OtherPersonsBenefits(plan)) {
            // The survivor's pension is capped together with the survivor's
            // own, as its own effect pays it.
            t.otherOwnPension = [other](CCellA& series) { other->FillYearlyPension(series); };
            t.otherOwnStart = std::max(other->GetStartDate(), t.planStart);
            t.maximumPension = [figures](int year) { return MaximumCppPension(year, figures); };
        }
        const CppPensionBasis basis = PensionBasis(plan.GetNamedRateSource());
        const CppPensionByYear byYear(basis, figures);
        // Refers to byYear on this stack frame, so it must not be called after GenerateEffects
        // returns.
        const YearlyPension pension = [this, &byYear](CCellA& series) { byYear.FillReduced(series, m_reduction); };
        MakeCppBenefitEffects(t, pension, this, &plan.GetRecalcContext(),
                              [&plan](std::unique_ptr<CEffect> effect) { FileEffect(plan, std::move(effect)); });
    }
    ClearFlags(kFlagRebuild);
}

// Storing an equal value returns false and leaves the built effects alone; the other setters
// follow the same pattern.
bool CCppBenefits::SetMethod(uint32_t roughEstimate) {
    if (!StoreIfChanged(m_method, roughEstimate)) return false;
    MarkDirty(kFlagRebuild);
    return true;
}

// Marks a rebuild even while the rough estimate is the method in use.
bool CCppBenefits::SetStatementAmount(CCell monthly) {
    if (!m_statement.SetAmount(monthly)) return false;
    MarkDirty(kFlagRebuild);
    return true;
}

bool CCppBenefits::SetStatementDate(CSDate asOf) {
    if (!m_statement.SetStartDate(asOf)) return false;
    MarkDirty(kFlagRebuild);
    return true;
}

bool CCppBenefits::SetReduction(CCell reduction) {
    if (!StoreIfChanged(m_reduction, reduction)) return false;
    MarkDirty(kFlagRebuild);
    return true;
}

bool CCppBenefits::SetOasReduction(CCell reduction) {
    if (!StoreIfChanged(m_oasReduction, reduction)) return false;
    MarkDirty(kFlagRebuild);
    return true;
}

bool CCppBenefits::SetYearsOfWork(int16_t years) {
    if (!StoreIfChanged(m_yearsOfWork, years)) return false;
    MarkDirty(kFlagRebuild);
    return true;
}

bool CCppBenefits::SetEarningsPercent(CCell percent) {
    if (!StoreIfChanged(m_earningsPercent, percent)) return false;
    MarkDirty(kFlagRebuild);
    return true;
}

bool CCppBenefits::SetShareFlag(uint32_t share) {
    if (!StoreIfChanged(m_share, share)) return false;
    MarkDirty(kFlagRebuild);
    return true;
}

CSDate CCppBenefits::GetBirthDate() const {
    return EventDate(*this, IsFirstPersonOwner() ? event_date::kYourBirth : event_date::kSpouseBirth);
}

int16_t CCppBenefits::GetStartAge() const {
    CPlanDocument* doc = ObjectOrCurrentDocument(*this);
    if (doc == nullptr) return 0;
    const CInfo& info = doc->GetInfo();
    return IsFirstPersonOwner() ? info.GetYourCppStartAge() : info.GetSpouseCppStartAge();
}

// Born in March 1960 with start age 65: 12 * 65 + 1 = 781 months later is April 2025.
CSDate CCppBenefits::GetStartDate() const { return GetBirthDate().PlusMonths(12 * GetStartAge() + 1); }

CSDate CCppBenefits::GetRetirementDate() const {
    return EventDate(*this, IsFirstPersonOwner() ? event_date::kYouRetire : event_date::kSpouseRetire);
}

CSDate CCppBenefits::GetDeathDate() const {
    return EventDate(*this, IsFirstPersonOwner() ? event_date::kYourDeath : event_date::kSpouseDeath);
}

CSDate CCppBenefits::GetOtherDeathDate() const {
    return EventDate(*this, IsFirstPersonOwner() ? event_date::kSpouseDeath : event_date::kYourDeath);
}

CSDate CCppBenefits::GetOtherBirthDate() const {
    return EventDate(*this, IsFirstPersonOwner() ? event_date::kSpouseBirth : event_date::kYourBirth);
}

// Without application constants the age counts as 0, which puts the date one month after the other
// person's birth.
CSDate CCppBenefits::GetShareStartDate() const {
    const CAppConstants* constants = GetAppConstants();
    const int age = constants != nullptr ? constants->GetCpp().startShareAge : 0;
    return GetOtherBirthDate().PlusMonths(12 * age + 1);
}

bool CCppBenefits::OwnerIsSelfOrCouple(const CPlanContext& plan) const {
    return IsFirstPersonOwner() || PlanHasSpouse(plan);
}
// For the spouse's benefit the other person is the first person, who needs no check; for the first
// person's benefit the plan must have a spouse.
bool CCppBenefits::OwnerIsSpouseOrCouple(const CPlanContext& plan) const {
    return IsSpouseOwner() || PlanHasSpouse(plan);
}

// The basis borrows a pointer to m_statement, so it must not outlive this benefit. The first paid
// year comes from the pension's start, not the birthday: born in December 1960 with start age 65,
// the pension begins in January 2026, so the year is 2026, not 2025.
CppPensionBasis CCppBenefits::PensionBasis(const CNamedRateSource* rates) const {
    CppPensionBasis basis;
    basis.roughEstimate = IsRoughEstimate();
    basis.birth = GetBirthDate();
    basis.retirement = GetRetirementDate();
    basis.startAge = GetStartAge();
    basis.yearsOfWork = m_yearsOfWork;
    basis.earningsPercent = m_earningsPercent;
    basis.statement = &m_statement;
    basis.firstPaidYear = GetStartDate().GetYear();
    basis.inflation = RateSpec::Named(0).GetRate(rates);
    return basis;
}

// A year's pension grows nothing: it needs no rates.
CCell CCppBenefits::ComputePension(int year) const { return ComputeCppPension(PensionBasis(nullptr), year); }

CCell CCppBenefits::ReducedPension(int year) const {
    const CppPensionBasis basis = PensionBasis(nullptr);
    return ReducedPension(CppPensionByYear(basis, nullptr), year);
}

// The reduction is a fraction, not a percentage: 12,000 reduced by 0.25 pays 9,000.
CCell CCppBenefits::ReducedPension(const CppPensionByYear& pension, int year) const {
    return pension(year) * (CCell(1.0) - m_reduction);
}

// With a CPP start in 2020 and today in 2025, a rough estimate answers 2020 and a statement 2025;
// with a start in 2030 both answer 2030.
int CCppBenefits::FirstYearPaidFromToday() const {
    // A rough estimate in pay has grown with prices since its first year; a
    // statement's amount grows with prices from its own date.
    if (IsRoughEstimate()) return GetStartDate().GetYear();
    return std::max(GetStartDate().GetYear(), TodaySDate().GetYear());
}

const CNamedRateSource* CCppBenefits::OwnPlanRates() const {
    const CPlanContext* plan = GetPlan();
    return plan != nullptr ? plan->GetNamedRateSource() : nullptr;
}

// The same year must go into the pension and into the conversion, or the amount would be deflated
// over the wrong span.
CCell CCppBenefits::PensionInTodaysDollars() const {
    const int year = FirstYearPaidFromToday();
    return ::PensionInTodaysDollars(ComputePension(year), year, OwnPlanRates());
}

CCell CCppBenefits::ReducedPensionInTodaysDollars() const {
    const int year = FirstYearPaidFromToday();
    return ::PensionInTodaysDollars(ReducedPension(year), year, OwnPlanRates());
}

// The other person's GenerateEffects calls this to cap the survivor's pension, so the figures
// include this person's own reduction and use this benefit's own plan for inflation.
void CCppBenefits::FillYearlyPension(CCellA& effect) const {
    const CppPensionBasis basis = PensionBasis(OwnPlanRates());
    const CppPensionByYear byYear(basis, nullptr);
    byYear.FillReduced(effect, m_reduction);
}
