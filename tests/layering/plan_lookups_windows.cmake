# The window folders are checked too: a window is given its plan by the
# window that makes it (the notebook view its notebook, the notebook its
# worksheets and pages, a page the dialogs it opens), so a lookup here is a
# page reading whichever plan happens to be current. The making of a page
# by its class (PlanOfWindowBeingMade) is counted with the lookups, since it
# is one for what a page's constructor builds before its base holds the plan.
# The files that still look up, with how many lines of each do and why. The
# list only ever shrinks.
list(APPEND folders pages interview shell app toolkit)
string(APPEND pattern "|PlanOfWindowBeingMade\\(")
list(APPEND kNotYetGiven
    interview/plan_window.h=1  # the making's own declaration
    interview/plan_window.cpp=1  # the making's own definition
    interview/rp_savings_dlg.cpp=1  # the RapidoPlan savings page picks its template by the household before it is made
    pages/asset_pages.cpp=2  # the assets and homes registers bind the plan's list as their base is made
    pages/last_page.cpp=1  # the last page picks its template by the plan's mode before it is made
    pages/special_pages.cpp=2  # the special incomes and expenses registers bind the plan's list as their base is made
    shell/model/constants_reader.cpp=1  # a rate read from the constants names the rates of the plan being loaded, else a new plan's
)
