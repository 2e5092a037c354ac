#pragma once
// CDocPortfolios: the plan as the portfolios read it (CPortfolioPlanContext),
// one part of CMoxDoc: the investment options, the people, the holdings of
// the investment list with their accounts, the education expenses, the
// retirement goal's five portfolios, and the RESP accounts whose latest
// source pays into a child portfolio. It keeps nothing of its own; it
// answers from the document's object lists, people, settings, effect lists
// and the notebook's memory of the portfolios shown.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "portfolio/portfolio_plan.h"

class CDeskTopA;
class CDocAssumptions;
class CInfo;
class CPlanContext;
class CPlanSettings;
struct CDocObjectLists;

class CDocPortfolios : public CPortfolioPlanContext {
public:
    // A part of plan's document, given the parts it answers from.
    CDocPortfolios(CPlanContext& plan, const CPlanSettings& settings, const CDocAssumptions& assumptions,
                   const CInfo& info, CDocObjectLists& objects, CDeskTopA& deskTops)
        : m_plan(plan), m_settings(settings), m_assumptions(assumptions), m_info(info), m_objects(objects),
          m_deskTops(deskTops) {}
    CDocPortfolios(const CDocPortfolios&) = delete;
    CDocPortfolios& operator=(const CDocPortfolios&) = delete;

    bool GetForeignContentOption() const override;
    bool GetOneOverallMix() const override;
    bool GetUsesVendorAllocations() const override;
    bool HasSpouse() const override;
    std::string GetYourPossessive() const override;
    std::string GetSpousePossessive() const override;
    std::optional<CSDate> FindDependantBirthDate(const std::string& name) const override;
    const std::vector<PortfolioHolding>& GetHoldings() const override;
    const std::vector<EducationExpense>& GetEducationExpenses() const override;
    void HoldLists() override {
        if (m_holds++ == 0) ++m_holdSerial;
    }
    void ReleaseLists() override;
    uint64_t HeldListsSerial() const override { return m_holds > 0 ? m_holdSerial : 0; }
    // Null without the retirement goal.
    const CEffGen* GetGoalPortfolio(GoalPortfolio which) const override;
    CEffGenA& GetPortfolioList() override;
    bool IsFundedByRespAccount(const CEffGen* portfolio) const override;
    // Every effect, holding, contribution and plan object that names the
    // portfolio, and the notebook's memory of it, let it go.
    void ForgetPortfolio(const CEffGen* portfolio) override;

private:
    CPlanContext& m_plan;
    const CPlanSettings& m_settings;
    const CDocAssumptions& m_assumptions;
    const CInfo& m_info;
    CDocObjectLists& m_objects;
    CDeskTopA& m_deskTops;
    // GetHoldings' and GetEducationExpenses' lists, each filled anew at each
    // call in the same buffer, except while the lists are held: each is then
    // filled at the first call and handed out as it is until released.
    mutable std::vector<PortfolioHolding> m_holdings;
    mutable std::vector<EducationExpense> m_education;
    int m_holds = 0;
    // The outermost hold's number, counted from 1.
    uint64_t m_holdSerial = 0;
    mutable bool m_holdingsListed = false;
    mutable bool m_educationListed = false;
};
