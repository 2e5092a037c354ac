# The files of plan/, tax/ and portfolio/ that still read the current plan
# outside the recalculation, with how many lines of each do (see
# check_plan_lookups.cmake). The list only ever shrinks.
set(kNotYetGiven
    plan/account.cpp=21
    plan/asset.cpp=5
    plan/asset_loans.cpp=2
    plan/asset_report.cpp=1
    plan/college_exp.cpp=1
    plan/expense.cpp=3
    plan/fpi_info.cpp=1
    plan/goal.cpp=1
    plan/home.cpp=1
    plan/info.cpp=7
    plan/ins_info.cpp=8
    plan/ins_plan_state_guard.cpp=1
    plan/insurance.cpp=5
    plan/investment.cpp=6
    plan/loan.cpp=7
    plan/pension.cpp=4
    plan/retire.cpp=1
    plan/salary.cpp=1
    plan/special_income.cpp=2
    portfolio/child_port.cpp=2
    portfolio/inv_port.cpp=2
    portfolio/planned_alloc.cpp=1
    portfolio/tax_def_port.cpp=4
    portfolio/taxable_port.cpp=4
    tax/cpp_benefits.cpp=1
    tax/cpp_pension.cpp=1
    tax/matching_contrib_report.cpp=1
    tax/resp_contrib.cpp=3
    tax/rpp_defined_benefit.cpp=1
    tax/rrsp_contrib.cpp=1
    tax/tax_def_contrib.cpp=2
    tax/tax_def_contrib_report.cpp=2
    tax/tax_info.cpp=2)
