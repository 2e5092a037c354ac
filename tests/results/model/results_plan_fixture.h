#pragma once
// A plan for the results' tests, filled by hand instead of recalculated: a
// real plan document current for the test, with the clock held at January
// 2026, its event dates set (the plan runs from January 2026 to January
// 2060; retirements in 2040 and 2042, deaths in 2058 and 2059), inflation
// at 2 %, the
// retirement goal's portfolios, the year-flag table over the plan's years,
// and effects of given kinds and values filed in any of its five lists. A
// test that reads the plan's computed series settles the plan once its
// effects are filed.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/audit_effect.h"
#include "core/current_plan.h"
#include "core/doc_dirty.h"
#include "core/effect.h"
#include "document/moxdoc.h"
#include "plan/expense.h"
#include "platform/base/clock.h"
#include "tests/core/effect_fixtures.h"

class ResultsPlanTest : public ::testing::Test {
protected:
    static constexpr CSDate kPlanStart = CSDate(2026, 1);
    static constexpr CSDate kPlanEnd = CSDate(2060, 1);

    ResultsPlanTest() {
        // A new plan's dates and computed series, then the fixture's dates.
        doc.InitPlanDefaults();
        doc.SetEventDate(event_date::kYouRetire, CSDate(2040, 1));
        doc.SetEventDate(event_date::kSpouseRetire, CSDate(2042, 1));
        doc.SetEventDate(event_date::kYourDeath, CSDate(2058, 1));
        doc.SetEventDate(event_date::kSpouseDeath, CSDate(2059, 1));
        doc.SetEventDate(event_date::kEndOfPlan, kPlanEnd);
        doc.SetEventDate(6, kPlanStart);
        doc.SetEventDate(event_date::kLastProjectedMonth, kPlanEnd.MinusMonths(1));
        doc.GetNamedRates().CreateDefaults();
        doc.GetNamedRates().SetInflationRate(0.02);
        doc.CreateRetirementGoal();
        doc.GetProjection().GetAuditCells().SetRange(kPlanStart, kPlanEnd);
    }

    // Files an effect of the kinds over start..end, every year holding value,
    // in the list; the list owns it.
    CEffect& File(EffectList list, const CFlagSet& kinds, CSDate start, CSDate end, double value,
                  CEffGen* generator = nullptr) {
        std::unique_ptr<CEffect> effect = MakeEffect(kinds, start, end, value, generator);
        CEffect& filed = *effect;
        doc.GetEffectList(list).Add(std::move(effect));
        return filed;
    }
    // The same as an audit effect, whose years record why their value is
    // what it is.
    CAuditEffect& FileAudited(EffectList list, const CFlagSet& kinds, CSDate start, CSDate end, double value,
                              CEffGen* generator) {
        auto effect = std::make_unique<CAuditEffect>("audited", kinds, start, end, generator, nullptr, nullptr);
        effect->Fill(value);
        CAuditEffect& filed = *effect;
        doc.GetEffectList(list).Add(std::move(effect));
        return filed;
    }
    // An expense of the kinds in the plan's expense array, which files
    // nothing itself: the test files its effects.
    CExpense& AddExpense(const std::string& name, const CFlagSet& kinds) {
        auto expense = std::make_unique<CExpense>(name, kinds, kPlanStart, kPlanEnd, nullptr, nullptr, CCell(0.0));
        CExpense& added = *expense;
        doc.GetExpenseArray().Add(std::move(expense));
        return added;
    }
    // The plan as a recalculation leaves it: its computed series to be
    // computed afresh from the filed effects when read, and nothing marked
    // for recalculation.
    void Settle() {
        doc.GetProjection().InvalidateSeries(CSumEff::kStale);
        doc.GetChanges().ClearDirty(kDirtyRecalc | kDirtyViews | kDirtyInsurance);
    }
    // Whether the plan's year-flag table has the bit in the year.
    bool YearHas(int year, int bit) { return doc.GetProjection().GetAuditCells().TestBitAt(CSDate(year, 1), bit); }

    ScopedFixedTime today{LocalTime{2026, 1, 15}};
    CMoxDoc doc;
    ScopedCurrentPlan current{&doc};
};
