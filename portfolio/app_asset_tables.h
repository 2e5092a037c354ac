#pragma once
// What the portfolio model reads of the application: its built-in asset
// classes (ids 0, -1, -2, ... in the order of the constants file) and its
// efficient-frontier sets, with unlimited and with limited foreign content,
// from the data vendor and from the partner. The application builds them at
// start-up (the sets on first use) and keeps them for the run, so that each
// plan reads the source its own setting chooses; tests install fakes with
// ScopedAppAssetTables. None may be installed (null).

class CAssetAllocA;
class CAssetClassA;

class CAppAssetTables {
public:
    virtual ~CAppAssetTables() = default;
    virtual const CAssetClassA& GetBuiltInAssetClasses() const = 0;
    virtual const CAssetAllocA& GetFrontierSetUnlimitedForeign() = 0;
    virtual const CAssetAllocA& GetFrontierSetLimitedForeign() = 0;
    // The partner's sets; tables without them answer the vendor's.
    virtual const CAssetAllocA& GetPartnerFrontierSetUnlimitedForeign() { return GetFrontierSetUnlimitedForeign(); }
    virtual const CAssetAllocA& GetPartnerFrontierSetLimitedForeign() { return GetFrontierSetLimitedForeign(); }
};

CAppAssetTables* GetAppAssetTables();
void SetAppAssetTables(CAppAssetTables* tables);

// The built-in classes; null when no tables are installed.
const CAssetClassA* BuiltInAssetClasses();
// The frontier set of a plan's source (the vendor's or the partner's) and
// foreign content; null when no tables are installed.
const CAssetAllocA* PlanFrontierSet(bool vendorSource, bool unlimitedForeignContent);

// Installs tables for one scope and restores the previous ones after it.
class ScopedAppAssetTables {
public:
    explicit ScopedAppAssetTables(CAppAssetTables* tables);
    ~ScopedAppAssetTables();
    ScopedAppAssetTables(const ScopedAppAssetTables&) = delete;
    ScopedAppAssetTables& operator=(const ScopedAppAssetTables&) = delete;

private:
    CAppAssetTables* m_previous;
};
