#include "tax/rrsp_contrib.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "core/app_constants.h"
#include "core/app_model_item.h"
#include "core/archive_block.h"
#include "core/assumption_value.h"
#include "core/capped_amount.h"
#include "core/current_plan.h"
#include "core/effect.h"
#include "core/indexed_amount.h"
#include "core/kind_sets.h"
#include "core/pct_of_salary.h"
#include "core/recalc_context.h"
#include "core/string_db.h"
#include "core/sum_eff.h"
#include "core/text_string_table.h"
#include "plan/employer_match.h"
#include "plan/expense.h"
#include "plan/plan_document.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CRrspContrib, CMatchingContrib, CRrspContrib::kSchema)

namespace {

constexpr uint32_t kRrspNameId = 7130;       // "%1 RRSP"
constexpr uint32_t kSpousalSuffixId = 7131;  // " (spousal)"
constexpr uint32_t kMostAllowedTextId = 38;  // string database: "Most allowed"

constexpr CFlagSet kRrspSalaryKinds = CFlagSet::Of({0, 6, 8, 9});
// No dollar limit of its own, and no limit on a match without one.
constexpr double kNoLimit = 99999999.99;

}  // namespace

CRrspContrib::CRrspContrib(const CFlagSet& owner, CSDate start, CSDate end, CEffGen* target, CCell percent)
    : CMatchingContrib(owner, start, end, target, percent, kRrspSalaryKinds) {
    CEffGen::ClearFlags(kFlagDeferredBuild);
    ApplyRrspCaps();
    const bool spouse = IsSpouseContribution();
    SetName(RrspName(target != TaxDefPortfolio(spouse)));
}

void CRrspContrib::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CRrspContrib));
    CMatchingContrib::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_maximise;
        return;
    }
    m_maximise = 0;
    if (block.GetVersion() >= 2) ar >> m_maximise;
}

void CRrspContrib::OnPlanEvent(int event, PlanEventData data) {
    CMatchingContrib::OnPlanEvent(event, data);
    if (event == kRegisteredPlanLinkChanged) MarkDirty(kFlagRebuild);
}

void CRrspContrib::BuildEffects(CPlanContext& plan) {
    // The bit is this object's alone, never its parts'.
    if (!CEffGen::TestFlagBit(kFlagDeferredBuild)) {
        CEffGen::MarkDirty(kFlagDeferredBuild);
        return;
    }
    CEffGen::ClearFlags(kFlagDeferredBuild);
    CMatchingContrib::BuildEffects(plan);
}

std::string CRrspContrib::FormatAmountText() const {
    if (m_maximise == 0) {
        const CExpense* preTax = GetPreTaxExpense();
        return preTax != nullptr ? preTax->FormatAmountText(1, 0, true) : std::string();
    }
    std::string text;
    LoadDbString(text, kMostAllowedTextId);
    return text;
}

CCell CRrspContrib::GetDollarLimit() const { return kNoLimit; }

CSDate CRrspContrib::GetLatestEnd() const {
    const CAppConstants* constants = GetAppConstants();
    const int16_t age = constants != nullptr ? constants->GetMinDistribution().firstAge : 0;
    // The annuitant owns the portfolio the money goes to.
    const bool spouse = GetSource1() != nullptr ? GetSource1() == TaxDefPortfolio(true) : IsSpouseContribution();
    const CStrDateA* events = ObjectEventDates(*this);
    const CSDate birth =
        CSDate::MakeSymbolic(spouse ? event_date::kSpouseBirth : event_date::kYourBirth).Resolve(events);
    CSDate end = birth.PlusMonths(age * 12);
    end = std::min(end, CSDate::EndOfPlan().Resolve(events));
    end = std::max(end, CSDate::StartOfPlan().Resolve(events));
    return CSDate(end.GetYear(), 1);
}

AssumptionValuePtr CRrspContrib::AssumptionFavourableLimit(uint32_t id) {
    AssumptionValuePtr limit = CMatchingContrib::AssumptionFavourableLimit(id);
    if (limit == nullptr) return limit;
    const CExpense* child = id == kPreTaxAssumptionId ? GetPreTaxExpense() : GetAfterTaxExpense();
    if (child == nullptr || child->GetCappedAmt()->AsPctOfSalary() == nullptr) return MakeCellValue(GetDollarLimit());
    const CAppConstants* constants = GetAppConstants();
    const CCap* caps = constants != nullptr ? constants->GetRrspCaps().GetCap() : nullptr;
    const CPctOfSalary* share = caps != nullptr ? caps->GetPercentCap() : nullptr;
    return MakeCellValue(share != nullptr ? share->GetPercent() : CCell(1.0));
}

void CRrspContrib::ApplyRrspCaps() { CopyLegalLimit(&CAppConstants::GetRrspCaps, *GetCombinedCap()); }

// Spousal naming --------------------------------------------------------------

CEffGen* CRrspContrib::TaxDefPortfolio(bool spouse) const {
    CPlanDocument* doc = ObjectOrCurrentDocument(*this);
    return doc != nullptr ? doc->GetTaxDefPort(spouse) : nullptr;
}

bool CRrspContrib::IsSpousal() const {
    const CEffGen* target = GetSource1();
    if (target == nullptr) return false;
    const CFlagSet owner = GetOwnerKinds();
    if (owner == EffKindsOwnerSelf()) return target == TaxDefPortfolio(true);
    if (owner == EffKindsOwnerSpouse()) return target == TaxDefPortfolio(false);
    return false;
}

std::string CRrspContrib::RrspName(bool spousal) const {
    std::string name = NameForOwner(kRrspNameId);
    if (spousal) {
        std::string suffix;
        LoadResString(suffix, kSpousalSuffixId);
        name += suffix;
    }
    return name;
}

void CRrspContrib::SetSpousal(bool spousal) {
    if (IsSpousal() == spousal) return;
    SetName(RrspName(spousal));
    const bool spouse = IsSpouseContribution();
    SetSource1(TaxDefPortfolio(spousal ? !spouse : spouse));
    MarkDirty(kFlagRebuild);
}

void CRrspContrib::SetMaximise(bool maximise) {
    const uint32_t value = maximise ? 1 : 0;
    if (value == m_maximise) return;
    m_maximise = value;
    BroadcastToOwnPlan(*this, kRegisteredPlanLinkChanged, RegisteredPlanLink{this});
    MarkDirty(kFlagRebuild);
}

// Maximising ------------------------------------------------------------------

namespace {

// One year's shares of the room: employee, match, gift.
struct RoomShares {
    CCell employee;
    CCell match;
    CCell gift;
};

// The gift first; what remains goes to the employee and the match at rate r,
// the match no more than its limit u.
RoomShares ShareRoom(CCell room, CCell gift, CCell r, CCell u) {
    if (room <= gift) return {0.0, 0.0, room};
    const CCell rest = room - gift;
    const CCell employee = std::max(rest / (CCell(1.0) + r), rest - u);
    return {employee, rest - employee, gift};
}

// A match's own limit as yearly amounts of the match over start..end: its
// dollar amount, or its rate of the share of salary it matches; no limit
// without either.
void FillMatchLimit(CPlanContext& plan, const CEmployerMatch* match, CSDate start, CSDate end, CCellA& limit) {
    limit.Reset(start, end);
    const CCappedAmt* own = match != nullptr ? &match->GetMatchCap() : nullptr;
    if (own != nullptr && own->AsIndexedAmt() != nullptr) {
        CIndexedAmt dollars(*own->AsIndexedAmt());
        dollars.FillSeries(plan, limit);
    } else if (own != nullptr && own->AsPctOfSalary() != nullptr) {
        const CPctOfSalary* share = own->AsPctOfSalary();
        const CCell fraction = match->GetMatchPercent() * share->GetPercent();
        // No share of any salary is zero: the reset's zeros, without summing
        // the salaries.
        if (fraction == 0.0) return;
        CPctOfSalary matched(fraction, share->GetPersons());
        matched.FillSeries(plan, limit);
    } else {
        limit.Fill(kNoLimit);
    }
}

// Working series of the room step, run for every maximised contribution at
// every recalculation: the plan's recalculation context keeps their buffers
// from one to the next.
struct RoomBuffers : CRecalcState {
    static constexpr RecalcSlot kSlot = RecalcSlot::RrspRoom;
    // Zero series standing in for missing employer flows: the step only
    // reads and writes their cells.
    std::array<CCellA, 4> standIns;
    // Zeros over the plan's years.
    CCellA planYears;
    CCellA matchLimit;
    // The token dollar amount an employee share without effects is built
    // with (MakeEmployeeFlow), kept between its builds.
    std::unique_ptr<CAmount> token;
};

// Each series' cell of a year is the year less the series' first year,
// worked out once per series. The step reads and writes the cells through
// views taken once (the writes never resize a series, so they stay valid and
// see them).
struct YearCells {
    CCell* cells;
    int first;
    int count;

    static YearCells Of(CCellA& series) {
        return YearCells{series.CellData(), series.GetStart().GetYearIndex() + 1900, series.GetCount()};
    }
    // Whether the series holds every year of first..last.
    bool Holds(int firstYear, int lastYear) const {
        return firstYear > lastYear || (firstYear >= first && lastYear - first < count);
    }
    // Reads outside the series give 0; writes outside change nothing.
    CCell Get(int year) const {
        const int i = year - first;
        return i < 0 || i >= count ? kZeroCell : cells[i];
    }
    void Set(int year, CCell value) const {
        const int i = year - first;
        if (i >= 0 && i < count) cells[i] = value;
    }
};

// The same for a series known to hold every year the step touches.
struct HeldYearCells {
    CCell* cells;
    int first;

    explicit HeldYearCells(const YearCells& all) : cells(all.cells), first(all.first) {}
    CCell Get(int year) const { return cells[year - first]; }
    void Set(int year, CCell value) const { cells[year - first] = value; }
};

// The series the step reads and writes, as views of one kind.
template <class Cells>
struct RoomCells {
    Cells employee, match, gift, matchIncome, giftIncome, limit, contribution, matchLimit;

    template <class From>
    explicit RoomCells(const RoomCells<From>& from)
        : employee(from.employee), match(from.match), gift(from.gift), matchIncome(from.matchIncome),
          giftIncome(from.giftIncome), limit(from.limit), contribution(from.contribution), matchLimit(from.matchLimit) {
    }
    RoomCells(Cells employee, Cells match, Cells gift, Cells matchIncome, Cells giftIncome, Cells limit,
              Cells contribution, Cells matchLimit)
        : employee(employee), match(match), gift(gift), matchIncome(matchIncome), giftIncome(giftIncome), limit(limit),
          contribution(contribution), matchLimit(matchLimit) {}
};

// The years the step works over.
struct RoomYears {
    int first;      // the contribution's first year within the plan
    int last;       // its last year within the plan
    int lastCarry;  // the last year whose unused room carries to the next
    int planStart;
    int planEnd;
    // The months of its first and last years the contribution runs: the
    // plan's partial first year, and a last year that ends at a retirement
    // or a death. Such a year takes the room for its months; what they leave
    // carries to the next year.
    int firstMonth;
    int lastMonth;

    double ShareOf(int year) const {
        const int from = year == first ? firstMonth : 1;
        const int to = year == last ? lastMonth : 12;
        return (to - from + 1) / 12.0;
    }
};

// Each year of the contribution: the room (the limit, plus what the flows
// held, less what the contributions already take) shared among employee,
// match and gift; the change carried into the next year's limit, added to
// the contribution series and mirrored in the employer parts' income. A
// made employee share held nothing before.
template <class Cells>
void ShareRoomByYear(const RoomCells<Cells>& at, const RoomYears& years, CCell rate, bool madeEmployee) {
    CCell total = 0.0;
    for (int year = years.first; year <= years.planEnd; ++year) {
        CCell change = 0.0;
        if (year <= years.last) {
            const CCell before = (madeEmployee ? CCell(0.0) : at.employee.Get(year)) +
                                 (madeEmployee ? CCell(0.0) : at.match.Get(year)) + at.gift.Get(year);
            CCell room = std::max(at.limit.Get(year) + before - at.contribution.Get(year), CCell(0.0));
            if (year == years.first || year == years.last) room = room * years.ShareOf(year);
            const RoomShares shares = ShareRoom(room, at.gift.Get(year), rate, at.matchLimit.Get(year));
            at.employee.Set(year, shares.employee);
            at.match.Set(year, shares.match);
            at.gift.Set(year, shares.gift);
            change = shares.employee + shares.match + shares.gift - before;
            total += change;
        }
        if (year < years.planEnd && year < years.lastCarry)
            at.limit.Set(year + 1, std::max(at.limit.Get(year + 1) - total, CCell(0.0)));
        at.contribution.Set(year, at.contribution.Get(year) + change);
        at.matchIncome.Set(year, at.match.Get(year));
        at.giftIncome.Set(year, at.gift.Get(year));
    }
}

// The flows and the contribution series span the plan's years, and the
// limit series does once the RRSP series are up to date: their cells are
// then read and written without a range test each time.
void ShareRoomByYear(const RoomCells<YearCells>& cells, const RoomYears& years, CCell rate, bool madeEmployee) {
    const bool held = std::ranges::all_of(std::array{cells.employee, cells.match, cells.gift, cells.matchIncome,
                                                     cells.giftIncome, cells.limit, cells.contribution},
                                          [&](const YearCells& c) { return c.Holds(years.first, years.planEnd); }) &&
                      cells.matchLimit.Holds(years.first, years.last);
    if (held) {
        ShareRoomByYear(RoomCells<HeldYearCells>(cells), years, rate, madeEmployee);
    } else {
        ShareRoomByYear<YearCells>(cells, years, rate, madeEmployee);
    }
}

// The years of a contribution over the months start..end it runs (resolved)
// within the plan's; its unused room carries until the owner's first
// minimum-distribution age.
RoomYears RoomYearsOver(bool firstPerson, CSDate start, CSDate end, CSDate planStart, CSDate planEnd,
                        const CStrDateA* events) {
    const CAppConstants* constants = GetAppConstants();
    const int16_t age = constants != nullptr ? constants->GetMinDistribution().firstAge : 0;
    const CSDate birth =
        CSDate::MakeSymbolic(firstPerson ? event_date::kYourBirth : event_date::kSpouseBirth).Resolve(events);
    const CSDate from = std::max(start, planStart);
    const CSDate to = std::min(end, planEnd);
    return RoomYears{.first = from.GetYear(),
                     .last = to.GetYear(),
                     .lastCarry = birth.PlusMonths(age * 12).GetYear(),
                     .planStart = planStart.GetYear(),
                     .planEnd = planEnd.GetYear(),
                     .firstMonth = from.GetMonth(),
                     .lastMonth = to.GetMonth()};
}

}  // namespace

bool CRrspContrib::MakeEmployeeFlow(CPlanContext& plan, CExpense& preTax, CSDate planStart, Flows& flows) {
    // The share is built with a token dollar amount in place of its own,
    // which is put back after the build as it was.
    std::unique_ptr<CAmount>& token = plan.GetRecalcContext().Get<RoomBuffers>().token;
    if (token == nullptr || token->AsIndexedAmt() == nullptr) token = std::make_unique<CIndexedAmt>();
    token->AsIndexedAmt()->AssignParams(1.0, planStart, RateSpec::FixedThousandths(0), RateSpec::FixedThousandths(0),
                                        CSDate(), 0.0, 0.0);
    std::unique_ptr<CAmount> kept = preTax.GetCappedAmt()->ExchangeAmount(std::move(token));
    // The build marks the contribution and its parts to rebuild (and tells
    // the plan) whichever parts it builds.
    CEffGen::AddFlags(kFlagRebuild);
    const bool alone = BuildParts(plan) == Builders::PreTaxAlone;
    // Built alone, the employee share's new effect is the only one of the
    // parts and the last of the outflows when it filed one there.
    const CEffectA& outflows = plan.GetEffectList(EffectList::Outflows);
    const int last = outflows.GetUpperBound();
    CEffect* newest = last >= 0 ? outflows.GetEffect(last) : nullptr;
    token = preTax.GetCappedAmt()->ExchangeAmount(std::move(kept));
    flows = alone && newest != nullptr && newest->GetGenerator() == &preTax ? Flows{.preTax = newest} : FindFlows(plan);
    return flows.preTax != nullptr;
}

bool CRrspContrib::ApplyRrspRoom(CPlanContext& plan) {
    if (m_maximise == 0) return false;
    const bool firstPerson = !IsSpouseContribution();
    CSumEff& limits = plan.GetSeries(firstPerson ? DocSeries::RrspLimitSelf : DocSeries::RrspLimitSpouse);
    CSumEff& contributions =
        plan.GetSeries(firstPerson ? DocSeries::RrspContributionSelf : DocSeries::RrspContributionSpouse);
    limits.RecalcIfDirty();
    contributions.RecalcIfDirty();

    CExpense* preTax = GetPreTaxExpense();
    if (preTax == nullptr) return false;
    // Every date of the step resolves through the plan's event dates.
    const CStrDateA* events = plan.GetEventDateSource();
    const CSDate planStart = CSDate::StartOfPlan().Resolve(events);
    const CSDate planEnd = CSDate::EndOfPlan().Resolve(events);
    Flows flows = FindFlows(plan);
    // A zero employee share files no effect: build once with a token amount
    // to get one, then put the share back. Its values count as none. The
    // build runs now, whatever the deferral: deferred, it would leave the
    // room unused and ask for another recalculation every time.
    const bool madeEmployee = flows.preTax == nullptr;
    if (madeEmployee && !MakeEmployeeFlow(plan, *preTax, planStart, flows)) return true;

    // Each flow found is stretched over the plan's years; a missing employer
    // flow stands in as a zero series over them for this step.
    RoomBuffers& buffers = plan.GetRecalcContext().Get<RoomBuffers>();
    size_t standIns = 0;
    const auto overPlan = [&](CEffect* found) -> CCellA& {
        if (found == nullptr) {
            CCellA& standIn = buffers.standIns[standIns++];
            standIn.Reset(planStart, planEnd);
            return standIn;
        }
        CCellA& flow = *found;
        if (flow.IsEmpty()) {
            flow = CCellA(planStart, planEnd);
        } else {
            flow.SetStart(planStart);
            flow.SetEnd(planEnd);
        }
        return flow;
    };
    CCellA& employee = overPlan(flows.preTax);
    CCellA& match = overPlan(flows.match);
    CCellA& matchIncome = overPlan(flows.matchIncome);
    CCellA& gift = overPlan(flows.gift);
    CCellA& giftIncome = overPlan(flows.giftIncome);

    // The contribution series takes this contribution's years even when it
    // had none of its own yet.
    buffers.planYears.Reset(planStart, planEnd);
    contributions.AddSeries(buffers.planYears, CCellA::kExtendRange);
    // The months the contribution runs: from January of its first year (or
    // today) to the month before its retirement or its owner's death, or to
    // December before a plain end.
    const CSDate runsFrom = GetEffectiveStart().Resolve(events);
    const CSDate runsTo = GetEffectiveEnd().Resolve(events);
    // The match's limit is read for the contribution's years only: filled up
    // to its last (a fill's earlier years do not depend on where it ends).
    FillMatchLimit(plan, GetEmployerMatch(), planStart, std::min(runsTo, planEnd), buffers.matchLimit);
    const RoomCells<YearCells> cells(YearCells::Of(employee), YearCells::Of(match), YearCells::Of(gift),
                                     YearCells::Of(matchIncome), YearCells::Of(giftIncome), YearCells::Of(limits),
                                     YearCells::Of(contributions), YearCells::Of(buffers.matchLimit));
    const RoomYears years = RoomYearsOver(firstPerson, runsFrom, runsTo, planStart, planEnd, events);
    ShareRoomByYear(cells, years, MatchRate(), madeEmployee);
    return madeEmployee;
}
