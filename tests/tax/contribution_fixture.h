#pragma once
// The setting of the registered-contribution tests: the plan-object fixture,
// with a loader that keeps the objects a block reads whole through
// references (an account) for the test, and a plan with the yearly reason
// table the reports read.

#include <memory>
#include <string>
#include <vector>

#include "core/year_flags.h"
#include "platform/base/archive.h"
#include "tax/benefit_plan.h"
#include "tests/core/archive_test_util.h"
#include "tests/plan/plan_fixture.h"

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
    std::string GetPersonName(bool) const override { return {}; }
    int16_t GetCppStartAge(bool) const override { return 65; }
    CCell GetOasReduction(bool) const override { return 0.0; }
    CEffGen* GetOwnTaxDefPortfolio(bool) const override { return nullptr; }
    CYearFlagsA& GetAuditCells() override { return reasons; }
    CYearFlagsA reasons;
};
