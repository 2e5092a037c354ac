#pragma once
// What the plan objects need of the document that holds them, beyond what
// core's CPlanContext gives every effect and date: the people, the
// dependants, the named event dates to set, the plan-wide broadcast and a few
// plan settings. The document stands above the plan objects and implements
// this; tests install a fake. Both sit beside the CPlanContext of the same
// plan, so the current plan answers for both.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/asset_class_ref.h"
#include "core/cell.h"
#include "core/flag_set.h"
#include "core/month_date.h"
#include "core/plan_event.h"
#include "core/plan_status.h"

class CAssetA;
class CDependentA;
class CEffGen;
class CEffGenA;
class CFinObj;
class CInfo;
class CLoanA;
class CPlanContext;
class CInvestmentA;

class CPlanDocument {
public:
    virtual ~CPlanDocument() = default;

    virtual CInfo& GetInfo() = 0;
    virtual CDependentA& GetDependents() = 0;

    // Stores event date k (1-17) resolved; on a change the document
    // broadcasts event 1 with k and the old month. False when nothing changed.
    virtual bool SetEventDate(int k, CSDate date) = 0;
    // Every generator of every list of the plan hears the event.
    virtual void BroadcastEvent(int event, PlanEventData data) = 0;

    // The person's average income-tax rate (a fraction) for a month: the
    // rate before retirement up to the person's retirement date (event date
    // 1 or 2), the rate in retirement after it.
    virtual CCell GetTaxRateSelfAt(CSDate date) = 0;
    virtual CCell GetTaxRateSpouseAt(CSDate date) = 0;

    virtual bool IsRapidoPlan() const = 0;
    // Both retirement dates (events 1 and 2) are on or before today.
    virtual bool IsEveryoneRetired() const = 0;

    // The lists that may hold objects belonging to a dependant (expenses,
    // accounts, portfolios), in the order they are cleared of them.
    virtual std::vector<CEffGenA*> GetDependantObjectLists() = 0;

    // What expenses and loans read of their plan.
    // Living expenses: the month they stop at (unset: none), the share of
    // them funded after the first retirement and after the first death.
    virtual CSDate GetLivingExpenseStopDate() const = 0;
    virtual CCell GetRetirementExpenseFactor() const = 0;
    virtual CCell GetSurvivorExpenseFactor() const = 0;
    // The before-retirement rough living estimate; null when the plan has none.
    virtual const CEffGen* GetLivingExpenses() const = 0;
    // The plan's loans, which include those its homes and assets hold, and
    // the homes and the assets (special assets and stock option grants).
    virtual CLoanA& GetLoanList() = 0;
    virtual CAssetA& GetHomeList() = 0;
    virtual CAssetA& GetAssetList() = 0;
    // The top-bracket marginal income-tax rate of the first person's region
    // (the region of the first person's tax settings), a fraction.
    virtual CCell GetTopMarginalRateSelf() = 0;
    // The retirement goal, which balloon payments and education costs are
    // earmarked for; null while the plan has none.
    virtual CEffGen* GetRetirementGoal() = 0;
    // The retirement goal's portfolios: a person's tax-deferred portfolio
    // (null when there is none), and the values of the taxable portfolios
    // (the spouse's, the first person's, or the joint one) with a person's
    // planned return at a month.
    virtual CEffGen* GetTaxDefPort(bool spouse) = 0;
    enum class TaxablePort { Self, Spouse, Joint };
    // The taxable portfolio itself (money paid into it, a sale's proceeds or
    // a death benefit, names it); null while the plan has none.
    virtual CEffGen* GetTaxablePort(TaxablePort port) = 0;
    virtual CCell GetTaxablePortValue(TaxablePort port) = 0;
    virtual CCell GetTaxablePortReturnAt(bool spouse, CSDate date) = 0;

    // What accounts, goals and holdings work over: the plan's lists of
    // expenses (with the registered contributions), loans, accounts,
    // portfolios and investment holdings.
    virtual CEffGenA& GetExpenseArray() = 0;
    virtual CEffGenA& GetAccountList() = 0;
    virtual CEffGenA& GetPortfolioList() = 0;
    virtual CInvestmentA& GetInvestmentList() = 0;
    // The name of the asset class a reference names; empty for none.
    virtual std::string GetAssetClassName(AssetClassRef assetClass) = 0;

    // A new taxable portfolio (plan_portfolio.h) of the name with one
    // planned return from the month; null while the plan cannot make one.
    virtual std::unique_ptr<CEffGen> NewTaxablePortfolio(const std::string& name, CCell rate, CSDate from) = 0;
    // A new child portfolio (plan_portfolio.h) of the child, with one planned
    // return; null while the plan cannot make one.
    virtual std::unique_ptr<CEffGen> NewChildPortfolio(CCell rate, const std::string& childName) = 0;
    // A new registered contribution (registered_contribution.h) of the
    // plan type (RegisteredPlanType), with the owner kinds, its period and
    // the portfolio its money goes to; null for a plan type outside 0-4 or
    // while the plan cannot make one.
    virtual std::unique_ptr<CFinObj> NewRegisteredContribution(int16_t planType, const CFlagSet& owner, CSDate start,
                                                               CSDate end, CEffGen* portfolio) = 0;
    // A new tax-deferred portfolio (plan_portfolio.h) of the name with one
    // planned return from the month; null while the plan cannot make one.
    virtual std::unique_ptr<CEffGen> NewTaxDefPortfolio(const std::string& name, CCell rate, CSDate from) = 0;

    // What the retirement goal's yearly step reads and decides: whether
    // investments are sold to cover shortfalls before retirement, and the
    // plan's status with the month and the amount short it was decided at.
    virtual bool GetSellInvestmentsForShortfalls() const = 0;
    virtual PlanStatus GetPlanStatus() const = 0;
    virtual void SetPlanStatus(PlanStatus status) = 0;
    virtual void SetStatusDate(CSDate date) = 0;
    virtual void SetStatusAmount(CCell amount) = 0;
};

// The plan's document side, which every plan the plan objects work in has.
CPlanDocument& PlanDocumentOf(const CPlanContext& plan);
// The document side of the plan the object belongs to; null while it
// belongs to none (a copy, an object being built or read).
CPlanDocument* ObjectDocument(const CEffGen& object);
// The document side of the object's own plan; while no list holds it (an
// object being made, or a copy edited alone), the current plan's: what the
// editing of such an object reads. Work on the plan's own objects never
// needs the fallback.
CPlanDocument* ObjectOrCurrentDocument(const CEffGen& object);
// The same for a list of objects: the document side of the plan it belongs to.
CPlanDocument* ListDocument(const CEffGenA& list);
// The current plan's document side; null when no plan is current or the
// current plan is not a document (a test's fake of core alone).
CPlanDocument* CurrentPlanDocument();

// Whether the plan has a spouse; false without a plan document.
bool PlanHasSpouse(const CPlanContext& plan);
// Whether the current plan has a spouse; false without a plan document.
bool PlanHasSpouse();
// Whether the generator belongs to the spouse alone (owner bits exactly {5})
// and the current plan has no spouse: such an object builds no effects.
bool IsSpouseOutOfPlan(const CEffGen& generator);
bool IsSpouseOutOfPlan(const CPlanContext& plan, const CEffGen& generator);
// What else plan objects ask of the current plan's document: false (or
// nothing done) when there is none.
bool CurrentPlanIsRapido();
void BroadcastToPlan(int event, PlanEventData data);

// What an object asks of the plan whose list holds it (its own plan): false,
// or nothing done, while it belongs to none (a copy being edited, an object
// being built or read), which has no plan to answer for it.
bool OwnPlanHasSpouse(const CEffGen& object);
bool IsSpouseOutOfOwnPlan(const CEffGen& object);
bool OwnPlanIsRapido(const CEffGen& object);
void BroadcastToOwnPlan(const CEffGen& object, int event, PlanEventData data);
