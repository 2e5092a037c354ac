/*
 * Lets a test run yearly portfolio steps whose results can be worked out by hand, since no growth
 * is added. Callers reach a fake through its Side methods, and ProjectYear logs its arguments in
 * steps before any money moves. The taxable and tax-deferred fakes change their value in a
 * committed step alone, so a trial can be repeated from the same balance. FakeContribution holds
 * no balance: it turns the deposits a test lists into effects filed with the plan, through
 * BuildEffects directly or by way of ApplyRrspRoom.
 */
#pragma once
// Stand-ins for what accounts, goals and holdings reach in the tax and
// portfolio libraries: portfolios of the three kinds answering the plan's
// portfolio interfaces, and a registered contribution of any plan type. All
// record what was asked of them.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/cap.h"
#include "core/effect.h"
#include "core/kind_sets.h"
#include "plan/fin_obj.h"
#include "plan/plan_portfolio.h"
#include "plan/registered_contribution.h"

// What every fake portfolio answers: its value and planned return, and the
// effects it was asked to make and release.
class FakePlanPortfolio : public CEffGen, public CPlanPortfolio {
public:
    // Code that holds a plain CEffGen pointer gets the portfolio interface here without a cast;
    // the derived fakes answer for their own kind in the same way.
    CPlanPortfolio* PortfolioSide() override { return this; }
    FakePlanPortfolio() = default;
    FakePlanPortfolio(const std::string& name, CCell rate, CSDate from)
        : CEffGen(name, CFlagSet()), rate(rate), from(from) {}

    void ResetProjection() override {}
    void SumHoldings(CPlanContext&) override {}
    void CreateEffects(CSDate first, CSDate last) override { created.emplace_back(first, last); }
    void ReleaseEffects(CPlanContext&) override { ++released; }
    CCell GetValue() const override { return value; }
    // The date is ignored: a past or future month gets the present balance, so set value before
    // asking.
    CCell ValueAt(CSDate) const override { return value; }
    CCell GetPlannedReturnAt(CSDate) const override { return rate; }

    CCell rate;
    CSDate from;
    CCell value;
    std::vector<std::pair<CSDate, CSDate>> created;
    int released = 0;
};

// A taxable portfolio without growth or gains: new money first, then the
// value, pays what is wanted. It records every yearly step.
class FakePortfolio : public FakePlanPortfolio, public CPlanTaxablePortfolio {
    // Pairs with IMPLEMENT_SERIAL in the source file, which lets an archive create the object by
    // class, hence the default constructor. Beyond the base block only the rate is stored; value,
    // from and steps start afresh after loading.
    DECLARE_SERIAL(FakePortfolio)
public:
    CPlanTaxablePortfolio* TaxablePortfolioSide() override { return this; }
    FakePortfolio() = default;
    FakePortfolio(const std::string& name, CCell rate, CSDate from) : FakePlanPortfolio(name, rate, from) {}
    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<FakePortfolio>(*this); }
    // The generator block and the planned return.
    void Serialize(CArchive& ar) override;

    struct Step {
        CCell taxRate;
        CCell newMoney;
        CCell wanted;
        bool commit;
    };
    CCell ProjectYear(CSDate, CCell taxRate, CCell newMoney, CCell wanted, bool commit) override {
        steps.push_back({taxRate, newMoney, wanted, commit});
        // New money counts towards this year's payment. With a value of 100, 50 new and 120
        // wanted, 120 is paid and 30 kept; with 200 wanted, 150 is paid and 0 kept. Without commit
        // the payment is returned and the value stays.
        const CCell held = newMoney + value;
        const CCell paid = wanted < held ? wanted : held;
        if (commit) value = held - paid;
        return paid;
    }
    void AddAmount(CCell amount, CCell) override { value += amount; }
    TaxableBalances PassOn(CEffGen* survivor) override {
        // Copied before the value is zeroed. Both figures are equal because there are no gains.
        // The survivor is noted but not credited; the money leaves through the return value.
        const TaxableBalances held{value, value};
        passedTo = survivor;
        value = 0.0;
        return held;
    }

    std::vector<Step> steps;
    CEffGen* passedTo = nullptr;
};

// A tax-deferred portfolio without growth: a balance taxed in full on the
// way out. It records every yearly step.
class FakeTaxDefPortfolio : public FakePlanPortfolio, public CPlanTaxDefPortfolio {
    DECLARE_SERIAL(FakeTaxDefPortfolio)
public:
    CPlanTaxDefPortfolio* TaxDefPortfolioSide() override { return this; }
    FakeTaxDefPortfolio() = default;
    FakeTaxDefPortfolio(const std::string& name, CCell rate, CSDate from) : FakePlanPortfolio(name, rate, from) {}
    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<FakeTaxDefPortfolio>(*this); }

    struct Step {
        CCell taxRate;
        CCell ownDeposits;
        CCell otherDeposits;
        CCell extra;
        CCell minimum;
        bool commit;
    };
    // Pays what is wanted, the minimum included, up to the balance after tax.
    CCell ProjectYear(CSDate, CCell taxRate, CCell own, CCell other, CCell extra, CCell minimum, bool commit) override {
        steps.push_back({taxRate, own, other, extra, minimum, commit});
        const CCell keep = 1.0 - taxRate;
        const CCell wanted = extra + minimum;
        // The balance is before tax and payments are after tax, so 1000 at a rate of 0.4 can pay
        // at most 600.
        const CCell paid = wanted < value * keep ? wanted : value * keep;
        // Dividing by keep turns the net payment back into what leaves the balance: 300 paid at
        // 0.4 takes 500. The rate must stay below 1 for this. The limit was worked out before the
        // deposits are added, so this year's deposits cannot fund this year's payment.
        if (commit) value += own + other - paid / keep;
        return paid;
    }
    CCell MinimumWithdrawal(int16_t months, CCell factor, CCell taxRate) const override {
        // Due after tax once the owner is old enough: factor 0.05 on 1000 at a rate of 0.4 gives
        // 30. A factor of 0 means none is due.
        return factor > 0.0 && ageMonths >= months ? factor * value * (1.0 - taxRate) : CCell(0.0);
    }
    CCell CashOut(CCell taxRate) override {
        const CCell net = value * (1.0 - taxRate);
        value = 0.0;
        return net;
    }
    TaxDeferredBalances PassOn(CEffGen* survivor) override {
        const TaxDeferredBalances held{value, 0.0, 0.0};
        passedTo = survivor;
        value = 0.0;
        return held;
    }
    // Both parts merge into one value, so a later withdrawal is taxed in full on either.
    void TakeOver(const TaxDeferredBalances& balances) override { value += balances.preTax + balances.afterTax; }
    // The dates are just kept for the test to look at. The age comes from ageMonths, which the
    // test sets itself.
    void SetOwnerAges(CSDate birth, CSDate death) override { ownerDates = {birth, death}; }
    int16_t OwnerAgeMonths() const override { return ageMonths; }

    int16_t ageMonths = 0;
    CEffGen* passedTo = nullptr;
    std::pair<CSDate, CSDate> ownerDates;
    std::vector<Step> steps;
};

// A child's education portfolio without growth: pays what is wanted up to
// its value. It records every yearly step.
class FakeChildPortfolio : public FakePlanPortfolio, public CPlanChildPortfolio {
public:
    CPlanChildPortfolio* ChildPortfolioSide() override { return this; }
    explicit FakeChildPortfolio(const std::string& child)
        : FakePlanPortfolio(child + "'s RESP", 0.0, CSDate()), child(child) {}

    struct Step {
        CCell taxRate;
        CCell contributions;
        CCell wanted;
    };
    const std::string& GetChildName() const override { return child; }
    CCell ProjectYear(CSDate, CCell taxRate, CCell, CCell contributions, CCell wanted, CCell, bool) override {
        steps.push_back({taxRate, contributions, wanted});
        // Paid from the balance before this year's contributions come in: value 100, contributions
        // 50 and 120 wanted pay 100 and leave 50. Each call moves the balance, whatever the last
        // argument.
        const CCell paid = wanted < value ? wanted : value;
        value += contributions - paid;
        return paid;
    }
    CCell CashOut(CCell) override { return 0.0; }

    std::string child;
    std::vector<Step> steps;
};

// One class implements several plan types' interfaces so a test can choose by planType: AsRrsp and
// AsResp answer for their own type and give null for others, while AsMatching gives null for all.
class FakeContribution : public CFinObj,
                         public CRegisteredContribution,
                         public CRrspContribution,
                         public CRespContribution,
                         public CMatchingContribution {
public:
    CRegisteredContribution* RegisteredSide() override { return this; }
    // Kinds {10} with the owner, the portfolio as the first link.
    FakeContribution(int16_t planType, const CFlagSet& owner, CSDate start, CSDate end, CEffGen* portfolio)
        : CFinObj(std::string(), owner | EffKindsRegisteredContributions(), start, end, portfolio), planType(planType) {
    }
    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<FakeContribution>(*this); }

    // The deposits the contribution makes, filed when the room is applied
    // (or built): kinds, years and a yearly amount.
    struct Deposit {
        CFlagSet kinds;
        int from;
        int to;
        double perYear;
        std::string name;
    };
    void BuildEffects(CPlanContext& plan) override {
        for (const Deposit& deposit : deposits) {
            auto effect = std::make_unique<CEffect>();
            effect->Create(deposit.name, deposit.kinds, CSDate(deposit.from, 1), CSDate(deposit.to, 12), this, nullptr,
                           nullptr);
            effect->Fill(deposit.perYear);
            FileEffect(plan, std::move(effect));
        }
    }

    CAccount* GetAccount() const override { return account; }
    void SetAccount(CAccount* to) override { account = to; }
    bool IsPercentOfSalary() const override { return percentForm; }
    CCell GetPercent() const override { return percent; }
    CCell GetAmount() const override { return amount; }
    void SetPercent(CCell to) override { percent = to; }
    void SetAmount(CCell to) override { amount = to; }
    RateSpec GetIndexationRate() const override { return rate; }
    void SetIndexationRate(const RateSpec& to) override { rate = to; }
    bool LacksIndexedAmount(bool) const override { return percentForm; }
    const CFlagSet& GetDepositKinds() const override { return depositKinds; }
    // The destination is the first source link that the constructor sets, so there is no second
    // field to keep in step.
    void SetDestinationPortfolio(CEffGen* portfolio) override { SetSource1(portfolio); }
    CEffGen* GetDestinationPortfolio() const override { return GetSource1(); }
    CSDate GetEarliestStart() const override { return earliest; }
    CSDate GetLatestEnd() const override { return latest; }
    CCell GetPercentLimit() const override { return percentLimit; }
    CCell GetDollarLimit() const override { return dollarLimit; }
    CCap* GetCombinedCap() const override { return nullptr; }
    // Counts the call and leaves percent and amount unchanged, so a test can see that limits were
    // applied without its figures moving.
    void ApplyPlanLimits() override { ++refreshes; }
    CRrspContribution* AsRrsp() override { return planType == kPlanRrsp ? this : nullptr; }
    CRespContribution* AsResp() override { return planType == kPlanResp ? this : nullptr; }
    CMatchingContribution* AsMatching() override { return nullptr; }

    bool IsSpousal() const override { return spousal; }
    void SetSpousal(bool to) override { spousal = to; }
    bool IsMaximised() const override { return maximise; }
    void SetMaximise(bool to) override { maximise = to; }
    bool ApplyRrspRoom(CPlanContext& plan) override {
        // Success is reported whatever the deposits are; they are filed as a side effect, and an
        // empty list files none.
        ++roomApplied;
        BuildEffects(plan);
        return true;
    }

    std::string GetBeneficiaryName() const override { return beneficiary; }
    void SetBeneficiaryName(const std::string& name) override { beneficiary = name; }
    // No lookup by name: null even when a beneficiary is set.
    CDependent* FindBeneficiary() const override { return nullptr; }
    CEffGen* GetChildPortfolio() override { return childPortfolio; }
    void SetGrant(CCell, CCell) override {}

    CEmployerMatch* GetEmployerMatch() const override { return nullptr; }
    CEmployerMatch* GetAfterTaxMatch() const override { return nullptr; }
    CEmployerGift* GetEmployerGift() const override { return nullptr; }

    int16_t planType;
    CAccount* account = nullptr;
    bool percentForm = false;
    CFlagSet depositKinds = CFlagSet::Of({6});
    CCell percent;
    CCell amount = 1000.0;
    RateSpec rate;
    CSDate earliest;
    CSDate latest;
    CCell percentLimit;
    CCell dollarLimit;
    int refreshes = 0;
    bool spousal = false;
    bool maximise = false;
    int roomApplied = 0;
    std::string beneficiary;
    CEffGen* childPortfolio = nullptr;
    std::vector<Deposit> deposits;
};
