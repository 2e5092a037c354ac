#pragma once
// Application asset tables holding one built-in class (id 0) and empty
// frontier sets: enough for holdings read from a plan file to name a class.

#include <memory>

#include "portfolio/app_asset_tables.h"
#include "portfolio/asset_alloc.h"
#include "portfolio/asset_class.h"

class OneClassAssetTables : public CAppAssetTables {
public:
    OneClassAssetTables() {
        m_classes.Add(std::make_unique<CAssetClass>(int16_t{0}, "class", 0.0, 0.0, 0.0, 0.0, 0.0, 0.0));
    }
    const CAssetClassA& GetBuiltInAssetClasses() const override { return m_classes; }
    const CAssetAllocA& GetFrontierSetUnlimitedForeign() override { return m_sets; }
    const CAssetAllocA& GetFrontierSetLimitedForeign() override { return m_sets; }

private:
    CAssetClassA m_classes;
    CAssetAllocA m_sets;
};
