// What the portfolios read of the plan (CPortfolioPlanContext) and the
// document's questions about the people today.
//
// The investments with their accounts and the retirement goal join the
// document with their own plan objects; until then the document answers no
// holdings, no goal and no RESP account.

#include "core/effect.h"
#include "document/assumption_people.h"
#include "document/moxdoc.h"
#include "plan/college_exp.h"
#include "plan/dependent.h"
#include "portfolio/person_predicates.h"

std::string CMoxDoc::GetYourPossessive() const { return m_info.GetYourPossessive(); }
std::string CMoxDoc::GetSpousePossessive() const { return m_info.GetSpousePossessive(); }

std::optional<CSDate> CMoxDoc::FindDependantBirthDate(const std::string& name) const {
    for (int i = 0; i < m_dependants.GetSize(); ++i) {
        const CDependent* dependant = m_dependants.GetDependent(i);
        if (dependant != nullptr && dependant->GetName() == name) return dependant->ParseDateMember();
    }
    return std::nullopt;
}

std::vector<PortfolioHolding> CMoxDoc::GetHoldings() const { return {}; }

std::vector<EducationExpense> CMoxDoc::GetEducationExpenses() const {
    std::vector<EducationExpense> education;
    for (int i = 0; i < m_expenses.GetSize(); ++i) {
        const auto* expense = dynamic_cast<const CCollegeExp*>(m_expenses.GetGenerator(i));
        if (expense != nullptr)
            education.push_back({expense->GetKinds(), expense->GetStudentName(), expense->GetEndDate()});
    }
    return education;
}

const CEffGen* CMoxDoc::GetGoalPortfolio(GoalPortfolio) const { return nullptr; }
// Answered by the accounts once they join the document (an RESP account's
// latest money source names the portfolio). Until then nothing calls
// RemoveOrphanChildPorts: every child portfolio would count as an orphan.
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

bool CMoxDoc::IsSpouseAliveToday() const { return ::IsSpouseAliveToday(HasSpouse(), &m_eventDates); }
bool CMoxDoc::NobodyRetiredToday() const { return ::NobodyRetiredToday(HasSpouse(), &m_eventDates); }
bool CMoxDoc::AnyoneStillRetires() const { return ::AnyoneStillRetires(HasSpouse(), &m_eventDates); }
