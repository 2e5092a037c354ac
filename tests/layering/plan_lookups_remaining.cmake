# The files of plan/, tax/ and portfolio/ that still read the current plan
# outside the recalculation, with how many lines of each do (see
# check_plan_lookups.cmake). The list only ever shrinks.
set(kNotYetGiven
    plan/account.cpp=2  # a copy no plan holds makes its new parts and asks about the spouse in the plan being edited
    plan/asset.cpp=3  # the constructor takes the plan being edited; an old file's repair inside the plan's load; a copy's spouse
    plan/college_exp.cpp=1  # the student's birth date of an expense being made or edited alone
    plan/expense.cpp=3  # report rows
    plan/fpi_info.cpp=1  # a record the plan holds outside its lists: a setting change
    plan/home.cpp=1  # a home edited alone finds the home before it in the plan being edited
    plan/ins_info.cpp=3  # a record edited alone marks the plan being edited; the coverage a page shows; a stored run given back while loading
    plan/insurance.cpp=5  # constructor, premium schedule of the insured (editing), report
    plan/investment.cpp=6  # holdings are made, edited and reported outside the recalculation; a holding has no plan of its own
    plan/pension.cpp=4  # factory, the owner's birth date of a pension being made, report
    plan/salary.cpp=1  # report rows
    plan/special_income.cpp=1  # the rate a report shows
    portfolio/child_port.cpp=1  # dropping orphans after the accounts page's edit, which gives no plan yet
    portfolio/planned_alloc.cpp=1  # suggested mixes (editing)
    portfolio/tax_def_port.cpp=1  # the caption of a copy being edited
    portfolio/taxable_port.cpp=1  # the caption of a copy being edited
    tax/cpp_benefits.cpp=1  # the start age of a benefit shown alone
    tax/cpp_pension.cpp=1  # today's dollars on the CPP page
    tax/matching_contrib_report.cpp=1  # report rows
    tax/resp_contrib.cpp=3  # constructor, the beneficiary of a contribution edited alone
    tax/rpp_defined_benefit.cpp=1  # report rows
    tax/rrsp_contrib.cpp=1  # the spousal naming of a contribution being made
    tax/tax_def_contrib.cpp=2  # names of new contributions, repair after loading
    tax/tax_def_contrib_report.cpp=2  # report rows
    tax/tax_info.cpp=2  # the tax settings: a record outside the lists (editing)
)
# The same for core and the document.
list(APPEND kNotYetGiven
    core/assumption_item.cpp=3  # the what-if steps of core search the plan; no list of a plan holds them
    core/assumption_steps.cpp=2  # the same
    document/desk_top_book.cpp=2  # the desk top made as a new plan is, or read, takes the joint portfolio and the plan's kind
)
