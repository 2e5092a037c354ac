/*
 * Turns an expense, held either as an indexed dollar amount or as a share of salary, into the
 * yearly effect of a plan. Setters and plan events raise kFlagRebuild; BuildEffects acts on that
 * flag, drops the old effects, has MakeEffect work out dates and values, files the result and
 * clears the flag. GetTotalCost uses MakeEffect too, without filing anything. The report, text and
 * assumption methods read the same m_amount, and the assumption group lets a savings deposit be
 * varied as a what-if, with percentages held as fractions.
 */
#include "plan/expense.h"

#include <cmath>

#include "core/archive_block.h"
#include "core/assumption_list.h"
#include "core/assumption_steps.h"
#include "core/audit_effect.h"
#include "core/current_plan.h"
#include "core/format_amount.h"
#include "core/format_number.h"
#include "core/indexed_amount.h"
#include "core/kind_sets.h"
#include "core/pct_of_salary.h"
#include "core/recalc_context.h"
#include "core/report_def.h"
#include "core/string_db.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "plan/account.h"
#include "plan/info.h"
#include "plan/plan_document.h"
#include "plan/report_texts.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CExpense, CFinObj, CExpense::kSchema)
IMPLEMENT_SERIAL(CExpenseA, CFinObjA, CExpenseA::kSchema)

namespace {

constexpr uint32_t kExpensesDueTextId = 6192;  // "expenses due to %1"
// String-table texts of the what-if assumption's name.
constexpr uint32_t kAssumptionNameTextId = 6961;  // "%1 (%2-%3):"
constexpr uint32_t kPercentSuffixTextId = 6437;   // " (% of salary)"
constexpr uint32_t kAmountSuffixTextId = 6127;    // " ($)"

// Database texts of the report rows.
constexpr uint32_t kPercentOfSalariesId = 111;  // both persons' salaries
constexpr uint32_t kPercentOfSalaryId = 112;    // one person's salary
constexpr uint32_t kSavingsLabelId = 127;

// Event dates the living expenses are adjusted from.
using event_date::kFirstDeath;
using event_date::kFirstRetirement;
using event_date::kSpouseDeath;
using event_date::kSpouseRetire;
using event_date::kYourDeath;
using event_date::kYouRetire;
// Symbolic dates name an event rather than a month, so they must be resolved against the plan's
// event dates before any month arithmetic.
constexpr CSDate kFirstRetirementRef = CSDate::MakeSymbolic(kFirstRetirement);
constexpr CSDate kFirstDeathRef = CSDate::MakeSymbolic(kFirstDeath);

}  // namespace

// The dollar form is stated in today's money: it starts at today's date and grows at the default
// rate, with its last two figures zero.
CExpense::CExpense(const std::string& name, const CFlagSet& kinds, CSDate start, CSDate end, CEffGen* source1,
                   CEffGen* source2, CCell amount)
    : CFinObj(name, kinds, start, end, source1, source2),
      m_amount(std::make_unique<CIndexedAmt>(amount, TodaySDate(), DefaultGrowthRate(), 0.0, 0.0)) {}

CExpense::CExpense(const std::string& name, const CFlagSet& kinds, CSDate start, CSDate end, CEffGen* source1,
                   CEffGen* source2, CCell percent, const CFlagSet& persons)
    : CFinObj(name, kinds, start, end, source1, source2), m_amount(std::make_unique<CPctOfSalary>(percent, persons)) {}

void CExpense::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CExpense));
    CFinObj::Serialize(ar);
    m_amount.Serialize(ar);
    m_details.Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteObject(m_account);
        return;
    }
    // Cleared first, so an older plan's expense that is not a savings deposit ends up without an
    // account.
    m_account = nullptr;
    if (block.GetVersion() >= 2) {
        m_account = static_cast<CAccount*>(ar.ReadObject(RUNTIME_CLASS(CAccount)));
        return;
    }
    // Older plans kept a savings deposit's holdings in the expense itself;
    // it now deposits into an account of its own.
    if (IsSavings()) m_account = CAccount::AddOldSavingsAccount("~" + GetName(), GetInUse());
}

void CExpense::SetInUse(uint32_t inUse) {
    if (inUse == GetInUse()) return;
    CFinObj::SetInUse(inUse);
    // BuildEffects skips an expense without this flag, so switching it on or off takes effect only
    // through the mark.
    MarkDirty(kFlagRebuild);
}

void CExpense::SetName(const std::string& name) {
    if (name == GetName()) return;
    CFinObj::SetName(name);
    // MakeEffect hands the name to the effect, so a rename needs a new one.
    MarkDirty(kFlagRebuild);
}

// The amount's flags count as the expense's own: a flag raised on the amount alone makes
// BuildEffects run, and ClearFlags has to reach both or the rebuild would repeat.
bool CExpense::TestFlagBit(uint16_t bits) const { return CFinObj::TestFlagBit(bits) || m_amount.TestFlagBit(bits); }

void CExpense::ClearFlags(uint16_t bits) {
    CFinObj::ClearFlags(bits);
    m_amount.ClearFlags(bits);
}

void CExpense::GetName(std::string& out, const CEffect* effect) const {
    // The kinds must match exactly; an effect with a further kind, or no effect at all, gets the
    // plain name.
    if (effect != nullptr &&
        (effect->GetKinds() == EffKindsAssetExpenses() || effect->GetKinds() == EffKindsHomeExpenses())) {
        std::string pattern;
        LoadResString(pattern, kExpensesDueTextId);
        out = FormatTemplate(pattern, GetName());
        return;
    }
    out = GetName();
}

bool CExpense::IsLivingExpense() const { return HasAllKinds(GetKinds(), EffKindsLivingExpenses()); }

bool CExpense::IsSavings() const { return HasAllKinds(GetKinds(), EffKindsSavingsDeposits()); }

// Stricter than IsSavings, which allows further kinds; the what-if assumption is listed on this
// test.
bool CExpense::IsExactlySavings() const { return GetKinds() == EffKindsSavingsDeposits(); }

void CExpense::OnPlanEvent(int event, PlanEventData data) {
    CFinObj::OnPlanEvent(event, data);
    m_amount.OnPlanEvent(event, data);
    // The plan's parts are found only for the events read here: every
    // plan-wide change reaches every expense.
    const auto endsBefore = [this](CSDate date) { return MonthBefore(GetEndDate(), date, ObjectEventDates(*this)); };
    switch (event) {
    case kRetirementFactorChanged:
        // An expense that ends before the event's month keeps its values, so it is not marked.
        if (!endsBefore(kFirstRetirementRef)) MarkDirty(kFlagRebuild);
        break;
    case kLivingExpenseStopChanged: {
        const CPlanDocument* doc = ObjectDocument(*this);
        if (doc != nullptr && !endsBefore(doc->GetLivingExpenseStopDate())) MarkDirty(kFlagRebuild);
        break;
    }
    case kSurvivorFactorChanged:
        if (!endsBefore(kFirstDeathRef)) MarkDirty(kFlagRebuild);
        break;
    case kEventDateMoved: {
        const CPlanDocument* doc = ObjectDocument(*this);
        if (!IsLivingExpense() || doc == nullptr) break;
        const int k = EventDateNumber(data);
        // A factor of 1.0 changes no value, so moving the date it applies from needs no rebuild
        // here.
        if ((k == kYouRetire || k == kSpouseRetire) && doc->GetRetirementExpenseFactor() != 1.0)
            MarkDirty(kFlagRebuild);
        if ((k == kYourDeath || k == kSpouseDeath) && doc->GetSurvivorExpenseFactor() != 1.0) MarkDirty(kFlagRebuild);
        break;
    }
    default: break;
    }
}

std::unique_ptr<CEffect> CExpense::NewEffect(const std::string& name, const CFlagSet& kinds, CSDate start, CSDate end,
                                             CEffGen* generator, CEffGen* counterpart, CEffGen* link) {
    // Owner kinds are taken out first, so sharing just an owner with the registered deposits does
    // not select the audit effect.
    const CFlagSet withoutOwner = kinds & ~KindGroupOwner();
    if ((withoutOwner & EffKindsRegisteredDeposits()).IsNotEmpty())
        return CAuditEffect::NewOrSpare(RecalcContextOf(GetPlan()), name, kinds, start, end, generator, counterpart,
                                        link);
    return CFinObj::NewEffect(name, kinds, start, end, generator, counterpart, link);
}

std::unique_ptr<CEffect> CExpense::MakeEffect(CPlanContext& plan) {
    CPlanDocument* doc = plan.GetFacets().document;
    const CStrDateA* events = plan.GetEventDateSource();
    const bool oneTime = HasZeroDuration();
    CSDate start = GetEffectiveStart().Resolve(events);
    CSDate end = (oneTime ? GetEndDate() : GetEffectiveEnd()).Resolve(events);
    const CSDate linkedStart = GetLinkedStart();
    const CSDate linkedEnd = GetLinkedEnd();
    // Applies only when both parent dates are usable. The start becomes the latest of the own
    // start, today and the parent's start, and the end the earlier of the two ends. A parent's end
    // naming an event in June 2030 limits a recurring expense to May 2030, while a one-time
    // expense may still fall in June.
    if (!linkedStart.IsUnsetOrInvalid() && !linkedEnd.IsUnsetOrInvalid()) {
        // A parent's end that names an event stops the month before it.
        const CSDate limit = oneTime || !linkedEnd.IsNamedDate() ? linkedEnd : linkedEnd.Resolve(events).MinusMonths(1);
        start = LaterMonth(start, LaterMonth(TodaySDate(), linkedStart, events), events).Resolve(events);
        end = EarlierMonth(end, limit, events).Resolve(events);
    }
    const bool living = IsLivingExpense();
    if (living && doc != nullptr) {
        const CSDate stop = doc->GetLivingExpenseStopDate();
        // The stop month itself is no longer paid: a stop in July 2040 ends the expense in June
        // 2040. One that already ends before the stop is left alone.
        if (!stop.IsUnsetOrInvalid() && !MonthBefore(end, stop, events)) end = stop.Resolve(events).MinusMonths(1);
    }
    // The limits above can leave no month at all; BuildEffects and GetTotalCost take null as no
    // cost.
    if (end < start || !m_amount.HasValue()) return nullptr;

    std::unique_ptr<CEffect> effect = NewEffect(GetName(), GetKinds(), start, end, this, GetSource1(), GetSource2());
    // The series has to be filled before the factors scale it and the part years are cut.
    m_amount.FillSeries(plan, *effect);
    if (living && doc != nullptr) {
        // Only an expense that runs past the event date changes with it.
        const auto reaches = [end, events](CSDate from) {
            return !from.Resolve(events).IsUnsetOrInvalid() && !MonthBefore(end, from, events);
        };
        // Both factors run to the end of the plan, so in the years after both events they both
        // apply.
        if (reaches(kFirstRetirementRef))
            effect->ScaleBetween(kFirstRetirementRef.Resolve(events), CSDate::EndOfPlan().Resolve(events),
                                 doc->GetRetirementExpenseFactor().Get());
        const CSDate spouseDeath = CSDate::MakeSymbolic(kSpouseDeath);
        // The dead spouse's incomes are paid through the month of the death:
        // the survivor lives on less from the month after, as the survivor's
        // benefits start then.
        const CSDate firstDeath = kFirstDeathRef.Resolve(events);
        // A month can be added only to a known date; an unset one is passed on as it is and fails
        // the reaches test. A death in March scales from April.
        const CSDate survivorFrom = firstDeath.IsUnsetOrInvalid() ? firstDeath : firstDeath.PlusMonths(1);
        // No cut is made without a spouse, or when the spouse's death lies before the current
        // month.
        if (doc->GetInfo().HasSpouse() && !MonthBefore(spouseDeath, TodaySDate(), events) && reaches(survivorFrom))
            effect->ScaleBetween(survivorFrom, CSDate::EndOfPlan().Resolve(events),
                                 doc->GetSurvivorExpenseFactor().Get());
    }
    CAmount* amount = m_amount.GetAmount();
    // Only an indexed amount is cut to the part years; a one-time expense is due in full whatever
    // its month.
    if (amount != nullptr && amount->AsIndexedQuantity() != nullptr && !oneTime) {
        effect->ProrateEnds();
        effect->ProrateLastYear();
    }
    return effect;
}

void CExpense::BuildEffects(CPlanContext& plan) {
    if (!TestFlagBit(kFlagRebuild)) return;
    // Old effects go before the tests below, so an expense just switched off leaves none behind.
    RemoveEffects();
    if (!IsInUse() || IsSpouseOutOfPlan(plan, *this)) return;
    std::unique_ptr<CEffect> effect = MakeEffect(plan);
    if (effect != nullptr && effect->HasNonZeroBetween(CSDate(), CSDate())) FileEffect(plan, std::move(effect));
    // One that came out empty serves the next effect made.
    KeepSpareEffect(&plan.GetRecalcContext(), std::move(effect));
    ClearFlags(kFlagRebuild);
}

CCell CExpense::GetTotalCost(CPlanContext& plan, CSDate& first) {
    const CSDate today = TodaySDate();
    // Set before the effect is made, so the caller gets a date even when the total is 0.
    first = GetEffectiveStart();
    if (!GetLinkedStart().IsUnsetOrInvalid() && !GetLinkedEnd().IsUnsetOrInvalid())
        first = LaterMonth(today, GetLinkedStart(), plan.GetEventDateSource());
    const std::unique_ptr<CEffect> effect = MakeEffect(plan);
    if (effect == nullptr) return 0.0;
    const double inflation = DefaultGrowthRate().GetRate();
    double total = 0.0;
    for (int i = 0; i < effect->GetCount(); ++i) {
        const int year = effect->GetStart().GetYear() + i;
        // Brings each year's value back to today's money and rounds it before adding. At 3 %
        // growth, 1,030 due next year counts as 1,000.
        total +=
            CCell(effect->GetAtOrZero(i).Get() * std::pow(1.0 + inflation, today.GetYear() - year)).Rounded().Get();
    }
    return total;
}

std::string CExpense::FormatAmountText(int percentDecimals, int moneyDecimals, bool withCap) const {
    if (const CPctOfSalary* share = m_amount.AsPctOfSalary())
        return FormatPercent(share->GetPercent().Get(), percentDecimals);
    const CIndexedAmt* indexed = m_amount.AsIndexedAmt();
    if (indexed == nullptr) return {};
    CCell value = indexed->ValueAt(TodaySDate());
    // The cap is taken at its value today, as the amount is, and only a lower one replaces it. A
    // share of salary has returned above, so withCap does not touch it.
    if (withCap)
        if (const CIndexedAmt* cap = m_amount.GetCapAmount()) {
            const CCell capped = cap->ValueAt(TodaySDate());
            if (capped < value) value = capped;
        }
    return FormatMoney(value.Get(), moneyDecimals);
}

void CExpense::AddReportRows(CReportDef& report) {
    // The base rows come at most once: here when neither flag is set, or below for date checks,
    // where the plan's own living expenses are left out. With detail rows alone there are none.
    if (!report.TestBuildFlags(kReportDetailRows | kReportDateChecks)) CFinObj::AddReportRows(report);
    if (report.TestBuildFlags(kReportDateChecks)) {
        const CPlanDocument* doc = CurrentPlanDocument();
        if (doc == nullptr || doc->GetLivingExpenses() != this) CFinObj::AddReportRows(report);
    }
    if (report.TestBuildFlags(kReportHeadingCells) && !IsSavings()) {
        report.AddDbTextCell(report_text::kItemHeading);
        report.AddDbTextCell(report_text::kYearlyAmountHeading);
        report.SetCellAlignment(kAlignCentre);
    }
    const CStrDateA* events = ObjectEventDates(*this);
    if (!report.TestBuildFlags(kReportDetailRows) || MonthBefore(GetEndDate(), GetStartDate(), events)) return;
    report.NewRow(kRowDetail);
    if (IsSavings()) {
        std::string label;
        LoadDbString(label, kSavingsLabelId);
        std::string text;
        LoadDbFormat(text, report_text::kDateRange, label, std::to_string(GetStartDate().Resolve(events).GetYear()),
                     std::to_string(GetLastYear()));
        report.AddTextCell(text);
    } else {
        report.AddTextCell(GetDateRangeText());
    }
    // Either form adds two cells after the label, so the columns stay aligned; a share of salary
    // has no growth rate to show and fills that cell with the no-value text.
    if (const CPctOfSalary* share = m_amount.AsPctOfSalary()) {
        const CCell percent = share->GetPercent();
        const std::string p = FormatMoney(percent.Get() * 100.0, percent.HasMoreDecimalsThan(4) ? 1 : 0);
        const CFlagSet persons = share->GetPersons();
        const CInfo* info = CurrentPlanDocument() != nullptr ? &CurrentPlanDocument()->GetInfo() : nullptr;
        std::string text;
        // An empty set stands for the salaries of the whole household. A set that is neither
        // exactly one person nor empty leaves the text blank, yet its cell is still added.
        if (persons.IsEmpty()) {
            if (PlanHasSpouse())
                LoadDbFormat(text, kPercentOfSalariesId, p);
            else
                LoadDbFormat(text, kPercentOfSalaryId, p, info != nullptr ? info->GetYourPossessive() : "");
        } else if (persons == EffKindsOwnerSelf() || persons == EffKindsOwnerSpouse()) {
            const bool self = persons == EffKindsOwnerSelf();
            LoadDbFormat(text, kPercentOfSalaryId, p,
                         info == nullptr ? ""
                         : self          ? info->GetYourPossessive()
                                         : info->GetSpousePossessive());
        }
        report.AddTextCell(text);
        report.AddDbTextCell(report_text::kNoValue);
        report.SetCellAlignment(kAlignCentre);
    } else if (const CIndexedAmt* indexed = m_amount.AsIndexedAmt()) {
        report.AddMoneyCell(indexed->ValueAt(TodaySDate()).Get(), true, 0, false);
        report.AddRateCell(indexed->GetFirstRate());
        report.SetCellAlignment(kAlignCentre);
    }
}

CCell CExpense::SavingsAssumptionValue() const {
    if (const CPctOfSalary* share = m_amount.AsPctOfSalary()) return share->GetPercent();
    const CIndexedAmt* indexed = m_amount.AsIndexedAmt();
    return indexed != nullptr ? indexed->ValueAt(TodaySDate()) : CCell();
}

void CExpense::AssumptionAddItems(CAssumptionList& list) {
    // Where OwnPlanIsRapido holds, the deposit is listed even when out of use, because
    // AssumptionSetValue switches it off at 0 and a new amount has to be able to switch it on
    // again.
    if (!(IsInUse() || OwnPlanIsRapido(*this)) || !IsExactlySavings() || IsSpouseOutOfOwnPlan(*this)) return;
    list.AddSorted(std::make_unique<CAssumptionItem>(kSavingsAssumptionId, kSavingsAssumptionSortKey, this,
                                                     MakeCellValue(SavingsAssumptionValue()), true));
}

AssumptionValuePtr CExpense::AssumptionCurrentValue(uint32_t id) {
    if (id != kSavingsAssumptionId) return CFinObj::AssumptionCurrentValue(id);
    return MakeCellValue(SavingsAssumptionValue());
}

void CExpense::AssumptionSetFromText(uint32_t id, const std::string& text, AssumptionValue* record) {
    if (id != kSavingsAssumptionId) return;
    const double number = ParseAmount(text).value;
    // Percentages are typed as whole numbers but held as fractions: 5 becomes 0.05, while an
    // amount of 5000 stays 5000.
    const AssumptionValue value(CCell(IsPercentAssumption() ? number / 100.0 : number));
    AssumptionSetValue(id, &value, record);
}

void CExpense::AssumptionSetValue(uint32_t id, const AssumptionValue* value, AssumptionValue* record) {
    if (id != kSavingsAssumptionId || value == nullptr) return;
    const CCell cell = value->GetCell();
    // The cell is taken as a fraction or as dollars, depending on the form the amount has now; the
    // form itself does not change here.
    if (CPctOfSalary* share = m_amount.AsPctOfSalary())
        share->SetPercent(cell);
    else if (CIndexedAmt* indexed = m_amount.AsIndexedAmt())
        indexed->SetAmount(cell);
    if (record != nullptr) record->SetCell(cell);
    if (OwnPlanIsRapido(*this)) SetInUse(cell != 0.0 ? 1 : 0);
}

int16_t CExpense::AssumptionValueKind(uint32_t id) {
    if (id != kSavingsAssumptionId) return CFinObj::AssumptionValueKind(id);
    constexpr int16_t kValueKindAmount = 2;
    return IsPercentAssumption() ? kValueKindFraction : kValueKindAmount;
}

bool CExpense::AssumptionCanSolve(uint32_t id, SolveDirection direction) {
    return id == kSavingsAssumptionId && !IsPercentAssumption() && direction == SolveDirection::PastFavourable;
}

void CExpense::AssumptionLimits(uint32_t id, AssumptionValuePtr& low, AssumptionValuePtr& high) {
    if (id != kSavingsAssumptionId) return;
    low = AssumptionUnfavourableLimit(id);
    high = MakeCellValue(IsPercentAssumption() ? CCell(1.0) : CCell(99999999.99));
}

AssumptionValuePtr CExpense::AssumptionSpinStep(uint32_t id) {
    if (id != kSavingsAssumptionId) return nullptr;
    return MakeCellValue(IsPercentAssumption() ? CCell(0.005) : CCell(500.0));
}

AssumptionValuePtr CExpense::AssumptionFavourableLimit(uint32_t id) {
    if (id != kSavingsAssumptionId) return nullptr;
    // The dollar limit moves with the current amount: at 10,000 it is 12,500, and once that is set
    // it is 15,000. A share stops at the whole salary, 1.0.
    return MakeCellValue(IsPercentAssumption() ? CCell(1.0) : SavingsAssumptionValue() + 2500.0);
}

AssumptionValuePtr CExpense::AssumptionUnfavourableLimit(uint32_t id) {
    return id == kSavingsAssumptionId ? MakeCellValue(0.0) : nullptr;
}

void CExpense::AssumptionNextTrial(uint32_t id, const AssumptionValue* a, const AssumptionValue* b, CCell resultA,
                                   CCell resultB, AssumptionValue* trial) {
    if (a == nullptr || b == nullptr || trial == nullptr) return;
    // For another assumption the first trial is repeated, so the caller still gets a value.
    if (id != kSavingsAssumptionId) {
        *trial = *a;
        return;
    }
    CCell next;
    // A fraction is too small for whole steps, so it is scaled up and back: 0.1 becomes 100, a
    // step of 5 is 0.005, and a result of 105 returns as 0.105.
    if (IsPercentAssumption()) {
        // In tenths of a percent, on steps of 0.5 %.
        next = SecantStep(a->GetCell() * 1000.0, b->GetCell() * 1000.0, resultA, resultB, 5) / 1000.0;
        if (next > 1.0) next = 1.0;
    } else {
        next = SecantStep(a->GetCell(), b->GetCell(), resultA, resultB, 500);
    }
    // A secant step can overshoot below zero, which a deposit cannot be; a dollar trial has no
    // upper bound here.
    trial->SetCell(next > 0.0 ? next : CCell(0.0));
}

std::string CExpense::AssumptionFormat(uint32_t id, const AssumptionValue* value) {
    if (id != kSavingsAssumptionId || value == nullptr) return {};
    const double cell = value->GetCell().Get();
    return IsPercentAssumption() ? FormatPercent(cell, 1) : FormatMoney(cell, 0);
}

std::string CExpense::AssumptionName(uint32_t id) {
    if (id != kSavingsAssumptionId) return {};
    std::string name = GetName();
    // The span of years is added only for an exact savings deposit; others get the name and suffix
    // alone.
    if (IsExactlySavings()) {
        std::string pattern;
        LoadResString(pattern, kAssumptionNameTextId);
        const CStrDateA* events = ObjectEventDates(*this);
        // The years a new amount would change: none after its owner's death.
        name = FormatTemplate(pattern, GetName(), std::to_string(GetStartDate().Resolve(events).GetYear()),
                              std::to_string(GetLastYearInEffect()));
    }
    std::string suffix;
    LoadResString(suffix, IsPercentAssumption() ? kPercentSuffixTextId : kAmountSuffixTextId);
    return name + suffix;
}

void CExpenseA::Serialize(CArchive& ar) { SerializeFinListOf(ar, RUNTIME_CLASS(CExpenseA), RUNTIME_CLASS(CFinObj)); }
