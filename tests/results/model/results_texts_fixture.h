#pragma once
// The sample couple as the current plan with the shipped string table and,
// over the shipped string database, the fixture one whose entry n reads
// "<n|%1|...|%5>" (Db(n)): report texts are asserted by their number.

#include <string>

#include "core/string_db.h"
#include "tests/interview/model/sample_couple_plan.h"
#include "tests/plan/report_lines.h"

class ResultsPlan : public SampleCouplePlan {
protected:
    void SetUp() override {
        SampleCouplePlan::SetUp();
        ASSERT_TRUE(OpenStringDb(std::string(MOX_RUNTIME_DIR) + "/fixtures/moxstr_fixture.sdb"));
    }
    void TearDown() override { CloseStringDb(); }
};
