#include "portfolio/app_asset_tables.h"

namespace {
CAppAssetTables* g_tables = nullptr;
}  // namespace

CAppAssetTables* GetAppAssetTables() { return g_tables; }

void SetAppAssetTables(CAppAssetTables* tables) { g_tables = tables; }

const CAssetClassA* BuiltInAssetClasses() {
    return g_tables != nullptr ? &g_tables->GetBuiltInAssetClasses() : nullptr;
}

ScopedAppAssetTables::ScopedAppAssetTables(CAppAssetTables* tables) : m_previous(g_tables) { g_tables = tables; }

ScopedAppAssetTables::~ScopedAppAssetTables() { g_tables = m_previous; }
