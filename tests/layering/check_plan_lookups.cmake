# Fails when the plan objects, the tax code or the portfolios find their plan
# by a lookup instead of being given it: a cast to one of the plan's
# interfaces, or a call that reads the ambient current plan. The plan is
# passed to the work (building effects, the series' callbacks, filing, the
# yearly steps) and an object knows the plan whose list holds it.
#
# What may remain is listed below with how many lines of each file name a
# lookup, so that a new one anywhere fails:
# - kDefinitions: the lookups themselves and the value types' own resolution
#   (a date naming an event date, a rate naming a plan rate, an asset-class
#   reference), which has nothing else to go by;
# - kNotYetGiven: what still reads the current plan, each file with its
#   reason: constructors and factories of objects no list holds yet, and an
#   object edited alone (ObjectOrCurrentDocument: the plan's own objects read
#   their own plan), reports, loading, the plan's records outside its lists
#   (the insurance records, the tax settings); the asset, account, loan and
#   investment objects are being reshaped apart. These go as the plan given or the objects' own plan takes their
#   place.
set(folders plan tax portfolio)
set(interfaces "CPlanContext|CPlanDocument|CTaxPlanContext|CBenefitPlanContext|CPortfolioPlanContext|CInsurancePlan|CWhatIfPlan|CMoxDoc")
set(lookups "CurrentPlan|CurrentPlanDocument|CurrentTaxPlan|CurrentBenefitPlan|CurrentPortfolioPlan|CurrentInsurancePlan|CurrentWhatIfPlan|GetDoc|CurrentNamedRates|CurrentEventDates|CurrentAssetClasses|CurrentPlanIsRapido|BroadcastToPlan|PortfolioPlanHasSpouse|PlanHasSpouse")
set(pattern "dynamic_cast<(const )?(${interfaces})[ *&]|[^A-Za-z_:.>](${lookups})\\(\\)|BroadcastToPlan\\(|IsSpouseOutOfPlan\\(\\*this\\)|ObjectOrCurrentDocument\\(")

set(kDefinitions
    plan/insurance_analysis.cpp=2
    plan/insurance_plan.h=1
    plan/plan_document.cpp=10
    plan/plan_document.h=5
    portfolio/portfolio_plan.cpp=4
    portfolio/portfolio_plan.h=2
    tax/benefit_plan.cpp=2
    tax/benefit_plan.h=1
    tax/tax_plan.cpp=2
    tax/tax_plan.h=1)
include(${CMAKE_CURRENT_LIST_DIR}/plan_lookups_remaining.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/tree_checks.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/plan_lookups_windows.cmake)

set(allowed ${kDefinitions} ${kNotYetGiven})
set(offenders "")
foreach(folder IN LISTS folders)
    file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.h)
    foreach(f IN LISTS sources)
        file(STRINGS ${ROOT}/${f} hits REGEX "${pattern}")
        list(LENGTH hits count)
        if(count EQUAL 0)
            continue()
        endif()
        mox_allowed_count(${f} "${allowed}" limit)
        if(count GREATER limit)
            list(JOIN hits "\n    " lines)
            list(APPEND offenders "${f}: ${count} lookups, ${limit} allowed\n    ${lines}")
        endif()
    endforeach()
endforeach()

if(offenders)
    list(JOIN offenders "\n  " text)
    message(FATAL_ERROR "the plan is looked up instead of given:\n  ${text}")
endif()
message(STATUS "plan objects, tax and portfolios are given their plan")
