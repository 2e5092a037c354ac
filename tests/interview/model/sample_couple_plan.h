#pragma once
// The sample couple as the current plan, with the clock held at its today
// and no partner file: the household the interview's rules are checked on.

#include <gtest/gtest.h>

#include <string>

#include "document/moxdoc.h"
#include "platform/base/clock.h"
#include "sample/sample_couple.h"
#include "sample/shipped_data.h"
#include "tests/shell/model/fake_outside_settings.h"

class SampleCouplePlan : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(data.IsComplete());
        doc.InitPlanDefaults();
        BuildSampleCouple(doc);
    }

    CShippedData data{MOX_RUNTIME_DIR};
    ScopedFixedTime today{SampleCoupleToday()};
    CFakeOutsideSettings settings;
    CMoxDoc doc;
    ScopedCurrentPlan current{&doc};
};
