#pragma once
// CMoxAppAssetTables: the built-in asset classes and the efficient-frontier
// sets of the data vendor and of the partner as the portfolio model reads them
// (CAppAssetTables), made from the records the constants hold: the classes
// each time the constants read them, each set on its first use.

#include <optional>
#include <vector>

#include "portfolio/app_asset_tables.h"
#include "portfolio/asset_alloc.h"
#include "portfolio/asset_class.h"
#include "shell/model/asset_class_records.h"

class CMoxAppConstants;

class CMoxAppAssetTables : public CAppAssetTables {
public:
    explicit CMoxAppAssetTables(CMoxAppConstants& constants) : m_constants(constants) {}

    // The classes become these records' (a history covers the years read).
    void SetBuiltInClasses(const std::vector<AssetClassRecord>& records);

    const CAssetClassA& GetBuiltInAssetClasses() const override { return m_builtInClasses; }
    const CAssetAllocA& GetFrontierSetUnlimitedForeign() override;
    const CAssetAllocA& GetFrontierSetLimitedForeign() override;
    const CAssetAllocA& GetPartnerFrontierSetUnlimitedForeign() override;
    const CAssetAllocA& GetPartnerFrontierSetLimitedForeign() override;

private:
    const CAssetAllocA& Set(std::optional<CAssetAllocA>& cached, FrontierSource source, ForeignContent content);

    CMoxAppConstants& m_constants;
    CAssetClassA m_builtInClasses;
    std::optional<CAssetAllocA> m_unlimited;
    std::optional<CAssetAllocA> m_limited;
    std::optional<CAssetAllocA> m_partnerUnlimited;
    std::optional<CAssetAllocA> m_partnerLimited;
};
