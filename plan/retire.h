#pragma once
// CRetire: the retirement goal, the one goal every plan has, and the object
// that carries the plan through time. Besides the three taxable portfolios of
// its goal part it holds each person's tax-deferred portfolio (owned, like
// the others, by the plan's portfolio list; a copy shares all five).
//
// Each recalculation pass runs, in this order:
//   BuildEffects                 the portfolios' values from the holdings,
//                                the goal's and the portfolios' effects, the
//                                year's deposit series, the working state;
//   ProcessYear(plan, cur, flags) once a year, cur being today's month in
//                                the first year and 12 months later each time
//                                (never after End of Plan - 1 month);
//   FinishProjection(plan)       the portfolios hand their effects to the plan.
// BuildEffects never clears the dirty bit, so a goal once dirty starts afresh
// in every pass.
//
// What ProcessYear reads and writes of the plan it is given:
//   reads   the event dates; each person's tax rate at the year
//           (CPlanDocument); sell-for-shortfalls (at the pass's first
//           year); the goal payments and deposits summed by BuildEffects;
//           the outflows and inflows of the effect lists (education,
//           savings).
//   writes  the cash-flow series: the year's cell gets the education paid,
//           the withdrawals and the savings held back, less the minimum
//           withdrawals beyond the need; with sell-for-shortfalls the total
//           income and total expenses of a year whose savings exceed its
//           income; the year flags given, at the goal's year index (reasons
//           4-7, 10, 11, 19); the plan status with its month and amount when
//           the year's cash flow stays short by 1.0 or more and the year's
//           status is worse than the plan's.
// Its working state (not stored): the deposit series, the excess minimum
// withdrawals, the year index, the discount factors and the shortfall total,
// and from BuildEffects to FinishProjection the portfolios' interfaces and
// the plan's child portfolios, found once for the whole pass, with the
// effects of the children's education and the years and cells of the series
// it reads (the goal's, the cash flow) found at the pass's first year and
// each person's rate asked again only for a year across that person's
// retirement.

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/cell.h"
#include "core/cell_array.h"
#include "core/effect.h"
#include "plan/goal.h"
#include "plan/retirement_step.h"

class CPlanChildPortfolio;
class CPlanContext;
class CPlanDocument;
class CPlanPortfolio;
class CPlanTaxablePortfolio;
class CPlanTaxDefPortfolio;
class CStrDateA;
class CYearFlagsA;
class ListSums;
struct MinDistribution;

class CRetire : public CGoal, public CRetirementStep {
    DECLARE_SERIAL(CRetire)
public:
    static constexpr uint16_t kSchema = 0x321;
    static constexpr uint8_t kVersion = 1;

    // The two after-tax minimum withdrawals of a year.
    struct MinWithdrawals {
        CCell self;
        CCell spouse;
    };

    // A goal being read: no portfolios, empty series.
    CRetire() = default;
    // Shares the five portfolios; the working state starts afresh.
    CRetire(const CRetire& other);
    CRetire& operator=(const CRetire& other);
    ~CRetire() override;

    // The goal of a new plan: kinds {9}, from today to End of Plan, with the
    // three taxable portfolios and "Your Tax-deferred" (from You Retire) and
    // "Spouse Tax-deferred" (from Sps Retire), each returning 0.08, appended
    // to the plan's portfolio list. A plan that cannot make a portfolio
    // leaves that one out.
    static std::unique_ptr<CRetire> CreateDefault(CPlanDocument& plan, const std::string& name);

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CRetire>(*this); }

    // Block of schema 0x321, version 1: the goal block, then the first
    // person's and the spouse's tax-deferred portfolio as object references.
    // After reading, each gets its owner's kinds with {inflow, outflow, 9};
    // a reference to anything but a tax-deferred portfolio is a wrong class.
    void Serialize(CArchive& ar) override;

    // Over the goal's active months: the goal part, the excess-minimum
    // effect, the working state, the tax-deferred portfolios' effects and
    // deposit series (the spouse's only with a spouse), the child
    // portfolios' effects. The shortfall total starts again at 0.
    void BuildEffects(CPlanContext& plan) override;
    // One year of the loop at step date cur; the year flags are the plan's,
    // indexed by the goal's year index.
    void ProcessYear(CPlanContext& plan, CSDate cur, CYearFlagsA& flags) override;
    CRetirementStep* YearlyStep() override { return this; }
    // After the last year: the portfolios release their effects; the excess
    // minimum withdrawals are filed among the outflows when any is non-zero.
    void FinishProjection(CPlanContext& plan) override;

    // The year's minimum withdrawals of the two tax-deferred portfolios at
    // the people's tax rates; the spouse's is 0 without a spouse. Each is
    // sized by its owner's age, or while both live by the younger one's
    // when that one outlives the table's first age of the older one.
    MinWithdrawals CalcMinWithdrawals(CEffGen* selfPortfolio, CEffGen* spousePortfolio, CCell selfRate,
                                      CCell spouseRate) const;
    // The share of a balance that must be withdrawn at an age (the
    // application's minimum-withdrawal table; 0 without one).
    static CCell GetMinWithdrawalFactor(int age);

    // The five portfolios' values now (the spouse's tax-deferred one only
    // with a spouse), in the dollars of the year the loop last stepped.
    CCell GetResourceTotal() const;
    // The discounted sum of the cash flows of the years whose status was 4
    // since the last BuildEffects; 0 or less.
    CCell GetShortfallTotal() const { return m_shortfallTotal; }

    CEffGen* GetSelfTaxDefPort() const { return m_selfTaxDef; }
    CEffGen* GetSpouseTaxDefPort() const { return m_spouseTaxDef; }
    const CCellA& GetSelfOwnDeposits() const { return m_selfOwnDeposits; }
    const CCellA& GetSpouseOwnDeposits() const { return m_spouseOwnDeposits; }
    const CCellA& GetSelfOtherDeposits() const { return m_selfOtherDeposits; }
    const CCellA& GetSpouseOtherDeposits() const { return m_spouseOtherDeposits; }
    const CCellA& GetSelfEmployerContributions() const { return m_selfEmployer; }
    const CCellA& GetSpouseEmployerContributions() const { return m_spouseEmployer; }
    // Null outside a pass (before BuildEffects, after FinishProjection).
    const CEffect* GetExcessEffect() const { return m_excess.get(); }
    int16_t GetYearIndex() const { return m_yearIndex; }
    CCell GetCumulativeDiscount() const { return m_cumulativeDiscount; }

private:
    struct Year;
    struct Funding;
    // How the two minimum withdrawals are sized: the table's first age and,
    // for each person, whether an older one draws by the younger one's age
    // (the younger one outlives the table's first age of the older one).
    struct MinimumRule {
        const MinDistribution* table = nullptr;
        int firstAge = 0;
        // The owner's age in months (OwnerAgeMonths) from which the owner's
        // age in years reaches firstAge: below it for both owners, no
        // minimum is due.
        int dueFromMonths = 0;
        bool selfByYounger = false;
        bool spouseByYounger = false;
    };
    // A child's groups of effects: the outflows of its education costs and
    // the inflows that help pay them (their generators are its education
    // costs), the registered deposits into its portfolio (outflows) and the
    // employer contributions into it (inflows).
    enum ChildSum { kEducationCosts, kEducationHelp, kChildDeposits, kChildEmployer, kChildSumCount };
    // The plan and the portfolios as the yearly step uses them, found once
    // per pass so that no year looks them up again.
    struct Ports {
        CPlanContext* plan = nullptr;
        CPlanDocument* doc = nullptr;
        CPlanTaxablePortfolio* selfTaxable = nullptr;
        CPlanTaxablePortfolio* spouseTaxable = nullptr;
        CPlanTaxablePortfolio* joint = nullptr;
        CPlanPortfolio* selfTaxableValue = nullptr;
        CPlanPortfolio* spouseTaxableValue = nullptr;
        CPlanPortfolio* jointValue = nullptr;
        CPlanTaxDefPortfolio* selfTaxDef = nullptr;
        CPlanTaxDefPortfolio* spouseTaxDef = nullptr;
        CPlanPortfolio* selfTaxDefValue = nullptr;
        CPlanPortfolio* spouseTaxDefValue = nullptr;
        // The plan's child portfolios, in list order.
        struct Child {
            CEffGen* generator;
            CPlanChildPortfolio* port;
            CPlanPortfolio* value;
            // Where each of the child's groups of effects ends in
            // childEffects; the first begins where the previous child's
            // last ends.
            std::array<size_t, kChildSumCount> ends;
        };
        std::vector<Child> children;
        // The effects each year sums for each child, every group in the order
        // of its list, as a walk of the list adds them: found at the pass's
        // first year, as the lists take no effect and lose none while the
        // years run (ProcessYear only changes values).
        std::vector<const CEffect*> childEffects;
        // The outflows and inflows any child's group may take, gathered by
        // one walk of each list for all the children: the student named by
        // a college expense's effect of the education kinds (null for any
        // other), and whether its kinds are those paid into a portfolio.
        struct ChildCandidate {
            const CEffect* effect;
            const std::string* student;
            bool paidIn;
        };
        std::array<std::vector<ChildCandidate>, 2> childCandidates;
        // A series the yearly step reads, with its first year (whole years
        // since 1900), its count and its cells found at the pass's first
        // year: while the years run the series change cells, never their
        // years or their count.
        struct YearRead {
            const CCellA* series = nullptr;
            const CCell* cells = nullptr;
            int firstYear = 0;
            int count = 0;
            explicit YearRead(const CCellA& read)
                : series(&read), cells(read.Cells().data()), firstYear(read.GetStart().GetYearIndex()),
                  count(read.GetCount()) {}
            YearRead() = default;
            // The cell of the year; 0 outside the series (a year before the
            // first wraps to an index beyond the count).
            CCell At(int yearIndex) const {
                assert(series->GetCount() == count && series->Cells().data() == cells);
                const auto index = static_cast<unsigned>(yearIndex - firstYear);
                return index < static_cast<unsigned>(count) ? cells[index] : kZeroCell;
            }
        };
        YearRead payments;
        YearRead jointDeposits;
        YearRead selfDeposits;
        YearRead spouseDeposits;
        YearRead selfOwnDeposits;
        YearRead selfOtherDeposits;
        YearRead spouseOwnDeposits;
        YearRead spouseOtherDeposits;
        // The plan's cash flow, read and written the same way.
        CCellA* cashFlow = nullptr;
        YearRead cash;
        // The plan's choice to sell investments for shortfalls.
        bool sell = false;
        // Whether the child effects and the reads above were found for the
        // pass (at its first year).
        bool yearsPrepared = false;
        // The months the yearly step compares each year with: the goal's
        // effective start, each person's retirement, the first retirement
        // and the last death (events 14 and 17), each person's death. The event dates stay put
        // while a pass runs.
        int16_t start = 0;
        int16_t youRetire = 0;
        int16_t spouseRetire = 0;
        int16_t firstRetirement = 0;
        int16_t lastDeath = 0;
        // Each person's death (events 3 and 4).
        int16_t selfDeath = 0;
        int16_t spouseDeath = 0;
        // The first of those retirements that counts for the step: the
        // spouse's only in a couple (found with the reads).
        int16_t firstRetiredMonth = 0;
        MinimumRule minimum;
    };

    // The goal part of a new plan's goal, still without portfolios.
    explicit CRetire(const std::string& name);

    // Fills ports from the current plan and the goal's portfolios.
    void FindPorts(CPlanContext& plan, Ports& ports) const;
    // The portfolios found when this pass built the goal's effects; outside
    // a pass of this plan, those looked up now into found.
    Ports& PortsOfPass(CPlanContext& plan, std::optional<Ports>& found);
    // Fills the ports' child effects from the plan's lists as they are now.
    static void FindChildEffects(Ports& ports);
    // The child effects and the series reads of the pass, at its first year.
    void PrepareYears(Ports& ports) const;
    // The yearly step with the portfolios of the pass, or outside a pass of
    // the plan with those looked up for the year.
    void StepYear(Ports& ports, CSDate cur, CYearFlagsA& flags);
    void StepYearOutsidePass(CPlanContext& plan, CSDate cur, CYearFlagsA& flags);
    // The rule of the event dates given (the plan's) and the table as they are now.
    MinimumRule CurrentMinimumRule(const CStrDateA* events) const;
    // As the public one, with the owners' ages in months (OwnerAgeMonths;
    // 0 without a portfolio).
    MinWithdrawals CalcMinWithdrawals(const MinimumRule& rule, CPlanTaxDefPortfolio* self, CPlanTaxDefPortfolio* spouse,
                                      int16_t selfAgeMonths, int16_t spouseAgeMonths, CCell selfRate,
                                      CCell spouseRate) const;
    static CCell MinWithdrawalFactor(const MinDistribution& table, int age);
    // The owner's age in months (OwnerAgeMonths: 0 once the owner is dead);
    // 0 without a portfolio.
    static int16_t OwnerAgeOf(const CPlanTaxDefPortfolio* portfolio);
    // A couple's, from the year after one of them dies while the other
    // lives: the dead one's tax-deferred and taxable portfolios pass to the
    // survivor's of the same kind.
    void PassOnAfterDeath(const Year& year) const;
    // A person's (the spouse's or the first person's) deposit sums into the
    // tax-deferred portfolio (own and other from the outflows, the
    // employer's from the inflows); without the portfolio the three series
    // are emptied now.
    static void AddTaxDefSums(ListSums& outflows, ListSums& inflows, CEffGen* portfolio, bool spouse, CCellA& own,
                              CCellA& other, CCellA& employer);
    // Funds the year, then judges it.
    void FundYear(Year& year, CYearFlagsA& flags);
    void JudgeYear(const Year& year, CYearFlagsA& flags, CCell cash, const Funding& funding);
    // Takes the tax-deferred values the year began with (a couple's only).
    void TakeTaxDeferredValues(Year& year) const;
    void CashOutAfterLastDeath(Year& year);
    void LimitSavingsToIncome(const Year& year, CYearFlagsA& flags);
    // The children's education step: what their portfolios pay; notes in
    // the year what of the education costs they and the students' help
    // cover.
    CCell PayEducation(Year& year);
    void DrawTaxable(Year& year, CCell& wanted);
    void DrawTaxDeferred(Year& year, CCell wanted, const MinWithdrawals& minimum);
    void SetYearFlag(CYearFlagsA& flags, int bit) const;
    // The current value of a portfolio; 0 without one.
    static CCell PortfolioValue(CEffGen* portfolio);
    static CCell PortfolioValue(const CPlanPortfolio* portfolio);

    CEffGen* m_selfTaxDef = nullptr;
    CEffGen* m_spouseTaxDef = nullptr;
    CCellA m_selfOwnDeposits;
    CCellA m_spouseOwnDeposits;
    CCellA m_selfOtherDeposits;
    CCellA m_spouseOtherDeposits;
    CCellA m_selfEmployer;
    CCellA m_spouseEmployer;
    std::unique_ptr<CEffect> m_excess;
    // Valid from BuildEffects to FinishProjection.
    Ports m_ports;
    bool m_portsFound = false;
    // Whether every child's portfolio was paid out by an earlier year of the
    // pass: it stays so, and the pass's later years pay no education.
    bool m_educationPaidOut = false;
    int16_t m_yearIndex = 0;
    int16_t m_firstMinAgeMonths = 0;
    uint32_t m_hasSpouse = 0;
    CCell m_yearlyDiscount = 1.0;
    CCell m_cumulativeDiscount = 1.0;
    CCell m_shortfallTotal;
};
