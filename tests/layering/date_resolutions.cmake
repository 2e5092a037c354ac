# A date naming an event resolves through the event dates of the plan at
# hand (Resolve(events), or the plan's own SameMonth/MonthBefore); Resolve()
# and ResolvedValue() without them read whichever plan is current. The
# folders below resolve through the plan they are given; a date that is a
# plain month by construction says so with Resolve(nullptr). A folder joins
# once its callers are converted.
set(resolvingFolders cli document tax plan portfolio)
list(APPEND resolvingFolders pages results interview import shell app)
list(APPEND resolvingFolders core)
set(resolvingPattern "\\.(Resolve|ResolvedValue)\\(\\)")
# The date type's own members that count months (MonthsSince, MonthDifference).
set(kResolvesWithoutEvents core/month_date.cpp=2)
mox_over_allowance("${resolvingFolders}" "${resolvingPattern}" "${kResolvesWithoutEvents}"
                   "resolutions through the current plan")
