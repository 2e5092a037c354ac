#pragma once
// A plan for the tests of the plan objects: core's fake plan (effect lists, a
// generator list, the change word) with the document side the plan objects
// reach: its own 17 event dates, the people, the dependants, three lists
// that may hold a dependant's objects, and a record of every broadcast.
// SetEventDate stores and broadcasts event 1 as the document does. The lists
// accounts, goals and holdings work over are its own; the factories of
// portfolios and registered contributions are what a test installs.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/str_date.h"
#include "plan/account.h"
#include "plan/asset.h"
#include "plan/dependent.h"
#include "plan/fin_obj.h"
#include "plan/home.h"
#include "plan/info.h"
#include "plan/investment.h"
#include "plan/loan.h"
#include "plan/plan_document.h"
#include "tests/core/fake_plan.h"

class FakePlanDocument : public FakePlan, public CPlanDocument {
public:
    FakePlanDocument() : FakePlan(&eventDates) {
        facets.document = this;
        for (CEffGenA* list : Lists()) list->SetPlan(this);
        info.SetPlan(this);
    }
    ~FakePlanDocument() override {
        ScopedCurrentPlan current(this);
        // Accounts first: they take their sources, holdings and loans along.
        accounts.RemoveAll();
        investments.RemoveAll();
        for (CEffGenA* list : Lists()) list->RemoveAll();
    }

    CInfo& GetInfo() override { return info; }
    CDependentA& GetDependents() override { return dependents; }

    bool SetEventDate(int k, CSDate date) override {
        ScopedCurrentPlan current(this);
        const CSDate resolved = date.Resolve(&eventDates);
        const CSDate old = eventDates.GetDateAt(k - 1);
        if (resolved.GetRaw() == old.GetRaw()) return false;
        eventDates.At(k - 1).SetDate(resolved);
        BroadcastEvent(kEventDateMoved, EventDateMove{k, old});
        return true;
    }
    void BroadcastEvent(int event, PlanEventData data) override {
        ScopedCurrentPlan current(this);
        broadcasts.emplace_back(event, data);
        if (const auto* salary = std::get_if<SalaryOwner>(&data)) salaryChanges.push_back(salary->kinds);
        for (CEffGenA* list : Lists()) list->BroadcastEvent(event, data);
    }
    CCell GetTaxRateSelfAt(CSDate date) override {
        return MonthBefore(date, eventDates.GetDateAt(0), &eventDates) ? rateSelfBefore : rateSelfAfter;
    }
    CCell GetTaxRateSpouseAt(CSDate date) override {
        return MonthBefore(date, eventDates.GetDateAt(1), &eventDates) ? rateSpouseBefore : rateSpouseAfter;
    }
    bool IsRapidoPlan() const override { return rapido; }
    bool IsEveryoneRetired() const override {
        const CSDate today = TodaySDate();
        return eventDates.GetDateAt(0) <= today && eventDates.GetDateAt(1) <= today;
    }
    std::vector<CEffGenA*> GetDependantObjectLists() override { return {&expenses, &accounts, &portfolios}; }

    CSDate GetLivingExpenseStopDate() const override { return stopDate; }
    CCell GetRetirementExpenseFactor() const override { return retirementFactor; }
    CCell GetSurvivorExpenseFactor() const override { return survivorFactor; }
    const CEffGen* GetLivingExpenses() const override { return livingExpenses; }
    CLoanA& GetLoanList() override { return loans; }
    CAssetA& GetHomeList() override { return homes; }
    CAssetA& GetAssetList() override { return assets; }
    CCell GetTopMarginalRateSelf() override { return topMarginalRate; }
    CEffGen* GetTaxablePort(TaxablePort port) override { return taxablePorts[static_cast<int>(port)]; }
    CEffGen* GetRetirementGoal() override { return &retirementGoal; }
    CEffGen* GetTaxDefPort(bool spouse) override { return spouse ? &spouseTaxDeferred : &yourTaxDeferred; }
    CCell GetTaxablePortValue(TaxablePort port) override { return taxableValues[static_cast<int>(port)]; }
    CCell GetTaxablePortReturnAt(bool spouse, CSDate) override { return spouse ? spouseReturn : yourReturn; }
    CEffGenA& GetExpenseArray() override { return expenses; }
    CEffGenA& GetAccountList() override { return accounts; }
    CEffGenA& GetPortfolioList() override { return portfolios; }
    CInvestmentA& GetInvestmentList() override { return investments; }
    std::string GetAssetClassName(AssetClassRef assetClass) override {
        return "class " + std::to_string(assetClass.GetRaw());
    }
    // Made by the factories a test installs; none without them.
    std::unique_ptr<CEffGen> NewTaxablePortfolio(const std::string& name, CCell rate, CSDate from) override {
        return taxablePortFactory ? taxablePortFactory(name, rate, from) : nullptr;
    }
    std::unique_ptr<CEffGen> NewChildPortfolio(CCell rate, const std::string& childName) override {
        return childPortFactory ? childPortFactory(rate, childName) : nullptr;
    }
    std::unique_ptr<CFinObj> NewRegisteredContribution(int16_t planType, const CFlagSet& owner, CSDate start,
                                                       CSDate end, CEffGen* portfolio) override {
        return contributionFactory ? contributionFactory(planType, owner, start, end, portfolio) : nullptr;
    }
    std::unique_ptr<CEffGen> NewTaxDefPortfolio(const std::string& name, CCell rate, CSDate from) override {
        return taxDefPortFactory ? taxDefPortFactory(name, rate, from) : nullptr;
    }
    bool GetSellInvestmentsForShortfalls() const override { return sellForShortfalls; }
    PlanStatus GetPlanStatus() const override { return planStatus; }
    void SetPlanStatus(PlanStatus status) override { planStatus = status; }
    void SetStatusDate(CSDate date) override { statusDate = date; }
    void SetStatusAmount(CCell amount) override { statusAmount = amount; }

    // The broadcasts of one event number, in order.
    std::vector<PlanEventData> BroadcastsOf(int event) const {
        std::vector<PlanEventData> found;
        for (const auto& [number, data] : broadcasts)
            if (number == event) found.push_back(data);
        return found;
    }

    CStrDateA eventDates;
    CInfo info;
    CDependentA dependents;
    CEffGenA expenses;
    CAccountA accounts;
    CEffGenA portfolios;
    CInvestmentA investments;
    bool rapido = false;
    // Each person's average tax rate before and in retirement.
    CCell rateSelfBefore;
    CCell rateSelfAfter;
    CCell rateSpouseBefore;
    CCell rateSpouseAfter;
    std::vector<std::pair<int, PlanEventData>> broadcasts;
    // The owner kinds of every salary change, in order.
    std::vector<CFlagSet> salaryChanges;

    // Expenses and loans.
    CSDate stopDate;
    CCell retirementFactor = 1.0;
    CCell survivorFactor = 0.8;
    const CEffGen* livingExpenses = nullptr;
    // Assets first: their loans lie in the loan list after them.
    CHomeA homes;
    CAssetA assets;
    CLoanA loans;
    CCell topMarginalRate = 0.0;
    // The retirement goal's taxable portfolios (the first person's, the
    // spouse's, the joint one): plain generators unless a test puts its own.
    CEffGen ownTaxablePorts[3] = {
        {"Your taxable", CFlagSet()}, {"Spouse taxable", CFlagSet()}, {"Joint taxable", CFlagSet()}};
    CEffGen* taxablePorts[3] = {&ownTaxablePorts[0], &ownTaxablePorts[1], &ownTaxablePorts[2]};
    CEffGen retirementGoal{"Retirement", CFlagSet()};
    CEffGen yourTaxDeferred{"Your RRSP", CFlagSet()};
    CEffGen spouseTaxDeferred{"Spouse RRSP", CFlagSet()};
    CCell taxableValues[3] = {0.0, 0.0, 0.0};
    std::function<std::unique_ptr<CEffGen>(const std::string&, CCell, CSDate)> taxablePortFactory;
    std::function<std::unique_ptr<CFinObj>(int16_t, const CFlagSet&, CSDate, CSDate, CEffGen*)> contributionFactory;
    std::function<std::unique_ptr<CEffGen>(const std::string&, CCell, CSDate)> taxDefPortFactory;
    // What the retirement goal's yearly step reads and decides.
    bool sellForShortfalls = false;
    PlanStatus planStatus = 0;
    CSDate statusDate;
    CCell statusAmount;
    std::function<std::unique_ptr<CEffGen>(CCell, const std::string&)> childPortFactory;
    CCell yourReturn = 0.0;
    CCell spouseReturn = 0.0;

private:
    std::vector<CEffGenA*> Lists() {
        return {&generators, &dependents, &expenses, &accounts, &portfolios, &homes, &assets, &loans};
    }
};
