#pragma once
// The setting of the registered-contribution tests: the plan-object fixture,
// with a loader that keeps the objects a block reads whole through
// references (an account) for the test.

#include <memory>
#include <vector>

#include "platform/base/archive.h"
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
