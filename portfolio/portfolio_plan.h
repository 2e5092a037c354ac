#pragma once
// What the portfolio model needs of the plan being worked on beyond what
// every model object gets through CPlanContext: the plan's settings that
// choose among the application's tables, and what the portfolios read of the
// plan's other objects (the people, the dependants, the education expenses,
// the investments with their accounts, the retirement goal's portfolios).
// The plan document implements it beside CPlanContext; the portfolio code
// finds it on the current plan. Tests answer it with a fake.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/asset_class_ref.h"
#include "core/cell.h"
#include "core/flag_set.h"
#include "core/month_date.h"

class CEffGen;
class CEffGenA;
class CPlanContext;

// One investment holding as a portfolio sums it.
struct PortfolioHolding {
    bool inUse = true;
    CCell value;
    CCell costBasis;
    AssetClassRef assetClass;
    // The portfolio its link list names first; null for none.
    const CEffGen* portfolio = nullptr;
    // Its account is a tax-deferred account, and the kinds its latest money
    // source (the one with the latest start) deposits with; none without one.
    bool taxDeferredAccount = false;
    std::optional<CFlagSet> latestSourceKinds;
};

// One education expense as a child portfolio reads it.
struct EducationExpense {
    CFlagSet kinds;
    std::string studentName;
    CSDate end;
};

// The retirement goal's five portfolios.
enum class GoalPortfolio : int {
    SelfTaxable,
    SpouseTaxable,
    JointTaxable,
    SelfTaxDeferred,
    SpouseTaxDeferred,
};

class CPortfolioPlanContext {
public:
    virtual ~CPortfolioPlanContext() = default;
    // Whether suggested mixes come from the efficient-frontier set with
    // unlimited foreign content.
    virtual bool GetForeignContentOption() const = 0;
    // One overall investment mix: one planned return for every portfolio,
    // which the joint taxable portfolio offers as the plan's what-if
    // assumptions (ids 101 and 102).
    virtual bool GetOneOverallMix() const = 0;
    // Whether suggested mixes come from the data vendor's frontier sets
    // rather than the partner's.
    virtual bool GetUsesVendorAllocations() const { return true; }

    virtual bool HasSpouse() const = 0;
    // "Your" or the first person's name with "'s"; the spouse's name with "'s".
    virtual std::string GetYourPossessive() const = 0;
    virtual std::string GetSpousePossessive() const = 0;
    // The birth date of the first dependant with exactly that name; none
    // when no dependant has it.
    virtual std::optional<CSDate> FindDependantBirthDate(const std::string& name) const = 0;

    // The investment list and the expense list's education expenses, in
    // list order. Both are read by portfolios at every pass: the list handed
    // out may be the same one filled anew at each call, so a caller reads it
    // before asking again.
    virtual const std::vector<PortfolioHolding>& GetHoldings() const = 0;
    virtual const std::vector<EducationExpense>& GetEducationExpenses() const = 0;
    // A recalculation's passes change no holding, account link or expense,
    // while every portfolio reads both lists at each pass: between
    // HoldLists and the matching ReleaseLists a plan may list each once and
    // hand out that list as it is. Holds nest; the outermost release lets an
    // edit show in the next call.
    virtual void HoldLists() {}
    virtual void ReleaseLists() {}
    // While the lists are held, a number naming the hold, never the same for
    // two holds of the plan; 0 while none is held. What a portfolio sums
    // from the lists in one hold holds for the rest of it.
    virtual uint64_t HeldListsSerial() const { return 0; }

    // The retirement goal's portfolio; null before the goal has it.
    virtual const CEffGen* GetGoalPortfolio(GoalPortfolio which) const = 0;
    // The document's portfolio list.
    virtual CEffGenA& GetPortfolioList() = 0;
    // Whether an RESP account's latest money source pays into the portfolio.
    virtual bool IsFundedByRespAccount(const CEffGen* portfolio) const = 0;
    // The plan lets go of a portfolio that is about to be deleted: every link
    // of its other objects to it is cleared, and a saved portfolio selection
    // naming it becomes the joint taxable portfolio.
    virtual void ForgetPortfolio(const CEffGen* portfolio) = 0;
};

// The plan's portfolio services, which every plan the portfolios work in has.
CPortfolioPlanContext& PortfolioPlanOf(const CPlanContext& plan);
// The portfolio services of the plan whose list holds the object; null while
// no plan's list holds it (a copy, an object being made or read) or the plan
// has none.
CPortfolioPlanContext* OwnPortfolioPlan(const CEffGen& object);
// The current plan's portfolio services; null without a current plan or
// when the current plan has none.
CPortfolioPlanContext* CurrentPortfolioPlan();
// Whether the plan whose list holds the object has a spouse; while no list
// holds it (a copy edited alone), the current plan's. False without
// portfolio services.
bool PortfolioPlanHasSpouse(const CEffGen& object);
