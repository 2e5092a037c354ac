#pragma once
// What the CPP, EI and OAS computations need of the plan being worked on
// beyond the tax services (tax_plan.h): the people's names and CPP start
// ages, each person's OAS reduction, own tax-deferred portfolio and CPP
// benefit, and the plan's yearly reason table. The plan document implements it beside
// CTaxPlanContext; the computations find it on the current plan and compute
// nothing without it. Which salaries pay CPP and EI their own switches say.
//
// Per-person operations take firstPerson: true for the first person, false
// for the spouse.

#include <cstdint>
#include <string>

#include "core/cell.h"

class CCppBenefits;
class CEffGen;
class CPlanContext;
class CYearFlagsA;

// The two deductions a salary may pay.
enum class SalaryDeduction { Cpp, Ei };

class CBenefitPlanContext {
public:
    virtual ~CBenefitPlanContext() = default;
    // The person's name as the plan information holds it, or the word for
    // the person ("Your", "Spouse's") while no name was ever entered.
    virtual std::string GetPersonName(bool firstPerson) const = 0;
    // Whole years.
    virtual int16_t GetCppStartAge(bool firstPerson) const = 0;
    // The fraction by which the person's OAS benefit is reduced.
    virtual CCell GetOasReduction(bool firstPerson) const = 0;
    // The generator of the person's own tax-deferred portfolio's effects;
    // null when the plan has none.
    virtual CEffGen* GetOwnTaxDefPortfolio(bool firstPerson) const = 0;
    virtual CYearFlagsA& GetAuditCells() = 0;
    // The person's CPP retirement benefit; null while the plan holds none.
    virtual CCppBenefits* GetCppBenefits(bool /*firstPerson*/) const { return nullptr; }
};

// The plan's benefit services, which every plan the CPP, EI and OAS
// computations work in has.
CBenefitPlanContext& BenefitPlanOf(const CPlanContext& plan);
// The current plan's benefit services; null without a current plan or when
// the current plan has none.
CBenefitPlanContext* CurrentBenefitPlan();

// Whether the generator is a salary whose switch for the deduction is on.
bool SalaryPays(const CEffGen* generator, SalaryDeduction deduction);
