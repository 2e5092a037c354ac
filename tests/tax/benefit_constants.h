#pragma once
// CPP, EI and OAS figures for the tests, installed in the tests' fake
// constants: the round example figures the computations are explained with,
// and the published 2026 figures of the shipped constants file. Amounts are
// flat (not indexed), so every year holds the figure.

#include <memory>

#include "core/growth_rate.h"
#include "core/indexed_amount.h"
#include "core/linear_schedule.h"
#include "core/predefined_then_indexed_amount.h"
#include "tests/core/fake_app_constants.h"

inline CIndexedAmt FlatFigure(double value) {
    return CIndexedAmt(value, CSDate(1960, 1), RateSpec::Fixed(0.0), 0.0, 0.0);
}

// A schedule of one flat line from 1960, not indexed after it.
inline CPredefinedThenIndexedAmt FlatSchedule(double value) {
    CPredefinedThenIndexedAmt figure(value, CSDate(1960, 1), RateSpec::Fixed(0.0), 0.0, 0.0);
    figure.GetPredefinedValues().Add(std::make_unique<CNumbFct>(CSDate(1960, 1), value, 0.0));
    return figure;
}

// Ages and shares shared by both sets.
inline void SetCppAgeFigures(CppConstants& cpp) {
    cpp.minWorkingAge = 18;
    cpp.monthsAdjustment = 120;
    cpp.ageForAgeAdjustment = 65;
    cpp.startShareAge = 60;
    cpp.minSurvivorAge = 35;
    cpp.medianSurvivorAge = 45;
    cpp.maxSurvivorAge = 65;
    cpp.medianSurvivorPct = 0.375;
    cpp.maxSurvivorPct = 0.60;
}

// YMPE 40,000, YBE 3,500, rate 0.05; pension 65/18/120/0.15/0.25/65/0.005,
// lump sum 0.1 of a year's pension up to 2,500; EI 2,000-68,900 at 0.0163;
// OAS 6,000 from 65, recovered at 0.15 above 55,000.
inline void SetExampleFigures(FakeAppConstants& constants) {
    CppConstants& cpp = constants.cpp;
    cpp.ympe = FlatSchedule(40000.0);
    cpp.ybe = FlatFigure(3500.0);
    cpp.contributionRate = FlatSchedule(0.05);
    SetCppAgeFigures(cpp);
    cpp.maxWorkingAge = 65;
    cpp.monthsAdjustmentPct = 0.15;
    cpp.benefitAdjustmentPct = 0.25;
    cpp.ageAdjustmentPct = 0.005;
    cpp.lumpSumSurvivorPct = 0.1;
    cpp.lumpSumSurvivorLimit = 2500.0;
    constants.ei.rate = 0.0163;
    constants.ei.minEarnings = FlatFigure(2000.0);
    constants.ei.maxEarnings = FlatFigure(68900.0);
    constants.oas.max = FlatFigure(6000.0);
    constants.oas.startAge = 65;
    constants.oas.incomeCap = FlatFigure(55000.0);
    constants.oas.incomeCapPct = 0.15;
}

// The shipped constants file's figures for 2026.
inline void SetFigures2026(FakeAppConstants& constants) {
    CppConstants& cpp = constants.cpp;
    cpp.ympe = FlatSchedule(74600.0);
    cpp.ybe = FlatFigure(3500.0);
    cpp.contributionRate = FlatSchedule(0.0595);
    SetCppAgeFigures(cpp);
    cpp.maxWorkingAge = 70;
    cpp.monthsAdjustmentPct = 0.17;
    cpp.benefitAdjustmentPct = 0.2425174;
    cpp.ageAdjustmentPct = 0.006;
    cpp.lumpSumSurvivorPct = 1.0;
    cpp.lumpSumSurvivorLimit = 2500.0;
    constants.ei.rate = 0.0163;
    constants.ei.minEarnings = FlatFigure(2000.0);
    constants.ei.maxEarnings = FlatFigure(68900.0);
    constants.oas.max = FlatFigure(8907.72);
    constants.oas.startAge = 65;
    constants.oas.incomeCap = FlatFigure(95323.0);
    constants.oas.incomeCapPct = 0.15;
}
