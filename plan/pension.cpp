/*
 * Turns a pension's terms into inflows for its owner and, after the owner's death, for the other
 * person. Setters and plan events only update the terms and set the rebuild flag; BuildEffects
 * later discards the old effects, makes the main and survivor effects afresh and clears the flag.
 * The start is stored as a date but treated as an age, so a change of owner or birth date must
 * work out the age from the old birth date before laying it on the new one. Changes pass through
 * MarkDirty, which also tells registered-plan objects while the contributions flag is set.
 */
#include "plan/pension.h"

#include <utility>

#include "core/app_constants.h"
#include "core/archive_block.h"
#include "core/cap.h"
#include "core/current_plan.h"
#include "core/effect.h"
#include "core/indexed_amount.h"
#include "core/kind_sets.h"
#include "core/report_def.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "plan/info.h"
#include "plan/plan_document.h"
#include "plan/report_texts.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CPension, CIncome, CPension::kSchema)
IMPLEMENT_SERIAL(CPensionA, CIncomeA, CPensionA::kSchema)

namespace {

constexpr uint32_t kPensionNameId = 6963;     // "%1 Pension"
constexpr uint32_t kStartAgeId = 6117;        // "65"
constexpr uint32_t kSurvivorSuffixId = 6904;  // ": Survivor's Benefit"
constexpr uint32_t kSurvivorLabelId = 6927;   // "survivor's benefits from %1"

// Report texts.
constexpr uint32_t kNoSurvivorId = 4;
constexpr uint32_t kContributionsHeadingId = 89;
constexpr uint32_t kSurvivorHeadingId = 246;

}  // namespace

CPension::CPension(const std::string& name, const CFlagSet& kinds, int16_t startAge)
    : CIncome(name, kinds, CSDate(), CSDate(), nullptr, nullptr, CCell(), CFlagSet()) {
    // The start comes first because SetStartDate also places the switch date, and SetIndexRate
    // below reads the start back as the month its rate takes over.
    SetStartAge(startAge);
    SetEndDate(OwnerDeath());
    SetIndexRate(RateSpec::FixedThousandths(0));
    if (const CAppConstants* constants = GetAppConstants())
        GetCappedAmt()->SetCapFrom(CCap(constants->GetMaxPension()));
}

std::unique_ptr<CPension> CPension::CreateForPerson(const CFlagSet& kinds) {
    std::string possessive;
    if (CPlanDocument* doc = CurrentPlanDocument()) possessive = doc->GetInfo().GetOwnerPossessive(kinds.OwnerBits());
    // The text is read as a real number and the cast below drops any fraction, so 65.5 would give
    // 65.
    double age = 0;
    LoadNumberString(age, kStartAgeId);
    return std::make_unique<CPension>(FormatTemplate(ResText(kPensionNameId), possessive), kinds,
                                      static_cast<int16_t>(age));
}

void CPension::Serialize(CArchive& ar) {
    // The block is opened before the income's data is read or written, so that data lies inside
    // the pension's own block and the version is known before the fields that depend on it.
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CPension));
    CIncome::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_survivor << m_survivorPercent << m_spareFlag << m_contributions << m_spareAmount << m_datedToday;
        return;
    }
    ar >> m_survivor >> m_survivorPercent;
    // A version 1 block ends after the survivor percent; reading further would take bytes that
    // belong to whatever follows.
    if (block.GetVersion() >= 2) {
        ar >> m_spareFlag >> m_contributions >> m_spareAmount >> m_datedToday;
    } else {
        m_spareFlag = 1;
        // This differs from the 0 a new pension starts with: one loaded from a version 1 block
        // announces its changes until the flag is turned off.
        m_contributions = 1;
        m_spareAmount = 0.0;
        m_datedToday = 1;
    }
}

CSDate CPension::OwnerBirthDate() const {
    CPlanDocument* doc = CurrentPlanDocument();
    if (doc == nullptr) return CSDate();
    // An owner who is not the first person is taken to be the spouse.
    return IsFirstPersonOwner() ? doc->GetInfo().GetBirthDate() : doc->GetInfo().GetSpouseBirthDate();
}

CSDate CPension::OwnerDeath() const {
    // The end is a reference to the event, not a fixed month, so it has to be resolved against the
    // plan's event dates before it is compared with real months.
    return CSDate::MakeSymbolic(IsFirstPersonOwner() ? event_date::kYourDeath : event_date::kSpouseDeath);
}

int16_t CPension::GetStartAge() const {
    const CSDate birth = OwnerBirthDate();
    const CSDate start = GetStartDate().Resolve(ObjectEventDates(*this));
    if (!(birth < start)) return 0;
    // Months beyond the last full year are dropped: a birth in March 1960 and a start in January
    // 2025 are 778 months apart, which gives 64. Passing that to SetStartAge puts the start in
    // March 2024, not back in January 2025.
    return static_cast<int16_t>(start.MonthsSince(birth) / 12);
}

void CPension::SetStartAge(int16_t age) { SetStartDate(OwnerBirthDate().PlusMonths(12 * age)); }

void CPension::SetStartDate(CSDate start) {
    CIncome::SetStartDate(start);
    CIndexedAmt* amount = GetIndexedAmt();
    if (amount == nullptr) return;
    if (m_datedToday == 0) amount->SetStartDate(GetStartDate());
    // The switch date moves whatever the dated-today flag says; otherwise the index rate would
    // take over in a month other than the pension's first.
    amount->SetSwitchDate(GetStartDate());
}

bool CPension::SetKinds(const CFlagSet& kinds) {
    // The age is taken on the present owner, then laid on the new one.
    const int16_t age = GetStartAge();
    // From here on the owner's birth date is the new owner's. With a start at 65 in March 2025 and
    // a new owner born in July 1963, the start moves to July 2028.
    if (!CIncome::SetKinds(kinds)) return false;
    SetStartAge(age);
    SetEndDate(OwnerDeath());
    return true;
}

void CPension::MarkDirty(uint16_t bits) {
    CIncome::MarkDirty(bits);
    // Setters need no announcement of their own as long as they end in MarkDirty.
    if (m_contributions != 0) BroadcastToOwnPlan(*this, kRegisteredPlanLinkChanged, RegisteredPlanLink{});
}

bool CPension::SetAmount(CCell amount) {
    CIndexedAmt* indexed = GetIndexedAmt();
    if (indexed == nullptr || !indexed->SetAmount(amount)) return false;
    MarkDirty(kFlagRebuild);
    return true;
}

CCell CPension::GetAmount() const {
    const CIndexedAmt* indexed = GetIndexedAmt();
    return indexed != nullptr ? indexed->GetAmount() : CCell();
}

bool CPension::SetAmountDate(CSDate asOf) {
    CIndexedAmt* indexed = GetIndexedAmt();
    if (indexed == nullptr || !indexed->SetStartDate(asOf)) return false;
    MarkDirty(kFlagRebuild);
    return true;
}

bool CPension::SetAmountDatedToday(uint32_t datedToday) {
    if (datedToday == m_datedToday) return false;
    m_datedToday = datedToday;
    // An amount no longer in today's dollars counts as of the start, so its date is brought there
    // now; later moves of the start are followed by SetStartDate.
    if (CIndexedAmt* indexed = GetIndexedAmt(); indexed != nullptr && datedToday == 0)
        indexed->SetStartDate(GetStartDate());
    MarkDirty(kFlagRebuild);
    return true;
}

bool CPension::SetIndexRate(const RateSpec& rate) {
    CIndexedAmt* indexed = GetIndexedAmt();
    // The first rate, which applies before the start, is passed back unchanged; only the second
    // one is replaced.
    if (indexed == nullptr || rate == indexed->GetSecondRate()) return false;
    // The changed amount definition makes the pension dirty.
    return indexed->SetRatesWithSwitch(indexed->GetFirstRate(), rate, GetStartDate());
}

RateSpec CPension::GetIndexRate() const {
    const CIndexedAmt* indexed = GetIndexedAmt();
    return indexed != nullptr ? indexed->GetSecondRate() : RateSpec();
}

bool CPension::SetSurvivorBenefit(uint32_t on) {
    if (on == m_survivor) return false;
    m_survivor = on;
    MarkDirty(kFlagRebuild);
    return true;
}

bool CPension::SetSurvivorPercent(uint16_t percent) {
    if (percent == m_survivorPercent) return false;
    m_survivorPercent = percent;
    // With the benefit off, no effect uses the percent, so it is just stored. SetSurvivorBenefit
    // marks the pension dirty when it turns the benefit on, and the stored percent is then used.
    if (m_survivor != 0) MarkDirty(kFlagRebuild);
    return true;
}

bool CPension::SetContributions(uint32_t on) {
    if (on == m_contributions) return false;
    // Turning it off is announced too: the objects that read it must
    // rebuild without it (MarkDirty announces only while it is on).
    const bool turnedOff = on == 0;
    // Stored before either announcement, so an object that reads the flag on hearing the event
    // finds the new value.
    m_contributions = on;
    if (turnedOff) BroadcastToOwnPlan(*this, kRegisteredPlanLinkChanged, RegisteredPlanLink{});
    MarkDirty(kFlagRebuild);
    return true;
}

void CPension::GetName(std::string& out, const CEffect* effect) const {
    // The survivor effect is recognised only by its name differing from the pension's, through the
    // suffix MakeSurvivorEffect appends. An unnamed pension gets no suffix, so both its effects
    // take the plain name.
    if (effect != nullptr && effect->GetName() != CIncome::GetName()) {
        out = FormatTemplate(ResText(kSurvivorLabelId), CIncome::GetName());
        return;
    }
    out = effect != nullptr ? effect->GetName() : CIncome::GetName();
}

void CPension::OnPlanEvent(int event, PlanEventData data) {
    CIncome::OnPlanEvent(event, data);
    if (event == kEventDateMoved) {
        const int k = EventDateNumber(data);
        if ((k == event_date::kYourBirth && IsFirstPersonOwner()) ||
            (k == event_date::kSpouseBirth && IsSpouseOwner())) {
            // The start keeps its age over the new birth date.
            const CSDate oldBirth(EventDateOldMonth(data));
            const CSDate start = GetStartDate().Resolve(ObjectEventDates(*this));
            // GetStartAge cannot be used here, as it would measure from the birth date already
            // moved. With a start in March 2025 and a birth moved from March 1960 to May 1961, it
            // would give 63; the old date gives 65, and the start becomes May 2026.
            const int16_t age = oldBirth < start ? static_cast<int16_t>(start.MonthsSince(oldBirth) / 12) : 0;
            SetStartAge(age);
        } else if (m_survivor != 0 && (k == event_date::kYourDeath || k == event_date::kSpouseDeath ||
                                       k == event_date::kYourBirth || k == event_date::kSpouseBirth)) {
            // Reached for either death and for the birth of the person who is not the owner; the
            // owner's own birth is handled above.
            MarkDirty(kFlagRebuild);
        }
    } else if (event == kSpouseIncludedChanged && m_survivor != 0) {
        MarkDirty(kFlagRebuild);
    }
}

std::unique_ptr<CEffect> CPension::NewEffect(const std::string& name, const CFlagSet& kinds, CSDate start, CSDate end,
                                             CEffGen* generator, CEffGen* counterpart, CEffGen* link) {
    // Calls the CEffGen version directly, passing over any that CIncome has.
    return CEffGen::NewEffect(name, kinds, start, end, generator, counterpart, link);
}

std::unique_ptr<CEffect> CPension::MakeMainEffect(CPlanContext& plan, CSDate from, CSDate to) {
    // The pension's amount is indexed: the income's effect, prorated.
    return MakeEffect(plan, from, to);
}

std::unique_ptr<CEffect> CPension::MakeSurvivorEffect(CPlanContext& plan, CSDate from, CSDate to) {
    CCappedAmt& amount = *GetCappedAmt();
    // An owner whose pension runs to the end of the plan leaves no months for a survivor.
    if (!amount.HasValue() || m_survivor == 0 ||
        !MonthBefore(GetEndDate(), CSDate::EndOfPlan(), plan.GetEventDateSource()))
        return nullptr;
    // From the month of the owner's death to the last month of the plan.
    const CStrDateA* events = plan.GetEventDateSource();
    const CSDate start = GetEffectiveStart().Resolve(events);
    const CSDate end = GetEffectiveEnd().Resolve(events);
    // The survivor follows on the month after the owner's last, so the two never overlap: an end
    // in June 2040 gives July 2040. When the owner's end falls before the pension starts, the
    // survivor still waits for the planned start: a start in January 2030 and an end in May 2027
    // give January 2030.
    CSDate survivorStart = end < start ? start : end.PlusMonths(1);
    // The plan's end month itself is not paid: an end in January 2060 makes December 2059 the last
    // month.
    CSDate survivorEnd = CSDate::EndOfPlan().Resolve(events).MinusMonths(1);
    if (!from.IsUnsetOrInvalid() && MonthBefore(survivorStart, from, events)) survivorStart = from;
    if (!to.IsUnsetOrInvalid() && MonthBefore(to, survivorEnd, events)) survivorEnd = to;
    if (MonthBefore(survivorEnd, survivorStart, events)) return nullptr;

    std::string name = CIncome::GetName();
    if (!name.empty()) name += ResText(kSurvivorSuffixId);
    // The kinds are those of the other person, who receives the money.
    const CFlagSet kinds = IsFirstPersonOwner() ? PensionKindsSpouse() : PensionKindsSelf();
    std::unique_ptr<CEffect> effect = NewEffect(name, kinds, survivorStart, survivorEnd, nullptr, nullptr, nullptr);
    amount.FillSeries(plan, *effect);
    // The series holds the full amount at this point; 60 % turns 20,000 into 12,000. Dividing by
    // 100.0 matters, since whole-number division would give 0 for any share below 100.
    if (m_survivorPercent != 100) effect->ApplyToAll(m_survivorPercent / 100.0);
    ProratePartialYears(*effect);
    return effect;
}

void CPension::BuildEffects(CPlanContext& plan) {
    if (!TestFlagBit(kFlagRebuild)) return;
    // Old effects go even when nothing replaces them, as for a spouse's pension in a plan without
    // a spouse.
    RemoveEffects();
    if (IsFirstPersonOwner() || (IsSpouseOwner() && PlanHasSpouse(plan))) {
        for (auto make : {&CPension::MakeMainEffect, &CPension::MakeSurvivorEffect}) {
            std::unique_ptr<CEffect> effect = (this->*make)(plan, CSDate(), CSDate());
            if (effect == nullptr) continue;
            // MakeSurvivorEffect passes no generator, so it is set here, before the effect is
            // handed over to the plan.
            effect->SetGenerator(this);
            FileEffect(plan, std::move(effect));
        }
    }
    ClearFlags(kFlagRebuild);
}

void CPension::AddReportRows(CReportDef& report) {
    CIncome::AddReportRows(report);
    const bool rapido = CurrentPlanIsRapido();
    const bool spouse = PlanHasSpouse();
    if (report.TestBuildFlags(kReportHeadingCells)) {
        report.AddDbTextCell(report_text::kItemHeading);
        report.AddDbTextCell(report_text::kYearlyAmountHeading).alignment = kAlignCentre;
        if (!rapido) {
            report.AddDbTextCell(kContributionsHeadingId).alignment = kAlignCentre;
            if (spouse) report.AddDbTextCell(kSurvivorHeadingId).alignment = kAlignCentre;
        }
    }
    if (!report.TestBuildFlags(kReportDetailRows)) return;
    const CIndexedAmt* amount = GetIndexedAmt();
    report.NewRow(kRowDetail);
    report.AddTextCell(GetDateRangeText());
    report.AddMoneyCell(amount != nullptr ? amount->AmountToday().Get() : 0.0, true, 0, false);
    report.AddRateCell(GetIndexRate()).alignment = kAlignCentre;
    // This test and the spouse test below match those around the headings, so both rows leave out
    // the same trailing columns.
    if (rapido) return;
    report.AddDbTextCell(report_text::YesNo(m_contributions != 0)).alignment = kAlignCentre;
    if (!spouse) return;
    if (m_survivor != 0)
        report.AddTextCell(std::to_string(m_survivorPercent) + "%").alignment = kAlignCentre;
    else
        report.AddDbTextCell(kNoSurvivorId).alignment = kAlignCentre;
}

void CPensionA::Serialize(CArchive& ar) {
    SerializeListOf(ar, RUNTIME_CLASS(CPensionA), RUNTIME_CLASS(CPension), [&] { CIncomeA::Serialize(ar); });
}

void CPensionA::RemoveAt(int index) {
    // Read before the pension is gone.
    const CPension* pension = dynamic_cast<const CPension*>(GetAt(index));
    const bool contributions = pension != nullptr && pension->HasContributions();
    // The size is compared afterwards so that a call that removed nothing announces nothing. The
    // event goes out after the removal, when objects rebuilding from the list no longer find the
    // pension.
    const int count = GetSize();
    CIncomeA::RemoveAt(index);
    if (contributions && GetSize() < count && GetPlan() != nullptr)
        GetPlan()->BroadcastEvent(kRegisteredPlanLinkChanged, RegisteredPlanLink{});
}
