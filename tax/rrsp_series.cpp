#include "tax/rrsp_series.h"

#include <array>

#include "core/app_constants.h"
#include "core/cap.h"
#include "core/class_cast.h"
#include "core/current_plan.h"
#include "core/effect.h"
#include "core/kind_sets.h"
#include "core/pct_of_salary.h"
#include "core/plan_error.h"
#include "core/recalc_context.h"
#include "core/sum_eff.h"
#include "plan/account.h"
#include "plan/expense.h"
#include "plan/income.h"
#include "plan/plan_document.h"
#include "tax/rpp_defined_benefit.h"
#include "tax/rrsp_limit_info.h"
#include "tax/tax_plan.h"
#include "tax/yearly_figures.h"

namespace {

// The years the four series span for one person, from the plan's dates and
// the person's birth.
struct RrspYears {
    CSDate planStart;
    // January of the plan's first year, and the end of the plan.
    CSDate first;
    CSDate last;
    // The last month of room: the month the person reaches the first
    // minimum-distribution age less one year.
    CSDate stop;
    int16_t birthYear = 0;
    // The year the person dies: no room is left to anyone after it.
    int16_t deathYear = 0;
    int16_t firstDistributionAge = 0;
    // 12 / (13 - m): a first-year amount as a whole year's.
    double annualise = 1.0;
};

CFlagSet OwnerKinds(bool firstPerson) { return firstPerson ? EffKindsOwnerSelf() : EffKindsOwnerSpouse(); }

// False when there is nothing to compute: no constants, or the spouse of a plan
// without one; a plan without its tax side is reported.
bool GetYears(const CPlanContext& plan, bool firstPerson, RrspYears& years) {
    const CTaxPlanContext* taxPlan = plan.GetFacets().tax;
    const CAppConstants* constants = GetAppConstants();
    if (!RequirePlan(taxPlan, "the RRSP room") || constants == nullptr) return false;
    if (!firstPerson && !taxPlan->HasSpouse()) return false;
    const CStrDateA* events = plan.GetEventDateSource();
    years.planStart = CSDate::StartOfPlan().Resolve(events);
    years.last = CSDate::EndOfPlan().Resolve(events);
    if (years.planStart.IsUnsetOrInvalid() || years.last.IsUnsetOrInvalid()) return false;
    years.first = CSDate(years.planStart.GetYear(), 1);
    years.annualise = 12.0 / (13 - years.planStart.GetMonth());
    const CSDate birth =
        CSDate::MakeSymbolic(firstPerson ? event_date::kYourBirth : event_date::kSpouseBirth).Resolve(events);
    years.firstDistributionAge = constants->GetMinDistribution().firstAge;
    years.birthYear = static_cast<int16_t>(birth.GetYear());
    const CSDate death =
        CSDate::MakeSymbolic(firstPerson ? event_date::kYourDeath : event_date::kSpouseDeath).Resolve(events);
    years.deathYear = static_cast<int16_t>(death.IsUnsetOrInvalid() ? years.last.GetYear() : death.GetYear());
    years.stop = birth.PlusMonths((years.firstDistributionAge - 1) * 12);
    return true;
}

// The account an expense or income pays into; null for any other generator.
const CAccount* FedAccount(const CEffGen* generator) {
    // Asked of every outflow of the person: the run-time class records
    // answer without a cast.
    if (generator == nullptr) return nullptr;
    if (generator->IsKindOf(RUNTIME_CLASS(CExpense)))
        return static_cast<const CExpense*>(generator)->GetLinkedAccount();
    if (!generator->IsKindOf(RUNTIME_CLASS(CIncome))) return nullptr;
    const CEffGen* account = static_cast<const CIncome*>(generator)->GetLinkedAccount();
    return account != nullptr && account->IsKindOf(RUNTIME_CLASS(CAccount)) ? static_cast<const CAccount*>(account)
                                                                            : nullptr;
}

// The outflows of the person's own generators (exactly that owner, so joint
// ones never count) whose account passes the test.
void ForEachOwnOutflow(CPlanContext& plan, bool firstPerson, auto accountTest, auto visit) {
    const CFlagSet owner = OwnerKinds(firstPerson);
    CEffectA& outflows = plan.GetEffectList(EffectList::Outflows);
    for (int i = 0; i < outflows.GetSize(); ++i) {
        const CEffect* effect = outflows.GetEffect(i);
        const CEffGen* generator = effect->GetGenerator();
        if (generator == nullptr || generator->GetOwnerKinds() != owner) continue;
        const CAccount* account = FedAccount(generator);
        if (account != nullptr && accountTest(*account)) visit(*effect);
    }
}

// Drops the cells after the stop month's year; never adds any.
void EndAt(CCellA& series, CSDate stop) {
    if (series.IsEmpty() || stop >= series.GetEnd()) return;
    if (stop.GetYear() < series.GetStart().GetYear()) {
        series.Clear();
        return;
    }
    series.SetEnd(stop);
}

// The series becomes a copy of the values and range of another.
void Assign(CCellA& series, const CCellA& values) {
    series.Clear();
    series += values;
}

// The yearly pension adjustment of each defined-benefit plan paying into an
// account of the person, over the plan's own years; the sources walked by
// start date, one of those sharing a start.
void AddDefinedBenefitAdjustments(CCellA& series, CPlanContext& plan, bool firstPerson) {
    CPlanDocument* doc = plan.GetFacets().document;
    if (!RequirePlan(doc, "the pension adjustments")) return;
    const CFlagSet owner = OwnerKinds(firstPerson);
    CEffGenA& accounts = doc->GetAccountList();
    const CStrDateA* events = plan.GetEventDateSource();
    for (int i = 0; i < accounts.GetSize(); ++i) {
        const auto* account = CLASS_CAST(CAccount, accounts.GetGenerator(i));
        if (account == nullptr || !account->IsRppDefinedBenefit() || (account->GetKinds() & owner).IsEmpty()) continue;
        for (CFinObj* source = account->GetNextSource(nullptr); source != nullptr;
             source = account->GetNextSource(source)) {
            const CRppDefinedBenefit* pension = source->IsKindOf(RUNTIME_CLASS(CTaxDefContrib))
                                                    ? static_cast<CTaxDefContrib*>(source)->AsRppDefinedBenefit()
                                                    : nullptr;
            if (pension != nullptr)
                series += FigureSeries(&YearlyFiguresOf(plan), pension->GetPensionAdjustment(),
                                       source->GetStartDate().Resolve(events), source->GetEndDate().Resolve(events));
        }
    }
}

// The working series of the room and limit series.
struct RrspSeriesBuffers : CRecalcState {
    static constexpr RecalcSlot kSlot = RecalcSlot::RrspSeries;
    CCellA room;
    CCellA earnings;
    CCellA limit;
    CCellA newRoom;
};

CSumEff& PlanSeries(CPlanContext& plan, DocSeries self, DocSeries spouse, bool firstPerson) {
    return plan.GetSeries(firstPerson ? self : spouse);
}

}  // namespace

void CalcRrspContributionSeries(CCellA& series, CPlanContext& plan, bool firstPerson) {
    series.Clear();
    RrspYears years;
    if (!GetYears(plan, firstPerson, years)) return;
    ForEachOwnOutflow(
        plan, firstPerson, [](const CAccount& account) { return account.IsRrsp(); },
        [&](const CEffect& effect) { series += effect; });
}

void CalcRrspRoomSeries(CCellA& series, CPlanContext& plan, bool firstPerson) {
    series.Clear();
    RrspYears years;
    if (!GetYears(plan, firstPerson, years)) return;
    const CCap* cap = GetAppConstants()->GetRrspCaps().GetCap();
    if (cap == nullptr) return;

    // Worked out for each person in each recalculation: the plan's
    // recalculation context keeps the working series' buffers.
    RrspSeriesBuffers& buffers = plan.GetRecalcContext().Get<RrspSeriesBuffers>();
    // Earned: the person's salaries, the plan's first year annualised.
    CCellA& room = buffers.room;
    room.Reset(years.first, years.last);
    const CFlagSet salaries = EffKindsEarnings() | OwnerKinds(firstPerson);
    CEffectA& inflows = plan.GetEffectList(EffectList::Inflows);
    for (int i = 0; i < inflows.GetSize(); ++i) {
        const CEffect* effect = inflows.GetEffect(i);
        if (!effect->GetKinds().IsSelectedBy(salaries)) continue;
        CCellA& earnings = buffers.earnings;
        earnings = *effect;
        if (earnings.ContainsDate(years.planStart))
            earnings.SetAtDate(years.planStart, earnings.GetAtDate(years.planStart) * years.annualise);
        room += earnings;
    }
    // Both parts are read by cell index from the plan's first year.
    room.SetStart(years.first);
    if (const CPctOfSalary* percent = cap->GetPercentCap()) room.ApplyToAll(percent->GetPercent());

    if (const CIndexedAmt* dollars = cap->GetAmountCap()) {
        // The room earned in year y is bounded by the dollar limit of y + 1.
        CCellA& limit = buffers.limit;
        FillFigureSeries(&YearlyFiguresOf(plan), *dollars, years.first, years.last.PlusMonths(12), limit);
        CCell* cells = limit.CellData();
        for (int i = 0; i + 1 < limit.GetCount(); ++i) cells[i] = cells[i + 1];
        limit.SetEnd(years.last);
        if (cap->GetPercentCap() != nullptr) limit.CapBy(room);
        Assign(series, limit);
    } else {
        Assign(series, room);
    }
    EndAt(series, years.stop);
}

void CalcPensionAdjustmentSeries(CCellA& series, CPlanContext& plan, bool firstPerson) {
    series.Clear();
    RrspYears years;
    if (!GetYears(plan, firstPerson, years)) return;
    ForEachOwnOutflow(
        plan, firstPerson,
        [](const CAccount& account) { return account.IsDpsp() || account.IsRppDefinedContribution(); },
        [&](const CEffect& effect) {
            series += effect;
            // Each effect is annualised on its own in the plan's first year.
            if (effect.ContainsDate(years.planStart))
                series.SetAtDate(years.planStart, series.GetAtDate(years.planStart) +
                                                      effect.GetAtDate(years.planStart) * (years.annualise - 1.0));
        });
    AddDefinedBenefitAdjustments(series, plan, firstPerson);
    EndAt(series, years.stop);
}

void CalcRrspLimitSeries(CCellA& series, CPlanContext& plan, bool firstPerson) {
    series.Clear();
    RrspYears years;
    if (!GetYears(plan, firstPerson, years)) return;
    series.SetStart(years.first);
    series.SetEnd(years.last);

    CSumEff& contributions =
        PlanSeries(plan, DocSeries::RrspContributionSelf, DocSeries::RrspContributionSpouse, firstPerson);
    CSumEff& room = PlanSeries(plan, DocSeries::RrspRoomSelf, DocSeries::RrspRoomSpouse, firstPerson);
    CSumEff& adjustment =
        PlanSeries(plan, DocSeries::PensionAdjustmentSelf, DocSeries::PensionAdjustmentSpouse, firstPerson);
    contributions.RecalcIfDirty();
    room.RecalcIfDirty();
    adjustment.RecalcIfDirty();
    // Worked out for each person in each recalculation: the plan's
    // recalculation context keeps the buffer.
    CCellA& newRoom = plan.GetRecalcContext().Get<RrspSeriesBuffers>().newRoom;
    newRoom = room;
    newRoom -= adjustment;

    const CRrspLimitInfo* info = plan.GetFacets().tax->GetRrspLimitInfo(firstPerson);
    const int lastCarryYear = years.birthYear + years.firstDistributionAge;
    // Cell i reads both series' cells of the year before, by index.
    const int contributionsFirst = contributions.YearIndex(years.first) - 1;
    const int newRoomFirst = newRoom.YearIndex(years.first) - 1;
    // The series spans its years: its own cells are written by index.
    CCell* cells = series.CellData();
    const int firstYear = years.first.GetYear();
    for (int i = 0; i < series.GetCount(); ++i) {
        if (i == 0) {
            cells[0] = info != nullptr ? info->GetStartingLimit() : CCell(0.0);
            continue;
        }
        // A limit is the person's own: it ends with the first minimum
        // distribution age, and with the person's life.
        if (firstYear + i > lastCarryYear || firstYear + i > years.deathYear) {
            cells[i] = 0.0;
            continue;
        }
        cells[i] = cells[i - 1] - contributions[contributionsFirst + i] + newRoom[newRoomFirst + i];
    }
}

void RrspContributionSelf(CSumEff& series, CPlanContext& plan) { CalcRrspContributionSeries(series, plan, true); }
void RrspContributionSpouse(CSumEff& series, CPlanContext& plan) { CalcRrspContributionSeries(series, plan, false); }
void RrspRoomSelf(CSumEff& series, CPlanContext& plan) { CalcRrspRoomSeries(series, plan, true); }
void RrspRoomSpouse(CSumEff& series, CPlanContext& plan) { CalcRrspRoomSeries(series, plan, false); }
void PensionAdjustmentSelf(CSumEff& series, CPlanContext& plan) { CalcPensionAdjustmentSeries(series, plan, true); }
void PensionAdjustmentSpouse(CSumEff& series, CPlanContext& plan) { CalcPensionAdjustmentSeries(series, plan, false); }
void RrspLimitSelf(CSumEff& series, CPlanContext& plan) { CalcRrspLimitSeries(series, plan, true); }
void RrspLimitSpouse(CSumEff& series, CPlanContext& plan) { CalcRrspLimitSeries(series, plan, false); }

void RefreshRrspSeries(CPlanContext& plan) {
    const CTaxPlanContext* taxPlan = plan.GetFacets().tax;
    if (!RequirePlan(taxPlan, "the RRSP series")) return;
    // The limit first: it brings the person's other three up to date.
    using Person = std::array<DocSeries, 4>;
    constexpr Person kSelf{DocSeries::RrspLimitSelf, DocSeries::RrspContributionSelf, DocSeries::RrspRoomSelf,
                           DocSeries::PensionAdjustmentSelf};
    constexpr Person kSpouse{DocSeries::RrspLimitSpouse, DocSeries::RrspContributionSpouse, DocSeries::RrspRoomSpouse,
                             DocSeries::PensionAdjustmentSpouse};
    for (const Person& person : {kSelf, kSpouse}) {
        if (person == kSpouse && !taxPlan->HasSpouse()) break;
        for (DocSeries series : person) plan.GetSeries(series).Invalidate(CSumEff::kStale);
        plan.GetSeries(person[0]).RecalcIfDirty();
    }
}
