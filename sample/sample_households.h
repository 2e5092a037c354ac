#pragma once
// The sample households by name, for whoever takes each in turn: the build's
// writer of their plan files, the tests of their records, the benchmarks.

#include <string>

#include "document/moxdoc.h"
#include "platform/base/clock.h"
#include "sample/sample_couple.h"
#include "sample/sample_family.h"
#include "sample/sample_single.h"

struct SampleHousehold {
    const char* name;
    // The month to hold the clock at while the plan is built and recalculated.
    LocalTime (*today)();
    // Fills a plan that has just had InitPlanDefaults.
    void (*build)(CMoxDoc&);
};

inline constexpr SampleHousehold kSampleCouple{"couple", SampleCoupleToday, BuildSampleCouple};
inline constexpr SampleHousehold kSampleFamily{"family", SampleFamilyToday, BuildSampleFamily};
inline constexpr SampleHousehold kSampleSingle{"single", SampleSingleToday, BuildSampleSingle};
inline constexpr const SampleHousehold* kSampleHouseholds[] = {&kSampleCouple, &kSampleFamily, &kSampleSingle};

// The name of the plan file the build writes for the household beside the
// program: sample_<name>.bvp.
inline std::string SamplePlanFileName(const SampleHousehold& household) {
    return std::string("sample_") + household.name + ".bvp";
}
