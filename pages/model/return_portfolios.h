#pragma once
// The plan's side of the planned-return pages: which portfolios a page
// offers, whose dates bound a portfolio's horizon, and which frontier set
// the suggested mixes shown come from. Where a typed rate goes and the
// mix's profile are the investment mix's (return_mix.h).

#include <vector>

#include "core/cell.h"
#include "pages/model/planned_return.h"

class CInvPort;
class CMoxDoc;

// The portfolios the page's list offers, in the plan's order: a person's
// portfolios only while that person is alive today and, before retirement,
// not yet retired, after it, still to retire alive; the joint taxable one
// before retirement only while the earlier retirement is ahead; a
// dependant's only before retirement.
std::vector<CInvPort*> OfferedPortfolios(CMoxDoc& doc, ReturnVariant variant);

// Your registered portfolio follows your dates, the spouse's the spouse's,
// every other the household's.
HorizonOwner HorizonOwnerOf(CMoxDoc& doc, const CInvPort* portfolio);
HorizonDates ReadHorizonDates(CMoxDoc& doc);

// The plan's effective foreign-content flag, which the suggested mixes
// shown read: the plan's option for a portfolio that may hold foreign
// content, else clear.
void ChooseForeignContentFor(CMoxDoc& doc, bool portfolioTakesForeignContent);
