#pragma once
// What the cash-flow tables and graphs show of a plan: the months their
// options cover within the plan, the person chosen in the plan's desk-top
// options, and the selectors of its effects.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/display_options.h"
#include "core/flag_set.h"
#include "core/month_date.h"

class CEffGen;
class CEffect;
class CMoxDoc;
class EffectSelector;
enum class EffectList : int;

// The later of the options' start and the plan's start; the earlier of the
// options' end and the last projected month, never before the start. Named
// dates resolve through the plan's event dates given.
CSDate ShownStart(const CDisplayOptions& options, const CStrDateA* events);
CSDate ShownEnd(const CDisplayOptions& options, const CStrDateA* events);

// The person choice (desk-top option 70): 0 both, 1 the first person, 2 the
// spouse; a stored value outside 0-2 counts as both.
int ShownPerson(const CMoxDoc& plan);
// The same, but 0 (both) whenever the options ask for both persons' figures.
int ShownPerson(const CMoxDoc& plan, const CDisplayOptions& options);
// The owner kinds an effect of the chosen person carries: none, {4} or {5}.
CFlagSet ShownPersonKinds(int choice);
// The choices as a page's person box offers them, in the option's order:
// both persons, then each by the name the plan calls them.
std::array<std::string, 3> PersonChoiceNames(const CMoxDoc& plan);
// The title of figures shown for the choice: a person's own figures are
// named as theirs ("Jordan's Income"), both persons' keep the title.
std::string TitleForPerson(const CMoxDoc& plan, int choice, const std::string& title);

// The plan objects that file the government grants of the plan's RESPs:
// each RESP contribution's match, whose inflows the plan's kinds file with
// the employers' contributions but which no employer pays. They carry no
// person's kinds (a grant is the child's). In the order of the inflows.
std::vector<CEffGen*> RespGrantSources(CMoxDoc& plan);

// Whether the portfolio is the person's own (1 the first person, 2 the
// spouse): the person's tax-deferred or taxable portfolio. A person's view
// shows these whole, each with every flow it makes and takes: the taxable
// one's effects carry no owner's kinds.
bool IsPersonsPortfolio(const CMoxDoc& plan, const CEffGen* portfolio, int person);

// Whether the account effect is an RESP account's: the only match such an
// account takes is the government grant, which the plan files among the
// inflows, where the grants' own line and the totals count it. The employers'
// contributions leave it out, so that it is counted once.
bool IsRespAccountEffect(const CEffect& effect);

// A selector over one of the plan's effect lists: the kinds, and the
// generator and counterpart when given.
std::unique_ptr<EffectSelector> SelectShown(CMoxDoc& plan, EffectList list, const CFlagSet& kinds,
                                            CEffGen* generator = nullptr, CEffGen* counterpart = nullptr);
