#include "portfolio/app_asset_tables.h"

namespace {
CAppAssetTables* g_tables = nullptr;
}  // namespace

CAppAssetTables* GetAppAssetTables() { return g_tables; }

void SetAppAssetTables(CAppAssetTables* tables) { g_tables = tables; }

const CAssetClassA* BuiltInAssetClasses() {
    return g_tables != nullptr ? &g_tables->GetBuiltInAssetClasses() : nullptr;
}

const CAssetAllocA* PlanFrontierSet(bool vendorSource, bool unlimitedForeignContent) {
    if (g_tables == nullptr) return nullptr;
    if (vendorSource)
        return unlimitedForeignContent ? &g_tables->GetFrontierSetUnlimitedForeign()
                                       : &g_tables->GetFrontierSetLimitedForeign();
    return unlimitedForeignContent ? &g_tables->GetPartnerFrontierSetUnlimitedForeign()
                                   : &g_tables->GetPartnerFrontierSetLimitedForeign();
}

ScopedAppAssetTables::ScopedAppAssetTables(CAppAssetTables* tables) : m_previous(g_tables) { g_tables = tables; }

ScopedAppAssetTables::~ScopedAppAssetTables() { g_tables = m_previous; }
