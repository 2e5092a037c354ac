#pragma once
// What the portfolio model reads of the application: its built-in asset
// classes (ids 0, -1, -2, ... in the order of the constants file) and its two
// efficient-frontier sets, with unlimited and with limited foreign content.
// The application builds them at start-up (the sets on first use) and keeps
// them for the run; tests install fakes with ScopedAppAssetTables. None may
// be installed (null).

class CAssetAllocA;
class CAssetClassA;

class CAppAssetTables {
public:
    virtual ~CAppAssetTables() = default;
    virtual const CAssetClassA& GetBuiltInAssetClasses() const = 0;
    virtual const CAssetAllocA& GetFrontierSetUnlimitedForeign() = 0;
    virtual const CAssetAllocA& GetFrontierSetLimitedForeign() = 0;
    // Drops the frontier sets kept from their source, so that the next use
    // reads them again (a plan chose another source of suggested mixes);
    // tables that keep nothing ignore it.
    virtual void ForgetFrontierSets() {}
};

CAppAssetTables* GetAppAssetTables();
void SetAppAssetTables(CAppAssetTables* tables);

// The built-in classes; null when no tables are installed.
const CAssetClassA* BuiltInAssetClasses();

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
