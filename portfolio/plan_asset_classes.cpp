/*
 * Serves asset classes by index from the application's built-in table and from the plan's own
 * list, which is held by reference and must outlive this object.
 */
#include "portfolio/plan_asset_classes.h"

#include "portfolio/app_asset_tables.h"
#include "portfolio/asset_class.h"

int CPlanAssetClasses::GetBuiltInCount() const {
    const CAssetClassA* builtIn = BuiltInAssetClasses();
    return builtIn != nullptr ? builtIn->GetSize() : 0;
}

// Valid only for an index below GetBuiltInCount(), which is 0 without a table.
CAssetClass* CPlanAssetClasses::GetBuiltIn(int index) const { return BuiltInAssetClasses()->GetClass(index); }

int CPlanAssetClasses::GetPlanCount() const { return m_planClasses.GetSize(); }

CAssetClass* CPlanAssetClasses::GetPlanClass(int index) const { return m_planClasses.GetClass(index); }
