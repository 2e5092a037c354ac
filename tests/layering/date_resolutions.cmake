# A date naming an event resolves through the event dates of the plan at
# hand (Resolve(events), or the plan's own SameMonth/MonthBefore); Resolve()
# and ResolvedValue() without them read whichever plan is current. The
# folders below resolve through the plan they are given, outside the files
# listed with how many lines of each still do and why. The list only ever
# shrinks, and a folder joins once its callers are converted.
set(resolvingFolders cli document tax plan portfolio)
list(APPEND resolvingFolders pages results interview import shell app)
list(APPEND resolvingFolders core)
set(resolvingPattern "\\.(Resolve|ResolvedValue)\\(\\)")
set(kResolvesWithoutEvents
    tax/tax_plan.h=1  # the rate in force in a month of a series, which is a plain month
    tax/yearly_figures.cpp=2  # a figure's years asked of the kept figures, which know no plan
    plan/ins_info.cpp=2  # the insurance run's record: the services it is given hold no event dates
    plan/insurance_analysis.cpp=2  # the same: the insurance run's plan extension and coverage
    plan/investment.cpp=1  # a holding's value date in a report: a holding has no plan of its own
    portfolio/asset_class.cpp=2  # an asset class's history, plain calendar months
)
# The date type's own members that count months (MonthsSince, MonthDifference).
list(APPEND kResolvesWithoutEvents core/month_date.cpp=2)
mox_over_allowance("${resolvingFolders}" "${resolvingPattern}" "${kResolvesWithoutEvents}"
                   "resolutions through the current plan")
