#pragma once
// CTaxRateTable: income-tax rates by region (province) and income bracket,
// from which a person's average tax rate is estimated when no tax return is
// entered. Read once from the text file TAXRATES.TBL beside the program;
// never changed afterwards.
//
// Rates are percentages (5.70 is 5.70 %), unlike the fractions everywhere
// else in the model. Per region and bracket: A and B, the two parts of the
// estimated average rate (A pairs with the federal income tax of a return, B
// with the Quebec tax); C, the marginal rate.
//
// Any defect of the file (missing, unreadable, wrong header, a count of 0 or
// above its limit, cut short) gives the built-in default table instead, so
// every lookup always has a last region and bracket to fall back on. The
// file name, header and default figures are string-table texts: load the
// program's string table first.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/cell.h"

class CFile;

class CTaxRateTable {
public:
    static constexpr uint32_t kMaxRegions = 52;
    static constexpr uint32_t kMaxBrackets = 20;

    // The built-in default table.
    CTaxRateTable();
    // The table of the file at the path, or the default table.
    explicit CTaxRateTable(const std::string& path);
    // The table read from an open file from its current position, or the
    // default table.
    explicit CTaxRateTable(CFile& file);

    // The name of the table's file beside the program ("TAXRATES.TBL").
    static std::string GetFileName();

    // Whether the default table took the place of the file's.
    bool IsDefault() const { return m_isDefault; }

    // A and B of a region and bracket, rounded up to whole percent. An index
    // out of range gives the last region's last bracket.
    CCell GetRateA(uint32_t region, uint32_t bracket) const;
    CCell GetRateB(uint32_t region, uint32_t bracket) const;
    // A + B: the estimated average rate in percent (each part rounded up to
    // a whole percent, out-of-range indexes clamped as above); the tax
    // records divide it by 100 in rate-table mode.
    CCell GetAverageRatePercent(uint32_t region, uint32_t bracket) const;
    // The marginal rate, not rounded; an index out of range gives 40 %.
    CCell GetRateC(uint32_t region, uint32_t bracket) const;
    // The highest bracket whose lower bound is at or below the income; 0 for
    // an income below every bound.
    uint32_t FindBracket(CCell income) const;
    // C at the bracket of the income.
    CCell MarginalRate(uint32_t region, CCell income) const;
    // Lower bound of a bracket; beyond the count, the last bracket's.
    CCell GetThreshold(uint32_t bracket) const;
    // Beyond the count, the last region's name.
    const std::string& GetRegionName(uint32_t region) const;
    // The first region named exactly so; 0 when none is.
    uint32_t FindRegion(const std::string& name) const;

    uint32_t GetRegionCount() const { return m_regionCount; }
    uint32_t GetBracketCount() const { return m_bracketCount; }
    // The tax year the rates come from; 0 for the default table.
    int16_t GetDataYear() const { return m_dataYear; }

private:
    using Rates = std::array<std::array<CCell, kMaxBrackets>, kMaxRegions>;

    void Clear();
    // Reads the file, or installs the default table on any defect.
    void Load(CFile& file);
    bool ReadFrom(CFile& file);
    void InstallDefault();
    // The cell of the region and bracket when both are in range, else of the
    // last region's last bracket.
    CCell Clamped(const Rates& rates, uint32_t region, uint32_t bracket) const;
    bool InRange(uint32_t region, uint32_t bracket) const { return region < m_regionCount && bracket < m_bracketCount; }

    int16_t m_dataYear = 0;
    uint32_t m_bracketCount = 0;
    uint32_t m_regionCount = 0;
    std::vector<std::string> m_regionNames;
    std::array<CCell, kMaxBrackets> m_bounds{};
    Rates m_rateA{};
    Rates m_rateB{};
    Rates m_rateC{};
    bool m_isDefault = false;
};

// The table the application made at start-up (CAppConstants); without one,
// the built-in default table as the string table held it when first asked.
const CTaxRateTable& AppTaxRateTable();
