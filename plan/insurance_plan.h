#pragma once
// CInsurancePlan: what the life-insurance needs analysis needs of the plan
// document beyond what every plan object reaches (CPlanDocument): the lists
// it adds its objects to and takes loans and policies out of use in, and the
// plan settings it changes for the survivors' plan and puts back. The
// document implements it; CurrentInsurancePlan finds it on the current plan.

#include "core/doc_dirty.h"
#include "core/flag_set.h"
#include "core/month_date.h"

class CDependentA;
class CStrDateA;
class CExpenseA;
class CIncomeA;
class CInfo;
class CInsuranceA;
class CLoanA;
class CPlanContext;

class CInsurancePlan {
public:
    virtual ~CInsurancePlan() = default;

    virtual CInfo& GetInfo() = 0;
    virtual CDependentA& GetDependents() = 0;
    virtual CLoanA& GetLoanList() = 0;
    virtual CExpenseA& GetExpenseArray() = 0;
    virtual CIncomeA& GetIncomeList() = 0;
    virtual CInsuranceA& GetInsuranceList() = 0;
    // The plan's event dates, which the analysis's dates resolve through.
    virtual const CStrDateA* GetEventDates() const = 0;

    // The month living expenses stop at (unset: none).
    virtual CSDate GetLivingExpenseStopDate() const = 0;
    virtual bool SetLivingExpenseStopDate(CSDate date) = 0;
    // Whether investments are sold to cover cash shortfalls before
    // retirement; a change asks for a recalculation.
    virtual bool GetSellInvestmentsForShortfalls() const = 0;
    virtual bool SetSellInvestmentsForShortfalls(bool sell) = 0;
    // The scenario bits whose generators build no effects; setting returns
    // the previous mask.
    virtual const CFlagSet& GetExcludedKinds() const = 0;
    virtual CFlagSet SetExcludedKinds(const CFlagSet& mask) = 0;
    // The change word as a whole, without the bits SetDirty adds.
    virtual DocDirtyFlags GetDirtyFlags() const = 0;
    virtual void SetDirtyFlags(DocDirtyFlags flags) = 0;
};

// The plan's insurance services, which a plan document has.
CInsurancePlan& InsurancePlanOf(const CPlanContext& plan);
// The current plan's insurance services; null when the current plan has none.
CInsurancePlan* CurrentInsurancePlan();
