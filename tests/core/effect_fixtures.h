#pragma once
// A current plan for the effect tests, and a plan object that builds one
// effect of given kinds and yearly value.

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/eff_gen.h"
#include "core/effect.h"
#include "fake_plan.h"

// A generator whose BuildEffects files one effect over start..end, every
// year holding value.
class CTestGen : public CEffGen {
public:
    CTestGen(const std::string& name, const CFlagSet& kinds, CSDate start, CSDate end, double value)
        : CEffGen(name, kinds), m_start(start), m_end(end), m_value(value) {}

    void BuildEffects(CPlanContext& plan) override {
        if (!TestFlagBit(kFlagRebuild)) return;
        RemoveEffects();
        std::unique_ptr<CEffect> effect = NewEffect(GetName(), GetKinds(), m_start, m_end, this, nullptr, nullptr);
        effect->Fill(m_value);
        FileEffect(plan, std::move(effect));
        ++builds;
        ClearFlags(kFlagRebuild);
    }

    int builds = 0;

private:
    CSDate m_start;
    CSDate m_end;
    double m_value;
};

// A new effect of the kinds over the years, each year holding value; the
// caller files it.
inline std::unique_ptr<CEffect> MakeEffect(const CFlagSet& kinds, CSDate start, CSDate end, double value,
                                           CEffGen* generator = nullptr) {
    auto effect = std::make_unique<CEffect>();
    effect->Create("effect", kinds, start, end, generator, nullptr, nullptr);
    effect->Fill(value);
    return effect;
}

// A fake plan made the current plan for the test, and no longer current after it.
class CurrentPlanTest : public ::testing::Test {
protected:
    FakePlan plan;
    ScopedCurrentPlan current{&plan};
};

// Compares a series with the expected cells, naming the first difference.
inline ::testing::AssertionResult CellsNear(const CCellA& series, std::initializer_list<double> expected,
                                            double tolerance = 0.005) {
    int i = 0;
    for (double value : expected) {
        if (i >= series.GetCount()) return ::testing::AssertionFailure() << "only " << series.GetCount() << " cells";
        if (std::abs(series.GetAtOrZero(i).Get() - value) > tolerance)
            return ::testing::AssertionFailure()
                   << "cell " << i << ": expected " << value << ", found " << series.GetAtOrZero(i).Get();
        ++i;
    }
    return ::testing::AssertionSuccess();
}
