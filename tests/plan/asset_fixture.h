#pragma once
// The setting of the asset, home and stock-option tests: the plan-object
// fixture with today in March 2008, End of Plan and both deaths in 12/2040,
// a capital-gains share of 0.5 and a top marginal rate of 40 %, a plan
// without a spouse, and finders for the effects filed.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/effect.h"
#include "core/kind_sets.h"
#include "core/report_def.h"
#include "plan/asset.h"
#include "plan/home.h"
#include "plan/loan.h"
#include "plan/stock_opt.h"
#include "plan_fixture.h"

inline constexpr RateSpec kFlat = RateSpec::FixedThousandths(0);
inline constexpr CSDate kToday = CSDate(2008, 3);
inline const CFlagSet kJoint;
inline const CFlagSet kYours = CFlagSet::Of({4});
inline const CFlagSet kSpouses = CFlagSet::Of({5});

class AssetTest : public PlanTest {
protected:
    AssetTest() {
        doc.info.SetHasSpouse(0);
        const CSDate dates[] = {CSDate(2030, 1), CSDate(2030, 1), CSDate(2040, 12), CSDate(2040, 12), CSDate(2040, 12)};
        for (int k = 0; k < 5; ++k) doc.eventDates.At(k).SetDate(dates[k]);
        constants.capGainsTaxRate = 0.5;
        doc.topMarginalRate = 0.4;
    }

    // An asset of the owner bits, valued today at value with no growth and
    // bought for price at start; sold at end unless end is End of Plan.
    std::unique_ptr<CAsset> NewAsset(const CFlagSet& owner, CSDate start, CSDate end, CCell value, CCell price) {
        auto asset = std::make_unique<CAsset>("Cottage", owner, start, end, value, kToday, price);
        asset->SetKinds(EffKindsAssets() | owner);
        return asset;
    }

    template <typename T>
    T* Add(std::unique_ptr<T> asset) {
        T* added = asset.get();
        doc.assets.Add(std::move(asset));
        return added;
    }

    // A 25-year mortgage of the amount from the start, 6 % twice a year.
    static std::unique_ptr<CLoan> Mortgage(CSDate start, CCell amount, const CFlagSet& kinds = CFlagSet::Of({2, 10})) {
        auto loan = std::make_unique<CLoan>("Mortgage", start, start.PlusMonths(300), nullptr, nullptr, kinds);
        loan->SetTermYears(25);
        loan->SetOpeningBalance(amount);
        loan->SetCurrentBalance(amount);
        loan->SetBalanceDate(start);
        loan->SetInitialRate(0.06);
        loan->CalcPayment();
        return loan;
    }

    // The effect of the list whose kinds are exactly these; null when none.
    static const CEffect* Find(CEffectA& list, const CFlagSet& kinds) {
        for (int i = 0; i < list.GetSize(); ++i)
            if (list.GetEffect(i)->GetKinds() == kinds) return list.GetEffect(i);
        return nullptr;
    }
    static double At(const CEffect* effect, int year) { return effect->GetAtDate(CSDate(year, 1)).Get(); }
    int OwnEffects(const CEffGen* generator) {
        int count = 0;
        for (const EffectList list : kEffectLists) {
            CEffectA& effects = doc.GetEffectList(list);
            for (int i = 0; i < effects.GetSize(); ++i)
                if (effects.GetEffect(i)->GetGenerator() == generator) ++count;
        }
        return count;
    }
    static std::string Label(const CAsset& asset, const CEffect* effect) {
        std::string out;
        asset.GetName(out, effect);
        return out;
    }
    CEffGen* Portfolio(CPlanDocument::TaxablePort port) { return doc.GetTaxablePort(port); }

    ScopedFixedTime today{LocalTime{2008, 3, 15}};
};
