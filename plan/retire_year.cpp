// The retirement goal's yearly step: how one year's shortfall is funded from
// the portfolios, and the year's verdict.

#include "plan/retire.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <span>
#include <string>

#include "core/current_plan.h"
#include "core/effect_selector.h"
#include "core/kind_sets.h"
#include "core/plan_error.h"
#include "core/sum_eff.h"
#include "core/year_flags.h"
#include "plan/college_exp.h"
#include "plan/plan_document.h"
#include "plan/plan_portfolio.h"

namespace {

// A cash flow still short by this much after the step fails the year.
constexpr double kShortTolerance = -1.0;

CCell TaxableStep(CPlanTaxablePortfolio* port, CSDate y, CCell rate, CCell deposits, CCell wanted, bool commit) {
    return port != nullptr ? port->ProjectYear(y, rate, deposits, wanted, commit) : CCell(0.0);
}

// The cell of a series for the year of a date; false outside the series.
bool YearCell(const CCellA& series, CSDate date, int& index) {
    index = series.YearIndex(date);
    return index >= 0 && index < series.GetCount();
}

// Whether the series holds a cell for the year of the date, as the effect
// selector's sums at a date ask.
bool HoldsYear(const CCellA& series, CSDate date) {
    if (series.IsEmpty() || series.GetStart().IsUnsetOrInvalid()) return false;
    const int i = series.YearIndex(date);
    return i >= 0 && i < series.GetCount();
}

void AddAtDate(CCellA& series, CSDate date, CCell amount) {
    int index = 0;
    if (YearCell(series, date, index)) series.SetAt(index, series[index] + amount);
}

}  // namespace

// The figures of one year of the loop, shared by its steps.
struct CRetire::Year {
    const Ports* ports = nullptr;
    CSDate y;
    // y's year as whole years since 1900.
    int yearIndex = 0;
    // The cash flow's cell of y's year; null outside the series.
    CCell* cash = nullptr;
    bool sell = false;
    // Whether someone (the spouse only in a couple) has retired by y.
    bool retired = false;
    // Whether v1 and v2 were taken: they are asked only when a step needs
    // them, before anything changes a tax-deferred portfolio.
    bool valuesTaken = false;
    // Tax-deferred values when the year began.
    CCell v1;
    CCell v2;
    CCell t1;
    CCell t2;
    CCell delivered;  // S
    // The education costs of the year that the children's portfolios and
    // the students' help pay; the goal's payments they cover.
    CCell educationCovered;
};

// What the verdict compares of a year's funding: all 0 for a year before the
// goal's start.
struct CRetire::Funding {
    CCell need;       // N
    CCell delivered;  // S
    CCell shortfall;  // F
    CCell payments;   // G
};

void CRetire::SetYearFlag(CYearFlagsA& flags, int bit) const {
    if (m_yearIndex >= 0 && m_yearIndex < flags.GetCount()) flags.At(m_yearIndex).SetFlag(bit, true);
}

void CRetire::ProcessYear(CPlanContext& plan, CSDate cur, CYearFlagsA& flags) {
    if (m_portsFound && m_ports.plan == &plan)
        StepYear(m_ports, cur, flags);
    else
        StepYearOutsidePass(plan, cur, flags);
}

void CRetire::StepYearOutsidePass(CPlanContext& plan, CSDate cur, CYearFlagsA& flags) {
    Ports found;
    FindPorts(plan, found);
    StepYear(found, cur, flags);
}

void CRetire::PrepareYears(Ports& ports) const {
    FindChildEffects(ports);
    ports.payments = Ports::YearRead(GetPayments());
    ports.jointDeposits = Ports::YearRead(GetJointDeposits());
    ports.selfDeposits = Ports::YearRead(GetSelfDeposits());
    ports.spouseDeposits = Ports::YearRead(GetSpouseDeposits());
    ports.selfOwnDeposits = Ports::YearRead(m_selfOwnDeposits);
    ports.selfOtherDeposits = Ports::YearRead(m_selfOtherDeposits);
    ports.spouseOwnDeposits = Ports::YearRead(m_spouseOwnDeposits);
    ports.spouseOtherDeposits = Ports::YearRead(m_spouseOtherDeposits);
    ports.cashFlow = &ports.plan->GetSeries(DocSeries::CashFlow);
    ports.cash = Ports::YearRead(*ports.cashFlow);
    ports.sell = ports.doc->GetSellInvestmentsForShortfalls();
    ports.firstRetiredMonth = m_hasSpouse != 0 ? std::min(ports.youRetire, ports.spouseRetire) : ports.youRetire;
    ports.yearsPrepared = true;
}

void CRetire::StepYear(Ports& ports, CSDate cur, CYearFlagsA& flags) {
    CPlanDocument* doc = ports.doc;
    if (doc == nullptr) {
        RequirePlan(doc, "a year of the retirement goal");
        return;
    }
    if (!ports.yearsPrepared) {
        PrepareYears(ports);
        m_educationPaidOut = false;
    }

    Year year;
    year.ports = &ports;
    // December of cur's year, and that year as whole years since 1900.
    const int16_t now = cur.IsNamedDate() ? cur.Resolve(ports.plan->GetEventDateSource()).GetRaw() : cur.GetRaw();
    year.yearIndex = (now - 1) / 12;
    const auto month = static_cast<int16_t>(year.yearIndex * 12 + 12);
    year.y = CSDate(month);
    year.retired = !(month < ports.firstRetiredMonth);
    year.sell = ports.sell;
    const auto cashIndex = static_cast<unsigned>(year.yearIndex - ports.cash.firstYear);
    if (cashIndex < static_cast<unsigned>(ports.cash.count)) {
        assert(ports.cashFlow->GetCount() == ports.cash.count);
        year.cash = ports.cashFlow->CellData() + cashIndex;
    }

    if (!(month < ports.start)) {
        // Asked each year: a rate nobody chose follows the year's income.
        year.t1 = doc->GetTaxRateSelfAt(year.y);
        year.t2 = doc->GetTaxRateSpouseAt(year.y);
        if (!(ports.lastDeath > now)) CashOutAfterLastDeath(year);
        FundYear(year, flags);
    } else {
        JudgeYear(year, flags, year.cash != nullptr ? *year.cash : CCell(0.0), Funding{});
    }

    m_cumulativeDiscount *= m_yearlyDiscount;
    ++m_yearIndex;
}

// The year's verdict on the cash flow it ends with, for every year of the
// loop.
inline void CRetire::JudgeYear(const Year& year, CYearFlagsA& flags, CCell cash, const Funding& funding) {
    if (!(cash <= kShortTolerance)) return;
    const Ports& ports = *year.ports;
    CPlanDocument* doc = ports.doc;
    SetYearFlag(flags, kReasonCashShort);
    PlanStatus status = 4;
    if (year.y.GetRaw() < ports.firstRetirement) {
        // N - S > 0 exactly when N > S: a difference of two unequal doubles
        // is never 0.
        if (funding.need > funding.delivered) {
            status = year.sell ? 4 : 2;
        } else {
            status = 1;
            SetYearFlag(flags, kReasonShortfallBeyondGoal);
        }
    }
    if (funding.shortfall > funding.payments) SetYearFlag(flags, kReasonShortfallBeyondGoal);
    if (funding.delivered < funding.payments) SetYearFlag(flags, kReasonGoalUnfunded);
    if (status > doc->GetPlanStatus()) {
        doc->SetPlanStatus(status);
        doc->SetStatusDate(year.y);
        doc->SetStatusAmount(-cash);
    }
    if (status == 4) m_shortfallTotal += cash * m_cumulativeDiscount;
}

void CRetire::TakeTaxDeferredValues(Year& year) const {
    year.valuesTaken = true;
    if (m_hasSpouse == 0) return;
    year.v1 = PortfolioValue(year.ports->selfTaxDefValue);
    year.v2 = PortfolioValue(year.ports->spouseTaxDefValue);
}

void CRetire::CashOutAfterLastDeath(Year& year) {
    const auto cashOut = [](CPlanTaxDefPortfolio* taxDeferred, CPlanTaxablePortfolio* taxable, CCell rate) {
        if (taxDeferred == nullptr) return;
        const CCell net = taxDeferred->CashOut(rate);
        if (taxable != nullptr) taxable->AddAmount(net, net);
    };
    TakeTaxDeferredValues(year);
    const Ports& ports = *year.ports;
    cashOut(ports.selfTaxDef, ports.selfTaxable, year.t1);
    if (m_hasSpouse != 0) cashOut(ports.spouseTaxDef, ports.spouseTaxable, year.t2);
}

// A registered plan rolls over to a surviving spouse without tax, and
// taxable investments pass at their cost: from the year after the owner's
// death (when the owner's age answers 0) the survivor's portfolios hold
// them, and the survivor's minimum applies to the registered money. Whatever
// still reaches a dead owner's portfolio passes on the year it arrives. The
// survivor's plans, once the survivor is gone too, stay with the estate:
// the registered ones are cashed out after the last death.
void CRetire::PassOnAfterDeath(const Year& year) const {
    const Ports& ports = *year.ports;
    // Whole years since 1900 of the death month.
    const auto diedBefore = [&year](int16_t death) { return (death - 1) / 12 < year.yearIndex; };
    const bool selfGone = diedBefore(ports.selfDeath);
    if (selfGone == diedBefore(ports.spouseDeath)) return;
    CPlanTaxDefPortfolio* fromTaxDef = selfGone ? ports.selfTaxDef : ports.spouseTaxDef;
    CPlanTaxDefPortfolio* toTaxDef = selfGone ? ports.spouseTaxDef : ports.selfTaxDef;
    if (fromTaxDef != nullptr && toTaxDef != nullptr)
        toTaxDef->TakeOver(fromTaxDef->PassOn(selfGone ? m_spouseTaxDef : m_selfTaxDef));
    CPlanTaxablePortfolio* fromTaxable = selfGone ? ports.selfTaxable : ports.spouseTaxable;
    CPlanTaxablePortfolio* toTaxable = selfGone ? ports.spouseTaxable : ports.selfTaxable;
    if (fromTaxable != nullptr && toTaxable != nullptr) {
        const TaxableBalances held = fromTaxable->PassOn(selfGone ? GetSpouseTaxablePort() : GetSelfTaxablePort());
        toTaxable->AddAmount(held.value, held.basis);
    }
}

CRetire::MinWithdrawals CRetire::CalcMinWithdrawals(CEffGen* selfPortfolio, CEffGen* spousePortfolio, CCell selfRate,
                                                    CCell spouseRate) const {
    CPlanTaxDefPortfolio* self = AsTaxDefPortfolio(selfPortfolio);
    CPlanTaxDefPortfolio* spouse = m_hasSpouse != 0 ? AsTaxDefPortfolio(spousePortfolio) : nullptr;
    return CalcMinWithdrawals(CurrentMinimumRule(ObjectEventDates(*this)), self, spouse, OwnerAgeOf(self),
                              OwnerAgeOf(spouse), selfRate, spouseRate);
}

int16_t CRetire::OwnerAgeOf(const CPlanTaxDefPortfolio* portfolio) {
    return portfolio != nullptr ? portfolio->OwnerAgeMonths() : int16_t{0};
}

// The yearly step's parts below are inline: each is called once a year from
// one place in this file, which the compiler can then fold them into.
inline CRetire::MinWithdrawals CRetire::CalcMinWithdrawals(const MinimumRule& rule, CPlanTaxDefPortfolio* self,
                                                           CPlanTaxDefPortfolio* spouse, int16_t selfAgeMonths,
                                                           int16_t spouseAgeMonths, CCell selfRate,
                                                           CCell spouseRate) const {
    const bool hasSpouse = m_hasSpouse != 0;
    if (!hasSpouse) {
        spouse = nullptr;
        spouseAgeMonths = 0;
    }
    // months / 12 - 1, never below 0: above 0 from 24 months, where the
    // months divide as an unsigned count.
    const auto years = [](int16_t months) {
        return months >= 24 ? static_cast<int>(static_cast<unsigned>(months) / 12u) - 1 : 0;
    };
    const int a1 = years(selfAgeMonths);
    const int a2 = years(spouseAgeMonths);
    const int firstAge = rule.firstAge;
    // A couple draws by the younger one's age while both live and the
    // younger one will still be alive when the older one reaches the table's
    // first age. A dead owner's age is 0: after a death the survivor draws
    // by the survivor's own age.
    const bool bothAlive = hasSpouse && selfAgeMonths != 0 && spouseAgeMonths != 0;
    CCell f1 = 0.0;
    CCell f2 = 0.0;
    if (a1 >= firstAge) f1 = MinWithdrawalFactor(*rule.table, bothAlive && a1 > a2 && rule.selfByYounger ? a2 : a1);
    if (hasSpouse && a2 >= firstAge)
        f2 = MinWithdrawalFactor(*rule.table, bothAlive && a2 > a1 && rule.spouseByYounger ? a1 : a2);
    // A factor not above 0 asks for nothing: the portfolio is not asked.
    MinWithdrawals minimum;
    const auto months = static_cast<int16_t>(firstAge * 12);
    if (self != nullptr && f1 > 0.0) minimum.self = self->MinimumWithdrawal(months, f1, selfRate);
    if (spouse != nullptr && f2 > 0.0) minimum.spouse = spouse->MinimumWithdrawal(months, f2, spouseRate);
    return minimum;
}

inline void CRetire::FundYear(Year& year, CYearFlagsA& flags) {
    const Ports& ports = *year.ports;
    const bool hasSpouse = m_hasSpouse != 0;
    if (year.sell) LimitSavingsToIncome(year, flags);

    // Without children, or once every child's portfolio is paid out, nothing
    // is paid and the cash flow is left as it is: adding 0.0 would only turn
    // -0.0 into 0.0, which the year's last addition (below: + S - X, S never
    // -0.0) does from either zero.
    if (!ports.children.empty() && !m_educationPaidOut) {
        const CCell education = PayEducation(year);
        if (year.cash != nullptr) *year.cash = *year.cash + education;
    }

    const CCell cash = year.cash != nullptr ? *year.cash : CCell(0.0);
    // F, the shortfall, and G, the goal's payments that are still to pay:
    // an education an RESP or the student's help pays is no payment of the
    // goal's investments, so that, with sell-for-shortfalls off, a year in
    // which the RESP pays for school sells nothing to cover the rest of the
    // shortfall, as every other year before retirement.
    const CCell shortfall = cash < 0.0 ? CCell(-cash) : CCell(0.0);
    const CCell goalPayments = ports.payments.At(year.yearIndex);
    const CCell payments =
        goalPayments > year.educationCovered ? CCell(goalPayments - year.educationCovered) : CCell(0.0);
    // N: what the year's step tries to deliver.
    const CCell need = year.sell || year.retired ? shortfall : std::min(shortfall, payments);

    // The owners' ages as the year began (0 for a dead owner).
    CPlanTaxDefPortfolio* self = ports.selfTaxDef;
    CPlanTaxDefPortfolio* spouse = hasSpouse ? ports.spouseTaxDef : nullptr;
    const int16_t selfAge = OwnerAgeOf(self);
    const int16_t spouseAge = OwnerAgeOf(spouse);
    if (hasSpouse) PassOnAfterDeath(year);
    const int dueFrom = ports.minimum.dueFromMonths;
    const MinWithdrawals minimum =
        selfAge < dueFrom && spouseAge < dueFrom
            ? MinWithdrawals{}
            : CalcMinWithdrawals(ports.minimum, self, spouse, selfAge, spouseAge, year.t1, year.t2);

    // Minimum withdrawals beyond the need are saved in the joint portfolio.
    CCell jointDeposits = ports.jointDeposits.At(year.yearIndex);
    CCell wanted = need - minimum.self - minimum.spouse;
    // X: the minimum withdrawals beyond the need.
    CCell excess = 0.0;
    if (wanted < 0.0) {
        excess = -wanted;
        if (m_excess != nullptr) {
            // Written in place once the series holds the year, as most years find it.
            if (m_yearIndex >= 0 && m_yearIndex < m_excess->GetCount())
                m_excess->CellData()[m_yearIndex] = excess;
            else
                m_excess->SetAtGrow(m_yearIndex, excess);
        }
        jointDeposits += excess;
        wanted = 0.0;
    }

    const CCell jointRate = (year.t1 + year.t2) * 0.5;
    if (wanted > 0.0) {
        const CCell drawn = TaxableStep(ports.joint, year.y, jointRate, jointDeposits, wanted, true);
        year.delivered += drawn;
        wanted -= drawn;
    } else {
        TaxableStep(ports.joint, year.y, jointRate, jointDeposits, wanted, true);
    }

    DrawTaxable(year, wanted);

    // A dead person's plan is drawn at the survivor's rate.
    if (hasSpouse) {
        if (selfAge == 0)
            year.t1 = year.t2;
        else if (spouseAge == 0)
            year.t2 = year.t1;
    }
    DrawTaxDeferred(year, wanted, minimum);

    if (year.sell && !year.retired && year.delivered > payments) SetYearFlag(flags, kReasonSoldBeforeRetirement);
    if (payments > 0.0 && need > 0.0 && year.delivered > 0.0) SetYearFlag(flags, kReasonGoalFunded);
    if (need > 0.0 && year.delivered > 0.0) SetYearFlag(flags, kReasonNeedFunded);
    CCell cashLeft = 0.0;
    if (year.cash != nullptr) cashLeft = *year.cash = *year.cash + year.delivered - excess;
    JudgeYear(year, flags, cashLeft, Funding{need, year.delivered, shortfall, payments});
}

inline void CRetire::DrawTaxable(Year& year, CCell& wanted) {
    const bool hasSpouse = m_hasSpouse != 0;
    const Ports& ports = *year.ports;
    CPlanTaxablePortfolio* selfPort = ports.selfTaxable;
    CPlanTaxablePortfolio* spousePort = ports.spouseTaxable;
    const CCell d1 = ports.selfDeposits.At(year.yearIndex);
    const CCell d2 = ports.spouseDeposits.At(year.yearIndex);
    const auto self = [&](CCell amount, bool commit) {
        return TaxableStep(selfPort, year.y, year.t1, d1, amount, commit);
    };
    const auto spouse = [&](CCell amount, bool commit) {
        return TaxableStep(spousePort, year.y, year.t2, d2, amount, commit);
    };

    CCell paid = 0.0;
    if (wanted > 0.0) {
        CCell share1 = 1.0;
        bool spouseFirst = false;
        if (hasSpouse) {
            const CCell b1 = PortfolioValue(ports.selfTaxableValue);
            const CCell b2 = PortfolioValue(ports.spouseTaxableValue);
            if (b1 + b2 > 0.0) share1 = b1 / (b1 + b2);
            spouseFirst = b2 > b1;
        }
        const CCell share2 = 1.0 - share1;
        if (spouseFirst) {
            const CCell sized = spouse(share2 * wanted, false);
            const CCell w1 = self(wanted - sized, true);
            const CCell w2 = spouse(wanted - w1, true);
            paid = w1 + w2;
        } else {
            const CCell sized = self(share1 * wanted, !hasSpouse);
            if (!hasSpouse) {
                paid = sized;
            } else {
                const CCell w2 = spouse(wanted - sized, true);
                const CCell w1 = self(wanted - w2, true);
                paid = w2 + w1;
            }
        }
    } else {
        paid = self(0.0, true);
        if (hasSpouse) paid += spouse(0.0, true);
    }
    wanted -= paid;
    year.delivered += paid;
}

inline void CRetire::DrawTaxDeferred(Year& year, CCell wanted, const MinWithdrawals& minimum) {
    const bool hasSpouse = m_hasSpouse != 0;
    const Ports& ports = *year.ports;
    const int at = year.yearIndex;
    const CCell m1 = minimum.self;
    const CCell m2 = minimum.spouse;
    CPlanTaxDefPortfolio* selfPort = ports.selfTaxDef;
    CPlanTaxDefPortfolio* spousePort = ports.spouseTaxDef;
    // Each person's deposits, read once for the year's steps.
    const CCell own1 = ports.selfOwnDeposits.At(at);
    const CCell other1 = ports.selfOtherDeposits.At(at);
    const CCell own2 = hasSpouse ? ports.spouseOwnDeposits.At(at) : CCell(0.0);
    const CCell other2 = hasSpouse ? ports.spouseOtherDeposits.At(at) : CCell(0.0);
    const auto self = [&](CCell extra, bool commit) {
        if (selfPort == nullptr) return CCell(0.0);
        return selfPort->ProjectYear(year.y, year.t1, own1, other1, extra, m1, commit);
    };
    const auto spouse = [&](CCell extra, bool commit) {
        if (spousePort == nullptr) return CCell(0.0);
        return spousePort->ProjectYear(year.y, year.t2, own2, other2, extra, m2, commit);
    };

    if (!(wanted > 0.0)) {
        year.delivered += self(0.0, true);
        if (hasSpouse) year.delivered += spouse(0.0, true);
        return;
    }
    const CCell total = wanted + m1 + m2;
    CCell share1 = 1.0;
    bool spouseFirst = false;
    if (hasSpouse) {
        if (!year.valuesTaken) TakeTaxDeferredValues(year);
        if (year.v1 + year.v2 > 0.0) share1 = year.v1 / (year.v1 + year.v2);
        spouseFirst = year.v2 > year.v1;
    }
    const CCell share2 = 1.0 - share1;
    if (spouseFirst) {
        const CCell k2 = std::min(std::max(share2 * total, m2), total - m1);
        const CCell sized = spouse(k2 - m2, false);
        const CCell k1 = wanted - (sized - m2) + m1;
        const CCell w1 = self(k1 - m1, true);
        const CCell w2 = spouse((total - w1) - m2, true);
        year.delivered += w1 + w2;
        return;
    }
    const CCell k1 = std::min(std::max(share1 * total, m1), total - m2);
    const CCell sized = self(k1 - m1, !hasSpouse);
    if (!hasSpouse) {
        year.delivered += sized;
        return;
    }
    const CCell k2 = wanted - (sized - m1) + m2;
    const CCell w2 = spouse(k2 - m2, true);
    const CCell w1 = self((total - w2) - m1, true);
    year.delivered += w2 + w1;
}

void CRetire::FindChildEffects(Ports& ports) {
    ports.childEffects.clear();
    if (ports.children.empty()) return;
    // Each group of a child takes the effects of one list whose kinds match:
    // education costs (outflows) and incomes (inflows) of the child's college
    // expenses, deposits (outflows) and employer contributions (inflows) paid
    // into the child's portfolio. One walk of each list gathers the effects
    // of those kinds for every child; each group then takes its own from
    // them, in list order, as a walk of its own would.
    const auto gather = [&](EffectList which, const CKindFilter& education, const CKindFilter& paidIn,
                            std::vector<Ports::ChildCandidate>& found) {
        found.clear();
        const CEffectA& list = ports.plan->GetEffectList(which);
        for (int i = 0; i < list.GetSize(); ++i) {
            const CEffect* effect = list.GetEffect(i);
            if (effect == nullptr) continue;
            const std::string* student = nullptr;
            if (education.Selects(effect->GetKinds())) {
                const CEffGen* generator = effect->GetGenerator();
                if (generator != nullptr && generator->IsKindOf(RUNTIME_CLASS(CCollegeExp)))
                    student = &static_cast<const CCollegeExp*>(generator)->GetStudentName();
            }
            const bool paid = paidIn.Selects(effect->GetKinds());
            if (student != nullptr || paid) found.push_back({effect, student, paid});
        }
    };
    std::vector<Ports::ChildCandidate>& outflows = ports.childCandidates[0];
    std::vector<Ports::ChildCandidate>& inflows = ports.childCandidates[1];
    gather(EffectList::Outflows, CKindFilter(EffKindsEducationCosts()), CKindFilter(EffKindsRegisteredDeposits()),
           outflows);
    gather(EffectList::Inflows, CKindFilter(EffKindsEducationIncomes()), CKindFilter(EffKindsEmployerContributions()),
           inflows);

    for (Ports::Child& child : ports.children) {
        const std::string& name = child.port->GetChildName();
        const auto addStudent = [&](const std::vector<Ports::ChildCandidate>& found) {
            for (const Ports::ChildCandidate& candidate : found)
                if (candidate.student != nullptr && *candidate.student == name)
                    ports.childEffects.push_back(candidate.effect);
        };
        // A portfolio of none takes every effect paid in, as a selector
        // without a counterpart filter would.
        const auto addPaidInto = [&](const std::vector<Ports::ChildCandidate>& found) {
            for (const Ports::ChildCandidate& candidate : found)
                if (candidate.paidIn &&
                    (child.generator == nullptr || candidate.effect->GetCounterpart() == child.generator))
                    ports.childEffects.push_back(candidate.effect);
        };
        addStudent(outflows);
        child.ends[kEducationCosts] = ports.childEffects.size();
        addStudent(inflows);
        child.ends[kEducationHelp] = ports.childEffects.size();
        addPaidInto(outflows);
        child.ends[kChildDeposits] = ports.childEffects.size();
        addPaidInto(inflows);
        child.ends[kChildEmployer] = ports.childEffects.size();
    }
}

CCell CRetire::PayEducation(Year& year) {
    const Ports& ports = *year.ports;
    if (ports.children.empty()) return 0.0;
    const CSDate y = year.y;
    // The rate of the first person, as the child portfolios have always been
    // taxed (t1 is still the document's rate of the year).
    const CCell rate = (year.t1 + year.t1) * 0.5;
    size_t begin = 0;
    const auto group = [&](const Ports::Child& child, ChildSum sum) {
        const size_t first = sum == kEducationCosts ? begin : child.ends[sum - 1];
        return std::span(ports.childEffects).subspan(first, child.ends[sum] - first);
    };
    const auto studentCosts = [&](const Ports::Child& child, ChildSum sum) {
        CCell total = 0.0;
        for (const CEffect* effect : group(child, sum)) total += effect->GetAtDate(y);
        return total;
    };
    // As EffectSelector::SumAtDate adds them: only the effects that hold the
    // year, in double.
    const auto paidInto = [&](const Ports::Child& child, ChildSum sum) {
        double total = 0.0;
        for (const CEffect* effect : group(child, sum))
            if (HoldsYear(*effect, y)) total += effect->GetAtDate(y).Get();
        return CCell(total);
    };

    CCell paid = 0.0;
    bool allPaidOut = true;
    for (const Ports::Child& child : ports.children) {
        // Most of the plan's years come after the children's portfolios are
        // paid out: their sums would go unread and their steps add nothing.
        if (!child.port->IsPaidOutBefore(y)) {
            allPaidOut = false;
            const CCell cost = studentCosts(child, kEducationCosts);
            const CCell help = studentCosts(child, kEducationHelp);
            const CCell need = cost > help ? CCell(cost - help) : CCell(0.0);
            CCell deposits = paidInto(child, kChildDeposits);
            deposits += paidInto(child, kChildEmployer);
            const CCell paidForChild = child.port->ProjectYear(y, rate, 0.0, deposits, need, 0.0, true);
            paid += paidForChild;
            year.educationCovered += (cost - need) + std::min(paidForChild, need);
        }
        begin = child.ends[kChildEmployer];
    }
    // A portfolio paid out before a year is so before every later one.
    m_educationPaidOut = allPaidOut;
    return paid;
}

void CRetire::LimitSavingsToIncome(const Year& year, CYearFlagsA& flags) {
    CPlanContext* plan = year.ports->plan;
    const bool hasSpouse = m_hasSpouse != 0;
    const CSDate y = year.y;
    CCellA& income = plan->GetSeries(DocSeries::TotalIncome);
    CCellA& expenses = plan->GetSeries(DocSeries::TotalExpenses);
    CCellA& cashFlow = plan->GetSeries(DocSeries::CashFlow);
    CEffectA& outflows = plan->GetEffectList(EffectList::Outflows);
    CEffectA& inflows = plan->GetEffectList(EffectList::Inflows);

    CCell planned = GetSelfDeposits().GetAtDate(y) + GetJointDeposits().GetAtDate(y) + m_selfOwnDeposits.GetAtDate(y);
    if (hasSpouse) planned += GetSpouseDeposits().GetAtDate(y) + m_spouseOwnDeposits.GetAtDate(y);
    const CCell totalIncome = income.GetAtDate(y);

    // What the taxable portfolios receive from sales and special incomes,
    // which stays whatever the income.
    struct Taxable {
        CEffGen* portfolio;
        CCellA& deposits;
        CCell kept;
    };
    Taxable taxable[] = {{GetSelfTaxablePort(), SelfDeposits(), 0.0},
                         {GetSpouseTaxablePort(), SpouseDeposits(), 0.0},
                         {GetJointTaxablePort(), JointDeposits(), 0.0}};
    EffectSelector selector;
    for (Taxable& k : taxable) {
        if (k.portfolio == nullptr) continue;
        selector.AttachFull(&outflows, EffKindsCommittedDeposits(), nullptr, k.portfolio, nullptr);
        k.kept = selector.SumAtDate(y, 0);
    }
    if (!(planned > totalIncome)) return;

    CCell kept = 0.0;
    for (Taxable& k : taxable) {
        kept += k.kept;
        if (k.portfolio != nullptr) {
            selector.AttachFull(&outflows, EffKindsSavingsDeposits(), nullptr, k.portfolio, nullptr);
            selector.SetValueAtDate(y, 0.0, true);
        }
        k.deposits.SetAtDate(y, k.kept);
    }
    CCell employer = 0.0;
    const auto holdBack = [&](CEffGen* portfolio, const CFlagSet& owner, CCellA& own, const CCellA& contributions) {
        if (portfolio != nullptr) {
            selector.AttachFull(&outflows, CFlagSet(), nullptr, portfolio, nullptr);
            selector.SetValueAtDate(y, 0.0, true);
        }
        own.SetAtDate(y, 0.0);
        selector.AttachKinds(&inflows, owner | EffKindsEmployerContributions());
        selector.SetValueAtDate(y, 0.0, true);
        employer += contributions.GetAtDate(y);
    };
    holdBack(m_selfTaxDef, EffKindsOwnerSelf(), m_selfOwnDeposits, m_selfEmployer);
    if (hasSpouse) holdBack(m_spouseTaxDef, EffKindsOwnerSpouse(), m_spouseOwnDeposits, m_spouseEmployer);

    AddAtDate(expenses, y, -(planned - kept));
    int index = 0;
    if (YearCell(income, y, index)) income.SetAt(index, totalIncome - employer);
    AddAtDate(cashFlow, y, planned - kept - employer);
    SetYearFlag(flags, kReasonSavingsHeldBack);
}
