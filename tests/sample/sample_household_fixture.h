#pragma once
// Any sample household, built through the plan's makers and recalculated
// once, for any test that needs a whole plan: the program's data files
// installed, the clock held at the household's today, a document that
// computes its series. Take one with SampleCoupleTest, SampleFamilyTest or
// SampleSingleTest (sample/sample_households.h). A test target that takes
// them links mox_sample, defines MOX_RUNTIME_DIR and depends on mox_data and
// mox_sample_plan, as tests/sample/CMakeLists.txt does.

#include <gtest/gtest.h>

#include <string>

#include "core/doc_dirty.h"
#include "document/moxdoc.h"
#include "sample/sample_households.h"
#include "sample/shipped_data.h"
#include "tests/sample/sample_couple_fixture.h"

template <const SampleHousehold& kHousehold>
class SampleHouseholdTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(data.IsComplete());
        doc.InitPlanDefaults();
        kHousehold.build(doc);
        doc.SetDirty(kDirtyRecalc);
        doc.Recalc(nullptr, false, false);
    }
    // The plan file the build wrote, opened as the program opens a plan.
    bool OpenPlanFile(CMoxDoc& loaded) const {
        if (!loaded.OnOpenDocument(kRuntimeFolder + "/" + SamplePlanFileName(kHousehold))) return false;
        loaded.Recalc(nullptr, false, false);
        return true;
    }
    // The series' cell of the year (the balances at its end).
    CCell At(DocSeries series, int year) { return doc.GetSeries(series).GetAtDate(CSDate(year, 12)); }

    CShippedData data{kRuntimeFolder};
    ScopedFixedTime today{kHousehold.today()};
    CMoxDoc doc;
    ScopedCurrentPlan current{&doc};
};

using SampleCoupleTest = SampleHouseholdTest<kSampleCouple>;
using SampleFamilyTest = SampleHouseholdTest<kSampleFamily>;
using SampleSingleTest = SampleHouseholdTest<kSampleSingle>;
