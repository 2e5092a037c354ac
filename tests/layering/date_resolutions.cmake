# A date naming an event resolves through the event dates of the plan at
# hand (Resolve(events), or the plan's own SameMonth/MonthBefore); Resolve()
# and ResolvedValue() without them read whichever plan is current. The
# folders below resolve through the plan they are given, outside the files
# listed with how many lines of each still do and why. The list only ever
# shrinks, and a folder joins once its callers are converted.
set(resolvingFolders cli document tax)
list(APPEND resolvingFolders pages results interview import shell app)
set(resolvingPattern "\\.(Resolve|ResolvedValue)\\(\\)")
set(kResolvesWithoutEvents
    tax/tax_plan.h=1  # the rate in force in a month of a series, which is a plain month
    tax/yearly_figures.cpp=2  # a figure's years asked of the kept figures, which know no plan
)
mox_over_allowance("${resolvingFolders}" "${resolvingPattern}" "${kResolvesWithoutEvents}"
                   "resolutions through the current plan")
