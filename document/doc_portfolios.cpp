// What the portfolios read of the plan (CPortfolioPlanContext) and the
// document's questions about the people today.
//
// The people's names, the dependants, the investments with their accounts,
// the education expenses and the retirement goal join the document with
// their own plan objects; until then the document answers from what it
// holds: the spouse flag of its people, no holdings, no education, no goal.

#include "core/effect.h"
#include "document/assumption_people.h"
#include "document/moxdoc.h"
#include "portfolio/person_predicates.h"


std::string CMoxDoc::GetYourPossessive() const { return "Your"; }
std::string CMoxDoc::GetSpousePossessive() const { return "Spouse's"; }

std::optional<CSDate> CMoxDoc::FindDependantBirthDate(const std::string&) const { return std::nullopt; }
std::vector<PortfolioHolding> CMoxDoc::GetHoldings() const { return {}; }
std::vector<EducationExpense> CMoxDoc::GetEducationExpenses() const { return {}; }
const CEffGen* CMoxDoc::GetGoalPortfolio(GoalPortfolio) const { return nullptr; }
bool CMoxDoc::IsFundedByRespAccount(const CEffGen*) const { return false; }

void CMoxDoc::ForgetPortfolio(const CEffGen* portfolio) {
    // Effects name the portfolio they are paid into or earmarked for.
    for (EffectList list : kEffectLists) {
        CEffectA& effects = GetEffectList(list);
        for (int i = 0; i < effects.GetSize(); ++i) {
            CEffect* effect = effects.GetEffect(i);
            if (effect == nullptr) continue;
            if (effect->GetCounterpart() == portfolio) effect->SetCounterpart(nullptr);
            if (effect->GetLink() == portfolio) effect->SetLink(nullptr);
        }
    }
}

bool CMoxDoc::IsSpouseAliveToday() {
    ScopedCurrentPlan current(this);
    return ::IsSpouseAliveToday(HasSpouse());
}

bool CMoxDoc::NobodyRetiredToday() {
    ScopedCurrentPlan current(this);
    return ::NobodyRetiredToday(HasSpouse());
}

bool CMoxDoc::AnyoneStillRetires() {
    ScopedCurrentPlan current(this);
    return ::AnyoneStillRetires(HasSpouse());
}
