#pragma once
// The application's constants: every figure of the constants file, read once
// and kept for the run, the built-in asset classes and frontier sets, the
// tax-rate table and the life-expectancy table. The model reads them through
// CAppConstants (core/app_constants.h), which this class answers, and the
// portfolio model reads the asset classes and frontier sets through its
// CMoxAppAssetTables (portfolio/app_asset_tables.h).
//
// Start-up reads the file's version and the asset classes, minimum
// withdrawals, maximum rate of return and investment types; the tax and
// benefit figures wait for the first plan (LoadConstants); each frontier set
// is read on its first use.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app_constants.h"
#include "shell/model/app_asset_tables.h"
#include "shell/model/asset_class_records.h"

class CConstantsReader;

// Start-up makes the tax-rate table through this: the maker reads the table
// from its path unless a test gives another.
struct TaxRateTableLoad {
    std::shared_ptr<CTaxRateTable> table;
    // The file was not used and the table holds its built-in rates.
    bool isDefault = false;
};
using TaxRateTableMaker = std::function<TaxRateTableLoad(const std::string& path)>;

class CMoxAppConstants : public CAppConstants {
public:
    // The constants file and the partner file (which may be missing).
    CMoxAppConstants(std::string dataIniPath, std::string partnerIniPath);

    void SetTaxRateTableMaker(TaxRateTableMaker maker) { m_taxRateTableMaker = std::move(maker); }

    // Start-up's part: the version check (false: the program must stop),
    // then the asset classes, the tax-rate table from its file, the minimum
    // withdrawals, the maximum rate of return and the investment types; then
    // these constants and their asset tables become the ones the model
    // reads, until destroyed.
    bool StartUp(const std::string& taxRateTablePath);
    ~CMoxAppConstants() override;
    CMoxAppConstants(const CMoxAppConstants&) = delete;
    CMoxAppConstants& operator=(const CMoxAppConstants&) = delete;

    // The file must say version "2" (an empty version reads "1"); else the
    // user is told the data file is missing or invalid (error icon) and the
    // program must stop. Also reads the data date.
    bool CheckDataFileVersion();
    // Start-up, in this order.
    bool LoadAssetClasses();
    // Makes the tax-rate table from its file (through the maker).
    void LoadTaxRateTable(const std::string& path);
    bool LoadMinDistribution();
    bool LoadMaxRateOfReturn();
    bool LoadInvestmentTypes();

    // Once per run. A figure that cannot be read stays 0; the first call
    // then shows one warning naming the figures, which also says when the
    // tax-rate table holds its built-in rates.
    bool LoadConstants() override;
    // "[section] key" of each figure LoadConstants could not read.
    const std::vector<std::string>& GetLoadFailures() const { return m_loadFailures; }

    const std::vector<AssetClassRecord>& GetAssetClasses() const { return m_assetClasses; }
    // The classes as read and the built-in frontier sets, as portfolio objects.
    CMoxAppAssetTables& GetAssetTables() { return m_assetTables; }
    // A frontier set, read from its source on first use and kept; each
    // plan asks for the source its own setting chooses.
    const FrontierSet& GetFrontierSetUnlimitedForeign(FrontierSource source) {
        return GetFrontierSet(source, ForeignContent::unlimited);
    }
    const FrontierSet& GetFrontierSetLimitedForeign(FrontierSource source) {
        return GetFrontierSet(source, ForeignContent::limited);
    }
    const FrontierSet& GetFrontierSet(FrontierSource source, ForeignContent content);

    const CAppModelItem& GetRrspCaps() const override { return m_rrspCaps; }
    const CAppModelItem& GetDpspCaps() const override { return m_dpspCaps; }
    const CAppModelItem& GetRppDcCaps() const override { return m_rppDcCaps; }
    const CAppModelItem& GetRppDbCaps() const override { return m_rppDbCaps; }
    const CIndexedAmt& GetMaxPension() const override { return m_maxPension; }
    int16_t GetRespMinContribAge() const override { return m_respMinContribAge; }
    int16_t GetRespMaxContribAge() const override { return m_respMaxContribAge; }
    int16_t GetRespTransferAge() const override { return m_respTransferAge; }
    int16_t GetRespMaxMatchAge() const override { return m_respMaxMatchAge; }
    CCell GetRespLifetimeLimit() const override { return m_respLifetimeLimit; }
    CCell GetRespAnnualLimit() const override { return m_respAnnualLimit; }
    CCell GetRespGrantPercent() const override { return m_respGrantPercent; }
    CCell GetRespGrantOnFirst() const override { return m_respGrantOnFirst; }
    const MinDistribution& GetMinDistribution() const override { return m_minDistribution; }
    const CppConstants& GetCpp() const override { return m_cpp; }
    const EiConstants& GetEi() const override { return m_ei; }
    const OasConstants& GetOas() const override { return m_oas; }
    CCell GetCapGainsTaxRate() const override { return m_capGainsTaxRate; }
    CCell GetForeignContentLimit() const override { return m_foreignContentLimit; }
    CCell GetMaxRateOfReturn() const override { return m_maxRateOfReturn; }
    const std::vector<std::string>& GetInvestmentTypes() const override { return m_investmentTypes; }
    const std::string& GetDataDate() const override { return m_dataDate; }
    const std::string& GetDataIniPath() const override { return m_dataIniPath; }
    CTaxRateTable* GetTaxRateTable() const override { return m_taxRateTable.get(); }
    bool IsTaxRateTableDefault() const { return m_taxRateTableDefault; }
    // Made from the constants file on first use and kept for the run.
    CLifeExpectancyTable* GetLifeExpectancyTable() override;

private:
    bool LoadCaps(CConstantsReader& reader);
    bool LoadResp(CConstantsReader& reader);
    void LoadMaxPension(CConstantsReader& reader);
    bool LoadCpp(CConstantsReader& reader);
    bool LoadEi(CConstantsReader& reader);
    bool LoadOas(CConstantsReader& reader);
    bool LoadHistory(CConstantsReader& reader, AssetClassRecord& record);
    FrontierSet LoadFrontierSet(const std::string& section, const std::string& path) const;
    void WarnOfLoadProblems() const;

    std::string m_dataIniPath;
    std::string m_partnerIniPath;
    std::array<std::optional<FrontierSet>, 4> m_frontierSets;
    std::vector<AssetClassRecord> m_assetClasses;
    CMoxAppAssetTables m_assetTables{*this};
    CAppModelItem m_rrspCaps;
    CAppModelItem m_rppDcCaps;
    CAppModelItem m_rppDbCaps;
    CAppModelItem m_dpspCaps;
    int16_t m_respMinContribAge = 0;
    int16_t m_respMaxContribAge = 0;
    int16_t m_respTransferAge = 0;
    int16_t m_respMaxMatchAge = 0;
    CCell m_respLifetimeLimit;
    CCell m_respAnnualLimit;
    CCell m_respGrantPercent;
    CCell m_respGrantOnFirst;
    std::unique_ptr<CLifeExpectancyTable> m_lifeTable;
    MinDistribution m_minDistribution;
    TaxRateTableMaker m_taxRateTableMaker;
    std::shared_ptr<CTaxRateTable> m_taxRateTable;
    bool m_taxRateTableDefault = false;
    CIndexedAmt m_maxPension;
    CCell m_maxRateOfReturn;
    std::vector<std::string> m_investmentTypes;
    std::string m_dataDate;
    CppConstants m_cpp;
    EiConstants m_ei;
    OasConstants m_oas;
    CCell m_capGainsTaxRate;
    CCell m_foreignContentLimit;
    bool m_constantsLoaded = false;
    std::vector<std::string> m_loadFailures;
};
