# Fails when the model (the plan objects, the tax code, the portfolios, core,
# the document, the command-line tool, the sample plans) finds its plan by a
# lookup instead of being given it: a cast to one of the plan's
# interfaces, or a call that reads the ambient current plan. The plan is
# passed to the work (building effects, the series' callbacks, filing, the
# yearly steps) and an object knows the plan whose list holds it.
#
# What may remain is listed below with how many lines of each file name a
# lookup, so that a new one anywhere fails:
# - kDefinitions: the lookups themselves and the value types' own resolution
#   (a rate naming a plan rate, an asset-class reference), which has
#   nothing else to go by;
# - kNotYetGiven: what still reads the current plan, each file with its
#   reason: constructors and factories of objects no list holds yet, and an
#   object edited alone (ObjectOrCurrentDocument: the plan's own objects read
#   their own plan), reports, loading, the plan's records outside its lists
#   (the insurance records, the tax settings). These go as the plan given or
#   the objects' own plan takes their place.
set(folders plan tax portfolio)
set(interfaces "CPlanContext|CPlanDocument|CTaxPlanContext|CBenefitPlanContext|CPortfolioPlanContext|CInsurancePlan|CWhatIfPlan|CMoxDoc")
set(lookups "CurrentPlan|CurrentPlanDocument|CurrentTaxPlan|CurrentBenefitPlan|CurrentPortfolioPlan|CurrentInsurancePlan|CurrentWhatIfPlan|GetDoc|CurrentNamedRates|CurrentEventDates|CurrentAssetClasses|CurrentPlanIsRapido|BroadcastToPlan|PortfolioPlanHasSpouse|PlanHasSpouse")
set(pattern "dynamic_cast<(const )?(${interfaces})[ *&]|[^A-Za-z_:.>](${lookups})\\(\\)|BroadcastToPlan\\(|IsSpouseOutOfPlan\\(\\*this\\)|ObjectOrCurrentDocument\\(")

set(kDefinitions
    plan/insurance_analysis.cpp=1
    plan/insurance_plan.h=1
    plan/plan_document.cpp=10
    plan/plan_document.h=5
    portfolio/portfolio_plan.cpp=2
    portfolio/portfolio_plan.h=1
    tax/benefit_plan.cpp=1
    tax/benefit_plan.h=1
    tax/tax_plan.cpp=1
    tax/tax_plan.h=1)
# The rest of the model: core's value types and what-if steps, the document,
# the command-line tool and the sample plans.
list(APPEND folders core document cli sample)
list(APPEND kDefinitions
    core/asset_class_ref.cpp=2
    core/current_plan.cpp=5
    core/current_plan.h=5
    core/growth_rate.cpp=2
    core/what_if_plan.cpp=1
    core/what_if_plan.h=1
    document/moxdoc.cpp=1)
include(${CMAKE_CURRENT_LIST_DIR}/plan_lookups_remaining.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/tree_checks.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/plan_lookups_windows.cmake)

set(allowed ${kDefinitions} ${kNotYetGiven})
# The files of folders with more lines matching pattern than allowed grants
# them, each with its lines, appended to offenders.
function(mox_over_allowance folders pattern allowed what)
    set(found ${offenders})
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
                list(APPEND found "${f}: ${count} ${what}, ${limit} allowed\n    ${lines}")
            endif()
        endforeach()
    endforeach()
    set(offenders ${found} PARENT_SCOPE)
endfunction()

set(offenders "")
mox_over_allowance("${folders}" "${pattern}" "${allowed}" "lookups")

if(offenders)
    list(JOIN offenders "\n  " text)
    message(FATAL_ERROR "the plan is looked up instead of given:\n  ${text}")
endif()
message(STATUS "the model is given its plan")
