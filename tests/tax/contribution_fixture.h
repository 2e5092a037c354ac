#pragma once
// The setting of the registered-contribution tests: the plan-object fixture,
// with a loader that keeps the objects a block reads whole through
// references (an account) for the test, a plan with the yearly reason table
// the reports read, and the legal limits the plans copy.

#include <memory>
#include <string>
#include <vector>

#include "core/cap.h"
#include "core/indexed_amount.h"
#include "core/pct_of_salary.h"
#include "core/year_flags.h"
#include "platform/base/archive.h"
#include "tax/benefit_plan.h"
#include "tests/core/archive_test_util.h"
#include "tests/plan/plan_fixture.h"

// One of the application's legal limits: a dollar amount that does not
// grow, and 18 % of salary.
inline std::unique_ptr<CCap> LegalLimit(double dollars) {
    return std::make_unique<CCap>(
        std::make_unique<CIndexedAmt>(dollars, CSDate(2024, 1), RateSpec::FixedThousandths(0), 0.0, 0.0),
        std::make_unique<CPctOfSalary>(0.18, CPctOfSalary().GetPersons()));
}

class ContributionTest : public PlanTest {
protected:
    // Loads the bytes into the object, also when they are refused.
    void Load(const Bytes& bytes, CObject& object) {
        LoadBytes(bytes, [&](CArchive& ar) {
            try {
                object.Serialize(ar);
            } catch (const CArchiveException&) {
                Keep(ar);
                throw;
            }
            Keep(ar);
        });
    }
    std::vector<std::unique_ptr<CObject>> others;

private:
    void Keep(CArchive& ar) {
        for (CObject* object : ar.TakeUnownedObjects()) others.emplace_back(object);
    }
};

// A plan that keeps the yearly reason table the reports read.
class AuditedPlan : public FakePlanDocument, public CBenefitPlanContext {
public:
    AuditedPlan() { facets.benefits = this; }
    std::string GetPersonName(bool) const override { return {}; }
    int16_t GetCppStartAge(bool) const override { return 65; }
    CCell GetOasReduction(bool) const override { return 0.0; }
    CEffGen* GetOwnTaxDefPortfolio(bool) const override { return nullptr; }
    CYearFlagsA& GetAuditCells() override { return reasons; }
    CYearFlagsA reasons;
};
