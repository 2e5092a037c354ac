/*
 * Gives the portfolio tests in-memory versions of what the application supplies: the asset tables,
 * and a plan whose answers are plain public fields. A test fills the fields, and the overrides
 * hand back the same objects by reference, so a change made in mid-test shows at the next call.
 * The two builders make classes and frontier portfolios to put into the tables. The fixture at the
 * end installs the tables and makes the plan current before the test body runs, relying on the
 * order of its members.
 */
#pragma once
// The application's asset tables for the portfolio tests: built-in classes,
// the two frontier sets, and a current plan whose references resolve
// through them and a plan list of its own.

#include <algorithm>
#include <array>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/eff_gen.h"
#include "portfolio/app_asset_tables.h"
#include "portfolio/asset_alloc.h"
#include "portfolio/asset_class.h"
#include "portfolio/plan_asset_classes.h"
#include "portfolio/port.h"
#include "portfolio/portfolio_plan.h"
#include "tests/core/fake_plan.h"

class FakeAssetTables : public CAppAssetTables {
public:
    const CAssetClassA& GetBuiltInAssetClasses() const override { return classes; }
    const CAssetAllocA& GetFrontierSetUnlimitedForeign() override { return unlimited; }
    const CAssetAllocA& GetFrontierSetLimitedForeign() override { return limited; }

    CAssetClassA classes;
    CAssetAllocA unlimited;
    CAssetAllocA limited;
};

// The plan the portfolios read: people, dependants, investments, education
// expenses and the goal's portfolios as a test sets them.
class FakePortfolioPlan : public FakePlan, public CPortfolioPlanContext {
public:
    // FakePlan is constructed before m_sources exists, so its constructor may keep this pointer
    // but must not read through it. The body runs once the members are built, and there the plan
    // registers itself as the portfolio facet and as the plan of its own list.
    explicit FakePortfolioPlan(const CStrDateA* events = nullptr) : FakePlan(events, nullptr, &m_sources) {
        facets.portfolio = this;
        portfolios.SetPlan(this);
    }
    bool GetForeignContentOption() const override { return foreignContent; }
    bool GetOneOverallMix() const override { return oneOverallMix; }
    bool HasSpouse() const override { return hasSpouse; }
    std::string GetYourPossessive() const override { return "Your"; }
    std::string GetSpousePossessive() const override { return spouseName + "'s"; }
    std::optional<CSDate> FindDependantBirthDate(const std::string& name) const override {
        const auto found = dependants.find(name);
        if (found == dependants.end()) return std::nullopt;
        return found->second;
    }
    const std::vector<PortfolioHolding>& GetHoldings() const override { return holdings; }
    const std::vector<EducationExpense>& GetEducationExpenses() const override { return education; }
    // Indexes by the enum's value, so the five entries must stand in the enum's order. An entry is
    // null until a test sets it.
    const CEffGen* GetGoalPortfolio(GoalPortfolio which) const override { return goal[static_cast<size_t>(which)]; }
    CEffGenA& GetPortfolioList() override { return portfolios; }
    // Matches by address, not by name or content.
    bool IsFundedByRespAccount(const CEffGen* portfolio) const override {
        return std::find(funded.begin(), funded.end(), portfolio) != funded.end();
    }
    void ForgetPortfolio(const CEffGen* portfolio) override { forgotten.push_back(portfolio); }

    bool foreignContent = false;
    bool oneOverallMix = false;
    bool hasSpouse = true;
    std::string spouseName = "Pat";
    std::map<std::string, CSDate> dependants;
    std::vector<PortfolioHolding> holdings;
    std::vector<EducationExpense> education;
    std::array<const CEffGen*, 5> goal{};
    CPortA portfolios;
    std::vector<const CEffGen*> funded;
    std::vector<const CEffGen*> forgotten;
    CAssetClassA planClasses;

private:
    // Bound to planClasses, which must stay declared above it so that it is built first and
    // destroyed last.
    CPlanAssetClasses m_sources{planClasses};
};

// A built-in class whose yearly returns start in firstYear.
inline std::unique_ptr<CAssetClass> MakeClass(int16_t id, double expectedReturn, int firstYear = 0,
                                              std::initializer_list<double> returns = {}) {
    auto assetClass =
        std::make_unique<CAssetClass>(id, "class " + std::to_string(id), expectedReturn, -0.1, 0.2, 0.01, 0.09, 0.5);
    // Without returns the class keeps the history years it was constructed with.
    if (returns.size() > 0) {
        assetClass->SetHistoryStartYear(firstYear);
        // The end year is inclusive: three returns from 1990 end in 1992.
        assetClass->SetHistoryEndYear(firstYear + static_cast<int>(returns.size()) - 1);
        int i = 0;
        for (double r : returns) assetClass->GetHistory().SetAt(i++, r);
    }
    return assetClass;
}

// A frontier portfolio with its shares by class.
inline std::unique_ptr<CAssetAlloc> MakeAlloc(double expectedReturn, std::initializer_list<std::pair<int, double>> mix,
                                              const std::string& name = "portfolio") {
    auto alloc = std::make_unique<CAssetAlloc>(expectedReturn, -0.05, 0.15, 0.02, 0.08, name);
    // InsertValue picks the position by class, so the mix may end in another order than the one
    // given.
    for (const auto& [assetClass, share] : mix)
        alloc->GetMix().InsertValue({share, AssetClassRef(static_cast<int16_t>(assetClass))});
    return alloc;
}

// The application's tables installed and a plan of their classes current
// for a test.
class AssetTablesTest : public ::testing::Test {
protected:
    // The order of these members matters: each scoped object points at the one above it, and
    // destruction in reverse order ends the pointing before the target goes.
    FakeAssetTables tables;
    ScopedAppAssetTables installed{&tables};
    FakePortfolioPlan plan;
    ScopedCurrentPlan current{&plan};
};
