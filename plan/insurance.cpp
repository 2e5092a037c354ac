/*
 * Models one life-insurance policy as a composite of two children, a special income for the death
 * benefit and an expense for the premiums, both reached through stored child indexes. Where a
 * setter changes the policy's own dates, it stores them first and then brings the children into
 * line, because the premium's dates are limited by the policy's. One builder sets the premium
 * amount, either flat or as a yearly schedule by age, and later readings of the premium come from
 * that stored amount. Changes raise a rebuild flag, and the effects are filed again when the plan
 * next asks for them.
 */
#include "plan/insurance.h"

#include <algorithm>

#include "core/archive_block.h"
#include "core/capped_amount.h"
#include "core/current_plan.h"
#include "core/effect.h"
#include "core/format_amount.h"
#include "core/indexed_amount.h"
#include "core/kind_sets.h"
#include "core/linear_schedule.h"
#include "core/report_def.h"
#include "core/string_db.h"
#include "plan/expense.h"
#include "plan/info.h"
#include "plan/plan_document.h"
#include "plan/renewable_premium.h"
#include "plan/special_income.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CInsurance, CSuperFinObj, CInsurance::kSchema)
IMPLEMENT_SERIAL(CInsuranceA, CFinObjA, CInsuranceA::kSchema)

namespace {

constexpr RateSpec kNoGrowth = RateSpec::FixedThousandths(0);
// The part of a renewable premium of 60 or more that the rates leave alone.
constexpr double kPolicyFee = 60.0;
constexpr double kLargestPremium = 99999999.99;
// The generator's flag a setting change reports besides the rebuild.
constexpr uint16_t kFlagSetting = 4;

// Report texts: the benefit, the premium "%1" (today), the premium end, the
// cash value at "%1".
constexpr uint32_t kBenefitTextId = 176;
constexpr uint32_t kPremiumTextId = 177;
constexpr uint32_t kPremiumEndTextId = 178;
constexpr uint32_t kCashValueTextId = 179;
// The toolkit's shared font of the date-range row and the indent of the rows under it.
constexpr int kDateRangeFont = 4;
constexpr int32_t kRowIndent = 2;

CFlagSet OwnerBit(bool firstPerson) { return firstPerson ? EffKindsOwnerSelf() : EffKindsOwnerSpouse(); }

CSDate DeathRef(bool firstPerson) {
    return CSDate::MakeSymbolic(firstPerson ? event_date::kYourDeath : event_date::kSpouseDeath);
}

CEffGen* TaxablePort(CPlanDocument* doc, bool firstPerson) {
    if (doc == nullptr) return nullptr;
    return doc->GetTaxablePort(firstPerson ? CPlanDocument::TaxablePort::Self : CPlanDocument::TaxablePort::Spouse);
}

CCell NotNegative(CCell value) { return value < 0.0 ? CCell(0.0) : value; }

CSDate OrToday(CSDate date, const CStrDateA* events) {
    return date.IsUnsetOrInvalid() ? TodaySDate() : date.Resolve(events);
}

// What a premium's amount generator gives at a date: a fixed amount its
// amount, a schedule its value there.
CCell AmountAt(const CCappedAmt* amount, CSDate date) {
    if (amount == nullptr) return 0.0;
    // The two forms match what BuildPremiumSchedule stores: a flat amount for a fixed premium, a
    // schedule for a renewable one. Either is cut off at 0, and an amount of neither form reads as
    // 0.
    if (const CIndexedAmt* fixed = amount->AsIndexedAmt()) return NotNegative(fixed->GetAmount());
    if (const CIndexedFct* schedule = amount->AsIndexedFct()) return NotNegative(schedule->AmountAt(date));
    return 0.0;
}

}  // namespace

CInsurance::CInsurance() : m_cashValues(TodaySDate(), kNoGrowth) {}

CInsurance::CInsurance(const std::string& name, CSDate start, CSDate end, CSDate premiumEnd, CCell annualPremium,
                       CCell deathBenefit, bool term, bool annualRenewable, bool insuredIsFirstPerson)
    : CSuperFinObj(name, EffKindsInsurancePolicies() | OwnerBit(insuredIsFirstPerson), start, end),
      m_term(term ? 1 : 0), m_annualRenewable(annualRenewable ? 1 : 0), m_cashValues(TodaySDate(), kNoGrowth),
      m_insuredIsFirstPerson(insuredIsFirstPerson ? 1 : 0) {
    auto benefit = std::make_unique<CSpecialInc>(
        name, EffKindsInsuranceBenefit() | OwnerBit(insuredIsFirstPerson), DeathRef(insuredIsFirstPerson), uint16_t{0},
        deathBenefit, deathBenefit, TaxablePort(CurrentPlanDocument(), !insuredIsFirstPerson));
    benefit->GetCappedAmt()->SetIndexedAmount(deathBenefit, TodaySDate(), kNoGrowth, kNoGrowth, CSDate(), 0.0, 0.0);
    benefit->SetTaxRateSelf(0.0);
    benefit->SetTaxRateSpouse(0.0);
    // The index is kept rather than a pointer, so a copied policy finds its own child at the same
    // position.
    m_benefitIndex = static_cast<int16_t>(GetChildren().Add(std::move(benefit)));

    auto premium = std::make_unique<CExpense>(name, EffKindsInsurancePremium() | OwnerBit(insuredIsFirstPerson), start,
                                              premiumEnd, nullptr, nullptr, annualPremium);
    premium->SetLinkedStart(start);
    premium->SetLinkedEnd(end);
    m_premiumIndex = static_cast<int16_t>(GetChildren().Add(std::move(premium)));
    // Both calls reach the children through the stored indexes, so they come after both have been
    // added. The schedule also needs the renewable flag and the insured set in the initializer
    // list.
    BuildPremiumSchedule(annualPremium);
    SyncBenefitInUse();
}

void CInsurance::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CInsurance));
    CSuperFinObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_term << m_annualRenewable;
        m_cashValues.Serialize(ar);
        ar << m_benefitIndex << m_premiumIndex << m_insuredIsFirstPerson << m_cashValueInterval;
        return;
    }
    ar >> m_term >> m_annualRenewable;
    m_cashValues.Serialize(ar);
    ar >> m_benefitIndex >> m_premiumIndex >> m_insuredIsFirstPerson >> m_cashValueInterval;
    // Every use of a child goes through these indexes.
    const CFinObj* benefit = ChildAt(m_benefitIndex);
    const CFinObj* premium = ChildAt(m_premiumIndex);
    if (benefit == nullptr || !benefit->IsKindOf(RUNTIME_CLASS(CSpecialInc)) || premium == nullptr ||
        !premium->IsKindOf(RUNTIME_CLASS(CExpense)) || m_benefitIndex == m_premiumIndex)
        throw CArchiveException(CArchiveException::badIndex);
}

CFinObj* CInsurance::ChildAt(int16_t index) const {
    // The indexes are -1 in a policy built by the default constructor, so the children read as
    // null until it is loaded.
    if (index < 0 || index >= GetChildCount()) return nullptr;
    return GetChild(index);
}

// The cast is unchecked: it holds because the constructor adds this class at this index and
// Serialize refuses a loaded index that names another.
CSpecialInc* CInsurance::GetBenefit() const { return static_cast<CSpecialInc*>(ChildAt(m_benefitIndex)); }

CExpense* CInsurance::GetPremium() const { return static_cast<CExpense*>(ChildAt(m_premiumIndex)); }

CCell CInsurance::GetDeathBenefit() const {
    const CSpecialInc* benefit = GetBenefit();
    const CIndexedAmt* amount = benefit != nullptr ? benefit->GetIndexedAmt() : nullptr;
    return amount != nullptr ? amount->GetAmount() : CCell(0.0);
}

CSDate CInsurance::GetBenefitStart() const { return GetBenefit() != nullptr ? GetBenefit()->GetStartDate() : CSDate(); }
CSDate CInsurance::GetBenefitEnd() const { return GetBenefit() != nullptr ? GetBenefit()->GetEndDate() : CSDate(); }
CSDate CInsurance::GetPremiumStart() const { return GetPremium() != nullptr ? GetPremium()->GetStartDate() : CSDate(); }
CSDate CInsurance::GetPremiumEnd() const { return GetPremium() != nullptr ? GetPremium()->GetEndDate() : CSDate(); }

CCell CInsurance::GetPremiumAt(CSDate date) const {
    const CExpense* premium = GetPremium();
    return premium != nullptr ? AmountAt(premium->GetCappedAmt(), date.Resolve(ObjectEventDates(*this))) : CCell(0.0);
}

CCell CInsurance::GetFirstPremium() const { return GetPremiumAt(GetPremiumStart()); }

CCell CInsurance::GetPremiumNow() const { return GetPremiumAt(TodaySDate()); }

CCell CInsurance::GetCashValueAt(CSDate date) const {
    if (IsTerm()) return 0.0;
    // An empty result from the schedule counts as 0, as does a negative value.
    return NotNegative(m_cashValues.GetValues().ValueAt(OrToday(date, ObjectEventDates(*this))).value_or(0.0));
}

// Gives the cash-out the premiums to set against the cash value, each year counted at the first
// premium. For a policy from January 2010 with premiums to July 2015, a date after that gives 66
// months, 66 / 12 = 5 whole years, so five first premiums.
CCell CInsurance::GetTotalPremiumsAt(CSDate date) const {
    if (IsTerm()) return 0.0;
    const CStrDateA* events = ObjectEventDates(*this);
    CSDate until = OrToday(date, events);
    const CSDate premiumEnd = GetPremiumEnd().Resolve(events);
    if (!premiumEnd.IsUnsetOrInvalid() && premiumEnd < until) until = premiumEnd;
    const CSDate start = GetStartDate().Resolve(events);
    if (start > until) return 0.0;
    return GetFirstPremium() * CCell(until.MonthsSince(start) / 12);
}

void CInsurance::SetName(const std::string& name) {
    CSuperFinObj::SetName(name);
    for (int i = 0; i < GetChildCount(); ++i)
        if (CFinObj* child = GetChild(i)) child->SetName(name);
}

void CInsurance::SetDeathBenefit(CCell amount) {
    CSpecialInc* benefit = GetBenefit();
    CIndexedAmt* held = benefit != nullptr ? benefit->GetIndexedAmt() : nullptr;
    if (held == nullptr || amount == GetDeathBenefit()) return;
    MarkDirty(kFlagRebuild);
    held->SetAmount(amount);
    // The tax-free part moves with the amount, so that the whole benefit stays free of tax.
    benefit->SetTaxFreePart(amount);
}

void CInsurance::SetStartDate(CSDate start) {
    // Not the composite's: the benefit keeps the insured's death as its date.
    CFinObj::SetStartDate(start);
    // The policy's start is stored before this call because SetPremiumStart does not let the
    // premium begin earlier than GetStartDate().
    SetPremiumStart(start);
    if (CExpense* premium = GetPremium()) premium->SetLinkedStart(start);
    SyncBenefitInUse();
}

void CInsurance::SetEndDate(CSDate end) {
    CFinObj::SetEndDate(end);
    if (IsTerm()) SetPremiumEnd(end);
    if (CExpense* premium = GetPremium()) premium->SetLinkedEnd(end);
    SyncBenefitInUse();
}

void CInsurance::SetPremiumStart(CSDate date) {
    CExpense* premium = GetPremium();
    if (premium == nullptr) return;
    const CSDate start = LaterMonth(date, GetStartDate(), ObjectEventDates(*this));
    const CSDate old = premium->GetStartDate();
    // The raw dates are compared, not the months they resolve to, so replacing a fixed date with
    // an event date is still a change.
    if (start.GetRaw() == old.GetRaw()) return;
    // The new start goes into the child first, since the schedule is built from there, while the
    // stored amounts still belong to the old start. RebaseRenewablePremium reads the old premium
    // from them before replacing them.
    premium->SetStartDate(start);
    MarkDirty(kFlagRebuild);
    RebaseRenewablePremium(start, old);
}

void CInsurance::SetPremiumEnd(CSDate date) {
    CExpense* premium = GetPremium();
    if (premium == nullptr) return;
    const CSDate end = EarlierMonth(date, GetEndDate(), ObjectEventDates(*this));
    if (end.GetRaw() == premium->GetEndDate().GetRaw()) return;
    premium->SetEndDate(end);
    MarkDirty(kFlagRebuild);
    // The first premium is read from the old amount before the builder replaces it, so only the
    // reach of a renewable schedule changes, not its starting value.
    BuildPremiumSchedule(GetFirstPremium());
}

void CInsurance::SetAnnualRenewable(bool renewable) {
    if (renewable == IsAnnualRenewable()) return;
    m_annualRenewable = renewable ? 1 : 0;
    MarkDirty(kFlagRebuild | kFlagSetting);
}

void CInsurance::SetTerm(bool term) {
    if (term == IsTerm()) return;
    m_term = term ? 1 : 0;
    MarkDirty(kFlagRebuild | kFlagSetting);
    if (term) SetPremiumEnd(GetEndDate());
}

void CInsurance::SetCashValueInterval(int16_t interval) {
    if (interval == m_cashValueInterval) return;
    m_cashValueInterval = interval;
    MarkDirty(kFlagSetting);
}

void CInsurance::SetInsuredPerson(bool firstPerson) {
    if (firstPerson == IsInsuredFirstPerson()) return;
    m_insuredIsFirstPerson = firstPerson ? 1 : 0;
    MarkDirty(kFlagRebuild | kFlagSetting);
    SetKinds((GetKinds() & ~KindGroupOwner()) | OwnerBit(firstPerson));
    if (CSpecialInc* benefit = GetBenefit()) {
        benefit->SetKinds(EffKindsInsuranceBenefit() | OwnerBit(firstPerson));
        benefit->SetStartDate(DeathRef(firstPerson));
        // As a new policy on that person would pay it: to the new survivor.
        benefit->SetSource1(TaxablePort(ObjectDocument(*this), !firstPerson));
    }
    if (CExpense* premium = GetPremium()) premium->SetKinds(EffKindsInsurancePremium() | OwnerBit(firstPerson));
}

void CInsurance::SetBenefitInUse(bool inUse) {
    CSpecialInc* benefit = GetBenefit();
    if (benefit == nullptr || benefit->IsInUse() == inUse) return;
    if (inUse)
        SyncBenefitInUse();
    else
        benefit->SetInUse(0);
}

void CInsurance::SyncBenefitInUse() {
    CSpecialInc* benefit = GetBenefit();
    if (benefit == nullptr) return;
    const CStrDateA* events = ObjectEventDates(*this);
    // Both ends count by whole months. With a policy from January 2010 to December 2030, a death
    // in December 2030 is covered and one in January 2031 is not.
    const bool within = !MonthBefore(GetEndDate(), benefit->GetStartDate(), events) &&
                        !MonthBefore(benefit->GetEndDate(), GetStartDate(), events);
    benefit->SetInUse(within ? 1 : 0);
}

CSDate CInsurance::InsuredBirth() const {
    CPlanDocument* doc = CurrentPlanDocument();
    if (doc == nullptr) return CSDate();
    const CInfo& info = doc->GetInfo();
    return IsInsuredFirstPerson() ? info.GetBirthDate() : info.GetSpouseBirthDate();
}

bool CInsurance::InsuredIsFemale() const {
    CPlanDocument* doc = CurrentPlanDocument();
    if (doc == nullptr) return false;
    const CInfo& info = doc->GetInfo();
    const CHealthInfo& health = IsInsuredFirstPerson() ? info.GetYourHealth() : info.GetSpouseHealth();
    return health.GetSex() == CHealthInfo::kFemale;
}

bool CInsurance::InsuredSmokes() const {
    CPlanDocument* doc = CurrentPlanDocument();
    if (doc == nullptr) return false;
    const CInfo& info = doc->GetInfo();
    return (IsInsuredFirstPerson() ? info.GetYourHealth() : info.GetSpouseHealth()).IsSmoker() != 0;
}

CCell CInsurance::RateAt(int age) const { return RenewableRate(InsuredIsFemale(), InsuredSmokes(), age); }

void CInsurance::BuildPremiumSchedule(CCell annualPremium) {
    CExpense* premium = GetPremium();
    if (premium == nullptr) return;
    const CCell p = NotNegative(annualPremium);
    if (!IsAnnualRenewable()) {
        premium->GetCappedAmt()->SetIndexedAmount(p, TodaySDate(), kNoGrowth, kNoGrowth, CSDate(), 0.0, 0.0);
        MarkDirty(kFlagRebuild);
        return;
    }
    const CStrDateA* events = ObjectEventDates(*this);
    const CSDate ps = premium->GetStartDate().Resolve(events);
    CSDate pe = premium->GetEndDate().Resolve(events);
    // An end before the start is moved up to it, so the schedule still gets at least one segment.
    if (pe < ps) pe = ps;
    const CSDate birth = InsuredBirth();
    // Splits the premium into a flat fee and a part that follows the rates. For 360 that is 60 and
    // 300; if the rate at some age is twice the starting rate, the premium there is 60 + 300 * 2 =
    // 660. A premium of 50 has no flat part and scales as a whole.
    const CCell fee = p < kPolicyFee ? 0.0 : kPolicyFee;
    const CCell variable = p - fee;
    // The entered premium belongs to this age, so its rate is the divisor: at age0 the ratio is 1
    // and, apart from the cap, the schedule begins at p.
    const int age0 = CompletedYears(birth, ps);
    const CCell r0 = RateAt(age0);
    // Months past the last birthday at the premium start, kept in 0 to 11 even for a negative
    // difference. A birth in May 1960 and a start in August 2000 are 483 months apart, and 483 %
    // 12 = 3, so each segment begins in August, three months after the birthday.
    const int m = ((ps.MonthsSince(birth) % 12) + 12) % 12;
    // One year past the age at the premium end, so that the segment covering the end has a value
    // to run towards.
    const int last = CompletedYears(birth, pe) + 1;
    const auto premiumAt = [&](int age) { return std::min(fee + variable * RateAt(age) / r0, CCell(kLargestPremium)); };
    CIndexedFct schedule(ps, kNoGrowth);
    // Each segment starts at one premium anniversary and its slope leads to the next one's amount.
    // From 660 to 720 over one year the slope is 60.
    for (int a = age0; a + 1 <= last; ++a) {
        const CSDate d1 = birth.PlusMonths(12 * a + m);
        const CSDate d2 = birth.PlusMonths(12 * (a + 1) + m);
        const CCell pa = premiumAt(a);
        const CCell pb = premiumAt(a + 1);
        // Twelve months apart: one calendar year, unless the dates ran out of range.
        const int n = d2.GetYear() - d1.GetYear();
        const CCell slope = n > 0 ? (pb - pa) / CCell(n) : CCell(0.0);
        schedule.GetValues().Add(std::make_unique<CNumbFct>(d1, pa, slope));
    }
    premium->GetCappedAmt()->AssignGeneratorValues(schedule);
    MarkDirty(kFlagRebuild);
}

void CInsurance::RebaseRenewablePremium(CSDate newStart, CSDate oldStart) {
    if (!IsAnnualRenewable()) return;
    // Must be read before BuildPremiumSchedule replaces the schedule that still runs from the old
    // start.
    const CCell x = GetPremiumAt(oldStart);
    const CSDate birth = InsuredBirth();
    // Splits off the flat part as the builder does. With 360 at the old start and rates of 2 there
    // and 3 at the new one, the premium becomes 60 + 300 * 3 / 2 = 510.
    const CCell base = x < kPolicyFee ? 0.0 : kPolicyFee;
    const CCell scaled =
        base + (x - base) * RateAt(CompletedYears(birth, newStart)) / RateAt(CompletedYears(birth, oldStart));
    BuildPremiumSchedule(std::min(scaled, CCell(kLargestPremium)));
}

void CInsurance::OnPlanEvent(int event, PlanEventData data) {
    CSuperFinObj::OnPlanEvent(event, data);
    if (event == kTaxDataChanged) {
        MarkDirty(kFlagRebuild);
        return;
    }
    if (event != kEventDateMoved) return;
    if (CExpense* premium = GetPremium()) {
        premium->SetLinkedStart(GetStartDate());
        premium->SetLinkedEnd(GetEndDate());
    }
    SyncBenefitInUse();
    if (!IsAnnualRenewable()) return;
    const CSDate premiumStart = GetPremiumStart();
    const int moved = EventDateNumber(data);
    // When the moved event is the one the premium starts at, the stored date looks unchanged but
    // means a new month, so the old month comes from the event data. Otherwise the first premium
    // is kept and the schedule is rebuilt around it, since the end may have moved.
    if (premiumStart.IsNamedDate() && premiumStart.GetRaw() == CSDate::MakeSymbolic(moved).GetRaw())
        RebaseRenewablePremium(premiumStart.Resolve(ObjectEventDates(*this)), EventDateOldMonth(data));
    else
        BuildPremiumSchedule(GetFirstPremium());
}

CSDate CInsurance::InsuredDeathRef() const { return DeathRef(IsInsuredFirstPerson()); }

CEffGen* CInsurance::OwnPort(CPlanDocument* doc) const { return TaxablePort(doc, IsInsuredFirstPerson()); }

void CInsurance::BuildEffects(CPlanContext& plan) {
    if (!TestFlagBit(kFlagRebuild)) return;
    RemoveEffects();
    if (!IsInUse()) return;
    const bool onSpouse = !IsInsuredFirstPerson();
    const CStrDateA* events = plan.GetEventDateSource();
    // Nothing is filed for a spouse the plan does not have or for a policy that starts after the
    // insured's death. The flag is cleared, as this is a finished result.
    if ((onSpouse && !PlanHasSpouse(plan)) || MonthBefore(InsuredDeathRef(), GetStartDate(), events)) {
        ClearFlags(kFlagRebuild);
        return;
    }
    CSuperFinObj::BuildEffects(plan);
    const CSDate start = GetEffectiveStart().Resolve(events);
    const CSDate end = GetEffectiveEnd().Resolve(events);
    CSDate balanceEnd = end;
    // In the year the policy ends the cash is paid out, so the balance stops at the December
    // before: an end in June 2040 gives December 2039. If the effective end falls in a different
    // year, the balance runs right up to it.
    if (end.GetYear() == GetEndDate().Resolve(events).GetYear()) balanceEnd = CSDate(end.GetYear() - 1, 12);
    if (!IsTerm() && m_cashValues.HasValue() && !(end < start)) {
        BuildCashValue(plan, start, balanceEnd);
        const CSpecialInc* benefit = GetBenefit();
        // The cash-out needs the policy to end in a month before the death; in the same month the
        // benefit is in use instead.
        if (benefit != nullptr && MonthBefore(GetEndDate(), benefit->GetStartDate(), events))
            BuildCashOut(plan, events);
    }
    ClearFlags(kFlagRebuild);
}

void CInsurance::BuildCashValue(CPlanContext& plan, CSDate start, CSDate balanceEnd) {
    // A policy ending in its first year holds no year-end balance.
    if (balanceEnd < start) return;
    std::unique_ptr<CEffect> balance = NewEffect(GetName(), GetKinds(), start, balanceEnd, this, nullptr, nullptr);
    m_cashValues.FillSeries(plan, *balance);
    FileEffect(plan, std::move(balance));
}

void CInsurance::BuildCashOut(CPlanContext& plan, const CStrDateA* events) {
    const CSDate at = GetEndDate().Resolve(events);
    const CCell cashValue = GetCashValueAt(at);
    CPlanDocument* doc = plan.GetFacets().document;
    CEffGen* port = OwnPort(doc);
    const auto file = [&](const CFlagSet& kinds, CCell amount, CEffGen* counterpart) {
        std::unique_ptr<CEffect> effect = NewEffect(GetName(), kinds, at, at, this, counterpart, nullptr);
        effect->SetAtDate(at, amount);
        FileEffect(plan, std::move(effect));
    };
    file(EffKindsSaleProceedsAsset(), cashValue, port);
    // Only the gain over the premiums is taxed, at the insured's own rate. A value of 50000 after
    // 30000 of premiums gains 20000; at 25% the tax is 5000, and 45000 goes on to the portfolio.
    // With no gain, no tax effect is filed and the full value goes there.
    const CCell gain = cashValue - GetTotalPremiumsAt(at);
    CCell tax = 0.0;
    if (gain > 0.0) {
        const CCell rate = doc == nullptr           ? CCell(0.0)
                           : IsInsuredFirstPerson() ? doc->GetTaxRateSelfAt(at)
                                                    : doc->GetTaxRateSpouseAt(at);
        tax = gain * rate;
        file(EffKindsTaxSaleOfAssets(), tax, nullptr);
    }
    file(EffKindsInvestProceedsAsset(), cashValue - tax, port);
}

void CInsurance::AddReportRows(CReportDef& report) {
    if (!report.TestBuildFlags(kReportDetailRows)) {
        CSuperFinObj::AddReportRows(report);
        return;
    }
    // As in BuildEffects, a spouse's policy gives nothing in a plan without a spouse.
    if (!IsInsuredFirstPerson() && !PlanHasSpouse()) return;
    const auto labelRow = [&](uint32_t id, const std::string& fill) {
        report.NewRow(kRowDetail);
        if (fill.empty())
            report.AddDbTextCell(id);
        else
            report.AddDbFormatCell(id, {fill});
        report.SetCellIndent(kRowIndent);
    };
    const std::string today = FormatSDate(TodaySDate(), nullptr);
    const CStrDateA* events = ObjectEventDates(*this);
    report.NewRow(kRowDetail);
    report.AddTextCell(GetDateRangeText());
    report.SetCellFont(kDateRangeFont);
    labelRow(kBenefitTextId, {});
    report.AddMoneyCell(GetDeathBenefit().Get(), true, 0, false);
    labelRow(kPremiumTextId, today);
    report.AddMoneyCell(GetFirstPremium().Get(), true, 0, false);
    if (!IsTerm()) {
        labelRow(kPremiumEndTextId, {});
        report.AddDateCell(GetPremiumEnd(), events);
        labelRow(kCashValueTextId, today);
        report.AddMoneyCell(GetCashValueAt(TodaySDate()).Get(), true, 0, false);
        // The same text serves both cash-value rows; the date filled in tells them apart.
        labelRow(kCashValueTextId, FormatSDate(GetEndDate(), events));
        report.AddMoneyCell(GetCashValueAt(GetEndDate()).Get(), true, 0, false);
    }
    report.NewRow(kRowPlain);
}

void CInsuranceA::Serialize(CArchive& ar) {
    SerializeFinListOf(ar, RUNTIME_CLASS(CInsuranceA), RUNTIME_CLASS(CInsurance));
}
