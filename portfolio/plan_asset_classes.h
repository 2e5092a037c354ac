#pragma once
// CPlanAssetClasses: the asset classes an AssetClassRef of a plan names: the
// application's built-in table (read when asked, so the application may
// install its tables after the plan is made) and the plan's own list.

#include "core/current_plan.h"

class CAssetClassA;

class CPlanAssetClasses : public CAssetClassSource {
public:
    explicit CPlanAssetClasses(const CAssetClassA& planClasses) : m_planClasses(planClasses) {}

    int GetBuiltInCount() const override;
    CAssetClass* GetBuiltIn(int index) const override;
    int GetPlanCount() const override;
    CAssetClass* GetPlanClass(int index) const override;

private:
    const CAssetClassA& m_planClasses;
};
